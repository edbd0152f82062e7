#pragma once

// The row protocol the three report grids share: a grid always ends with a
// blank row; new content is written into that last row and rows are added
// below it. These are the cell and row routines every grid's writer uses.

#include "grid_data.h"

#include <QColor>
#include <QString>

namespace report_grids {

using grid::Alignment;
using grid::GridData;

inline int LastRow(const GridData& g) { return g.rows() - 1; }

// Adds rows at the end; they start empty, with the grid's default formats.
inline void AddRows(GridData& g, int count = 1) { g.setRows(g.rows() + count); }

// One formatted cell: bold flag, background, alignment and text.
inline void SetCell(GridData& g, int row, int col, const QString& text, bool bold, const QColor& back,
                    Alignment alignment)
{
    g.setBold(row, col, bold);
    g.setBackColor(row, col, back);
    g.setAlignment(row, col, alignment);
    g.setText(row, col, text);
}

// Text colour and background of every cell of a row; texts stay.
inline void ChangeRowColor(GridData& g, int row, const QColor& fore, const QColor& back)
{
    g.setRowColors(row, fore, back);
}

// A row back to empty cells with default formats. The resets use it so that
// a refill never inherits the formats of the report shown before.
void ResetRow(GridData& g, int row);

// The text of a cell with surrounding blanks removed, as every reader of
// the grids compares it.
inline QString Trimmed(const GridData& g, int row, int col) { return g.text(row, col).trimmed(); }

} // namespace report_grids
