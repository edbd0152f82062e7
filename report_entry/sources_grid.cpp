/*
 * Shows the sources of one section in a table and edits the working quarter's column through a
 * single line editor laid over the current cell. Moving to another cell first commits the editor
 * to the row it was opened for and then opens it on the new one. A commit checks the text, shows
 * it in the cell and stores an accepted amount in the document. Leaving the editor commits through
 * a zero-delay timer, and generation_ cancels such a commit once the editor was hidden or the grid
 * reset. editorRow_ and editorDirty_ tell which row is open and whether it still has to be
 * written.
 */
#include "sources_grid.h"

#include "widget_tools.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace report_entry {

namespace {
constexpr int kColumns = 6;
// The largest amount a box or a cell can hold: nine digits.
constexpr std::int64_t kLargestBoxAmount = 999999999;

QTableWidgetItem* makeItem(const QString& text, bool selectable)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The task and source columns are fixed: only a quarter cell can be
    // made current.
    item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
    return item;
}
} // namespace

SourcesGrid::SourcesGrid(EntryContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Източници на финансиране в раздела (с натрупване)"), parent), ctx_(context)
{
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, kColumns, this);
    grid_->setObjectName(QStringLiteral("grdSources"));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Keyboard entry runs through the cell editor only.
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->horizontalHeader()->setSectionsClickable(false);
    layout->addWidget(grid_);

    // A child of the viewport, so that the rectangle visualItemRect returns can be used as its
    // geometry unchanged.
    editor_ = new QLineEdit(grid_->viewport());
    editor_->setObjectName(QStringLiteral("txtRaz"));
    editor_->setFrame(false);
    editor_->setAlignment(Qt::AlignRight);
    editor_->setMaxLength(kBoxLength);
    editor_->hide();
    editor_->installEventFilter(this);

    // textEdited comes only from the user's typing; code that fills the editor with setText must
    // set the flag itself.
    connect(editor_, &QLineEdit::textEdited, this, [this] { editorDirty_ = true; });
    // The order matters: commitEditor still needs editorRow_ of the old cell, and cellEntry
    // overwrites it with the new one.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        commitEditor();
        cellEntry();
    });
    // A click on the cell that is already current changes no current cell, so this is what opens
    // the editor there.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int, int) { cellEntry(); });
    // The editor is not part of the table and does not move with it, so it is laid over its cell
    // again after each scroll or column resize.
    const auto follow = [this] {
        if (editor_->isVisible())
            placeCellEditor();
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, follow);

    grdSourcesInitGrid();
}

void SourcesGrid::markWorkingQuarter(const QList<QColor>& headerColours, const QList<bool>& headerBold)
{
    for (int q = 0; q < 4 && q < headerColours.size() && q < headerBold.size(); ++q) {
        // Task and source take columns 0 and 1, so the first quarter is column 2.
        QTableWidgetItem* header = grid_->horizontalHeaderItem(q + 2);
        if (!header)
            continue;
        header->setForeground(headerColours[q]);
        QFont f = grid_->horizontalHeader()->font();
        f.setBold(headerBold[q]);
        header->setFont(f);
        header->setTextAlignment(Qt::AlignCenter);
    }
}

void SourcesGrid::grdSourcesInitGrid()
{
    hideEditor();
    editorRow_ = -1;
    editorDirty_ = false;
    // Cancels a commit still waiting in the timer queue, which would otherwise run against the
    // rows loaded next.
    ++generation_;
    // Removing the rows changes the current cell; with signals on, that would run commitEditor and
    // cellEntry on a half-emptied grid.
    grid_->blockSignals(true);
    grid_->setRowCount(0);
    grid_->blockSignals(false);
    const QStringList titles = {QStringLiteral("Задача"), QStringLiteral("Източник"), QStringLiteral("I трим."),
                                QStringLiteral("II трим."), QStringLiteral("III трим."),
                                QStringLiteral("IV трим.")};
    for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem* header = grid_->horizontalHeaderItem(c);
        // Existing header items are reused and only their text is set, which keeps the colours and
        // the bold font from markWorkingQuarter.
        if (!header) {
            header = new QTableWidgetItem;
            grid_->setHorizontalHeaderItem(c, header);
        }
        header->setText(titles[c]);
    }
    const int box = ui::twipsToPixels(kBoxWidthTwips, this);
    grid_->setColumnWidth(0, box);
    // The source column takes what the five box-wide columns leave: with a 600-pixel viewport,
    // boxes of 57 and a margin of 7 it gets 600 - 285 - 7 = 308, and never less than one box.
    grid_->setColumnWidth(1, std::max(box, grid_->viewport()->width() - 5 * box - ui::twipsToPixels(100, this)));
    for (int c = 2; c < kColumns; ++c)
        grid_->setColumnWidth(c, box);
}

void SourcesGrid::resizeColumns()
{
    // The width is split into sevenths, two for the source name and one for each other column. At
    // 700 pixels that is 100, 200 and four quarters slightly under 100, with 20 as their lower
    // limit.
    const int w = grid_->width();
    grid_->setColumnWidth(0, w / 7);
    grid_->setColumnWidth(1, 2 * w / 7);
    for (int c = 2; c < kColumns; ++c)
        grid_->setColumnWidth(c, std::max(20, w / 7 - ui::twipsToPixels(50, this)));
}

void SourcesGrid::load(const QList<SourceLine>& sources)
{
    grdSourcesInitGrid();
    // Keeps the setCurrentCell below from opening the editor: loading only prepares the first
    // cell, and openRow(1) later finds it current and opens it.
    grid_->blockSignals(true);
    const QColor face = palette().color(QPalette::Button);
    for (const SourceLine& line : sources) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, makeItem(QString::number(line.task), false));
        auto* name = makeItem(line.name, false);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid_->setItem(r, 1, name);
        for (int q = 1; q <= 4; ++q) {
            auto* cell = makeItem(QString::number(line.quarters[q - 1]), q == ctx_.K);
            cell->setBackground(q == ctx_.K ? QColor(255, 255, 255) : face);
            grid_->setItem(r, q + 1, cell);
        }
    }
    if (grid_->rowCount() > 0 && ctx_.quarterValid())
        grid_->setCurrentCell(0, workingColumn());
    grid_->blockSignals(false);
}

int SourcesGrid::sourceRows() const { return grid_->rowCount(); }

// Switching on needs no action, because cellEntry tests the edit mode when a cell is entered.
// Switching off drops the editor's text without writing it.
void SourcesGrid::setEditable(bool on)
{
    if (!on) {
        hideEditor();
        editorRow_ = -1;
        editorDirty_ = false;
        ++generation_;
    }
}

void SourcesGrid::hideEditor()
{
    // Hiding the focused editor moves the focus; that is no leave of the
    // cell (the caller has written or dropped what it held).
    ++generation_;
    editor_->hide();
}

void SourcesGrid::placeCellEditor()
{
    QTableWidgetItem* item = grid_->item(editorRow_, workingColumn());
    if (!item)
        return;
    editor_->setGeometry(grid_->visualItemRect(item));
    editor_->show();
    editor_->raise();
}

void SourcesGrid::fillSingleSourceSum()
{
    // With one source its amount can only be the cost types' sum; a sum that
    // does not fit a cell is left to the check of "Запис".
    if (grid_->rowCount() != 1 || !sum_ || editorRow_ != 0)
        return;
    const std::int64_t sum = sum_();
    if (sum < 0 || sum > kLargestBoxAmount)
        return;
    editor_->setText(QString::number(sum));
    grid_->item(0, workingColumn())->setText(editor_->text());
    // The text came from setText, so it has to be marked by hand to be stored when the cell is
    // left.
    editorDirty_ = true;
}

void SourcesGrid::cellEntry()
{
    if (!ctx_.editMode || !ctx_.quarterValid() || grid_->currentColumn() != workingColumn())
        return;
    const int row = grid_->currentRow();
    QTableWidgetItem* item = grid_->item(row, workingColumn());
    if (!item)
        return;
    editorRow_ = row;
    placeCellEditor();
    editor_->setText(item->text());
    // Marked even before any typing: merely passing through a cell checks its amount and stores
    // it, which also carries it to the later quarters.
    editorDirty_ = true;
    // After setText, so that with a single source the sum replaces the old amount before the text
    // is selected.
    fillSingleSourceSum();
    editor_->selectAll();
    editor_->setFocus(Qt::OtherFocusReason);
}

// Writes the open cell; false means the text was refused. True also covers having nothing to
// write. inCommit_ stops a second commit from starting while the error message is shown.
bool SourcesGrid::commitEditor()
{
    if (!editorDirty_ || inCommit_ || !ctx_.editMode || !ctx_.quarterValid())
        return true;
    QTableWidgetItem* item = grid_->item(editorRow_, workingColumn());
    if (!item)
        return true;
    // Cleared before the check, so a refused text is reported once. A later commitPending then
    // returns true, and the text left in the cell is caught by the sum check of "Запис".
    editorDirty_ = false;
    const QString text = editor_->text();
    // The cell shows what was typed, so that "Запис" finds a refused value;
    // only an accepted one reaches the document.
    item->setText(text);
    const TypedAmount typed = ReadTypedAmount(text);
    if (!typed.ok()) {
        inCommit_ = true;
        ctx_.messages.error(AmountMessage(typed.error));
        inCommit_ = false;
        return false;
    }
    item->setText(typed.text);
    // The later cells follow only when the document took the amount. With K = 2, typing 50 also
    // puts 50 into columns 4 and 5, the third and fourth quarters.
    if (StoreSourceAmount(ctx_.currentElement(), ctx_.G, editorRow_ + 1, ctx_.K, typed.value))
        for (int q = ctx_.K + 1; q <= 4; ++q)
            if (QTableWidgetItem* later = grid_->item(editorRow_, q + 1))
                later->setText(QString::number(typed.value));
    return true;
}

bool SourcesGrid::commitPending()
{
    return editorRow_ < 0 || commitEditor();
}

void SourcesGrid::openRow(int row)
{
    if (row < 1 || row > grid_->rowCount() || !ctx_.quarterValid())
        return;
    // setCurrentCell opens the editor through currentCellChanged, which is not emitted for a cell
    // already current; that case calls cellEntry directly.
    if (grid_->currentRow() != row - 1 || grid_->currentColumn() != workingColumn())
        grid_->setCurrentCell(row - 1, workingColumn());
    else
        cellEntry();
}

void SourcesGrid::enterFromBoxes()
{
    if (grid_->rowCount() == 0 || !ctx_.editMode) {
        // No source rows: nothing to open, nothing to write.
        emit leaveForward();
        return;
    }
    openRow(1);
}

void SourcesGrid::moveRow(int delta)
{
    const int target = editorRow_ + delta;
    if (target < 0 || target >= grid_->rowCount())
        return;
    // Writes nothing itself: the change of current cell commits the row being left and opens the
    // target.
    grid_->setCurrentCell(target, workingColumn());
}

bool SourcesGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_)
        return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The boxes may have changed since the cell was opened, so the sum is taken again.
        fillSingleSourceSum();
        // Delayed until the current event is over, because the mouse press that gave the focus
        // would clear a selection made now.
        QTimer::singleShot(0, editor_, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a context menu is not leaving the cell, so
        // nothing is committed.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // Copied now and compared when the timer fires. If it was 7 and the editor has been hidden
        // meanwhile, generation_ is at least 8 and the commit is skipped.
        const quint64 generation = generation_;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_)
                commitEditor();
        });
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (editorRow_ < grid_->rowCount() - 1) {
                moveRow(1);
            } else {
                // On the last row the amount is written before the editor is hidden, since hiding
                // cancels any commit still waiting.
                commitEditor();
                hideEditor();
                emit leaveForward();
            }
            return true;
        }
        if (key == Qt::Key_Up) {
            // From the first row Up leaves the grid backwards along the focus chain.
            if (editorRow_ <= 0)
                ui::moveFocus(editor_, false);
            else
                moveRow(-1);
            return true;
        }
        break;
    }
    default: break;
    }
    return QGroupBox::eventFilter(watched, event);
}

QStringList SourcesGrid::quarterCells() const
{
    QStringList cells;
    if (!ctx_.quarterValid())
        return cells;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const QTableWidgetItem* item = grid_->item(r, workingColumn());
        // A missing item still adds an empty string, so that entry r always belongs to grid row r.
        cells << (item ? item->text() : QString());
    }
    return cells;
}

} // namespace report_entry
