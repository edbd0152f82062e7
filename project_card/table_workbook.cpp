/*
 * Lays out the evaluation sheet and fills it from the print array. BuildInvestTableWorkbook runs
 * the helpers on one sheet: title, column widths, merged section rows, borders, and last the
 * array's texts. The layout is fixed, so the helpers and the array share one row numbering: array
 * row r is sheet row r + 3. Moving a section means changing the row lists here and the code that
 * fills the array together.
 */
#include "table_workbook.h"

#include "table_layout.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace project_card {

using namespace workbook;

QString TablePrintFailureText()
{
    return QStringLiteral("Грешка при създаване на обект Електронна таблица Excell при печат на таблица за оценка!");
}

PrintArray EmptyPrintArray()
{
    // Each row gets its full five cells, so a caller can assign by row and column index without
    // checking sizes.
    PrintArray array;
    for (int r = 0; r < kPrintRows; ++r) {
        QStringList row;
        for (int c = 0; c < kPrintColumns; ++c)
            row << QString();
        array << row;
    }
    return array;
}

QString ObjectNameOf(const xml::Document& doc, const QString& objectId)
{
    return core::FindObject(doc, objectId).firstChildElement(names::kName).text();
}

namespace {

void writeTitle(Sheet& sheet, const QString& objectName)
{
    sheet.setCellText(1, 1, QStringLiteral("ОБЩА ТАБЛИЦА ЗА ОЦЕНКА НА ИНВЕСТИЦИОНЕН ПРОЕКТ"));
    const CellRange top(1, 1, 2, 4);
    sheet.setHorizontalAlignment(top, HAlign::Center);
    sheet.setVerticalAlignment(top, VAlign::Bottom);
    sheet.setWrap(top);
    sheet.setBold(top);
    sheet.setFontSize(top, 14);
    sheet.merge(CellRange(1, 1, 1, 4));
    // The name is written as it stands, an apostrophe included.
    sheet.setText(2, 1, QStringLiteral("ОБЕКТ '") + objectName + QLatin1Char('\''));
    sheet.merge(CellRange(2, 1, 2, 4));
    // Has to follow the size 14 set on both title rows above: row 1 keeps 14 and row 2 ends at 12.
    sheet.setFontSize(CellRange(2, 1, 2, 4), 12);
    sheet.setMinimumRowHeight(1, 50);
    sheet.setMinimumRowHeight(2, 40);
}

void writeColumns(Sheet& sheet)
{
    sheet.setColumnWidth(1, 3.57);
    sheet.setColumnWidth(2, 54.29);
    sheet.setColumnWidth(3, 6);
    sheet.setColumnWidth(4, 20);
}

void writeSections(Sheet& sheet)
{
    // The heading rows, each merged over A to D; in the print array they are rows 0, 4, 10 and 22.
    for (int row : {3, 7, 13, 25}) {
        const CellRange range(row, 1, row, 4);
        sheet.merge(range);
        sheet.setHorizontalAlignment(range, HAlign::Center);
        sheet.setVerticalAlignment(range, VAlign::Bottom);
        sheet.setWrap(range, false);
        sheet.setBold(range);
        sheet.setFontSize(range, 12);
        sheet.setMinimumRowHeight(row, 26);
        if (row == 7 || row == 25) {
            sheet.setFontName(range, QStringLiteral("Arial"));
            sheet.setUnderline(range, Underline::None);
        }
    }
    // One cell beside the three rows of the first section, array rows 1 to 3.
    sheet.merge(CellRange("D4:D6"));

    const CellRange item20("B26:C26");
    sheet.merge(item20);
    sheet.setHorizontalAlignment(item20, HAlign::Left);
    sheet.setVerticalAlignment(item20, VAlign::Bottom);
    sheet.setWrap(item20);
    sheet.setMinimumRowHeight(26, 40);

    const CellRange item21("B27:D27");
    sheet.merge(item21);
    sheet.setHorizontalAlignment(item21, HAlign::Center);
    sheet.setWrap(item21);
    sheet.setMinimumRowHeight(27, 30);

    for (int row = 28; row <= 32; ++row)
        sheet.merge(CellRange(row, 2, row, 3));
    for (int row = 29; row <= 31; ++row) {
        sheet.setWrap(CellRange(row, 2, row, 3));
        sheet.setMinimumRowHeight(row, 30);
    }
    // The plain rows between the headings; the taller rows from 26 on got their heights above.
    for (const auto& [first, last] : {std::pair{4, 6}, std::pair{8, 12}, std::pair{14, 24}})
        for (int row = first; row <= last; ++row)
            sheet.setMinimumRowHeight(row, 16);
}

void writeBorders(Sheet& sheet)
{
    // Both calls touch the left, right and bottom edges of the grid, so the double outline comes
    // after the thin lines.
    sheet.setBorders(CellRange("A3:D32"), BorderStyle::Thin);
    sheet.setOutline(CellRange("A2:D32"), BorderStyle::Double);
}

// Array row 0, column 0 lands in A3 and row 29, column 0 in A32, below the two title rows. Empty
// texts write nothing, and the size checks let a shorter array or row pass without reading beyond
// its end.
void writeArray(Sheet& sheet, const PrintArray& array)
{
    for (int r = 0; r < kPrintRows && r < array.size(); ++r)
        for (int c = 0; c < kTableColumns && c < array[r].size(); ++c)
            if (!array[r][c].isEmpty())
                sheet.setCellText(r + 3, c + 1, array[r][c]);
}

} // namespace

Workbook BuildInvestTableWorkbook(const PrintArray& array, const QString& objectName)
{
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Таблица за оценка"));
    writeTitle(sheet, objectName);
    writeColumns(sheet);
    writeSections(sheet);
    writeBorders(sheet);
    writeArray(sheet, array);
    return book;
}

} // namespace project_card
