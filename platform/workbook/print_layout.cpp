#include "print_layout.h"

#include "text_metrics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace workbook {

namespace {

// The file stores a width in characters of 7 pixels with 5 pixels of
// padding (libxlsxwriter's conversion, as Excel's); the reader multiplies
// the stored figure by the real widest digit of the default font.
constexpr double kDigitPixels = 7;
constexpr double kPaddingPixels = 5;

// Room that the reader keeps free inside a cell, left and right together,
// and a margin for the small differences between its text layout and ours.
constexpr double kCellMarginPt = 3;
constexpr double kWidthSafety = 0.97;
// Above and below the lines of a fitted row.
constexpr double kRowPaddingPt = 2;
// A column widens for a whole word up to this many characters; a longer
// word is broken, and its row is as tall as the pieces need.
constexpr double kMaxWordColumn = 60;
// The scale and the pages keep a little in hand, so that the reader's own
// rounding never pushes a column or a row onto another page.
constexpr double kScaleSafety = 0.98;
constexpr double kPageSafety = 0.96;
constexpr double kMaxRowHeight = 409;

double storedWidth(double width)
{
    if (width <= 0)
        return 0;
    if (width < 1)
        return std::floor(std::floor(width * (kDigitPixels + kPaddingPixels) + 0.5) / kDigitPixels * 256) / 256;
    return std::floor((std::floor(width * kDigitPixels + 0.5) + kPaddingPixels) / kDigitPixels * 256) / 256;
}

double pointsOfWidth(double width) { return storedWidth(width) * TextMetrics::instance().maxDigitWidth(); }

// The smallest width (in the sheet's unit) whose printed width reaches `points`.
double widthForPoints(double points)
{
    const double stored = points / TextMetrics::instance().maxDigitWidth() + 1.0 / 256;
    const double digits = std::ceil(stored * kDigitPixels - kPaddingPixels);
    return std::max(digits, kDigitPixels) / kDigitPixels;
}

double usableWidth(double points) { return std::max(points * kWidthSafety - kCellMarginPt, 1.0); }

bool wraps(const Format& f)
{
    return f.wrap || f.horizontal == HAlign::Justify || f.horizontal == HAlign::Distributed ||
           f.vertical == VAlign::Justify || f.vertical == VAlign::Distributed;
}

bool isWholeNumber(const CellValue& v)
{
    return v.isNumber() && std::isfinite(v.number()) && std::floor(v.number()) == v.number() &&
           std::fabs(v.number()) < 1e15;
}

// The text a cell shows: a number as its format "0" or the General format
// writes it.
QString shownText(const CellValue& v)
{
    if (v.isText())
        return v.text();
    if (isWholeNumber(v))
        return QString::number(v.number(), 'f', 0);
    return v.toString();
}

CellRange rangeOf(const Sheet& sheet, int row, int column)
{
    if (const auto m = sheet.mergeAt(row, column))
        return *m;
    return CellRange(row, column);
}

double rangeWidth(const Sheet& sheet, const CellRange& range)
{
    double w = 0;
    for (int c = range.firstColumn(); c <= range.lastColumn(); ++c)
        w += printedColumnWidth(sheet, c);
    return w;
}

void setAlignment(Sheet& sheet, const std::vector<CellKey>& cells, HAlign align)
{
    for (const CellKey& k : cells)
        sheet.setHorizontalAlignment(CellRange(k.row, k.column), align);
}

// Centre across selection only where a text spreads over the blank cells
// to its right that share the alignment and lie outside every merge; the
// reader takes any other such cell as a span over whatever blank cells
// follow, merged ones included.
void plainCentring(Sheet& sheet)
{
    std::vector<CellKey> plain;
    std::vector<CellKey> run;
    const auto closeRun = [&] {
        if (run.size() == 1)
            plain.push_back(run.front());
        run.clear();
    };
    for (const auto& [key, cell] : sheet.cells()) {
        if (cell.format.horizontal != HAlign::CenterAcross) {
            closeRun();
            continue;
        }
        if (sheet.mergeAt(key.row, key.column)) {
            closeRun();
            plain.push_back(key);
            continue;
        }
        const bool extends = !run.empty() && run.back().row == key.row && run.back().column == key.column - 1;
        if (cell.value.isEmpty() && extends) {
            run.push_back(key);
            continue;
        }
        closeRun();
        if (cell.value.isEmpty())
            plain.push_back(key);
        else
            run.push_back(key);
    }
    closeRun();
    setAlignment(sheet, plain, HAlign::Center);
}

void wholeNumberFormats(Sheet& sheet)
{
    std::vector<CellKey> whole;
    for (const auto& [key, cell] : sheet.cells())
        if (isWholeNumber(cell.value) && cell.format.numberFormat.isEmpty())
            whole.push_back(key);
    for (const CellKey& k : whole)
        sheet.setNumberFormat(CellRange(k.row, k.column), QStringLiteral("0"));
}

// The last shown column of a range: the one that takes the extra width.
int widenedColumn(const Sheet& sheet, const CellRange& range)
{
    for (int c = range.lastColumn(); c >= range.firstColumn(); --c)
        if (!sheet.isColumnHidden(c))
            return c;
    return 0;
}

void widenColumns(Sheet& sheet)
{
    TextMetrics& metrics = TextMetrics::instance();
    std::map<int, double> wanted; // column → printed width in points
    const double wordCap = pointsOfWidth(kMaxWordColumn);
    for (const auto& [key, cell] : sheet.cells()) {
        if (cell.value.isEmpty() || cell.format.rotation != 0 || sheet.isCovered(key.row, key.column))
            continue;
        double need = 0;
        bool capped = false;
        if (cell.value.isNumber()) {
            need = metrics.width(shownText(cell.value), cell.format);
        } else if (wraps(cell.format)) {
            need = metrics.widestWord(cell.value.text(), cell.format);
            capped = true;
        } else {
            continue;
        }
        const CellRange range = rangeOf(sheet, key.row, key.column);
        const int column = widenedColumn(sheet, range);
        if (column == 0)
            continue;
        const double have = usableWidth(rangeWidth(sheet, range));
        if (need <= have)
            continue;
        const double own = printedColumnWidth(sheet, column);
        // The extra room the text needs, on top of the column's own width,
        // taken back through the margins that usableWidth keeps.
        double target = own + (need - have) / kWidthSafety;
        if (capped && target > std::max(own, wordCap))
            continue;
        wanted[column] = std::max(wanted[column], target);
    }
    for (const auto& [column, points] : wanted) {
        const double width = std::min(widthForPoints(points), 255.0);
        if (width > sheet.columnWidth(column))
            sheet.setColumnWidth(column, width);
    }
}

void fitRowHeights(Sheet& sheet)
{
    TextMetrics& metrics = TextMetrics::instance();
    const std::map<int, double> fixed = sheet.rowHeights();
    std::map<int, double> need;
    std::set<int> wrappedRows;
    struct Shared {
        CellRange range;
        double height;
    };
    std::vector<Shared> shared;

    for (const auto& [key, cell] : sheet.cells()) {
        if (cell.value.isEmpty() || cell.format.rotation != 0 || sheet.isCovered(key.row, key.column))
            continue;
        const CellRange range = rangeOf(sheet, key.row, key.column);
        const QString text = shownText(cell.value);
        const bool wrapped = wraps(cell.format) && cell.value.isText();
        const int lines = wrapped ? metrics.lineCount(text, cell.format, usableWidth(rangeWidth(sheet, range)))
                                  : int(text.count(QLatin1Char('\n'))) + 1;
        const double height = lines * metrics.lineHeight(cell.format) + kRowPaddingPt;
        if (range.rowCount() > 1) {
            shared.push_back({range, height});
            continue;
        }
        if (wrapped || lines > 1)
            wrappedRows.insert(key.row);
        need[key.row] = std::max(need[key.row], height);
    }

    std::map<int, double> heights;
    const auto heightOf = [&](int row) {
        if (const auto it = fixed.find(row); it != fixed.end())
            return it->second;
        if (const auto it = heights.find(row); it != heights.end())
            return it->second;
        return kDefaultRowHeight;
    };
    for (const auto& [row, height] : need) {
        if (fixed.count(row))
            continue;
        if (wrappedRows.count(row) || height > kDefaultRowHeight)
            heights[row] = std::max(height, kDefaultRowHeight);
    }
    // A merged text's lines are shared over its rows: what they lack
    // together goes in equal parts to those whose height is not set.
    for (const Shared& s : shared) {
        double have = 0;
        std::vector<int> free;
        for (int r = s.range.firstRow(); r <= s.range.lastRow(); ++r) {
            have += heightOf(r);
            if (!fixed.count(r))
                free.push_back(r);
        }
        if (have >= s.height || free.empty())
            continue;
        const double extra = (s.height - have) / double(free.size());
        for (int r : free)
            heights[r] = heightOf(r) + extra;
    }
    for (const auto& [row, height] : heights)
        sheet.setRowHeight(row, std::min(std::ceil(height * 4) / 4, kMaxRowHeight));
}

struct PaperSize {
    double width;
    double height;
};

PaperSize paperPoints(int code)
{
    switch (code) {
    case int(Paper::Letter): return {612, 792};
    case int(Paper::Legal): return {612, 1008};
    case int(Paper::A3): return {841.89, 1190.55};
    case int(Paper::A5): return {419.53, 595.28};
    default: return {595.28, 841.89};
    }
}

// The rows that begin a page, at `scale` percent: a break goes before the
// row that no longer fits, moved up to the first row of the merged block it
// would cut.
std::vector<int> pageBreaks(const Sheet& sheet, double pageHeight)
{
    const int last = sheet.lastRow();
    std::vector<bool> joined(size_t(last) + 2, false); // joined[r]: r belongs with r - 1
    for (const CellRange& m : sheet.merges())
        for (int r = m.firstRow() + 1; r <= m.lastRow() && r <= last; ++r)
            joined[size_t(r)] = true;
    const auto& titles = sheet.pageSetup().printTitleRows();

    std::vector<int> breaks;
    int pageStart = 1;
    double used = 0;
    for (int r = 1; r <= last; ++r) {
        const double h = sheet.rowHeight(r);
        if (used + h > pageHeight && r > pageStart) {
            int b = r;
            while (b > pageStart && joined[size_t(b)])
                --b;
            if (b == pageStart)
                b = r; // a block taller than a page is cut where it must
            breaks.push_back(b);
            pageStart = b;
            used = 0;
            if (titles && titles->last < b)
                for (int t = titles->first; t <= titles->last; ++t)
                    used += sheet.rowHeight(t);
            r = b - 1;
            continue;
        }
        used += h;
    }
    return breaks;
}

void placePages(Sheet& sheet)
{
    PageSetup& page = sheet.pageSetup();
    if (page.paperSize() == int(Paper::PrinterDefault))
        page.setPaperSize(Paper::A4);
    const auto fit = page.fitToPages();
    if (!fit || fit->wide != 1)
        return;
    const PrintableArea area = printableArea(page);
    double used = 0;
    for (int c = 1; c <= sheet.lastColumn(); ++c)
        used += printedColumnWidth(sheet, c);
    int scale = 100;
    if (used > 0)
        scale = int(std::floor(std::min(100.0, area.width / used * 100 * kScaleSafety)));
    scale = std::clamp(scale, 10, 100);
    const std::vector<int> breaks = pageBreaks(sheet, area.height * 100 / scale * kPageSafety);
    if (fit->tall > 0 && int(breaks.size()) + 1 > fit->tall)
        return; // the reader shrinks it to the pages asked for
    page.clearFitToPages();
    page.setPrintScale(scale);
    page.setRowBreaks(breaks);
}

} // namespace

double printedColumnWidth(const Sheet& sheet, int column)
{
    if (sheet.isColumnHidden(column))
        return 0;
    return pointsOfWidth(sheet.columnWidth(column));
}

PrintableArea printableArea(const PageSetup& page)
{
    PaperSize paper = paperPoints(page.paperSize());
    if (page.orientation() == Orientation::Landscape)
        std::swap(paper.width, paper.height);
    const Margins& m = page.margins();
    return {paper.width - (m.left + m.right) * 72, paper.height - (m.top + m.bottom) * 72};
}

void fitForPrint(Sheet& sheet)
{
    plainCentring(sheet);
    wholeNumberFormats(sheet);
    widenColumns(sheet);
    fitRowHeights(sheet);
    placePages(sheet);
}

} // namespace workbook
