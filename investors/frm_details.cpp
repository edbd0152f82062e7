/*
 * Edits nine contact values, a name, phone and fax for each of three roles, in a buffer the caller
 * owns. The constructor builds the fields, loads the stored entry into the buffer unless input is
 * pending there, and shows the buffer. accept() copies the fields back and closes, clear() empties
 * fields and buffer at once, and the exit button closes without touching either. The buffer is
 * held by reference, so it has to outlive the window.
 */
#include "frm_details.h"

#include "app_state.h"
#include "razp_entries.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace investors {

frmDetails::frmDetails(const core::AppState& state, ContactBuffer& buffer, const QString& sSelectedRazp,
                       QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Детайли"), 5895, 5685), buffer_(buffer)
{
    setObjectName(QStringLiteral("frmDetails"));
    auto* layout = new QVBoxLayout(this);
    const struct {
        const char* frame;
        const char* title;
        const char* prefix;
    } frames[] = {{"frCreated", "Изготвил:", "Created"},
                  {"frFSU", "Ръководител на ФСУ:", "FSU"},
                  {"frAccount", "Гл. счетоводител:", "Account"}};
    // Runs on across the frames, so a field's slot is its frame times 3 plus its kind: txtFSUTel
    // is 1 * 3 + 1 = 4, here and in the buffer.
    int index = 0;
    for (const auto& f : frames) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(f.frame));
        auto* form = new QFormLayout(box);
        const QString labels[] = {QString::fromUtf8(f.title), QStringLiteral("Тел. за контакт:"),
                                  QStringLiteral("Факс:")};
        const char* kinds[] = {"Name", "Tel", "Fax"};
        for (int k = 0; k < 3; ++k) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("txt") + QString::fromLatin1(f.prefix) + QString::fromLatin1(kinds[k]));
            // What cannot be typed cannot be kept: a longer value stored by
            // hand is cut at the limit.
            edit->setMaxLength(k == 0 ? 30 : 20);
            form->addRow(labels[k], edit);
            fields[size_t(index++)] = edit;
        }
        layout->addWidget(box);
    }
    auto* commands = new QGroupBox(this);
    commands->setObjectName(QStringLiteral("frCommands"));
    auto* row = new QHBoxLayout(commands);
    cmdAccept = plainButton(QStringLiteral("Потвърди"), commands);
    cmdClear = plainButton(QStringLiteral("Изчисти"), commands);
    cmdExit = plainButton(QStringLiteral("Изход"), commands);
    row->addWidget(cmdAccept);
    row->addWidget(cmdClear);
    row->addWidget(cmdExit);
    layout->addWidget(commands);

    connect(cmdAccept, &QPushButton::clicked, this, &frmDetails::accept);
    connect(cmdClear, &QPushButton::clicked, this, &frmDetails::clear);
    // done() and not reject(): FixedDialog::reject() is empty and would leave the window open.
    connect(cmdExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // With bSaved false the buffer holds input not yet stored, which reading the entry would
    // overwrite.
    if (buffer_.bSaved)
        buffer_.takeValuesFrom(RazpEntryById(state.ConfigDoc, sSelectedRazp));
    for (int i = 0; i < kContactCount; ++i)
        fields[size_t(i)]->setText(buffer_.values[size_t(i)]);
    finishLayout(cmdExit);
}

void frmDetails::accept()
{
    for (int i = 0; i < kContactCount; ++i)
        buffer_.values[size_t(i)] = fields[size_t(i)]->text();
    buffer_.DetailsEntered = true;
    buffer_.bSaved = false;
    done(QDialog::Accepted);
}

// Leaving by the exit button afterwards does not bring the values back: with bSaved false the next
// opening shows the emptied buffer.
void frmDetails::clear()
{
    for (int i = 0; i < kContactCount; ++i) {
        fields[size_t(i)]->clear();
        buffer_.values[size_t(i)].clear();
    }
    buffer_.DetailsEntered = false;
    buffer_.bSaved = false;
}

} // namespace investors
