#pragma once

// What the writers of one form share while its sheet is written: the sheet,
// the working state, the progress window, and the form's running layout
// (SrcCount source columns, LastCol sheet columns, CurRow the row where the
// next block begins). Every appendix form has its header in rows 1 to 15,
// its body from row 16 (17 under a section note) and its signature block
// below the body.

#include "form_texts.h"
#include "sheet.h"

#include <QColor>
#include <QString>

namespace core {
struct AppState;
}

namespace excel_forms {

class ProgressSink;

inline constexpr int kFirstBodyRow = 16;

struct FormSheet {
    FormSheet(workbook::Sheet& sheet, const core::AppState& state, ProgressSink& progress)
        : sheet(sheet), state(state), progress(progress)
    {
    }

    workbook::Sheet& sheet;
    const core::AppState& state;
    ProgressSink& progress;
    int SrcCount = 0;
    int CurRow = kFirstBodyRow;
    int LastCol = 0;
    ExcelTexts texts;
};

// --- cells

// A text cell: names, captions and headings stay texts whatever they look
// like (a name "=1+1" or "2026" is not a formula or a number).
void PutText(workbook::Sheet& sheet, int row, int column, const QString& text, bool bold = false);
// A value copied from a grid (an id, an amount, a year, a count): a number
// when its trimmed text is a whole number, so that the spreadsheet can sum
// it; blanks that the grids add to keep equal cells apart are dropped.
void PutValue(workbook::Sheet& sheet, int row, int column, const QString& text, bool bold = false);

// The markers the grids set on an object's id cell.
bool IsFrozenColour(const QColor& textColour);    // RGB 0, 0, 128
bool IsSipColour(const QColor& backgroundColour); // RGB 102, 153, 102
// An object id: digits only, once trimmed.
bool IsObjectId(const QString& text);
// Longer than `limit` characters, counted as characters, not bytes.
bool LongerThan(const QString& text, int limit);

// --- the frame shared by the forms

// Runs SetExcelTexts, writes the note of sections А to В into A16 and sets
// CurRow to 17 after a note, 16 otherwise; returns the section letter.
QString WriteSectionNote(FormSheet& form);

// "Дрестан" and the directorate at rows 1 and 2 of `column`, the investor
// kind in A3, all bold.
void WriteAuthorityBlock(FormSheet& form, int column);

// The numbers 1 .. lastColumn in `row`, as numbers.
void WriteColumnNumbers(workbook::Sheet& sheet, int row, int lastColumn);

// The look of the heading rows: centred across the selection, vertically
// centred, wrapped, thin lines around every cell.
void StyleHeadingRange(workbook::Sheet& sheet, const workbook::CellRange& range);

// A caption row of a plan form: its text wraps within its merged cells,
// and it stays on the page of the row after it.
void WrapCaption(workbook::Sheet& sheet, const workbook::CellRange& caption);

// Thin lines around every cell: the ruled body; with `wrap` its texts also
// wrap.
void RuleBody(workbook::Sheet& sheet, const workbook::CellRange& range, bool wrap);

// A title or approval column that the layout rule could push left of the
// sheet: never before column 1.
int ClampColumn(int column);

// The whole number nearest to x, a half going to the even neighbour.
int RoundHalfEven(double x);

} // namespace excel_forms
