#include "print_layout.h"

#include "text_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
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
// Of the page's width, what a page header's line may take.
constexpr double kHeaderSafety = 0.95;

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

using Widths = std::map<int, double>; // column → width in the sheet's unit

// The printed width of a column, `widened` or as the sheet has it.
double fittedColumnWidth(const Sheet& sheet, const Widths& widened, int column)
{
    if (sheet.isColumnHidden(column))
        return 0;
    const auto it = widened.find(column);
    return pointsOfWidth(it != widened.end() ? it->second : sheet.columnWidth(column));
}

double rangeWidth(const Sheet& sheet, const Widths& widened, const CellRange& range)
{
    double w = 0;
    for (int c = range.firstColumn(); c <= range.lastColumn(); ++c)
        w += fittedColumnWidth(sheet, widened, c);
    return w;
}

bool wantsZeroFormat(const Cell& cell) { return isWholeNumber(cell.value) && cell.format.numberFormat.isEmpty(); }

// One walk over the cells finds what the sheet needs, apart from the lines
// of wrapped texts, which wait until the columns have widened.
class CellWalk {
    struct Shared {
        CellRange range;
        double height;
    };
    struct Wrapped {
        const Cell* cell;
        CellRange range;
        int shared; // its entry in shared_, or -1 for a text of one row
    };

public:
    explicit CellWalk(const Sheet& sheet) : sheet_(sheet), metrics_(TextMetrics::instance())
    {
        // The rows down to the repeated heading are the sheet's heading; a
        // sheet without one is all heading.
        if (const auto& titles = sheet.pageSetup().printTitleRows())
            headingLast_ = titles->last;
    }

    void run()
    {
        for (const auto& [key, cell] : sheet_.cells())
            visit(key, cell);
    }

    // Into `fit`: the widened columns; then the heights.
    void finish(PrintFit& fit)
    {
        for (const auto& [column, points] : wanted_) {
            const double width = std::min(widthForPoints(points), 255.0);
            if (width > sheet_.columnWidth(column))
                fit.columnWidths[column] = width;
        }
        for (const Wrapped& w : wrapped_) {
            const int lines = metrics_.lineCount(w.cell->value.text(), w.cell->format,
                                                 usableWidth(rangeWidth(sheet_, fit.columnWidths, w.range)));
            const double height = lines * lineHeight(w.cell->format) + kRowPaddingPt;
            if (w.shared >= 0)
                shared_[size_t(w.shared)].height = height;
            else
                needAtLeast(w.range.firstRow(), height);
        }
        fitRowHeights(fit);
    }

    // The last column that holds a value or a format.
    int lastCellColumn() const { return lastColumn_; }

private:
    void visit(const CellKey& key, const Cell& cell)
    {
        lastColumn_ = std::max(lastColumn_, key.column);
        // The cells come row by row: the row's merges are looked up once.
        if (key.row != row_) {
            row_ = key.row;
            rowMerges_ = &sheet_.mergesInRow(key.row);
        }
        const CellRange* merge = nullptr;
        for (const CellRange& m : *rowMerges_)
            if (m.contains(key.row, key.column)) {
                merge = &m;
                break;
            }
        if (cell.value.isEmpty() || cell.format.rotation != 0)
            return;
        if (merge && !(merge->firstRow() == key.row && merge->firstColumn() == key.column))
            return; // covered by the merge
        const CellRange range = merge ? *merge : CellRange(key.row, key.column);
        widening(cell, range);
        rowNeed(key, cell, range);
    }

    // Columns widen (never narrow) until every number fits on one line and
    // every word of a wrapped text fits its cell whole.
    void widening(const Cell& cell, const CellRange& range)
    {
        double need = 0;
        bool capped = false;
        if (cell.value.isNumber()) {
            need = isWholeNumber(cell.value) ? metrics_.wholeNumberWidth(cell.value.number(), cell.format)
                                             : metrics_.width(shownText(cell.value), cell.format);
        } else if (wraps(cell.format) && range.firstRow() <= headingLast_) {
            need = metrics_.widestWord(cell.value.text(), cell.format);
            capped = true;
        } else if (wraps(cell.format)) {
            // Below the heading only amounts keep whole; a long word breaks
            // inside its column.
            need = metrics_.widestNumber(cell.value.text(), cell.format);
        } else {
            return;
        }
        // The last shown column of the range takes the extra width.
        int column = range.lastColumn();
        while (column >= range.firstColumn() && sheetColumn(column).hidden)
            --column;
        if (column < range.firstColumn())
            return;
        // The widths as the sheet has them: each column widens for its own
        // texts, whatever the others need.
        double points = 0;
        for (int c = range.firstColumn(); c <= range.lastColumn(); ++c)
            points += sheetColumn(c).points;
        const double have = usableWidth(points);
        if (need <= have)
            return;
        const double own = sheetColumn(column).points;
        // The extra room the text needs, on top of the column's own width,
        // taken back through the margins that usableWidth keeps.
        const double target = own + (need - have) / kWidthSafety;
        if (capped && target > std::max(own, pointsOfWidth(kMaxWordColumn)))
            return;
        double& wanted = wanted_[column];
        wanted = std::max(wanted, target);
    }

    // A column as the sheet has it, asked for every cell.
    struct Column {
        double points = -1; // printedColumnWidth; -1 until asked
        bool hidden = false;
    };
    const Column& sheetColumn(int column)
    {
        if (size_t(column) >= columns_.size())
            columns_.resize(size_t(column) + 1);
        Column& c = columns_[size_t(column)];
        if (c.points < 0) {
            c.points = printedColumnWidth(sheet_, column);
            c.hidden = sheet_.isColumnHidden(column);
        }
        return c;
    }

    // The height a cell's lines need: a wrapped text's later, at the width
    // of its widened columns.
    void rowNeed(const CellKey& key, const Cell& cell, const CellRange& range)
    {
        const bool wrapped = wraps(cell.format) && cell.value.isText();
        const bool sharedRows = range.rowCount() > 1;
        if (sharedRows)
            shared_.push_back({range, 0});
        if (wrapped) {
            wrapped_.push_back({&cell, range, sharedRows ? int(shared_.size()) - 1 : -1});
            if (!sharedRows)
                wrappedRows_.insert(key.row);
            return;
        }
        const int lines = cell.value.isText() ? int(cell.value.text().count(QLatin1Char('\n'))) + 1 : 1;
        const double height = lines * lineHeight(cell.format) + kRowPaddingPt;
        if (sharedRows) {
            shared_.back().height = height;
            return;
        }
        if (lines > 1)
            wrappedRows_.insert(key.row);
        needAtLeast(key.row, height);
    }

    void needAtLeast(int row, double height)
    {
        // Mostly row after row.
        if (lastNeed_ == need_.end() || lastNeed_->first != row)
            lastNeed_ = need_.try_emplace(row, 0).first;
        lastNeed_->second = std::max(lastNeed_->second, height);
    }

    // Most cells share their font with the cell before them.
    double lineHeight(const Format& f)
    {
        if (!lastFont_ || !sameFont(f, *lastFont_)) {
            lastFont_ = &f;
            lastLine_ = metrics_.lineHeight(f);
        }
        return lastLine_;
    }

    // Every row holding a wrapped text gets the height its tallest text
    // needs; a merged text's lines are shared over its rows. A height the
    // sheet sets as a minimum is raised, never lowered; any other height
    // set stays as it is.
    void fitRowHeights(PrintFit& fit)
    {
        const std::map<int, double>& set = sheet_.rowHeights();
        const auto exact = [&](int row) { return set.count(row) && !sheet_.isMinimumRowHeight(row); };
        std::map<int, double> heights;
        const auto heightOf = [&](int row) {
            if (const auto it = heights.find(row); it != heights.end())
                return it->second;
            if (const auto it = set.find(row); it != set.end())
                return it->second;
            return kDefaultRowHeight;
        };
        for (const auto& [row, height] : need_) {
            if (exact(row))
                continue;
            if (const auto it = set.find(row); it != set.end()) {
                if (height > it->second)
                    heights.emplace_hint(heights.end(), row, height);
            } else if (wrappedRows_.count(row) || height > kDefaultRowHeight) {
                heights.emplace_hint(heights.end(), row, std::max(height, kDefaultRowHeight));
            }
        }
        // What the rows of a merged text lack together goes in equal parts
        // to those whose height is not fixed, each up to the tallest a row
        // may be, the rest to the others.
        for (const Shared& s : shared_) {
            double have = 0;
            std::vector<int> free;
            for (int r = s.range.firstRow(); r <= s.range.lastRow(); ++r) {
                have += heightOf(r);
                if (!exact(r))
                    free.push_back(r);
            }
            while (have < s.height - 0.01 && !free.empty()) {
                const double extra = (s.height - have) / double(free.size());
                std::vector<int> room;
                for (int r : free) {
                    const double h = std::min(heightOf(r) + extra, kMaxRowHeight);
                    have += h - heightOf(r);
                    heights[r] = h;
                    if (h < kMaxRowHeight)
                        room.push_back(r);
                }
                free = std::move(room);
            }
        }
        for (const auto& [row, height] : heights)
            fit.rowHeights.emplace_hint(fit.rowHeights.end(), row,
                                        std::min(std::ceil(height * 4) / 4, kMaxRowHeight));
    }

    const Sheet& sheet_;
    TextMetrics& metrics_;
    std::map<int, double> wanted_; // column → printed width in points
    std::map<int, double> need_;   // row → the height its cells of one row need
    std::map<int, double>::iterator lastNeed_ = need_.end();
    std::set<int> wrappedRows_;
    std::vector<Shared> shared_;
    std::vector<Wrapped> wrapped_;
    const Format* lastFont_ = nullptr;
    double lastLine_ = 0;
    std::vector<Column> columns_; // by column
    int lastColumn_ = 0;
    int row_ = 0;
    const std::vector<CellRange>* rowMerges_ = nullptr;
    int headingLast_ = std::numeric_limits<int>::max();
};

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

// The rows that begin a page, for rows of `heights` (by row, from 1) on a
// page of `pageHeight`: a break goes before the row that no longer fits,
// moved up to the first row of the block it would cut, a merged block or
// one the sheet keeps together.
std::vector<int> pageBreaks(const Sheet& sheet, const std::vector<double>& heights, double pageHeight)
{
    const int last = int(heights.size()) - 1;
    std::vector<bool> joined(size_t(last) + 2, false); // joined[r]: r belongs with r - 1
    const auto join = [&](int first, int lastRow) {
        for (int r = first + 1; r <= lastRow && r <= last; ++r)
            joined[size_t(r)] = true;
    };
    for (const CellRange& m : sheet.merges())
        join(m.firstRow(), m.lastRow());
    for (const RowSpan& kept : sheet.pageSetup().keptTogether())
        join(kept.first, kept.last);
    const auto& titles = sheet.pageSetup().printTitleRows();

    std::vector<int> breaks;
    int pageStart = 1;
    double used = 0;
    for (int r = 1; r <= last; ++r) {
        const double h = heights[size_t(r)];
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
                    used += heights[size_t(t)];
            r = b - 1;
            continue;
        }
        used += h;
    }
    return breaks;
}

// A line of a page header or footer as it prints: "&&" is one "&".
double headerLineWidth(const QString& line)
{
    QString shown = line;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    return TextMetrics::instance().width(shown, Format());
}

// Each line of a part shortened at a blank, with "…", until it fits
// `width`; a line without a blank to cut at stays as it is.
QString shortenedPart(const QString& part, double width)
{
    QStringList lines = part.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (headerLineWidth(line) <= width)
            continue;
        QString cut = line;
        for (;;) {
            const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
            if (blank <= 0)
                break;
            cut = cut.left(blank).trimmed();
            // A cut never ends inside a code or between the two of "&&".
            qsizetype amps = 0;
            while (amps < cut.size() && cut[cut.size() - 1 - amps] == QLatin1Char('&'))
                ++amps;
            if (amps % 2 == 1)
                continue;
            if (headerLineWidth(cut + QStringLiteral("…")) <= width) {
                line = cut + QStringLiteral("…");
                break;
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// The parts of a header or footer share the page's width; one that does
// not fit its share is shortened.
HeaderFooter shortenedToPage(const HeaderFooter& hf, double pageWidth)
{
    const int parts = int(!hf.left.isEmpty()) + int(!hf.center.isEmpty()) + int(!hf.right.isEmpty());
    if (parts == 0)
        return hf;
    const double width = pageWidth * kHeaderSafety / parts;
    return {shortenedPart(hf.left, width), shortenedPart(hf.center, width), shortenedPart(hf.right, width)};
}

// The reader prints the headers in the default font at the sheet's scale.
void fitHeaders(PageSetup& page)
{
    const int scale = page.fitToPages() ? 100 : page.printScale().value_or(100);
    const double width = printableArea(page).width * 100 / scale;
    const HeaderFooter header = shortenedToPage(page.header(), width);
    if (!(header == page.header()))
        page.setHeader(header);
    const HeaderFooter footer = shortenedToPage(page.footer(), width);
    if (!(footer == page.footer()))
        page.setFooter(footer);
}

// `lastColumn`: the last that holds a value or a format.
void placePages(const Sheet& sheet, int lastColumn, PrintFit& fit)
{
    PageSetup& page = fit.pageSetup;
    if (page.paperSize() == int(Paper::PrinterDefault))
        page.setPaperSize(Paper::A4);
    const auto fitTo = page.fitToPages();
    if (!fitTo || fitTo->wide != 1)
        return;
    const PrintableArea area = printableArea(page);
    double used = 0;
    for (const CellRange& m : sheet.merges())
        lastColumn = std::max(lastColumn, m.lastColumn());
    for (int c = 1; c <= lastColumn; ++c)
        used += fittedColumnWidth(sheet, fit.columnWidths, c);
    int scale = 100;
    if (used > 0)
        scale = int(std::floor(std::min(100.0, area.width / used * 100 * kScaleSafety)));
    scale = std::clamp(scale, 10, 100);

    // The height of every row as it prints.
    std::vector<double> heights(size_t(sheet.lastRow()) + 1, kDefaultRowHeight);
    for (const std::map<int, double>* set : {&sheet.rowHeights(), &std::as_const(fit.rowHeights)})
        for (const auto& [row, height] : *set)
            if (size_t(row) < heights.size())
                heights[size_t(row)] = height;
    // Never below the scale of one page wide: a sheet that would need more
    // pages tall than it asks for takes them rather than shrink.
    const std::vector<int> breaks = pageBreaks(sheet, heights, area.height * 100 / scale * kPageSafety);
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

namespace {

const Format& printedFormat(const Cell& cell, bool centre, Format& scratch)
{
    const bool zero = wantsZeroFormat(cell);
    if (!zero && !centre)
        return cell.format;
    scratch = cell.format;
    if (zero)
        scratch.numberFormat = QStringLiteral("0");
    if (centre)
        scratch.horizontal = HAlign::Center;
    return scratch;
}

} // namespace

const Format& PrintFit::formatOf(const CellKey& key, const Cell& cell, Format& scratch) const
{
    const bool centre =
        cell.format.horizontal == HAlign::CenterAcross && std::binary_search(centred.begin(), centred.end(), key);
    return printedFormat(cell, centre, scratch);
}

const Format& mergedFormatOf(const Cell& cell, Format& scratch)
{
    return printedFormat(cell, cell.format.horizontal == HAlign::CenterAcross, scratch);
}

// Centre across selection stays only where a text spreads over the blank
// cells to its right that share the alignment and lie outside every merge;
// the reader takes any other such cell as a span over whatever blank cells
// follow, merged ones included. Those others, sorted.
std::vector<CellKey> plainlyCentred(const Sheet& sheet)
{
    std::vector<CellKey> centred;
    std::vector<CellKey> run; // a text and the blanks after it
    const auto closeRun = [&] {
        if (run.size() == 1)
            centred.push_back(run.front());
        run.clear();
    };
    for (const auto& [key, cell] : sheet.cells()) {
        if (cell.format.horizontal != HAlign::CenterAcross) {
            closeRun();
            continue;
        }
        const auto& merges = sheet.mergesInRow(key.row);
        if (std::any_of(merges.begin(), merges.end(), [&](const CellRange& m) { return m.contains(key.row, key.column); })) {
            closeRun();
            centred.push_back(key);
            continue;
        }
        const bool extends = !run.empty() && run.back().row == key.row && run.back().column == key.column - 1;
        if (cell.value.isEmpty() && extends) {
            run.push_back(key);
            continue;
        }
        closeRun();
        if (cell.value.isEmpty())
            centred.push_back(key);
        else
            run.push_back(key);
    }
    closeRun();
    std::sort(centred.begin(), centred.end());
    return centred;
}

PrintFit measuredFit(const Sheet& sheet)
{
    PrintFit fit;
    fit.pageSetup = sheet.pageSetup();
    CellWalk walk(sheet);
    walk.run();
    walk.finish(fit);
    placePages(sheet, walk.lastCellColumn(), fit);
    fitHeaders(fit.pageSetup);
    return fit;
}

PrintFit printFit(const Sheet& sheet)
{
    PrintFit fit = measuredFit(sheet);
    fit.centred = plainlyCentred(sheet);
    return fit;
}

QStringList textPiecesForRows(const Sheet& sheet, int firstColumn, int lastColumn, const QString& text,
                              const Format& format)
{
    double points = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        points += printedColumnWidth(sheet, c);
    TextMetrics& metrics = TextMetrics::instance();
    const int maxLines = int(std::floor((kMaxRowHeight - kRowPaddingPt) / metrics.lineHeight(format)));
    return metrics.piecesOfLines(text, format, usableWidth(points), maxLines);
}

void fitForPrint(Sheet& sheet)
{
    const PrintFit fit = printFit(sheet);
    for (const CellKey& k : fit.centred)
        sheet.setHorizontalAlignment(CellRange(k.row, k.column), HAlign::Center);
    std::vector<CellKey> whole;
    for (const auto& [key, cell] : sheet.cells())
        if (wantsZeroFormat(cell))
            whole.push_back(key);
    for (const CellKey& k : whole)
        sheet.setNumberFormat(CellRange(k.row, k.column), QStringLiteral("0"));
    for (const auto& [column, width] : fit.columnWidths)
        sheet.setColumnWidth(column, width);
    for (const auto& [row, height] : fit.rowHeights) {
        if (sheet.isMinimumRowHeight(row))
            sheet.setMinimumRowHeight(row, height);
        else
            sheet.setRowHeight(row, height);
    }
    sheet.pageSetup() = fit.pageSetup;
}

} // namespace workbook
