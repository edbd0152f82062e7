// The .xlsx written by libxlsxwriter, read back by a real reader
// (openpyxl): values, types, merges, widths, styles and page setup, also
// under the users' Bulgarian locale with its decimal comma.

#include "numeric_locale.h"
#include "test_support.h"
#include "text_metrics.h"
#include "workbook.h"
#include "print_layout.h"
#include "xlsx_reader.h"
#include "xlsx_writer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <clocale>
#include <cstdio>

using namespace workbook;

namespace {

// Formats through the C library, so the decimal character is that of the numeric locale now in
// force: 1.5 gives "1.50" in the C locale and "1,50" in a Bulgarian one. QString::number would not
// show this, as it ignores the locale.
QString printed(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return QString::fromLatin1(buf);
}

// Writes the workbook into a temporary folder and reads it back.
class WrittenBook {
public:
    // The file is read back only when it was written, so at most one of the two errors is set. The
    // sheets are then held as JSON in data_, and the checks need no further access to the file.
    explicit WrittenBook(const Workbook& book)
    {
        // A Cyrillic file name takes a path outside ASCII through both the writer and the reader.
        path_ = dir_.filePath(QStringLiteral("книга.xlsx"));
        const XlsxResult r = writeXlsx(book, path_);
        writeError_ = r.error;
        distinctFormats_ = r.distinctFormats;
        if (r.ok())
            data_ = testing_support::readXlsx(path_, &readError_);
    }
    bool ok() const { return writeError_.isEmpty() && readError_.isEmpty(); }
    QString why() const { return writeError_ + readError_; }
    const QJsonObject& data() const { return data_; }
    int distinctFormats() const { return distinctFormats_; }
    // A missing sheet gives an empty object rather than a failure here, because QJsonValue yields
    // Undefined for an absent key. A mistyped name therefore shows up in the caller's comparisons.
    QJsonObject sheet(const QString& name) const { return data_[QStringLiteral("sheets")][name].toObject(); }
    QJsonObject cell(const QString& sheetName, const char* ref) const
    {
        return sheet(sheetName)[QStringLiteral("cells")][QString::fromLatin1(ref)].toObject();
    }

private:
    // Owns the folder: it is removed together with this object, and the written file with it.
    QTemporaryDir dir_;
    QString path_;
    QString writeError_;
    QString readError_;
    QJsonObject data_;
    // The writer's own count of the formats it made, compared with the number of styles found in
    // the file.
    int distinctFormats_ = 0;
};

QStringList strings(const QJsonValue& v)
{
    // A value that is not an array gives an empty list, and an element that is not a string gives
    // an empty string.
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out.append(x.toString());
    return out;
}

const QString kPlan = QStringLiteral("ФР-1");
const QString kSpec = QStringLiteral("Спец. 01");

// A small form-like workbook touching every feature the writer carries.
Workbook sampleBook()
{
    Workbook b;
    // This sheet is filled completely through s and p before the second one is inserted, so
    // neither reference is used after the workbook has grown.
    Sheet& s = b.insertSheetBeforeActive(kPlan);
    s.setText(1, 1, QStringLiteral("Приложение № ФР-1"));
    s.setBold(CellRange(1, 1));
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    s.setColumnWidth(4, 5);
    // Two kinds of hidden column: 11 has no width of its own, 12 has one, which must still be in
    // the file although the column is hidden.
    s.setColumnHidden(11);
    s.setColumnWidth(12, 12);
    s.setColumnHidden(12);
    s.setText(3, 2, QStringLiteral("РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА"));
    s.setText(13, 7, QStringLiteral("Капиталови разходи по източници на финансиране"));
    // The range is given in lower case; the file must hold it as G13:J13.
    s.merge(CellRange("g13:j13"));
    // A two-row heading: columns 1 to 6 span rows 13 and 14, while 7 to 10 share one title in row
    // 13 and keep separate cells below it.
    for (int c = 1; c <= 6; ++c)
        s.merge(CellRange(13, c, 14, c));
    for (int c = 1; c <= 10; ++c)
        s.setCellText(15, c, QString::number(c));
    // Covers the merged cells and the plain row 15 alike, so the checks can tell how centring
    // across a selection is written for a merged range.
    const CellRange head("a13:j15");
    s.setHorizontalAlignment(head, HAlign::CenterAcross);
    s.setVerticalAlignment(head, VAlign::Center);
    s.setWrap(head);
    s.setBorders(head, BorderStyle::Thin);

    // setCellText picks the type from the text. Whole numbers such as " 1234567 ", with its
    // spaces, and "-7" become numbers; "01", "12,5" and "=SUM(A1)" stay text, so a leading zero is
    // kept and no formula arises.
    s.setCellText(16, 1, QStringLiteral(" 1234567 "));
    s.setCellText(16, 2, QStringLiteral("Обект с дълго име (замразен)"));
    s.merge(CellRange("B16:C16"));
    s.setCellText(16, 4, QStringLiteral("1"));
    s.setHorizontalAlignment(CellRange(16, 4), HAlign::Center);
    s.setCellText(16, 5, QStringLiteral("-7"));
    s.setCellText(16, 6, QStringLiteral("01"));
    s.setCellText(16, 7, QStringLiteral("=SUM(A1)"));
    s.setNumber(16, 8, 1234.56);
    s.setCellText(16, 9, QStringLiteral("12,5"));
    s.setCellText(16, 10, QStringLiteral("[01] - 300; [02] - 50; "));
    s.setRowHeight(16, 30);
    s.setVerticalAlignment(CellRange("B16"), VAlign::Top);
    s.setWrap(CellRange("B16"));
    // An outline touches only the outer edges of the range: A16 gets a medium left and top side,
    // but none on its right, where B16 follows.
    s.setOutline(CellRange("A16:J16"), BorderStyle::Medium);

    // Texts that are easily damaged on the way through XML: leading spaces, a line break, text
    // that looks like an escape, and a control character that XML 1.0 does not allow. In the last
    // one \x01 ends before z, which is no hexadecimal digit.
    s.setText(18, 2, QStringLiteral("  отстъп"));
    s.setText(18, 3, QStringLiteral("ред\nдруг ред"));
    s.setText(18, 4, QStringLiteral("_x0041_"));
    s.setText(18, 5, QStringLiteral("a\x01z"));
    s.setFontName(CellRange("B18"), QStringLiteral("Arial"));
    s.setFontSize(CellRange("B18"), 14);
    s.setItalic(CellRange("B18"));
    s.setUnderline(CellRange("B18"), Underline::Single);
    s.setRotation(CellRange("C18"), 90);
    s.setFill(CellRange("D18"), 0x669966);
    s.setNumberFormat(CellRange("H16"), QStringLiteral("0.00"));

    PageSetup& p = s.pageSetup();
    p.setOrientation(Orientation::Landscape);
    p.setPaperSize(Paper::A4);
    // The fit is a request to the layout. In the file it is expected as a print scale, not as a
    // fit-to-page setting.
    p.setFitToPages(1, 50);
    p.setPrintTitleRows(QStringLiteral("$15:$15"));
    p.setHeader(HeaderSection::Right, QStringLiteral("Приложение ФР-1"));
    p.setFooter(HeaderSection::Right, QStringLiteral("&D"));
    p.setFooter(HeaderSection::Center, QStringLiteral("Стр.&P от &N"));
    p.setCenterHorizontally(true);
    // The six margins all differ, so two of them swapped by the writer would be noticed.
    Margins m;
    m.left = 0.5;
    m.right = 0.4;
    m.top = 1;
    m.bottom = 0.9;
    m.header = 0.2;
    m.footer = 0.25;
    p.setMargins(m);

    // Inserted before the active plan sheet, so this one comes first in the file and is the active
    // one.
    Sheet& spec = b.insertSheetBeforeActive(kSpec);
    spec.setText(1, 1, QStringLiteral("Приложение № ФР-1 01"));
    spec.pageSetup().setOrientation(Orientation::Portrait);
    return b;
}

// Compares a cell of the plan sheet by type and by value: "n" with 1 and "s" with "1" must not
// pass for each other. The reference is printed with a failure, since many cells go through here.
void expectValue(const WrittenBook& w, const char* ref, const char* type, const QJsonValue& value)
{
    const QJsonObject c = w.cell(kPlan, ref);
    EXPECT_EQ(c[QStringLiteral("t")].toString(), QString::fromLatin1(type)) << ref;
    EXPECT_EQ(c[QStringLiteral("v")], value) << ref << ": " << c[QStringLiteral("v")].toVariant().toString().toStdString();
}

} // namespace

TEST(XlsxWriter, ARealReaderSeesTheWorkbook)
{
    const WrittenBook w(sampleBook());
    // Stops the test here on failure: with no data read, the checks below would only repeat the
    // same failure in many forms.
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    EXPECT_TRUE(w.data()[QStringLiteral("problems")].toArray().isEmpty())
        << QJsonDocument(w.data()[QStringLiteral("problems")].toArray()).toJson().toStdString();

    EXPECT_EQ(strings(w.data()[QStringLiteral("sheetnames")]), (QStringList{kSpec, kPlan}));
    EXPECT_EQ(w.data()[QStringLiteral("active")].toString(), kSpec);

    expectValue(w, "A1", "s", QStringLiteral("Приложение № ФР-1"));
    expectValue(w, "B3", "s", QStringLiteral("РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА"));
    expectValue(w, "A16", "n", 1234567);
    expectValue(w, "B16", "s", QStringLiteral("Обект с дълго име (замразен)"));
    expectValue(w, "D16", "n", 1);
    expectValue(w, "E16", "n", -7);
    expectValue(w, "F16", "s", QStringLiteral("01"));
    expectValue(w, "G16", "s", QStringLiteral("=SUM(A1)"));
    expectValue(w, "H16", "n", 1234.56);
    expectValue(w, "I16", "s", QStringLiteral("12,5"));
    expectValue(w, "J16", "s", QStringLiteral("[01] - 300; [02] - 50; "));
    expectValue(w, "B18", "s", QStringLiteral("  отстъп"));
    expectValue(w, "C18", "s", QStringLiteral("ред\nдруг ред"));
    expectValue(w, "D18", "s", QStringLiteral("_x0041_"));
    // A control character is stored as the file format's escape, which
    // spreadsheet programs decode; openpyxl leaves it as it is stored.
    expectValue(w, "E18", "s", QStringLiteral("a_x0001_z"));
    for (int c = 1; c <= 10; ++c) {
        // A named array keeps the bytes alive while expectValue uses the pointer from constData().
        const QByteArray ref = (columnName(c) + QStringLiteral("15")).toLatin1();
        expectValue(w, ref.constData(), "n", c);
    }

    const QJsonObject plan = w.sheet(kPlan);
    // The expected order is that of the range texts, not of the merge calls: B16:C16 stands
    // between the headings of columns B and C.
    EXPECT_EQ(strings(plan[QStringLiteral("merged")]),
              (QStringList{"A13:A14", "B13:B14", "B16:C16", "C13:C14", "D13:D14", "E13:E14", "F13:F14", "G13:J13"}));

    // The file stores a width with the padding of the default font (50 is
    // read back as 50.71).
    const QJsonObject cols = plan[QStringLiteral("columns")].toObject();
    // The tolerance of 1 leaves room for the padding, 0.71 in the case of 50. L is hidden and must
    // keep its width of 12.
    const std::pair<const char*, double> widths[] = {{"B", 50}, {"D", 5}, {"L", 12}};
    for (const auto& [col, width] : widths)
        EXPECT_NEAR(cols[QString::fromLatin1(col)][QStringLiteral("width")].toDouble(), width, 1) << col;
    // Widened from 5 so that 1234567 prints whole.
    EXPECT_GT(cols[QStringLiteral("A")][QStringLiteral("width")].toDouble(), 6);
    EXPECT_TRUE(cols[QStringLiteral("K")][QStringLiteral("hidden")].toBool());
    EXPECT_TRUE(cols[QStringLiteral("L")][QStringLiteral("hidden")].toBool());
    EXPECT_FALSE(cols[QStringLiteral("B")][QStringLiteral("hidden")].toBool());
    // A height set by hand is kept exactly.
    EXPECT_EQ(plan[QStringLiteral("rows")][QStringLiteral("16")].toDouble(), 30);

    const QJsonObject a1 = w.cell(kPlan, "A1");
    EXPECT_TRUE(a1[QStringLiteral("font")][QStringLiteral("b")].toBool());
    EXPECT_EQ(a1[QStringLiteral("font")][QStringLiteral("name")].toString(), QStringLiteral("Calibri"));
    // A merged range is centred plainly: a reader takes "centre across
    // selection" as a span over the blank cells that follow.
    const QJsonObject g13 = w.cell(kPlan, "G13");
    EXPECT_EQ(g13[QStringLiteral("align")][QStringLiteral("h")].toString(), QStringLiteral("center"));
    EXPECT_EQ(g13[QStringLiteral("align")][QStringLiteral("v")].toString(), QStringLiteral("center"));
    EXPECT_TRUE(g13[QStringLiteral("align")][QStringLiteral("wrap")].toBool());
    // Goes through the 30 cells of the heading, those covered by a merge included: H13 and B14
    // must carry their borders too, or the frame of a merged range would have gaps.
    for (int r = 13; r <= 15; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const QByteArray ref = cellName(r, c).toLatin1();
            const QJsonObject b = w.cell(kPlan, ref.constData())[QStringLiteral("border")].toObject();
            for (const char* side : {"l", "r", "t", "b"})
                EXPECT_EQ(b[QString::fromLatin1(side)].toString(), QStringLiteral("thin")) << ref.constData() << side;
        }
    }
    const QJsonObject a16 = w.cell(kPlan, "A16")[QStringLiteral("border")].toObject();
    EXPECT_EQ(a16[QStringLiteral("l")].toString(), QStringLiteral("medium"));
    EXPECT_EQ(a16[QStringLiteral("t")].toString(), QStringLiteral("medium"));
    // isNull() is false for an absent key, so this also proves that the reader reported the side
    // and found no border on it.
    EXPECT_TRUE(a16[QStringLiteral("r")].isNull());
    EXPECT_EQ(w.cell(kPlan, "D16")[QStringLiteral("align")][QStringLiteral("h")].toString(), QStringLiteral("center"));
    EXPECT_EQ(w.cell(kPlan, "B16")[QStringLiteral("align")][QStringLiteral("v")].toString(), QStringLiteral("top"));
    EXPECT_EQ(w.cell(kPlan, "H16")[QStringLiteral("numfmt")].toString(), QStringLiteral("0.00"));

    const QJsonObject b18 = w.cell(kPlan, "B18")[QStringLiteral("font")].toObject();
    EXPECT_EQ(b18[QStringLiteral("name")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(b18[QStringLiteral("size")].toDouble(), 14);
    EXPECT_TRUE(b18[QStringLiteral("i")].toBool());
    EXPECT_EQ(b18[QStringLiteral("u")].toString(), QStringLiteral("single"));
    EXPECT_EQ(w.cell(kPlan, "C18")[QStringLiteral("align")][QStringLiteral("rot")].toInt(), 90);
    // Compared by the end of the string, as the reader may put an alpha value before the six
    // colour digits.
    EXPECT_TRUE(w.cell(kPlan, "D18")[QStringLiteral("fill")].toString().endsWith(QStringLiteral("669966")));

    const QJsonObject page = plan[QStringLiteral("page")].toObject();
    EXPECT_EQ(page[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
    // The number under which the file format lists A4, set in sampleBook as Paper::A4.
    EXPECT_EQ(page[QStringLiteral("paperSize")].toInt(), 9);
    // One page wide through a scale, so that the page breaks hold.
    EXPECT_FALSE(page[QStringLiteral("fitToPage")].toBool());
    // A scale in percent: the layout may shrink the sheet to one page's width, but must not
    // enlarge it above 100.
    EXPECT_GE(page[QStringLiteral("scale")].toInt(), 10);
    EXPECT_LE(page[QStringLiteral("scale")].toInt(), 100);
    // Eighteen rows fit on one page, so no break is expected.
    EXPECT_TRUE(page[QStringLiteral("rowBreaks")].toArray().isEmpty());
    EXPECT_EQ(page[QStringLiteral("titleRows")].toString(), QStringLiteral("$15:$15"));
    EXPECT_EQ(page[QStringLiteral("header")][QStringLiteral("r")].toString(), QStringLiteral("Приложение ФР-1"));
    // The page codes &P and &N must reach the file unchanged, since the spreadsheet program fills
    // them in when printing.
    EXPECT_EQ(page[QStringLiteral("footer")][QStringLiteral("c")].toString(), QStringLiteral("Стр.&P от &N"));
    EXPECT_EQ(page[QStringLiteral("footer")][QStringLiteral("r")].toString(), QStringLiteral("&D"));
    EXPECT_TRUE(page[QStringLiteral("centerH")].toBool());
    EXPECT_FALSE(page[QStringLiteral("centerV")].toBool());
    const QJsonObject margins = page[QStringLiteral("margins")].toObject();
    EXPECT_EQ(margins[QStringLiteral("left")].toDouble(), 0.5);
    EXPECT_EQ(margins[QStringLiteral("right")].toDouble(), 0.4);
    EXPECT_EQ(margins[QStringLiteral("top")].toDouble(), 1);
    EXPECT_EQ(margins[QStringLiteral("bottom")].toDouble(), 0.9);
    EXPECT_EQ(margins[QStringLiteral("header")].toDouble(), 0.2);
    EXPECT_EQ(margins[QStringLiteral("footer")].toDouble(), 0.25);

    // Page setup belongs to the sheet: the landscape of the plan must not carry over to this one.
    const QJsonObject specPage = w.sheet(kSpec)[QStringLiteral("page")].toObject();
    EXPECT_EQ(specPage[QStringLiteral("orientation")].toString(), QStringLiteral("portrait"));
    EXPECT_FALSE(specPage[QStringLiteral("fitToPage")].toBool());
}

// libxlsxwriter prints doubles through the C library: under bg_BG.UTF-8 a
// careless writer puts "1234,56" and "8,43" into the file.
TEST(XlsxWriter, NumbersStayNumbersUnderADecimalCommaLocale)
{
    const testing_support::ScopedLocale bg("bg_BG.UTF-8");
    ASSERT_TRUE(bg.ok()) << "bg_BG.UTF-8 is not installed (scripts/dependencies.sh generates it)";
    // Proves that the comma is really in force. Without this the test could pass under a locale
    // that prints a point and would show nothing.
    ASSERT_EQ(printed(1.5), QStringLiteral("1,50")) << "the locale does not reach printf";

    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("Числа"));
    // Four kinds of number: one with a fraction, a negative one, a typed whole number of 15
    // digits, which a double still holds exactly, and one small enough to be printed with an
    // exponent.
    s.setNumber(1, 1, 1234.56);
    s.setNumber(2, 1, -0.5);
    s.setCellText(3, 1, QStringLiteral("999999999999999"));
    s.setNumber(4, 1, 1e-7);
    // Width, height, font size and margin also have fractions, as each is another place in the
    // file where a decimal comma could appear.
    s.setColumnWidth(2, 12.5);
    s.setRowHeight(1, 22.5);
    s.setFontSize(CellRange("A1"), 10.5);
    Margins m;
    m.left = 0.55;
    s.pageSetup().setMargins(m);

    const WrittenBook w(b);
    // Checked right after the write and before the result is asserted, so that a locale left
    // switched is reported even if the write failed.
    EXPECT_EQ(printed(1.5), QStringLiteral("1,50")) << "the writer must give the user's locale back";
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    const QString name = QStringLiteral("Числа");
    const QJsonObject cells = w.sheet(name)[QStringLiteral("cells")].toObject();
    const std::pair<const char*, double> numbers[] = {{"A1", 1234.56}, {"A2", -0.5}, {"A3", 999999999999999.0}, {"A4", 1e-7}};
    for (const auto& [ref, v] : numbers) {
        const QJsonObject c = cells[QString::fromLatin1(ref)].toObject();
        EXPECT_EQ(c[QStringLiteral("t")].toString(), QStringLiteral("n")) << ref;
        EXPECT_TRUE(c[QStringLiteral("v")].isDouble()) << ref;
        // Compared exactly: the writer has to print enough digits for the same double to be read
        // back.
        EXPECT_EQ(c[QStringLiteral("v")].toDouble(), v) << ref;
    }
    EXPECT_EQ(cells[QStringLiteral("A1")][QStringLiteral("font")][QStringLiteral("size")].toDouble(), 10.5);
    EXPECT_NEAR(w.sheet(name)[QStringLiteral("columns")][QStringLiteral("B")][QStringLiteral("width")].toDouble(), 12.5, 1);
    // Column A was given no width. It has to grow past 12.5 for the 15 digits in A3 to print
    // whole.
    EXPECT_GT(w.sheet(name)[QStringLiteral("columns")][QStringLiteral("A")][QStringLiteral("width")].toDouble(), 12.5);
    EXPECT_EQ(w.sheet(name)[QStringLiteral("rows")][QStringLiteral("1")].toDouble(), 22.5);
    EXPECT_EQ(w.sheet(name)[QStringLiteral("page")][QStringLiteral("margins")][QStringLiteral("left")].toDouble(), 0.55);
}

TEST(NumericLocale, GuardSwitchesOnlyForItsScope)
{
    const testing_support::ScopedLocale bg("bg_BG.UTF-8");
    ASSERT_TRUE(bg.ok());
    ASSERT_EQ(printed(2.25), QStringLiteral("2,25"));
    {
        // The inner braces end the guard's life before the last check, which expects the comma
        // again.
        const NumericLocaleGuard guard;
        EXPECT_TRUE(guard.active());
        EXPECT_EQ(printed(2.25), QStringLiteral("2.25"));
        // Only the numbers: the rest of the user's locale stays.
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "bg_BG.UTF-8");
    }
    EXPECT_EQ(printed(2.25), QStringLiteral("2,25"));
}

// One style in the file per distinct format, however many cells share it.
TEST(XlsxWriter, OneStylePerDistinctFormat)
{
    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("Стилове"));
    for (int r = 1; r <= 600; ++r) {
        s.setNumber(r, 1, r);
        s.setText(r, 2, QStringLiteral("ред %1").arg(r));
        // The rows differ by their remainder: row 3 is bold in both cells, row 4 has its text on
        // the right, row 5 stays plain. So 600 rows need just a few formats.
        if (r % 3 == 0)
            s.setBold(CellRange(r, 1, r, 2));
        if (r % 3 == 1)
            s.setHorizontalAlignment(CellRange(r, 2), HAlign::Right);
    }
    // A thin grid with a medium frame makes the corners, the edges and the inside differ, which
    // adds several border formats over 1000 cells.
    s.setBorders(CellRange("D1:H200"), BorderStyle::Thin);
    s.setOutline(CellRange("D1:H200"), BorderStyle::Medium);
    s.merge(CellRange("J1:K2"));
    Sheet& t = b.addSheet(QStringLiteral("Втори"));
    t.setBorders(CellRange("A1:C300"), BorderStyle::Thin); // the same format as on the first sheet

    // The formats as written: the whole numbers with their format "0".
    QSet<Format> distinct;
    for (int i = 0; i < b.sheetCount(); ++i) {
        // A copy is fitted, so the workbook handed to the writer below is still the one without
        // the layout.
        Sheet laidOut = b.sheet(i);
        fitForPrint(laidOut);
        for (const auto& [key, cell] : laidOut.cells()) {
            // Cells with the default format need no style of their own: the file's default style
            // serves them, and it is the extra one in the count of cellXfs below.
            if (!cell.format.isDefault())
                distinct.insert(cell.format);
        }
    }
    // Makes sure there is a real variety to count, so that the equalities below mean something.
    ASSERT_GT(distinct.size(), 5);
    const WrittenBook w(b);
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    // One format made per distinct format (libxlsxwriter keeps each one it
    // is given until the file is closed), and in the file the default style
    // and one per distinct format.
    EXPECT_EQ(w.distinctFormats(), distinct.size());
    EXPECT_EQ(w.data()[QStringLiteral("cellXfs")].toInt(), distinct.size() + 1);
}

TEST(XlsxWriter, MergedCellsTakeTheirOwnFormats)
{
    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("Сливане"));
    // The formats are given before the merge and differ within it: B2 is bold without borders, C2
    // and C3 have borders without bold. Each must keep its own after the merge.
    s.setText(2, 2, QStringLiteral("горе вляво"));
    s.setBold(CellRange("B2"));
    s.setBorders(CellRange("C2:C3"), BorderStyle::Thin);
    s.merge(CellRange("B2:C3"));
    const WrittenBook w(b);
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    const QJsonObject cells = w.sheet(QStringLiteral("Сливане"))[QStringLiteral("cells")].toObject();
    EXPECT_EQ(cells[QStringLiteral("B2")][QStringLiteral("v")].toString(), QStringLiteral("горе вляво"));
    EXPECT_TRUE(cells[QStringLiteral("B2")][QStringLiteral("font")][QStringLiteral("b")].toBool());
    // The other cells of the merge are not bold: the merge does not hand
    // them the top-left format.
    for (const char* ref : {"B3", "C2", "C3"})
        EXPECT_FALSE(cells[QString::fromLatin1(ref)][QStringLiteral("font")][QStringLiteral("b")].toBool()) << ref;
    EXPECT_EQ(cells[QStringLiteral("C3")][QStringLiteral("border")][QStringLiteral("r")].toString(), QStringLiteral("thin"));
    // The thin borders were set in column C alone, so the left side of the merged block has none.
    EXPECT_TRUE(cells[QStringLiteral("B3")][QStringLiteral("border")][QStringLiteral("l")].isNull());
    EXPECT_EQ(strings(w.sheet(QStringLiteral("Сливане"))[QStringLiteral("merged")]), QStringList{QStringLiteral("B2:C3")});
}

TEST(XlsxWriter, RefusesAWorkbookWithoutSheets)
{
    // The folder exists, so the refusal can come only from the workbook having no sheet. No file
    // may be left at the path either.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("празна.xlsx"));
    const XlsxResult r = writeXlsx(Workbook(), path);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(XlsxWriter, ReportsAFolderThatDoesNotExist)
{
    Workbook b;
    // A workbook that could be written, so the folder is the one reason left for the failure.
    b.addSheet(QStringLiteral("Лист")).setText(1, 1, QStringLiteral("x"));
    const XlsxResult r = writeXlsx(b, QStringLiteral("/nonexistent-folder-kalvir/книга.xlsx"));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(LiteralEscapes, AreEscapedOnlyWhereAReaderWouldDecode)
{
    // A reader decodes an underscore, x, four hexadecimal digits and an underscore. The first
    // underscore is itself written as its escape _x005F_, so "_x005F_x0041_" decodes back to
    // "_x0041_" and not to "A".
    EXPECT_EQ(escapeLiteralEscapes(QStringLiteral("_x0041_")), QStringLiteral("_x005F_x0041_"));
    // Digits in lower case count as well, while "_x1_" has one digit instead of four and is left
    // alone.
    EXPECT_EQ(escapeLiteralEscapes(QStringLiteral("a_x00e9_b_x1_")), QStringLiteral("a_x005F_x00e9_b_x1_"));
    EXPECT_EQ(escapeLiteralEscapes(QStringLiteral("обикновен_x текст")), QStringLiteral("обикновен_x текст"));
}

// A text cell's bytes are its escaped text in UTF-8, whatever the texts
// written before into the same buffer, odd characters included.
TEST(LiteralEscapes, CellBytesAreTheEscapedTextInUtf8)
{
    // Halves of a surrogate pair, which a QString can hold but which stand for no character alone.
    // Whatever toUtf8() makes of them, cellTextUtf8 must make the same.
    const QChar loneHigh(char16_t(0xD83D));
    const QChar loneLow(char16_t(0xDE00));
    // Long texts are followed by short ones and by an empty one, so bytes left over from the text
    // before would show. The characters take from one to four bytes in UTF-8: Cyrillic two, the
    // euro sign three, the emoji four.
    const QString texts[] = {
        QStringLiteral("Основен ремонт на читалище и библиотека в село Дрестан, община Бяла, област Русе"),
        QStringLiteral("[01] - 300; [02] - 50; "),
        QString(),
        QStringLiteral("_x0041_ и _X00e9_"),
        QStringLiteral("x"),
        QStringLiteral("емоджи 😀 и €"),
        QStringLiteral("край") + loneHigh,
        loneLow + QStringLiteral("начало") + loneHigh + QStringLiteral("среда"),
        QStringLiteral("a_x1_b"),
        QStringLiteral("ред\nи табулация\t"),
    };
    // Declared outside the loop on purpose: each call finds the bytes of the previous text in the
    // buffer.
    QByteArray out;
    for (const QString& text : texts) {
        cellTextUtf8(text, out);
        EXPECT_EQ(out, escapeLiteralEscapes(text).toUtf8()) << text.toStdString();
        // A C library reads up to the first zero byte, so the terminator must stand right at the
        // end of the text and no zero may come before it.
        EXPECT_EQ(std::strlen(out.constData()), size_t(out.size()));
    }
}

// The file carries what the reader needs to print the sheet whole: the
// fitted heights, the format of whole numbers, A4, and breaks of its own
// between the two-row entries instead of fitting to pages.
TEST(XlsxWriter, TheFileCarriesThePrintLayout)
{
    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("ФР-2"));
    s.setColumnWidth(2, 20);
    for (int i = 0; i < 60; ++i) {
        // An entry takes an even row and the odd one after it: rows 2 and 3 for i = 0, up to 120
        // and 121 for i = 59.
        const int r = 2 + 2 * i;
        s.setNumber(r, 1, 300000000 + i);
        s.setText(r, 2, QStringLiteral("Основен ремонт на читалище и библиотека в село %1").arg(i));
        s.setWrap(CellRange(r, 2));
        s.merge(CellRange(r, 2, r + 1, 2));
    }
    // Asks for one page in width and leaves plenty in height, so the sheet may run over several
    // pages.
    s.pageSetup().setFitToPages(1, 200);
    const WrittenBook w(b);
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    const QJsonObject sheet = w.sheet(QStringLiteral("ФР-2"));
    const QJsonObject page = sheet[QStringLiteral("page")].toObject();
    EXPECT_EQ(page[QStringLiteral("paperSize")].toInt(), 9);
    EXPECT_FALSE(page[QStringLiteral("fitToPage")].toBool());
    const QJsonArray breaks = page[QStringLiteral("rowBreaks")].toArray();
    // With no breaks the loop below would check nothing.
    ASSERT_FALSE(breaks.isEmpty());
    // A break is given as the first row of the new page. Entries start on even rows, so 42 is
    // allowed, while 43 would cut the entry of rows 42 and 43 in two.
    for (const QJsonValue& row : breaks)
        EXPECT_EQ(row.toInt() % 2, 0) << "a page begins inside an entry at row " << row.toInt();
    // The numbers in column A were given no format; the layout adds "0" to them.
    EXPECT_EQ(w.cell(QStringLiteral("ФР-2"), "A2")[QStringLiteral("numfmt")].toString(), QStringLiteral("0"));
    // Each entry's name takes three lines over its two rows.
    const QJsonObject rows = sheet[QStringLiteral("rows")].toObject();
    // The sum is compared, since the merged name needs its height from both rows together, however
    // it is shared between them.
    EXPECT_GT(rows[QStringLiteral("2")].toDouble() + rows[QStringLiteral("3")].toDouble(), 2 * kDefaultRowHeight);
}

// The writer lays a sheet out for print without copying it: what the file
// holds is, cell by cell, row by row and column by column, the sheet as
// fitForPrint makes it.
TEST(XlsxWriter, TheFileIsTheSheetAsFittedForPrint)
{
    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("ФР-2"));
    // Narrow on purpose: 6 is too little for the nine digits that go into column 3, so the layout
    // has to widen it.
    s.setColumnWidth(1, 4);
    s.setColumnWidth(2, 18);
    for (int c = 3; c <= 9; ++c)
        s.setColumnWidth(c, 6);
    s.setColumnHidden(8);
    // A heading: a text centred across blanks, a merged one, a lone blank.
    const CellRange heading(1, 1, 3, 9);
    s.setText(1, 3, QStringLiteral("Източници на финансиране"));
    s.setText(2, 1, QStringLiteral("No"));
    s.merge(CellRange(2, 1, 3, 1));
    s.setText(2, 2, QStringLiteral("Наименование на обекта"));
    s.setText(2, 5, QStringLiteral("Републиканска\nбюджет"));
    s.setHorizontalAlignment(heading, HAlign::CenterAcross);
    s.setWrap(CellRange(2, 1, 3, 9));
    // A height set by hand among rows whose heights are left to the layout.
    s.setRowHeight(3, 33);
    for (int c = 1; c <= 9; ++c)
        s.setNumber(4, c, c);
    for (int i = 0; i < 90; ++i) {
        // Entry i takes rows 5 + 2i and the next, so the last one, i = 89, ends on row 184.
        const int r = 5 + 2 * i;
        s.setNumber(r, 1, i + 1);
        s.merge(CellRange(r, 1, r + 1, 1));
        s.setText(r, 2, QStringLiteral("Основен ремонт на читалище и библиотека в село %1").arg(i));
        s.setWrap(CellRange(r, 2));
        s.merge(CellRange(r, 2, r + 1, 2));
        s.setNumber(r, 3, 300000000 + 7 * i);
        // Negative, and a fraction for every odd i: -12.5 for i = 1, but the whole number -25 for
        // i = 2. So one column holds numbers of both kinds.
        s.setNumber(r + 1, 3, -12.5 * i);
        s.setNumber(r, 4, i % 7);
        // An explicit number format beside numbers without one, to compare both after the layout.
        s.setNumberFormat(CellRange(r, 4), QStringLiteral("#,##0"));
        s.setNumber(r, 5, 21453000);
        s.merge(CellRange(r, 6, r, 7));
        s.setNumber(r, 6, 987654321);
        s.setText(r + 1, 9, QStringLiteral("обл. %1").arg(i));
    }
    s.pageSetup().setOrientation(Orientation::Landscape);
    s.pageSetup().setFitToPages(1, 200);
    s.pageSetup().setPrintTitleRows(4, 4);

    // Copied once the sheet is complete, then fitted. The copy is the expected result, while b
    // goes to the writer without the layout, which the writer has to work out itself.
    Sheet fitted = s;
    fitForPrint(fitted);
    const WrittenBook w(b);
    ASSERT_TRUE(w.ok()) << w.why().toStdString();
    const QJsonObject sheet = w.sheet(QStringLiteral("ФР-2"));

    const QJsonObject rows = sheet[QStringLiteral("rows")].toObject();
    // The loop below visits only the expected rows; the equal size rules out extra ones in the
    // file.
    EXPECT_EQ(rows.size(), qsizetype(fitted.rowHeights().size()));
    for (const auto& [row, height] : fitted.rowHeights())
        EXPECT_EQ(rows[QString::number(row)].toDouble(), height) << "row " << row;

    // The file holds a width as the reader takes it: in digits with the
    // padding of the default font.
    const QJsonObject columns = sheet[QStringLiteral("columns")].toObject();
    const double digit = TextMetrics::instance().maxDigitWidth();
    for (int c = 1; c <= 9; ++c) {
        const QJsonObject col = columns[columnName(c)].toObject();
        EXPECT_EQ(col[QStringLiteral("hidden")].toBool(), fitted.isColumnHidden(c)) << columnName(c).toStdString();
        if (!fitted.isColumnHidden(c)) {
            // Dividing by the widest digit turns the printed width into the digits the file counts
            // in. Both sides rest on the same measure, hence the very small tolerance.
            EXPECT_NEAR(col[QStringLiteral("width")].toDouble(), printedColumnWidth(fitted, c) / digit, 1e-9)
                << columnName(c).toStdString();
        }
    }
    // Shows that the layout really changed something: a file of the sheet as it was set up could
    // not pass the width check.
    EXPECT_GT(fitted.columnWidth(3), 6) << "the sheet asks for a widened column";

    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    // Gives the alignment in the reader's words, with null for none set. An alignment this test
    // does not use becomes "other", which matches no value from the file and so fails. The return
    // type is spelled out because the branches return different types.
    const auto horizontal = [](HAlign a) -> QJsonValue {
        switch (a) {
        case HAlign::General: return QJsonValue();
        case HAlign::Center: return QStringLiteral("center");
        case HAlign::CenterAcross: return QStringLiteral("centerContinuous");
        default: return QStringLiteral("other");
        }
    };
    // Counts the cells really compared, so that a loop skipping too much cannot pass unnoticed.
    int compared = 0;
    for (const auto& [key, cell] : fitted.cells()) {
        if (fitted.isCovered(key.row, key.column))
            continue; // the reader shows the top-left cell's look there
        const QString ref = cellName(key.row, key.column);
        const QJsonObject c = cells[ref].toObject();
        // Blank cells that carry a format must be in the file too. An empty object would turn the
        // checks below into comparisons with nothing.
        ASSERT_FALSE(c.isEmpty()) << ref.toStdString();
        // The file format's name for having no number format is "General".
        const QString numfmt = cell.format.numberFormat.isEmpty() ? QStringLiteral("General") : cell.format.numberFormat;
        EXPECT_EQ(c[QStringLiteral("numfmt")].toString(), numfmt) << ref.toStdString();
        EXPECT_EQ(c[QStringLiteral("align")][QStringLiteral("h")], horizontal(cell.format.horizontal)) << ref.toStdString();
        ++compared;
    }
    // An entry has eight cells outside the covered ones, six in its first row and two in its
    // second, so 90 entries give 720, well above the 450 asked for.
    EXPECT_GT(compared, 90 * 5) << "five cells an entry at least";

    const QJsonObject page = sheet[QStringLiteral("page")].toObject();
    const PageSetup& p = fitted.pageSetup();
    EXPECT_EQ(page[QStringLiteral("paperSize")].toInt(), p.paperSize());
    EXPECT_EQ(page[QStringLiteral("fitToPage")].toBool(), p.fitToPages().has_value());
    // Asserted before the optional is dereferenced in the next check.
    ASSERT_TRUE(p.printScale());
    EXPECT_EQ(page[QStringLiteral("scale")].toInt(), *p.printScale());
    // The whole lists are compared, so a missing, extra or misplaced break fails.
    std::vector<int> breaks;
    for (const QJsonValue& row : page[QStringLiteral("rowBreaks")].toArray())
        breaks.push_back(row.toInt());
    EXPECT_EQ(breaks, p.rowBreaks());
    // Two empty lists would be equal as well; 90 entries of two rows must need more than one page.
    EXPECT_FALSE(breaks.empty());
}
