#pragma once

// How a sheet prints. The setters refuse (throw Error) what a spreadsheet
// would reject or "repair": page headers and footers longer than 255
// characters, or with an "&" that does not start a known code.

#include <QString>

#include <optional>
#include <vector>

namespace workbook {

enum class Orientation { Portrait, Landscape };

// The spreadsheet's paper codes (the same numbers as its PaperSize).
enum class Paper : int { PrinterDefault = 0, Letter = 1, Legal = 5, A3 = 8, A4 = 9, A5 = 11 };

struct Margins {
    // Inches, as the file stores them; the spreadsheet's defaults.
    double left = 0.7;
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
    double header = 0.3;
    double footer = 0.3;
    bool operator==(const Margins&) const = default;
};

struct FitToPages {
    int wide = 1; // 0: as many as needed
    int tall = 0; // 0: as many as needed
    bool operator==(const FitToPages&) const = default;
};

struct RowSpan {
    int first = 0;
    int last = 0;
    bool operator==(const RowSpan&) const = default;
};

// The three parts of a page header or footer. The texts use the
// spreadsheet's codes: "&P" page, "&N" pages, "&D" date, "&T" time, "&F"
// file, "&A" sheet, "&B"/"&I"/"&U"/"&S"/"&E"/"&X"/"&Y" styles, "&nn" font
// size, "&\"font,style\"" font; a literal "&" is "&&" (see escapeAmp).
struct HeaderFooter {
    QString left;
    QString center;
    QString right;
    bool operator==(const HeaderFooter&) const = default;
    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
    // "&L…&C…&R…", the empty parts left out: what the file stores.
    QString composed() const;
};

enum class HeaderSection { Left, Center, Right };

// "&" → "&&", for a plain text that goes into a header or footer.
QString escapeAmp(const QString& text);

inline constexpr int kMaxHeaderFooter = 255;
inline constexpr int kMaxFitPages = 32767;
inline constexpr int kMaxRowBreaks = 1023; // the most the file format keeps

class PageSetup {
public:
    Orientation orientation() const { return orientation_; }
    int paperSize() const { return paper_; }
    const std::optional<FitToPages>& fitToPages() const { return fit_; }
    const Margins& margins() const { return margins_; }
    const std::optional<RowSpan>& printTitleRows() const { return titleRows_; }
    const HeaderFooter& header() const { return header_; }
    const HeaderFooter& footer() const { return footer_; }
    bool centerHorizontally() const { return centerH_; }
    bool centerVertically() const { return centerV_; }
    // Printed at this percentage; nullopt is the spreadsheet's 100. Fitting
    // to pages, when set, takes precedence.
    const std::optional<int>& printScale() const { return scale_; }
    // The rows that begin a new printed page, ascending.
    const std::vector<int>& rowBreaks() const { return rowBreaks_; }
    // Blocks of rows that the page breaks placed for print keep on one page
    // (a caption with the row after it, a signature block with the last
    // row above it), unless a block is taller than a page.
    const std::vector<RowSpan>& keptTogether() const { return kept_; }

    void setOrientation(Orientation o) { orientation_ = o; }
    void setPaperSize(Paper paper) { setPaperSize(int(paper)); }
    void setPaperSize(int paperCode); // 0..255
    // Print scaled to fit; counts above 32767 are taken as 32767 (the most a
    // spreadsheet keeps), 0 means "as many pages as needed".
    void setFitToPages(int wide, int tall);
    void clearFitToPages() { fit_.reset(); }
    void setMargins(const Margins& m);
    // Rows repeated at the top of each printed page, 1-based.
    void setPrintTitleRows(int first, int last);
    // "$15:$15" or "15:16".
    void setPrintTitleRows(const QString& rows);
    void clearPrintTitleRows() { titleRows_.reset(); }
    void setHeader(const HeaderFooter& h);
    void setFooter(const HeaderFooter& f);
    void setHeader(HeaderSection s, const QString& text);
    void setFooter(HeaderSection s, const QString& text);
    void setCenterHorizontally(bool on) { centerH_ = on; }
    void setCenterVertically(bool on) { centerV_ = on; }
    void setPrintScale(int percent); // 10..400
    void clearPrintScale() { scale_.reset(); }
    // Rows below 2 and repeats are dropped; at most kMaxRowBreaks are kept.
    void setRowBreaks(std::vector<int> rows);
    // Rows 1-based; a block of one row changes nothing.
    void keepTogether(int first, int last);

    bool operator==(const PageSetup&) const = default;

private:
    Orientation orientation_ = Orientation::Portrait;
    int paper_ = 0;
    std::optional<FitToPages> fit_;
    Margins margins_;
    std::optional<RowSpan> titleRows_;
    HeaderFooter header_;
    HeaderFooter footer_;
    bool centerH_ = false;
    bool centerV_ = false;
    std::optional<int> scale_;
    std::vector<int> rowBreaks_;
    std::vector<RowSpan> kept_;
};

// Throws Error unless every "&" of the text starts a known code and the
// composed text fits 255 characters; `what` names it in the message.
void checkHeaderFooter(const HeaderFooter& hf, const QString& what);

} // namespace workbook
