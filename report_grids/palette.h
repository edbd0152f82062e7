#pragma once

// The colours the three report grids share. The spreadsheet forms tell rows
// apart by some of them (the navy text of a frozen object's id cell, the
// green background of a SIP object's id cell), so they are part of what the
// grids promise their readers.

#include <QColor>

namespace report_grids::palette {

inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
// Sum cells, and the plan and assimilated columns of object rows.
inline const QColor kSum{230, 240, 230};
// Every other shaded object row.
inline const QColor kGrey{240, 240, 240};
// Text of a frozen object's row.
inline const QColor kFrozen{0, 0, 128};
// Text of a row with an amount beyond its annual plan.
inline const QColor kOverPlan{255, 0, 0};
// Id cell of an object proposed for the SIP list, with white text.
inline const QColor kSip{102, 153, 102};

// Object and specification rows are shaded by turns.
inline const QColor& Shading(int objectRowCount) { return objectRowCount % 2 == 0 ? kWhite : kGrey; }

} // namespace report_grids::palette
