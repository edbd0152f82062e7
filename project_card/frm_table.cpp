/*
 * Runs the evaluation table of one object as two grids, one for documents and one for grades. The
 * constructor builds the grids and LoadTable fills them from the object's table element, after
 * taking a snapshot of the object. A double click switches an answer, attaches a document or opens
 * the value editor, and a switched answer is written to oTable at once. Saving writes the table to
 * disk and then deletes the files it replaced, while the exit button restores the snapshot. The
 * close box does neither and reports its own result code.
 */
#include "frm_table.h"

#include "app_state.h"
#include "centered_picture_delegate.h"
#include "disk_commit.h"
#include "doc_names.h"
#include "messages.h"
#include "numbers.h"
#include "widget_tools.h"
#include "workbook_print.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace names = core::names;

namespace project_card {

namespace {

// Holds a cell's yes or no next to its picture. Cells that are not answers lack this data, and
// GridToArrayInvestTable tells the two kinds apart by that.
constexpr int kAnswerRole = Qt::UserRole;
// Used for the grids' own width and as the base of their column widths, so the two stay in step.
constexpr int kGridWidthTwips = 9645;
// The height of a row the layout leaves at the grid's default.
constexpr int kDefaultRowTwips = 240;

// Without the editable flag a cell cannot be typed into; changes come through the double-click
// handlers.
QTableWidgetItem* plainItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

int rounded(double twips) { return int(std::lround(twips)); }

} // namespace

frmTable::frmTable(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), msg_(messages), objectId_(state.CurObjectID), chooser_(ChooseExistingFile)
{
    // The order matters: the grids take their icons from pictures_, and LoadTable writes into
    // cells that the two Init methods create.
    buildWindow();
    pictures_ = LoadTablePictures(state_.AppDir);
    InitGrdDocs();
    InitGrdGrade();
    LoadTable();
}

frmTable::~frmTable() = default;

void frmTable::buildWindow()
{
    setWindowTitle(QStringLiteral("Обща таблица за оценка на инвестиционни проекти"));
    ui::setDrawnSize(this, 9765, 8940);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const auto tw = [this](int twips) { return ui::twipsToPixels(twips, this); };
    setFixedSize(tw(9765), tw(8940));

    fraMain = new QFrame(this);
    fraMain->setGeometry(0, 0, tw(9735), tw(8295));
    grdDocs = new QTableWidget(fraMain);
    grdDocs->setGeometry(tw(45), tw(120), tw(kGridWidthTwips), tw(2805));
    grdGrade = new QTableWidget(fraMain);
    grdGrade->setGeometry(tw(45), tw(2880), tw(kGridWidthTwips), tw(5325));
    for (QTableWidget* grid : {grdDocs, grdGrade}) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        // Row heights come from the layout, not from the header's font.
        grid->verticalHeader()->setMinimumSectionSize(1);
        // Double clicks are handled by this class, so the grid must not open an editor of its own
        // for them.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setWordWrap(true);
        // The column widths are made to fill the grid's width.
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setItemDelegate(new CenteredPictureDelegate(grid));
        // The grids were laid out for a small font: their rows are fixed in twips.
        QFont small = grid->font();
        small.setPointSize(8);
        grid->setFont(small);
    }
    // The grids overlap by a few twips; the upper one stays whole.
    grdDocs->raise();
    connect(grdDocs, &QTableWidget::cellDoubleClicked, this, &frmTable::DocsDoubleClick);
    connect(grdGrade, &QTableWidget::cellDoubleClicked, this, &frmTable::GradeDoubleClick);

    // One line edit serves the value cells. It stays hidden until an edit starts, and its events
    // pass through this dialog's event filter.
    txtEdit = new QLineEdit(fraMain);
    txtEdit->setMaxLength(9);
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    // The lambda drops the result of FinishGradeEdit; cmdSave_Click, in contrast, needs it.
    connect(txtEdit, &QLineEdit::returnPressed, this, [this] { FinishGradeEdit(); });

    cmdSave = ui::plainButton(QStringLiteral("Запис"), this);
    cmdSave->setGeometry(tw(60), tw(8400), tw(1455), tw(450));
    cmdExcel = ui::plainButton(QStringLiteral("Печат"), this);
    cmdExcel->setGeometry(tw(1680), tw(8400), tw(1455), tw(450));
    cmdExit = ui::plainButton(QStringLiteral("Изход"), this);
    cmdExit->setGeometry(tw(8160), tw(8400), tw(1575), tw(450));
    connect(cmdSave, &QPushButton::clicked, this, &frmTable::cmdSave_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmTable::cmdExcel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTable::cmdExit_Click);
}

QTableWidget* frmTable::gridOf(TableGrid grid) const { return grid == TableGrid::Docs ? grdDocs : grdGrade; }

void frmTable::InitGrdDocs()
{
    const auto tw = [this](int twips) { return ui::twipsToPixels(twips, this); };
    grdDocs->clear();
    // Spans belong to the view and not to the items, so they are cleared separately.
    grdDocs->clearSpans();
    grdDocs->setRowCount(kDocsRows);
    grdDocs->setColumnCount(kTableColumns);
    const double w = kGridWidthTwips;
    // For 9645 the columns are 500, 2411, 904 and 5710 twips: a quarter is 2411.25, an eighth of
    // the remaining 7234 is 904.25, and the last column takes what is left less 120. They add up
    // to 9525.
    const int col1 = rounded(w / 4);
    const int col2 = rounded((w - col1) / 8);
    const int widths[kTableColumns] = {500, col1, col2, rounded(w - (500 + col1 + col2 + 120))};
    for (int c = 0; c < kTableColumns; ++c)
        grdDocs->setColumnWidth(c, tw(widths[c]));
    for (int r = 0; r < kDocsRows; ++r) {
        // RowTexts has to give a text for every one of the kTableColumns columns, since the loop
        // below reads them by index.
        const QStringList texts = RowTexts(TableGrid::Docs, r);
        for (int c = 0; c < kTableColumns; ++c)
            grdDocs->setItem(r, c, plainItem(texts[c]));
        grdDocs->setRowHeight(r, tw(IsHeadingRow(TableGrid::Docs, r) ? 400 : kDefaultRowTwips));
        if (IsHeadingRow(TableGrid::Docs, r)) {
            // A heading has its text in column 0 and spreads over the whole row; the other rows
            // get the attach picture in column 3.
            grdDocs->setSpan(r, 0, 1, kTableColumns);
        } else {
            grdDocs->item(r, 3)->setIcon(pictures_.picBrowse);
            grdDocs->item(r, 3)->setTextAlignment(r <= 3 ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignRight | Qt::AlignTop);
        }
    }
    // One document serves the three strategic documents: one attach cell.
    grdDocs->setSpan(1, 3, 3, 1);
    for (int r : {0, 4}) {
        QFont f = grdDocs->item(r, 0)->font();
        f.setBold(true);
        grdDocs->item(r, 0)->setFont(f);
        grdDocs->item(r, 0)->setTextAlignment(Qt::AlignCenter);
    }
}

void frmTable::InitGrdGrade()
{
    const auto tw = [this](int twips) { return ui::twipsToPixels(twips, this); };
    grdGrade->clear();
    grdGrade->clearSpans();
    grdGrade->setRowCount(kGradeRows);
    grdGrade->setColumnCount(kTableColumns);
    const double w = kGridWidthTwips;
    // For 9645 the columns are 500, 5934, 742 and 2111 twips, 9287 in all.
    const int widths[kTableColumns] = {500, rounded(w - w / 4 - 1300), rounded(w / 13), rounded(w / 4 - 300)};
    for (int c = 0; c < kTableColumns; ++c)
        grdGrade->setColumnWidth(c, tw(widths[c]));
    for (int r = 0; r < kGradeRows; ++r) {
        const QStringList texts = RowTexts(TableGrid::Grade, r);
        for (int c = 0; c < kTableColumns; ++c)
            grdGrade->setItem(r, c, plainItem(texts[c]));
        // Row 0 is caught by the first test, so the second one covers rows 1 to 11. Rows after 12
        // that are not named keep the default of 240.
        int height = kDefaultRowTwips;
        if (r == 0 || r == 12)
            height = 400;
        else if (r <= 11)
            height = 285;
        else if (r == 13 || r == 14 || r == 17)
            height = 430;
        grdGrade->setRowHeight(r, tw(height));
        if (IsHeadingRow(TableGrid::Grade, r)) {
            grdGrade->setSpan(r, 0, 1, kTableColumns);
            QFont f = grdGrade->item(r, 0)->font();
            f.setBold(true);
            grdGrade->item(r, 0)->setFont(f);
            grdGrade->item(r, 0)->setTextAlignment(Qt::AlignCenter);
        } else if (r >= 13) {
            // From row 13 on the text in column 1 also takes the room of column 2, 5934 + 742 =
            // 6676 twips.
            grdGrade->setSpan(r, 1, 1, 2);
        }
    }
}

// Changes the display alone: picture and stored answer are set together so that they cannot
// disagree. Writing to the document is left to toggle.
void frmTable::SetCheckCell(QTableWidget* grid, int row, int column, bool yes)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return;
    item->setIcon(yes ? pictures_.picYes : pictures_.picNo);
    item->setData(kAnswerRole, yes);
    item->setTextAlignment(Qt::AlignCenter);
}

void frmTable::SetGradeValue(int row, const QString& text)
{
    if (QTableWidgetItem* item = grdGrade->item(row, 3))
        item->setText(text);
}

void frmTable::LoadTable()
{
    oElement = core::FindObject(state_.ElmDoc, objectId_);
    // Taken before CreateTable can add an element, so that leaving by the exit button also undoes
    // a table created just by opening the window.
    snapshot_.capture(oElement);
    oTable = oElement.firstChildElement(names::kTable);
    if (!oTable) {
        // An object without a table starts with "no" in the answer cells and zero in the two
        // percent rows.
        for (const AnswerCell& c : AnswerCells())
            SetCheckCell(gridOf(c.grid), c.row, c.column, false);
        oTable = CreateTable(oElement);
        SetGradeValue(10, QStringLiteral("0 %"));
        SetGradeValue(11, QStringLiteral("0 %"));
        return;
    }
    for (const AnswerCell& c : AnswerCells())
        SetCheckCell(gridOf(c.grid), c.row, c.column, ItemAnswer(oTable, c.itemId));
    // These rows must have a value item, because the optional is dereferenced without a test; a
    // row added here needs one too.
    for (int row : {4, 5, 10, 11}) {
        const QString value = ItemValue(oTable, *ValueItemAtRow(row));
        if (!IsPercentRow(row))
            SetGradeValue(row, value);
        else
            SetGradeValue(row, value.isEmpty() ? QStringLiteral("0 %") : value + QStringLiteral(" %"));
    }
    for (const xml::Node& docs : oTable.childElements(names::kDocs))
        ShowDocName(core::ToInt32Or(docs.attr(names::kId), -1), docs.text());
}

// Adds a name to what the cell already shows, so several documents of one id appear together. It
// is meant for freshly built cells: a second load into the same cells would repeat the names.
void frmTable::ShowDocName(int id, const QString& storedName)
{
    const QList<int> rows = RowsOfDoc(id);
    if (rows.isEmpty())
        return; // an id no row shows (a hand-edited file)
    const QString display = DisplayName(storedName);
    if (id == 1) {
        // The text is read from row 1, the visible cell of the span, and written to all rows of
        // the document, which keeps the covered cells equal to it.
        const QString text = grdDocs->item(1, 3)->text() + display;
        for (int r : rows)
            grdDocs->item(r, 3)->setText(text);
        return;
    }
    QTableWidgetItem* item = grdDocs->item(rows.first(), 3);
    item->setText(item->text() + QStringLiteral("  ") + display);
}

// Replaces the cell's text with the result of an attachment, where ShowDocName would add to it.
void frmTable::showAttachResult(int id, const QString& name)
{
    for (int r : RowsOfDoc(id)) {
        QTableWidgetItem* item = grdDocs->item(r, 3);
        if (id == 1) {
            item->setText(QLatin1Char(' ') + name);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            // Odd rows get a trailing space: for "plan", row 5 shows "plan " and row 6 shows
            // "plan".
            item->setText(r % 2 == 1 ? name + QLatin1Char(' ') : name);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

bool frmTable::AnswerShown(TableGrid grid, int row, int column) const
{
    const QTableWidgetItem* item = gridOf(grid)->item(row, column);
    // A cell without answer data gives an invalid variant, which reads as false, just like an
    // answer of "no".
    return item && item->data(kAnswerRole).toBool();
}

QPixmap frmTable::PictureShown(TableGrid grid, int row, int column) const
{
    const QTableWidgetItem* item = gridOf(grid)->item(row, column);
    if (!item || item->icon().isNull())
        return {};
    // Every picture is asked for at the size of picYes, whichever icon the cell has.
    return item->icon().pixmap(pictures_.picYes.size());
}

QString frmTable::CellText(TableGrid grid, int row, int column) const
{
    const QTableWidgetItem* item = gridOf(grid)->item(row, column);
    return item ? item->text() : QString();
}

// Reverses an answer on the screen and in oTable in one step, so saving has nothing to gather from
// the grids. Cells without an answer item are ignored, which lets callers pass on whatever cell
// was clicked.
void frmTable::toggle(TableGrid grid, int row, int column)
{
    const std::optional<QString> itemId = ItemAtCell(grid, row, column);
    if (!itemId || !oTable)
        return;
    const bool yes = !AnswerShown(grid, row, column);
    SetCheckCell(gridOf(grid), row, column, yes);
    SetItemAnswer(oTable, *itemId, yes);
}

void frmTable::DocsDoubleClick(int row, int column)
{
    if (IsHeadingRow(TableGrid::Docs, row))
        return;
    if (column == 2) {
        toggle(TableGrid::Docs, row, column);
    } else if (column == 3) {
        if (const std::optional<int> id = DocIdAtRow(row))
            showAttachResult(*id, AttachTableDoc(*id));
    }
}

void frmTable::GradeDoubleClick(int row, int column)
{
    // Column 3 opens the editor in value rows; every other cell goes to toggle, which sorts out
    // those that hold no answer.
    if (column == 3 && ValueItemAtRow(row))
        StartGradeEdit(row);
    else
        toggle(TableGrid::Grade, row, column);
}

// Copies both grids into one array for printing, the documents first and the grades below them:
// grade row r lands in row kDocsRows + r.
PrintArray frmTable::GridToArrayInvestTable() const
{
    PrintArray array = EmptyPrintArray();
    const auto cellText = [](const QTableWidgetItem* item) {
        if (!item)
            return QString();
        // Validity is tested before the value, because "no" is stored as false and must print as a
        // word, while a cell without an answer prints its text.
        if (item->data(kAnswerRole).isValid())
            return item->data(kAnswerRole).toBool() ? QStringLiteral("Да") : QStringLiteral("Не");
        return item->text();
    };
    for (int r = 0; r < kDocsRows; ++r)
        for (int c = 0; c < kTableColumns; ++c) {
            const QTableWidgetItem* item = grdDocs->item(r, c);
            // Only the answer column of the documents grid tells its
            // pictures: the attach cells give their texts.
            array[r][c] = c == 2 ? cellText(item) : (item ? item->text() : QString());
        }
    for (int r = 0; r < kGradeRows; ++r)
        for (int c = 0; c < kTableColumns; ++c)
            array[kDocsRows + r][c] = cellText(grdGrade->item(r, c));
    return array;
}

void frmTable::cmdSave_Click()
{
    // A nEditRow of 0 means that no value is being edited. If an open edit cannot be finished, the
    // window stays open and nothing is saved.
    if (nEditRow != 0 && !FinishGradeEdit())
        return;
    // Only the table goes to disk: the card's edits wait for the card's
    // own "Запис".
    if (!SaveObjectTable(state_, objectId_))
        return;
    // Runs after a successful save, since until then the table on disk may still name the replaced
    // files.
    deleteReplacedFiles(true);
    done(Saved);
}

void frmTable::cmdExit_Click()
{
    // The open edit is dropped before the restore, so it cannot write into the restored table
    // later.
    cancelGradeEdit();
    snapshot_.restore(oElement);
    // The handle may refer to an element that the restore has replaced, so it is not kept.
    oTable = xml::Node();
    // The replaced documents are named again by the restored table.
    replacedFiles_.clear();
    done(Exited);
}

void frmTable::reject()
{
    cancelGradeEdit();
    // The list is emptied without deleting, so the replaced files stay in the folder.
    replacedFiles_.clear();
    done(ClosedByBox);
}

void frmTable::keyPressEvent(QKeyEvent* event)
{
    // Esc is no command of this window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTable::cmdExcel_Click()
{
    ui::WaitCursor wait;
    // The grids and the name are read here, and the builder below captures both by reference, so
    // it must be run before this method returns.
    const PrintArray array = GridToArrayInvestTable();
    const QString name = ObjectNameOf(state_.ElmDoc, objectId_);
    PrintWorkbook(
        msg_, output_, [&] { return BuildInvestTableWorkbook(array, name); },
        {QStringLiteral("Таблица за оценка"), QString::number(state_.WorkYear), state_.WorkRazp, objectId_},
        TablePrintFailureText());
}

} // namespace project_card
