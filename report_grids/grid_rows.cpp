/*
 * Clears one row cell by cell and then switches off its row merge; column merges and the other
 * rows stay untouched.
 */
#include "grid_rows.h"

namespace report_grids {

void ResetRow(GridData& g, int row)
{
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(row, c, QString());
        g.setBold(row, c, false);
        g.setForeColor(row, c, QColor());
        g.setBackColor(row, c, QColor());
        g.setAlignment(row, c, Alignment::Inherit);
        g.setPicture(row, c, QString());
    }
    g.setMergeRow(row, false);
}

} // namespace report_grids
