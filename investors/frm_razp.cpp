/*
 * Lists the sub-investors of the configuration and lets the user add, edit or delete one, or
 * import into it. The window is either browsing or editing, and FormLock() switches between the
 * two. editIndex_ carries the row being edited, or -1 for a new entry, from add() or edit() to
 * save(). SaveRazp() and DeleteRazp() do the work on the configuration; after a success LoadRazp()
 * rebuilds the list from it.
 */
#include "frm_razp.h"

#include "app_state.h"
#include "configuration.h"
#include "frm_details.h"
#include "frm_import.h"
#include "messages.h"
#include "razp_register.h"
#include "xml_names.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace names = core::names;

namespace investors {

frmRazp::frmRazp(core::AppState& state, ui::Messages& msg, RazpCallbacks callbacks, QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Номенклатура Подинвеститори"), 7020, 6150),
      state_(state),
      msg_(msg),
      callbacks_(std::move(callbacks))
{
    setObjectName(QStringLiteral("frmRazp"));
    buildControls();
    // The list is filled before it is measured, and widened before finishLayout() fixes the
    // window's size; in another order the width of the names would not count.
    LoadRazp(state_.WorkRazp);
    // Each name whole, as far as the screen has room for the window.
    const int frame = 2 * lstRazp->frameWidth();
    // A vertical scroll bar is allowed for: a 300 pixel name, a 1 pixel frame on each side and a
    // 16 pixel bar ask for 318.
    const int bar = lstRazp->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstRazp);
    ui::widenWithinScreen(lstRazp, lstRazp->sizeHintForColumn(0) + frame + bar);
    finishLayout(cmdExit);

    // Nothing is pending in the buffer yet, so the details window will read the stored contacts of
    // the selected entry.
    contacts_.bSaved = true;
    state_.DataChanged = false;
    FormLock(false);
}

void frmRazp::buildControls()
{
    lstRazp = new QListWidget(this);
    lstRazp->setObjectName(QStringLiteral("lstRazp"));

    fraEdit = new QGroupBox(this);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    txtName = new QLineEdit(fraEdit);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtID = new QLineEdit(fraEdit);
    txtID->setObjectName(QStringLiteral("txtID"));
    chkTemp = new QCheckBox(QStringLiteral("НЕ ОБОБЩАВАЙ с данните  на другите инвеститори"), fraEdit);
    chkTemp->setObjectName(QStringLiteral("chkTemp"));
    ChkMuni = new QCheckBox(QStringLiteral("Община"), fraEdit);
    ChkMuni->setObjectName(QStringLiteral("ChkMuni"));
    cmdDetails = plainButton(QStringLiteral("Детайли"), fraEdit);
    auto* editLayout = new QVBoxLayout(fraEdit);
    editLayout->addWidget(new QLabel(QStringLiteral("Име на инвеститора"), fraEdit));
    editLayout->addWidget(txtName);
    editLayout->addWidget(new QLabel(QStringLiteral("Име на работна папка"), fraEdit));
    editLayout->addWidget(txtID);
    editLayout->addWidget(chkTemp);
    editLayout->addWidget(ChkMuni);
    editLayout->addWidget(cmdDetails);

    cmdSave = plainButton(QStringLiteral("Запис"), this);
    cmdEscape = plainButton(QStringLiteral("Отказ"), this);

    auto* help = new QGroupBox(this);
    help->setObjectName(QStringLiteral("Frame1"));
    auto* helpText = new QLabel(
        QStringLiteral("Въведете Име на подинвеститора и работна директория (латински букви и цифри). Ако желаете "
                       "данните по този инвеститор да влизат в общата сума оставете полето \"НЕ ОБОБЩАВАЙ данните "
                       ".......\"  НЕМАРКИРАНО - в противен случай можете да използвате този инвеститор за тестове, "
                       "като при генерация на *** ОБЕДИНЕНИ ДАННИ *** тази информация няма да се обработва.\n"
                       "В частта ДЕТАЙЛИ може да въведете допълнителна информация, която да се появява автоматично в "
                       "документите на EXCEL."),
        help);
    helpText->setWordWrap(true);
    (new QVBoxLayout(help))->addWidget(helpText);

    auto* commands = new QGroupBox(this);
    commands->setObjectName(QStringLiteral("fraCommands"));
    cmdAdd = plainButton(QStringLiteral("Добавя"), commands);
    cmdEdit = plainButton(QStringLiteral("Редактира"), commands);
    cmdDel = plainButton(QStringLiteral("Изтрива"), commands);
    cmdImport = plainButton(QStringLiteral("Импорт"), commands);
    cmdExit = plainButton(QStringLiteral("Изход"), commands);
    auto* commandRow = new QHBoxLayout(commands);
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel, cmdImport, cmdExit})
        commandRow->addWidget(b);

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(cmdSave);
    saveRow->addWidget(cmdEscape);
    auto* right = new QVBoxLayout;
    right->addWidget(fraEdit);
    right->addLayout(saveRow);
    right->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(lstRazp, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(help, 1, 0, 1, 2);
    grid->addWidget(commands, 2, 0, 1, 2);

    connect(lstRazp, &QListWidget::currentRowChanged, this, &frmRazp::selectItem);
    // A click on the row that is already current does not emit currentRowChanged; caught here, it
    // reloads the fields from the entry.
    connect(lstRazp, &QListWidget::itemClicked, this, [this] { selectItem(lstRazp->currentRow()); });
    connect(lstRazp, &QListWidget::itemDoubleClicked, this, &frmRazp::edit);
    // Every change proposes the folder id, also one the program makes.
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString& name) { txtID->setText(ProposeFolderId(name)); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmRazp::add);
    connect(cmdEdit, &QPushButton::clicked, this, &frmRazp::edit);
    connect(cmdEscape, &QPushButton::clicked, this, &frmRazp::escape);
    connect(cmdSave, &QPushButton::clicked, this, &frmRazp::save);
    connect(cmdDel, &QPushButton::clicked, this, &frmRazp::remove);
    connect(cmdDetails, &QPushButton::clicked, this, &frmRazp::openDetails);
    connect(cmdImport, &QPushButton::clicked, this, &frmRazp::startImport);
    connect(cmdExit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Rebuilds the list and selects the first entry whose id is cRazp. Without a match no row is
// current and the fields keep their contents.
void frmRazp::LoadRazp(const QString& cRazp)
{
    // While blocked, neither clear() nor setCurrentRow() reaches selectItem(); it is called once
    // at the end, when the list is complete.
    const QSignalBlocker block(lstRazp);
    lstRazp->clear();
    int selected = -1;
    const QList<xml::Node> entries = RazpEntries(state_.ConfigDoc);
    for (int i = 0; i < entries.size(); ++i) {
        // One item per entry, in the same order: selectItem(), edit(), remove() and startImport()
        // use the list row as the entry's index.
        lstRazp->addItem(RazpListText(entries.at(i)));
        if (selected < 0 && RegisterIdOf(entries.at(i)) == cRazp)
            selected = i;
    }
    lstRazp->setCurrentRow(selected);
    if (selected >= 0)
        selectItem(selected);
}

void frmRazp::selectItem(int row)
{
    const QList<xml::Node> entries = RazpEntries(state_.ConfigDoc);
    if (row < 0 || row >= entries.size())
        return;
    const xml::Node entry = entries.at(row);
    txtName->setText(entry.text());
    // Must follow the name, because a changed name proposes an id: the stored id has to overwrite
    // that proposal.
    txtID->setText(entry.attr(names::kId));
    sSelectedRazp = entry.attr(names::kId);
    chkTemp->setChecked(entry.attr(names::kTemp) == QLatin1String("1"));
    ChkMuni->setChecked(entry.attr(names::kSort) == QLatin1String("1"));
}

// Editing enables the fields with save and cancel; browsing enables the list and the commands.
// With the list locked the user cannot move to another row, so editIndex_ keeps naming the entry
// being edited. With the exit button disabled, FixedDialog::closeEvent() ignores the window
// manager's close too, so an edit ends through save or cancel.
void frmRazp::FormLock(bool bEnter)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtName, txtID, chkTemp, ChkMuni, cmdSave, cmdEscape, cmdDetails})
        w->setEnabled(bEnter);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdEdit, cmdDel, cmdImport, cmdExit, lstRazp})
        w->setEnabled(!bEnter);
}

void frmRazp::add()
{
    editIndex_ = -1;
    txtName->clear();
    txtID->clear();
    chkTemp->setChecked(true); // a new entry is by default not consolidated
    FormLock(true);
    txtName->setFocus();
}

void frmRazp::edit()
{
    if (lstRazp->currentRow() < 0)
        return;
    editIndex_ = lstRazp->currentRow();
    FormLock(true);
    txtName->selectAll();
    txtName->setFocus();
}

void frmRazp::escape()
{
    FormLock(false);
    // With a row selected, reading its entry again drops what was typed.
    selectItem(lstRazp->currentRow());
}

void frmRazp::focusField(QLineEdit* field, bool selectAll)
{
    if (selectAll)
        field->selectAll();
    field->setFocus();
}

void frmRazp::save()
{
    RazpForm form{txtName->text(), txtID->text(), chkTemp->isChecked(), ChkMuni->isChecked()};
    NormaliseRazpForm(form);
    {
        // The fields show the trimmed texts; trimming the name must not
        // propose a new id over the one typed.
        const QSignalBlocker block(txtName);
        txtName->setText(form.name);
    }
    txtID->setText(form.id);

    const SaveResult r = SaveRazp(state_, msg_, form, editIndex_, contacts_, sSelectedRazp);
    switch (r.outcome) {
    // The form stays unlocked for a correction, with the focus on the refused field; a refusal
    // that names neither field leaves the focus alone.
    case SaveOutcome::Refused:
        if (r.refusal.field == RazpField::Name)
            focusField(txtName, r.refusal.selectAll);
        else if (r.refusal.field == RazpField::Id)
            focusField(txtID, r.refusal.selectAll);
        return;
    case SaveOutcome::CopyDeclined:
        // Selects the entry under its old id and shows its stored values in place of those typed.
        // The form stays in editing mode.
        LoadRazp(r.oldId);
        return;
    case SaveOutcome::NotWritten:
        // The form stays unlocked with its contents, so the save can be tried again.
        return;
    case SaveOutcome::Saved:
        FormLock(false);
        LoadRazp(r.savedId);
        return;
    }
}

void frmRazp::remove()
{
    const int row = lstRazp->currentRow();
    const DeleteResult r = DeleteRazp(state_, msg_, row);
    // Any outcome but a completed deletion leaves the list and the fields as they were.
    if (r.outcome != DeleteOutcome::Deleted)
        return;
    editIndex_ = -1;
    {
        const QSignalBlocker block(txtName);
        txtName->clear();
    }
    txtID->clear();
    chkTemp->setChecked(false);
    ChkMuni->setChecked(false);
    LoadRazp(QString());
    // Comes last, when the list no longer shows the deleted entry. An empty switchTo asks for no
    // change, and the callback may be unset.
    if (!r.switchTo.isEmpty() && callbacks_.switchWorkingRazp)
        callbacks_.switchWorkingRazp(r.switchTo);
}

void frmRazp::openDetails()
{
    // The window works on contacts_ by reference, so the result of exec() is not needed: what was
    // accepted or cleared is already in the buffer.
    frmDetails details(state_, contacts_, sSelectedRazp, this);
    details.exec();
}

void frmRazp::startImport()
{
    const QList<xml::Node> entries = RazpEntries(state_.ConfigDoc);
    const int row = lstRazp->currentRow();
    if (row < 0 || row >= entries.size())
        return;
    const QString id = RegisterIdOf(entries.at(row));
    const QString name = entries.at(row).text();
    // Checked before a window opens, so that an entry with an unusable id gets a message and never
    // becomes an import target.
    if (!core::IsUsableRazpEntryId(id)) {
        msg_.error(core::RefusedRazpIdText(id));
        return;
    }
    // A callback, where set, takes over opening the import; otherwise the window is opened here,
    // modal.
    if (callbacks_.openImport) {
        callbacks_.openImport(id, name);
        return;
    }
    frmImport import(state_, msg_, id, name, this);
    import.exec();
}

} // namespace investors
