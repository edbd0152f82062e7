/*
 * Runs the quarterly entry as a modal dialog that is either browsing or editing one object.
 * Choosing a tab refills the object list, and choosing a row loads that object's amounts into the
 * boxes and the sources grid. Both of those widgets hold a reference to the same ctx_, so the
 * quarter, the section, the mode and the object are set here and read there. Editing starts with a
 * snapshot of the state; "Запис" checks the amounts and moves on to the next object, while "Отказ"
 * restores the snapshot. Signals are blocked wherever a list or tab is changed from code, and the
 * follow-up step is then called once by hand.
 */
#include "frm_otchet.h"

#include "amount_boxes.h"
#include "sources_grid.h"
#include "widget_tools.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

namespace report_entry {

namespace {
constexpr int kMinWidthTwips = 6690;
constexpr int kMinHeightTwips = 6975;
// Room in a title bar beside the caption: the icon and the window buttons.
constexpr int kCaptionButtonsTwips = 1800;

QPushButton* makeButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = ui::plainButton(text, parent);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}
} // namespace

frmOtchet::frmOtchet(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ctx_(state, messages)
{
    setObjectName(QStringLiteral("frmOtchet"));
    ui::setDrawnSize(this, kMinWidthTwips, kMinHeightTwips);
    setWindowTitle(QStringLiteral("Данни за отчет"));
    setModal(true);
    // Set before the boxes and the grid are built on ctx_; activate() reads it again at the first
    // show.
    ctx_.K = state.WorkPart;

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // Created in the order of the focus chain: tabs, list, boxes, grid,
    // buttons; the moves with Up rely on it.
    tabArea_ = new QWidget(this);
    auto* tabLayout = new QVBoxLayout(tabArea_);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    tabGroups_ = new QTabBar(tabArea_);
    tabGroups_->setObjectName(QStringLiteral("TabGroups"));
    for (const char* letter : {"А", "Б", "В", "Г"})
        tabGroups_->addTab(QString::fromUtf8(letter));
    lstObjects_ = new QListWidget(tabArea_);
    lstObjects_->setObjectName(QStringLiteral("lstObjects"));
    tabLayout->addWidget(tabGroups_);
    tabLayout->addWidget(lstObjects_, 1);
    top->addWidget(tabArea_, 1);

    boxes_ = new AmountBoxes(ctx_, this);
    sources_ = new SourcesGrid(ctx_, this);
    // The grid asks for the sum through this callback each time it needs it, so it gets the boxes'
    // current sum and needs no link to AmountBoxes.
    sources_->setSumProvider([this] { return boxes_->SumCurrentQuarter(); });

    auto* buttons = new QVBoxLayout;
    butEdit_ = makeButton(QStringLiteral("Актуализира"), QString(), this);
    butEnter_ = makeButton(QStringLiteral("Запис"), QStringLiteral("Записва стойността и преминава на следващият обект"),
                           this);
    butClear_ = makeButton(QStringLiteral("Отказ"), QStringLiteral("Излиза без да записва"), this);
    butExit_ = makeButton(QStringLiteral("Изход"), QString(), this);
    // "Отказ" takes no focus: a click on it then never leaves a box holding
    // bad text, so it always works (Esc does the same from the keyboard).
    butClear_->setFocusPolicy(Qt::NoFocus);
    butEnter_->setEnabled(false);
    butClear_->setEnabled(false);
    for (QPushButton* b : {butEdit_, butEnter_, butClear_, butExit_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    top->addLayout(buttons);

    auto* middle = new QHBoxLayout;
    middle->addWidget(boxes_);
    middle->addStretch(1);
    outer->addLayout(middle);
    outer->addWidget(sources_, 1);

    setMinimumSize(ui::twipsToPixels(kMinWidthTwips, this), ui::twipsToPixels(kMinHeightTwips, this));
    resize(minimumSize());

    // Connected only after the tabs were added: the first addTab makes that tab current and emits
    // currentChanged, which would otherwise run LoadGroup while the window is still being built.
    connect(tabGroups_, &QTabBar::currentChanged, this, [this](int) { LoadGroup(); });
    connect(lstObjects_, &QListWidget::currentRowChanged, this, [this](int) { listClick(); });
    connect(lstObjects_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { butEditClick(); });
    connect(butEdit_, &QPushButton::clicked, this, &frmOtchet::butEditClick);
    connect(butEnter_, &QPushButton::clicked, this, &frmOtchet::butEnterClick);
    connect(butClear_, &QPushButton::clicked, this, &frmOtchet::butClearClick);
    connect(butExit_, &QPushButton::clicked, this, &frmOtchet::butExitClick);
    // An accepted value enables "Запис" only while "Отказ" is enabled, which follows the edit
    // mode. A value accepted outside editing therefore leaves the button off.
    connect(boxes_, &AmountBoxes::valueAccepted, this, [this] { butEnter_->setEnabled(butClear_->isEnabled()); });
    connect(boxes_, &AmountBoxes::valueRefused, this, [this] { butEnter_->setEnabled(false); });
    connect(boxes_, &AmountBoxes::leaveForward, sources_, &SourcesGrid::enterFromBoxes);
    // The focus moves on only when "Запис" can be pressed; after a refused amount it stays where
    // it is.
    connect(sources_, &SourcesGrid::leaveForward, this, [this] {
        if (butEnter_->isEnabled())
            butEnter_->setFocus(Qt::TabFocusReason);
    });

    // Must come after every child widget exists, because the filter goes only on the widgets found
    // at this moment. Being installed last, it also runs before the filter SourcesGrid put on its
    // cell editor.
    installKeyPreview(this);
}

void frmOtchet::installKeyPreview(QWidget* root)
{
    // The window sees Esc before its controls.
    for (QWidget* w : root->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmOtchet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening: the window is activated again after every message
    // box, and that must not leave edit mode or clear DataChanged.
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

void frmOtchet::activate()
{
    core::AppState& st = ctx_.state;
    st.DataChanged = false;
    ctx_.K = st.WorkPart;
    ctx_.G = 1;
    // Setting index 0 emits nothing when that tab is already current, and would run LoadGroup a
    // second time when it is not. Blocking the signal and calling LoadGroup directly gives exactly
    // one load in both cases.
    tabGroups_->blockSignals(true);
    tabGroups_->setCurrentIndex(0);
    tabGroups_->blockSignals(false);
    LoadGroup();

    setWindowTitle(st.WorkRazpName + QStringLiteral(" Данни за отчет период ") + QString::number(st.WorkYear) +
                   QStringLiteral(" тримесечие ") + QString::number(st.WorkPart));
    widenForCaption();

    boxes_->markWorkingQuarter();
    QList<QColor> colours;
    QList<bool> bold;
    // Entry q - 1 of both lists belongs to quarter q: with K = 2 the bold list is false, true,
    // false, false.
    for (int q = 1; q <= 4; ++q) {
        const bool working = q == ctx_.K;
        colours << (working ? QColor(0, 164, 50) : QColor(0, 0, 0));
        bold << working;
    }
    sources_->markWorkingQuarter(colours, bold);
    // Empties the rows but keeps the header items, so the colours just set on them survive.
    sources_->grdSourcesInitGrid();
    SetEditMode(false);
}

void frmOtchet::widenForCaption()
{
    // The caption names the sub-investor and is longer than the design
    // width: the window opens wide enough to show it in a title bar's bold
    // font beside its buttons, as far as the screen allows.
    QFont bold = font();
    bold.setBold(true);
    int wanted = QFontMetrics(bold).horizontalAdvance(windowTitle()) + ui::twipsToPixels(kCaptionButtonsTwips, this);
    // Only an upper limit: the test below widens the window when the caption needs it and never
    // makes it narrower.
    wanted = std::min(wanted, ui::roomOnScreen(this).width());
    if (width() < wanted)
        resize(wanted, height());
}

void frmOtchet::LoadGroup()
{
    // Tab 0 is section 1. With no current tab the index is -1 and the section stays as it was.
    const int index = tabGroups_->currentIndex();
    if (index >= 0)
        ctx_.G = index + 1;
    // Clearing and filling the list would fire currentRowChanged and load objects in passing. The
    // single listClick() at the end, with no row selected, empties the boxes and the grid instead.
    lstObjects_->blockSignals(true);
    lstObjects_->clear();
    // The qualified name is needed: inside the class a plain LoadGroup would find the method, not
    // the function that reads the document.
    for (const ListedObject& object : report_entry::LoadGroup(ctx_.state, ctx_.G))
        lstObjects_->addItem(object.line);
    lstObjects_->setCurrentRow(-1);
    lstObjects_->blockSignals(false);
    listClick();
}

void frmOtchet::listClick()
{
    QListWidgetItem* item = lstObjects_->currentItem();
    if (!item || lstObjects_->currentRow() < 0) {
        // The id goes together with the element, since currentElement() would otherwise fetch the
        // old object again from its id.
        ctx_.objectId.clear();
        ctx_.element = {};
        boxes_->showZeros();
        boxes_->resetRemainderColours();
        sources_->grdSourcesInitGrid();
        return;
    }
    const QString id = ObjectIdFromLine(item->text());
    ctx_.state.CurObjectID = id;
    ctx_.objectId = id;
    LoadObjectData();
    boxes_->setSumRow();
    boxes_->refreshRemainderColours();
}

void frmOtchet::LoadObjectData()
{
    core::AppState& st = ctx_.state;
    boxes_->dropPendingLeaves();
    // The remainders still shown keep their colours: entering edit mode
    // reset them and shows the same object again.
    boxes_->refreshRemainderColours();
    boxes_->showZeros();
    // Looked up by id on every load instead of reusing the old handle. A null result is allowed:
    // the reading functions then return no costs and no sources.
    ctx_.element = core::FindObject(st.ElmDoc, ctx_.objectId);
    const SectionCosts costs = ReadSectionCosts(st.PosSrcList, ctx_.element, ctx_.G);
    // Each unknown cost type gets its own message, and the known ones of the section are still
    // shown.
    for (const UnknownCostType& unknown : costs.unknown)
        ctx_.messages.error(unknown.message());
    boxes_->showCosts(costs);
    sources_->load(ReadSectionSources(st, ctx_.element, ctx_.G));
}

// Switches the whole window between browsing and editing. The list, the tabs, "Актуализира" and
// "Изход" are enabled exactly when the amounts are not editable, so the object and section cannot
// be changed by the user in the middle of an edit.
void frmOtchet::SetEditMode(bool on)
{
    // Set before the controls change: SourcesGrid::commitEditor tests this flag, so a cell that
    // loses the focus while editing is being switched off writes nothing.
    ctx_.editMode = on;
    boxes_->setEditable(on);
    sources_->setEditable(on);
    for (QWidget* w : std::initializer_list<QWidget*>{butEdit_, butExit_, lstObjects_, tabGroups_})
        w->setEnabled(!on);
    butEnter_->setEnabled(on);
    butClear_->setEnabled(on);
    if (on)
        if (QLineEdit* first = boxes_->firstEnabledBox())
            first->setFocus(Qt::OtherFocusReason);
}

void frmOtchet::butEditClick()
{
    // Also reached from a double click on the list and from butEnterClick; a second call while
    // editing would replace the snapshot with one that already holds edits.
    if (ctx_.editMode)
        return;
    boxes_->resetRemainderColours();
    QListWidgetItem* item = lstObjects_->currentItem();
    if (!item || lstObjects_->currentRow() < 0)
        return;
    ctx_.objectId = ObjectIdFromLine(item->text());
    ctx_.state.CurObjectID = ctx_.objectId;
    LoadObjectData();
    boxes_->setSumRow();
    // Taken after the load and before anything becomes editable, so it holds the state from before
    // the first edit. It is taken anew for each object: "Отказ" undoes the object being edited,
    // and those finished with "Запис" stay.
    snapshot_.take(ctx_.state);
    SetEditMode(true);
}

// Finishes the edit of one object in three steps: the open grid cell is written, the four boxes
// are checked, and the two sets of amounts are compared. A failure at any step returns with the
// window still in edit mode.
void frmOtchet::butEnterClick()
{
    if (!ctx_.editMode || !butEnter_->isEnabled())
        return;
    // Set even when a check below fails; "Отказ" puts it back with the
    // document.
    ctx_.state.DataChanged = true;
    if (!sources_->commitPending())
        return;

    std::array<std::int32_t, 4> costAmounts{};
    // Rows count from 1 and the array from 0. The button's state serves as the result of the step:
    // a refused value disables it through valueRefused, which ends the save here.
    for (int r = 1; r <= kCostRows; ++r) {
        boxes_->leaveStep(r, &costAmounts[r - 1]);
        if (!butEnter_->isEnabled())
            return;
    }
    // The cells are passed as text, so a refused source amount still standing in its cell is found
    // here and its row is opened again.
    const SumCheck check = CheckSums(costAmounts, sources_->quarterCells());
    if (check.result != SumCheck::Result::Equal) {
        ctx_.messages.error(check.message());
        if (check.result == SumCheck::Result::BadSourceRow)
            sources_->openRow(check.badRow);
        return;
    }

    // Must precede the move: the list is disabled while editing, and butEditClick returns at once
    // in edit mode.
    SetEditMode(false);
    lstObjects_->setFocus(Qt::OtherFocusReason);
    const int row = lstObjects_->currentRow();
    // With three objects, saving row 1 opens row 2 for editing; saving row 2, the last, leaves the
    // window browsing.
    if (row >= 0 && row < lstObjects_->count() - 1) {
        lstObjects_->setCurrentRow(row + 1);
        butEditClick();
    }
}

void frmOtchet::butClearClick()
{
    if (!ctx_.editMode)
        return;
    // Editing ends before the document is put back, so that no late commit from a cell writes into
    // the restored amounts.
    SetEditMode(false);
    lstObjects_->setFocus(Qt::OtherFocusReason);
    snapshot_.restore(ctx_.state);
    // The restored document has new nodes: take the object again by id.
    ctx_.element = {};
    listClick();
}

void frmOtchet::butExitClick()
{
    if (ctx_.editMode)
        return;
    accept();
}

// Esc does not come this way, since the event filter and keyPressEvent both consume it without
// passing it to QDialog.
void frmOtchet::reject()
{
    if (ctx_.editMode)
        butClearClick();
    QDialog::reject();
}

void frmOtchet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The tab strip with its list takes a third of the height.
    tabArea_->setFixedHeight(std::max(ui::twipsToPixels(1200, this), height() / 3));
    sources_->resizeColumns();
}

void frmOtchet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (butClear_->isEnabled())
            butClearClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter as a click, as the users expect.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return;
        }
        // Not passed to QDialog, which would click its default button when Enter is pressed
        // outside a button.
        event->ignore();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

bool frmOtchet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (butClear_->isEnabled())
            butClearClick();
        // Consumed even when "Отказ" is disabled, so Esc while browsing does nothing and does not
        // close the window.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace report_entry
