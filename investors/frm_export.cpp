/*
 * Takes a target folder, shows the proposed file name and hands both to ExportPackage. Each
 * showing refreshes the texts that depend on the working period. The start button runs the export
 * inside its click handler and passes the window along; the window implements PackageProgress,
 * whose calls move the caption, the bar and the wait cursor. The outcome then decides whether the
 * window closes.
 */
#include "frm_export.h"

#include "app_state.h"
#include "file_choosers.h"
#include "package_export.h"
#include "widget_tools.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace investors {

frmExport::frmExport(core::AppState& state, ui::Messages& msg, QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Експорт на данни"), 4350, 5160), state_(state), msg_(msg)
{
    setObjectName(QStringLiteral("frmExport"));
    auto* frame = new QGroupBox(QStringLiteral("Вид експорт:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    optOtchet = new QRadioButton(QStringLiteral("Експорт като отчет"), frame);
    optOtchet->setObjectName(QStringLiteral("optOtchet"));
    optActual = new QRadioButton(QStringLiteral("Експорт като инвестиционен план/актуализация"), frame);
    optActual->setObjectName(QStringLiteral("optActual"));
    optOtchet->setChecked(true);
    auto* options = new QButtonGroup(this);
    options->addButton(optOtchet);
    options->addButton(optActual);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optOtchet);
    frameLayout->addWidget(optActual);

    // One folder chooser in place of a drive and a folder list.
    txtFolder = new QLineEdit(QDir::homePath(), this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->setReadOnly(true);
    cmdBrowse = plainButton(QStringLiteral("…"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAccessibleName(QStringLiteral("Избор на папка"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    lblBar = new QLabel(QStringLiteral("Генерация на пакет"), this);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would make Qt show its moving busy
    // indicator.
    pBar->setRange(0, 1);
    pBar->setValue(0);
    pBar->setTextVisible(false);
    cmdExport = plainButton(QStringLiteral("Старт"), this);
    cmdExit = plainButton(QStringLiteral("Изход"), this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("Къде да се създаде файлът:"), this));
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(QStringLiteral("Име файл:"), this));
    layout->addWidget(txtFileName);
    layout->addWidget(lblBar);
    layout->addWidget(pBar);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmExport::browse);
    connect(cmdExport, &QPushButton::clicked, this, &frmExport::start);
    connect(cmdExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    finishLayout(cmdExit);
}

// Defined here, where ui::WaitCursor is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmExport::~frmExport() = default;

void frmExport::activate()
{
    // For year 2024 and part 2 the option reads "Експорт като отчет за 2024 (2 тримесечие)".
    optOtchet->setText(QStringLiteral("Експорт като отчет за ") + QString::number(state_.WorkYear) +
                       QStringLiteral(" (") + QString::number(state_.WorkPart) + QStringLiteral(" тримесечие)"));
    txtFileName->setText(ProposedPackageName(state_));
    lblBar->setText(QStringLiteral("Генерация на пакет"));
}

void frmExport::showEvent(QShowEvent* event)
{
    activate();
    FixedDialog::showEvent(event);
}

void frmExport::browse()
{
    const QString chosen = chooseFolder(this, QStringLiteral("Къде да се създаде файлът:"), txtFolder->text());
    if (!chosen.isEmpty())
        txtFolder->setText(chosen);
}

// Closes the window only after a written package. A refused name is selected and focused; after
// another outcome the window stays as it is, ready for a new start.
void frmExport::start()
{
    const ExportOutcome outcome = ExportPackage(state_, msg_, txtFolder->text(), txtFileName->text(), this);
    if (outcome == ExportOutcome::NameRefused) {
        txtFileName->selectAll();
        txtFileName->setFocus();
    } else if (outcome == ExportOutcome::Written) {
        done(QDialog::Accepted);
    }
}

// The export runs inside the click handler, so control does not return to the dialog's event loop
// between its steps; keepRepainting() follows each change for that reason.
void frmExport::setCaption(const QString& text)
{
    lblBar->setText(text);
    ui::keepRepainting();
}

void frmExport::setRange(int maximum)
{
    // The value is reset as well, because Qt keeps one that still fits the new range: a bar left
    // at 40 of 50 would start at 40 of 100.
    pBar->setRange(0, maximum);
    pBar->setValue(0);
}

void frmExport::setValue(int value)
{
    pBar->setValue(value);
    ui::keepRepainting();
}

void frmExport::toMaximum() { pBar->setValue(pBar->maximum()); }

// Repeated calls do not nest: a second true keeps the cursor object already held, and one false
// drops it. As a member it also goes with the window.
void frmExport::setBusy(bool busy)
{
    if (busy && !wait_)
        wait_ = std::make_unique<ui::WaitCursor>();
    else if (!busy)
        wait_.reset();
}

} // namespace investors
