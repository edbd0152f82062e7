/*
 * Shared building blocks for the form sheets: writing cells, recognising ids and colours in grid
 * data, the common heading parts and the borders. WriteSectionNote prepares the form, loading its
 * texts and setting CurRow, so it has to run before WriteAuthorityBlock or any writer that starts
 * at CurRow. The other helpers work on just the arguments they are given.
 */
#include "form_sheet.h"

#include "app_state.h"

#include <algorithm>
#include <cmath>

namespace excel_forms {

using workbook::CellRange;

void PutText(workbook::Sheet& sheet, int row, int column, const QString& text, bool bold)
{
    sheet.setText(row, column, text);
    if (bold)
        sheet.setBold(CellRange(row, column));
}

// Text that reads as a whole number is stored as a number, so the sheet can calculate with it; any
// other text is stored trimmed.
void PutValue(workbook::Sheet& sheet, int row, int column, const QString& text, bool bold)
{
    // Most values are amounts: they need no trimmed copy of their text.
    if (const auto n = workbook::wholeNumberFromText(text))
        sheet.setNumber(row, column, *n);
    else
        sheet.setText(row, column, text.trimmed());
    if (bold)
        sheet.setBold(CellRange(row, column));
}

// The three components must match exactly; a shade one step off is not recognised. The same holds
// for IsSipColour.
bool IsFrozenColour(const QColor& c) { return c.isValid() && c.red() == 0 && c.green() == 0 && c.blue() == 128; }

bool IsSipColour(const QColor& c) { return c.isValid() && c.red() == 102 && c.green() == 153 && c.blue() == 102; }

// Plain 0 to 9 only, with outer spaces ignored: " 12 " passes, while "-5", "12a" and an empty text
// do not.
bool IsObjectId(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return std::all_of(t.begin(), t.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

bool LongerThan(const QString& text, int limit)
{
    // Cyrillic letters take two bytes in UTF-8 but are one character each;
    // a character outside the BMP counts once, though it takes two UTF-16
    // units, so a text of no more units is within the limit.
    if (text.size() <= limit)
        return false;
    // A low surrogate right after a high one is not counted again. Two letters and one character
    // outside the BMP are 4 units but 3 characters, so they are not longer than a limit of 3.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++characters;
    return characters > limit;
}

QString WriteSectionNote(FormSheet& form)
{
    form.texts = SetExcelTexts(form.state);
    const int section = form.state.CurSection;
    const QString* note = nullptr;
    switch (section) {
    case 1: note = &form.texts.NoteSection1; break;
    case 2: note = &form.texts.NoteSection2; break;
    case 3: note = &form.texts.NoteSection3; break;
    default: break;
    }
    // A note takes the first body row and pushes the data down by one. For a section outside 0 to
    // 4, CurRow keeps the value it had.
    if (note) {
        PutText(form.sheet, kFirstBodyRow, 1, *note);
        form.CurRow = kFirstBodyRow + 1;
    } else if (section == 0 || section == 4) {
        form.CurRow = kFirstBodyRow;
    }
    return SectionLetter(section);
}

// The directorate and investor texts come from form.texts, which WriteSectionNote fills. The
// investor kind goes to column 1 whatever column is passed.
void WriteAuthorityBlock(FormSheet& form, int column)
{
    PutText(form.sheet, 1, column, QStringLiteral("Дрестан"), true);
    PutText(form.sheet, 2, column, form.texts.DirectorateText, true);
    PutText(form.sheet, 3, 1, form.texts.InvestorKindText, true);
}

void WriteColumnNumbers(workbook::Sheet& sheet, int row, int lastColumn)
{
    for (int c = 1; c <= lastColumn; ++c)
        sheet.setNumber(row, c, c);
}

void StyleHeadingRange(workbook::Sheet& sheet, const CellRange& range)
{
    sheet.applyFormat(range, [](workbook::Format& f) {
        f.horizontal = workbook::HAlign::CenterAcross;
        f.vertical = workbook::VAlign::Center;
        f.wrap = true;
        f.left = f.right = f.top = f.bottom = workbook::BorderStyle::Thin;
    });
}

void WrapCaption(workbook::Sheet& sheet, const CellRange& caption)
{
    sheet.setWrap(caption);
    // The extra row ties the caption to the first row below it, so a page break cannot leave the
    // caption alone at the bottom.
    sheet.pageSetup().keepTogether(caption.firstRow(), caption.lastRow() + 1);
}

void RuleBody(workbook::Sheet& sheet, const CellRange& range, bool wrap)
{
    sheet.applyFormat(range, [wrap](workbook::Format& f) {
        // Without wrap the cells keep their present setting; it is not switched off.
        if (wrap)
            f.wrap = true;
        f.left = f.right = f.top = f.bottom = workbook::BorderStyle::Thin;
    });
}

// Columns count from 1. A title column of SrcCount - 1 gives -1 for no cost types and becomes 1.
int ClampColumn(int column) { return std::max(column, 1); }

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// result must fit an int.
int RoundHalfEven(double x) { return int(std::nearbyint(x)); }

} // namespace excel_forms
