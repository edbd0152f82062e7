#pragma once

// Rows 1 to 15 of a specification sheet: the expenditure specification of
// one specification of the structure file, in 14 columns, the fourth of
// which is the specification's own extra column (colname, colTitle).

#include <QString>

namespace excel_forms {

struct FormSheet;

inline constexpr int kSpecLastCol = 14;

// The code that hides the import column: the Cyrillic letter О (U+041E),
// which a Latin "O" is not.
bool HidesImportColumn(const QString& code);

// `name` and `code` of the structure's `apendix`. Leaves CurRow at 16.
void WriteSpecHeader(FormSheet& form, const QString& name, const QString& code);

} // namespace excel_forms
