/*
 * Holds the row texts of both grids and the rules that tie a grid cell to an item id, an edited
 * value or a document id. The answer cells and the item ids are each built once, on first use, and
 * handed out by reference. The rest is worked out from the row number at each call. The same row
 * numbers stand in the texts, the answer cells and the lookups, so a row that is added or moved
 * has to be changed in all of them together.
 */
#include "table_layout.h"

namespace project_card {

namespace {

// The text is repeated in all four columns, so a heading reads the same whichever column is asked
// for.
QStringList heading(const QString& text) { return {text, text, text, text}; }

QStringList docsRow(int row)
{
    switch (row) {
    case 0: return heading(QStringLiteral("СЪОТВЕТСТВИЕ СЪС СТРАТЕГИЧЕСКИ ДОКУМЕНТИ"));
    case 1: return {QStringLiteral("1."), QStringLiteral("Национални"), {}, QStringLiteral(" ")};
    case 2: return {QStringLiteral("2."), QStringLiteral("Регионални"), {}, QStringLiteral(" ")};
    case 3: return {QStringLiteral("3."), QStringLiteral("Общински"), {}, QStringLiteral(" ")};
    case 4: return heading(QStringLiteral("ЕФЕКТ ОТ ИЗПЪЛНЕНИЕТО НА ПРОЕКТА"));
    case 5: return {QStringLiteral("4."), QStringLiteral("Икономически"), {}, {}};
    case 6: return {QStringLiteral("5."), QStringLiteral("Социален"), {}, {}};
    case 7: return {QStringLiteral("6."), QStringLiteral("Културен"), {}, {}};
    case 8: return {QStringLiteral("7."), QStringLiteral("Екологичен"), {}, {}};
    case 9: return {QStringLiteral("8."), QStringLiteral("Друг"), {}, {}};
    // An unknown row still gives four empty texts, so a caller may index all four columns without
    // checking the size.
    default: return {{}, {}, {}, {}};
    }
}

// Rows 1-11: number and question, the answer in column 2.
QStringList gradeQuestion(const char* number, const QString& text) { return {QString::fromUtf8(number), text, {}, {}}; }
// Rows 13-19: the question spans columns 1 and 2, the answer is in column 3.
QStringList gradeWide(const QString& number, const QString& text) { return {number, text, text, {}}; }

// Up to row 11 the question number is the row plus 8: row 4 holds question 12. The heading in row
// 12 ends that rule, and question 20 stands in row 13.
QStringList gradeRow(int row)
{
    switch (row) {
    case 0: return heading(QStringLiteral("ОЦЕНКА ЗА НИВОТО НА УПРАВЛЕНИЕ НА ПРОЕКТА"));
    case 1: return gradeQuestion("9.", QStringLiteral("Правилник на проекта"));
    case 2: return gradeQuestion("10.", QStringLiteral("Разработени различни алтернативи на инвестиционната идея"));
    case 3: return gradeQuestion("11.", QStringLiteral("Критерии за оценка на алтернативите"));
    case 4: return gradeQuestion("12.", QStringLiteral("Изчислен времеви график"));
    case 5: return gradeQuestion("13.", QStringLiteral("Изчислен бюджет"));
    case 6: return gradeQuestion("14.", QStringLiteral("Разпределение на паричните средства във времето"));
    case 7: return gradeQuestion("15.", QStringLiteral("Разпределение на необходимите ресурси във времето"));
    case 8: return gradeQuestion("16.", QStringLiteral("Организационна структура на проекта"));
    case 9: return gradeQuestion("17.", QStringLiteral("Матрица на разпределение на отговорностите"));
    case 10: return gradeQuestion("18.", QStringLiteral("Оценка на риска на продължителността"));
    case 11: return gradeQuestion("19.", QStringLiteral("Оценка на риска на бюджета на проекта"));
    case 12: return heading(QStringLiteral("ПУБЛИЧНО-ЧАСТНО ПАРТНЬОРСТВО"));
    case 13:
        return gradeWide(QStringLiteral("20."),
                         QStringLiteral("В стратегическите документи заложена ли е възможност за реализиране на "
                                        "инвестиционни проекти чрез публично-частно партньорство?"));
    case 14:
        return gradeWide(QStringLiteral("21."),
                         QStringLiteral("Правено ли е проучване за възможността за цялостно или частично частно "
                                        "финансиране при реализацията на проекта:"));
    // Rows 15 to 19 are the parts of question 21 and carry no number of their own. Their items are
    // 21.1 to 21.5, in this order.
    case 15: return gradeWide({}, QStringLiteral("  -   Концесия."));
    case 16: return gradeWide({}, QStringLiteral("  -   Построй, използвай, прехвърли (Build, Operate, Transfer)."));
    case 17:
        return gradeWide({}, QStringLiteral("  -   Проектирам, строя, финансирам и използвам (Design, Build, Finance, "
                                            "Operate)."));
    case 18: return gradeWide({}, QStringLiteral("  -   Модернизирам, използвам, прехвърлям (Modernize, Operate, Transfer)."));
    case 19: return gradeWide({}, QStringLiteral("  -   Договори за управление."));
    default: return {{}, {}, {}, {}};
    }
}

// Gives 3 + 5 + 11 + 1 + 5 = 25 cells. Item ids and rows run at different offsets because heading
// rows lie between them, so each run has its own formula.
QList<AnswerCell> buildAnswerCells()
{
    QList<AnswerCell> cells;
    for (int item = 1; item <= 3; ++item)
        cells.append({QString::number(item), TableGrid::Docs, item, 2});
    // The heading in row 4 pushes these items down by one: item 4 is in row 5, item 8 in row 9.
    for (int item = 4; item <= 8; ++item)
        cells.append({QString::number(item), TableGrid::Docs, item + 1, 2});
    // Item 9 is in row 1 and item 19 in row 11.
    for (int item = 9; item <= 19; ++item)
        cells.append({QString::number(item), TableGrid::Grade, item - 8, 2});
    cells.append({QStringLiteral("20"), TableGrid::Grade, 13, 3});
    // Item 21.1 is in row 15 and 21.5 in row 19. Row 14 holds only the question itself and gets no
    // answer cell.
    for (int sub = 1; sub <= 5; ++sub)
        cells.append({QStringLiteral("21.") + QString::number(sub), TableGrid::Grade, 14 + sub, 3});
    return cells;
}

} // namespace

// There is no plain "21" among the ids, only its five parts. CreateTable appends the items in this
// order.
const QStringList& TableItemIds()
{
    static const QStringList ids = [] {
        QStringList out;
        for (int i = 1; i <= 20; ++i)
            out << QString::number(i);
        for (int sub = 1; sub <= 5; ++sub)
            out << QStringLiteral("21.") + QString::number(sub);
        return out;
    }();
    return ids;
}

const QList<AnswerCell>& AnswerCells()
{
    static const QList<AnswerCell> cells = buildAnswerCells();
    return cells;
}

// Column matters as much as row: in the management grid row 4 answers item 12 in column 2, while
// column 3 of that row holds the item's value and gives nullopt here.
std::optional<QString> ItemAtCell(TableGrid grid, int row, int column)
{
    for (const AnswerCell& c : AnswerCells())
        if (c.grid == grid && c.row == row && c.column == column)
            return c.itemId;
    return std::nullopt;
}

QStringList RowTexts(TableGrid grid, int row) { return grid == TableGrid::Docs ? docsRow(row) : gradeRow(row); }

// These rows must match the ones that docsRow and gradeRow fill through heading().
bool IsHeadingRow(TableGrid grid, int row)
{
    return grid == TableGrid::Docs ? (row == 0 || row == 4) : (row == 0 || row == 12);
}

// The three strategic rows share document 1. Row 5 gives 4 and row 9 gives 8, so a document id
// equals the item id of its effect row, and ids 2 and 3 do not occur.
std::optional<int> DocIdAtRow(int row)
{
    if (row >= 1 && row <= 3)
        return 1;
    if (row >= 5 && row <= 9)
        return row - 1;
    return std::nullopt;
}

// The reverse of DocIdAtRow: document 1 is shown in three rows, document 4 in row 5 alone. An id
// that no row uses gives an empty list.
QList<int> RowsOfDoc(int docId)
{
    if (docId == 1)
        return {1, 2, 3};
    if (docId >= 4 && docId <= 8)
        return {docId + 1};
    return {};
}

// Row 0 has to stay without a value, because the window uses edit row 0 to mean that no edit is
// open.
std::optional<QString> ValueItemAtRow(int row)
{
    switch (row) {
    case 4: return QStringLiteral("12");
    case 5: return QStringLiteral("13");
    case 10: return QStringLiteral("18");
    case 11: return QStringLiteral("19");
    default: return std::nullopt;
    }
}

// The window shows these values with " %" added and takes those two characters off again when
// editing starts.
bool IsPercentRow(int row) { return row == 10 || row == 11; }

} // namespace project_card
