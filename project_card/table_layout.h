#pragma once

// The fixed questions of the evaluation table: the texts of the two grids
// (strategic documents and effects; management and partnership), which
// cell of which grid answers which item, where values are edited and where
// documents are attached. The window, the item map and the print array all
// read this one description.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace project_card {

enum class TableGrid { Docs, Grade };

inline constexpr int kDocsRows = 10;
inline constexpr int kGradeRows = 20;
inline constexpr int kTableColumns = 4;

// The item ids in the order the table is created: 1 … 20, 21.1 … 21.5.
const QStringList& TableItemIds();

struct AnswerCell {
    QString itemId;
    TableGrid grid;
    int row;
    int column;
};

// The 25 answer cells, in the order the items are read.
const QList<AnswerCell>& AnswerCells();
// The item answered at that cell; nullopt for any other cell.
std::optional<QString> ItemAtCell(TableGrid grid, int row, int column);

// The texts of a grid's row, four columns (a heading stands in all four).
QStringList RowTexts(TableGrid grid, int row);
bool IsHeadingRow(TableGrid grid, int row);

// The document attached at a row of the documents grid: 1 for rows 1-3,
// row - 1 for rows 5-9; nullopt elsewhere.
std::optional<int> DocIdAtRow(int row);
// The rows whose attach cell shows a document id.
QList<int> RowsOfDoc(int docId);

// The management grid's rows that edit a value in column 3, and their items.
std::optional<QString> ValueItemAtRow(int row); // 4 → "12", 5 → "13", 10 → "18", 11 → "19"
bool IsPercentRow(int row);                     // 10, 11

} // namespace project_card
