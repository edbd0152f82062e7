#include "xlsx_writer.h"

#include "numeric_locale.h"
#include "print_layout.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <type_traits>
#include <vector>

namespace workbook {

QString escapeLiteralEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x"), Qt::CaseInsensitive))
        return text;
    static const QRegularExpression re(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    out.replace(re, QStringLiteral("_x005F_\\1"));
    return out;
}

void cellTextUtf8(const QString& text, QByteArray& out)
{
    // An escape, or a surrogate (which toUtf8 writes as "?" when alone),
    // takes the long way.
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = c + text.size();
    for (; c != end; ++c) {
        if (QChar::isSurrogate(*c) || (*c == u'_' && c + 1 != end && (c[1] == u'x' || c[1] == u'X'))) {
            out = escapeLiteralEscapes(text).toUtf8();
            return;
        }
    }
    // Into the room the texts before left.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    out.resize(utf8.requiredSpace(text.size()));
    const char* written = utf8.appendToBuffer(out.data(), text);
    out.truncate(written - out.constData());
}

namespace {

uint8_t lxwHorizontal(HAlign a)
{
    switch (a) {
    case HAlign::General: return LXW_ALIGN_NONE;
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::Fill: return LXW_ALIGN_FILL;
    case HAlign::Justify: return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcross: return LXW_ALIGN_CENTER_ACROSS;
    case HAlign::Distributed: return LXW_ALIGN_DISTRIBUTED;
    }
    return LXW_ALIGN_NONE;
}

uint8_t lxwVertical(VAlign a)
{
    switch (a) {
    case VAlign::Bottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    case VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Justify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VAlign::Distributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

uint8_t lxwUnderline(Underline u)
{
    switch (u) {
    case Underline::None: return LXW_UNDERLINE_NONE;
    case Underline::Single: return LXW_UNDERLINE_SINGLE;
    case Underline::Double: return LXW_UNDERLINE_DOUBLE;
    case Underline::SingleAccounting: return LXW_UNDERLINE_SINGLE_ACCOUNTING;
    case Underline::DoubleAccounting: return LXW_UNDERLINE_DOUBLE_ACCOUNTING;
    }
    return LXW_UNDERLINE_NONE;
}

uint8_t lxwBorder(BorderStyle b)
{
    switch (b) {
    case BorderStyle::None: return LXW_BORDER_NONE;
    case BorderStyle::Thin: return LXW_BORDER_THIN;
    case BorderStyle::Medium: return LXW_BORDER_MEDIUM;
    case BorderStyle::Thick: return LXW_BORDER_THICK;
    case BorderStyle::Double: return LXW_BORDER_DOUBLE;
    case BorderStyle::Dotted: return LXW_BORDER_DOTTED;
    case BorderStyle::Dashed: return LXW_BORDER_DASHED;
    case BorderStyle::Hair: return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

// One lxw_format per distinct Format, made on first use. libxlsxwriter
// keeps every format it is given until the file is closed, so a format per
// cell would bloat the style table of the file.
class FormatTable {
public:
    explicit FormatTable(lxw_workbook* wb) : wb_(wb) {}

    lxw_format* get(const Format& f)
    {
        if (f.isDefault())
            return nullptr;
        const auto it = formats_.constFind(f);
        if (it != formats_.constEnd())
            return it.value();
        lxw_format* x = make(f);
        formats_.insert(f, x);
        return x;
    }

    // A format with nothing set, for cells that must lose a merge's format.
    lxw_format* plain()
    {
        if (!plain_)
            plain_ = workbook_add_format(wb_);
        return plain_;
    }

    int distinctCount() const { return int(formats_.size()); }

private:
    lxw_format* make(const Format& f)
    {
        lxw_format* x = workbook_add_format(wb_);
        if (!x)
            return nullptr;
        const Format d;
        if (f.fontName != d.fontName)
            format_set_font_name(x, f.fontName.toUtf8().constData());
        if (f.fontSize != d.fontSize)
            format_set_font_size(x, f.fontSize);
        if (f.bold)
            format_set_bold(x);
        if (f.italic)
            format_set_italic(x);
        if (f.underline != Underline::None)
            format_set_underline(x, lxwUnderline(f.underline));
        if (f.horizontal != HAlign::General)
            format_set_align(x, lxwHorizontal(f.horizontal));
        if (f.vertical != VAlign::Bottom)
            format_set_align(x, lxwVertical(f.vertical));
        if (f.wrap)
            format_set_text_wrap(x);
        if (f.rotation != 0)
            format_set_rotation(x, int16_t(f.rotation));
        if (f.left != BorderStyle::None)
            format_set_left(x, lxwBorder(f.left));
        if (f.right != BorderStyle::None)
            format_set_right(x, lxwBorder(f.right));
        if (f.top != BorderStyle::None)
            format_set_top(x, lxwBorder(f.top));
        if (f.bottom != BorderStyle::None)
            format_set_bottom(x, lxwBorder(f.bottom));
        if (f.fill) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, lxw_color_t(*f.fill));
        }
        if (!f.numberFormat.isEmpty())
            format_set_num_format(x, f.numberFormat.toUtf8().constData());
        return x;
    }

    lxw_workbook* wb_;
    QHash<Format, lxw_format*> formats_;
    lxw_format* plain_ = nullptr;
};

QString lxwText(lxw_error rc) { return QString::fromUtf8(lxw_strerror(rc)); }

// libxlsxwriter's own text says what failed, the system's why (a full disk,
// a missing folder).
QString fileErrorText(lxw_error rc, int err)
{
    QString text = lxwText(rc);
    if (err != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(err)));
    return text;
}

class SheetWriter {
public:
    SheetWriter(lxw_worksheet* ws, FormatTable& formats) : ws_(ws), formats_(formats) {}

    // The first failing step's text, or "". The sheet is written as
    // printFit lays it out for print. libxlsxwriter takes the merges and
    // the cells on a thread of its own while the texts are measured here,
    // on the thread that owns the fonts; the heights, widths and pages
    // follow (the file is the same whatever the order of the calls).
    QString write(const Sheet& sheet)
    {
        // The merges need no list of the plainly centred cells: they are
        // written while it is made.
        std::promise<std::vector<CellKey>> centred;
        std::future<std::vector<CellKey>> centredMade = centred.get_future();
        // Without a thread to spare the cells are written at get(), after the measuring.
        std::future<void> cellsWritten = std::async(std::launch::async | std::launch::deferred, [&] {
            const NumericLocaleGuard cNumbers; // per thread
            writeMerges(sheet);
            PrintFit formats;
            formats.centred = centredMade.get();
            writeCells(sheet, formats);
        });
        try {
            centred.set_value(plainlyCentred(sheet));
        } catch (...) {
            centred.set_exception(std::current_exception());
            throw;
        }
        const PrintFit fit = measuredFit(sheet);
        cellsWritten.get();

        std::map<int, ColumnInfo> columns = sheet.columns();
        for (const auto& [col, width] : fit.columnWidths)
            columns[col].width = width;
        for (const auto& [col, info] : columns)
            step(columnRc(col, info), [col] { return QStringLiteral("колона %1").arg(columnName(col)); });
        // The fitted heights come after the sheet's own and replace them.
        for (const std::map<int, double>* heights : {&sheet.rowHeights(), &fit.rowHeights})
            for (const auto& [row, height] : *heights)
                step(worksheet_set_row(ws_, lxw_row_t(row - 1), height, nullptr),
                     [row] { return QStringLiteral("ред %1").arg(row); });
        writePageSetup(fit.pageSetup);
        return error_;
    }

private:
    // A merge is written before its cells: merge_range gives every cell of
    // the range the top-left format, and each cell then takes its own.
    void writeMerges(const Sheet& sheet)
    {
        const CellStore& cells = sheet.cells();
        const Format plainFormat;
        Format scratch;
        for (const CellRange& m : sheet.merges()) {
            const Cell* top = cells.find(m.firstRow(), m.firstColumn());
            const Format& format = top ? mergedFormatOf(*top, scratch) : plainFormat;
            step(worksheet_merge_range(ws_, lxw_row_t(m.firstRow() - 1), lxw_col_t(m.firstColumn() - 1),
                                       lxw_row_t(m.lastRow() - 1), lxw_col_t(m.lastColumn() - 1), "",
                                       formatIn(lxw_col_t(m.firstColumn() - 1), format)),
                 [&m] { return m.toString(); });
            for (int r = m.firstRow(); r <= m.lastRow(); ++r) {
                // The cells of the row that the sheet holds, in column order.
                const CellStore::Row& row = cells.row(r);
                auto it = std::lower_bound(row.begin(), row.end(), m.firstColumn(),
                                           [](const CellStore::Entry& e, int c) { return e.first.column < c; });
                for (int c = m.firstColumn(); c <= m.lastColumn(); ++c) {
                    bool plain = true;
                    if (it != row.end() && it->first.column == c) {
                        plain = it->second.format.isDefault();
                        ++it;
                    }
                    if (plain && !(r == m.firstRow() && c == m.firstColumn()))
                        step(worksheet_write_blank(ws_, lxw_row_t(r - 1), lxw_col_t(c - 1), formats_.plain()),
                             [r, c] { return cellName(r, c); });
                }
            }
        }
    }

    // The cells, in the formats that `fit` gives them.
    void writeCells(const Sheet& sheet, const PrintFit& fit)
    {
        Format scratch;
        for (const auto& [key, cell] : sheet.cells())
            step(cellRc(key, cell, fit.formatOf(key, cell, scratch)), [&key] { return cellName(key.row, key.column); });
    }

    // `where` names the step: a text, or what makes it once the step failed
    // (most steps do not, and a sheet has many).
    template <typename Where>
    void step(lxw_error rc, const Where& where)
    {
        if (rc == LXW_NO_ERROR || !error_.isEmpty())
            return;
        if constexpr (std::is_invocable_v<Where>)
            error_ = QStringLiteral("%1: %2").arg(where(), lxwText(rc));
        else
            error_ = QStringLiteral("%1: %2").arg(where, lxwText(rc));
    }

    lxw_error columnRc(int col, const ColumnInfo& info)
    {
        lxw_row_col_options opt{};
        opt.hidden = info.hidden ? 1 : 0;
        const double width = info.width.value_or(LXW_DEF_COL_WIDTH);
        return worksheet_set_column_opt(ws_, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr, &opt);
    }

    lxw_error cellRc(const CellKey& key, const Cell& cell, const Format& format)
    {
        const auto row = lxw_row_t(key.row - 1);
        const auto col = lxw_col_t(key.column - 1);
        lxw_format* f = formatIn(col, format);
        switch (cell.value.kind()) {
        case CellValue::Kind::Number:
            return worksheet_write_number(ws_, row, col, cell.value.number(), f);
        case CellValue::Kind::Text:
            cellTextUtf8(cell.value.text(), utf8_);
            return worksheet_write_string(ws_, row, col, utf8_.constData(), f);
        case CellValue::Kind::Empty:
            return worksheet_write_blank(ws_, row, col, f ? f : formats_.plain());
        }
        return LXW_NO_ERROR;
    }

    // The cells of a column mostly share a format: the last one of each
    // column is kept at hand.
    lxw_format* formatIn(lxw_col_t column, const Format& format)
    {
        if (column >= lastInColumn_.size())
            lastInColumn_.resize(size_t(column) + 1);
        auto& last = lastInColumn_[column];
        if (!last || last->first != format)
            last.emplace(format, formats_.get(format));
        return last->second;
    }

    void writePageSetup(const PageSetup& p)
    {
        if (p.orientation() == Orientation::Landscape)
            worksheet_set_landscape(ws_);
        else
            worksheet_set_portrait(ws_);
        if (p.paperSize() > 0)
            worksheet_set_paper(ws_, uint8_t(p.paperSize()));
        if (p.fitToPages())
            worksheet_fit_to_pages(ws_, uint16_t(p.fitToPages()->wide), uint16_t(p.fitToPages()->tall));
        else if (p.printScale())
            worksheet_set_print_scale(ws_, uint16_t(*p.printScale()));
        if (!p.rowBreaks().empty()) {
            // Zero ends the list; a break stands above the 0-based row given.
            std::vector<lxw_row_t> breaks;
            for (int row : p.rowBreaks())
                breaks.push_back(lxw_row_t(row - 1));
            breaks.push_back(0);
            step(worksheet_set_h_pagebreaks(ws_, breaks.data()), QStringLiteral("нови страници"));
        }
        const Margins& m = p.margins();
        worksheet_set_margins(ws_, m.left, m.right, m.top, m.bottom);
        if (p.printTitleRows())
            step(worksheet_repeat_rows(ws_, lxw_row_t(p.printTitleRows()->first - 1),
                                       lxw_row_t(p.printTitleRows()->last - 1)),
                 QStringLiteral("редове за печат"));
        // The margins of the header and footer travel with their texts; an
        // empty text still carries a margin that differs from the default.
        const Margins defaults;
        if (!p.header().isEmpty() || m.header != defaults.header) {
            lxw_header_footer_options o{};
            o.margin = m.header;
            step(worksheet_set_header_opt(ws_, p.header().composed().toUtf8().constData(), &o),
                 QStringLiteral("горен колонтитул"));
        }
        if (!p.footer().isEmpty() || m.footer != defaults.footer) {
            lxw_header_footer_options o{};
            o.margin = m.footer;
            step(worksheet_set_footer_opt(ws_, p.footer().composed().toUtf8().constData(), &o),
                 QStringLiteral("долен колонтитул"));
        }
        if (p.centerHorizontally())
            worksheet_center_horizontally(ws_);
        if (p.centerVertically())
            worksheet_center_vertically(ws_);
    }

    lxw_worksheet* ws_;
    FormatTable& formats_;
    std::vector<std::optional<std::pair<Format, lxw_format*>>> lastInColumn_;
    QByteArray utf8_; // the text of the cell being written
    QString error_;
};

struct WorkbookFree {
    // Reached only on a failure before the file is written: frees the
    // workbook without writing anything.
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

} // namespace

XlsxResult writeXlsx(const Workbook& book, const QString& path, const XlsxOptions& options)
{
    const NumericLocaleGuard cNumbers;
    if (!cNumbers.active() && std::strcmp(localeconv()->decimal_point, ".") != 0)
        return {QStringLiteral("Не може да се превключи числовият формат за запис на файл %1").arg(path)};
    if (book.sheetCount() == 0)
        return {QStringLiteral("Няма листове за запис във файл %1").arg(path)};

    const QByteArray file = QFile::encodeName(path);
    const QByteArray staging = QFile::encodeName(options.stagingFolder);
    lxw_workbook_options opt{};
    // Not libxlsxwriter's constant-memory mode: it writes texts inline,
    // where readers differ on "_xHHHH_" escapes that the shared strings
    // keep, it ignores a failed write of its temporary row data (a full
    // disk would pass unreported), and it takes no merge over several rows.
    opt.constant_memory = 0;
    opt.tmpdir = options.stagingFolder.isEmpty() ? nullptr : const_cast<char*>(staging.constData());
    opt.use_zip64 = 0;
    std::unique_ptr<lxw_workbook, WorkbookFree> wb(workbook_new_opt(file.constData(), &opt));
    if (!wb)
        return {QStringLiteral("Файлът %1 не може да бъде създаден").arg(path)};

    FormatTable formats(wb.get());
    std::vector<lxw_worksheet*> sheets;
    for (int i = 0; i < book.sheetCount(); ++i) {
        lxw_worksheet* ws = workbook_add_worksheet(wb.get(), book.sheet(i).name().toUtf8().constData());
        if (!ws)
            return {QStringLiteral("Листът \"%1\" не може да бъде добавен").arg(book.sheet(i).name())};
        sheets.push_back(ws);
    }
    for (int i = 0; i < book.sheetCount(); ++i) {
        // The model stays as the forms wrote it; the file gets the heights,
        // widths and pages that the reader needs to print it whole.
        SheetWriter writer(sheets[size_t(i)], formats);
        const QString error = writer.write(book.sheet(i));
        if (!error.isEmpty())
            return {QStringLiteral("Лист \"%1\", %2").arg(book.sheet(i).name(), error)};
    }
    if (book.activeSheetIndex() >= 0)
        worksheet_activate(sheets[size_t(book.activeSheetIndex())]);

    errno = 0;
    const int made = formats.distinctCount();
    const lxw_error rc = workbook_close(wb.release());
    const int err = errno;
    if (rc != LXW_NO_ERROR)
        return {fileErrorText(rc, err), made};
    return {QString(), made};
}

} // namespace workbook
