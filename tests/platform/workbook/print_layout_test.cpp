// The last touches of a sheet before it is written: row heights from the
// texts' real font metrics, plain centring of merges, the number format of
// whole numbers, widened columns, A4 paper and page breaks that never cut a
// merged block. Checked on the in-memory model.

#include "print_layout.h"
#include "text_metrics.h"
#include "workbook.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace workbook;

namespace {

const QString kWord = QStringLiteral("Наименование");

// The height of one line of Calibri 11 as the reader sets the lines of a
// cell (ascent and descent), measured here on its own: Carlito is its
// metric twin.
double calibriLine()
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    f.setPixelSize(1000);
    const QFontMetricsF m(f);
    return m.height() * 11 / 1000;
}

double calibriWidth(const QString& text)
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    f.setPixelSize(1000);
    return QFontMetricsF(f).horizontalAdvance(text) * 11 / 1000;
}

// `words` copies of kWord, one blank apart.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << kWord;
    return list.join(QLatin1Char(' '));
}

// The narrowest width (in the sheet's unit) whose printed width holds
// `points` of text.
double widthHolding(double points)
{
    Sheet probe(QStringLiteral("probe"));
    double w = 1;
    for (;; w += 0.25) {
        probe.setColumnWidth(1, w);
        if (printedColumnWidth(probe, 1) * 0.97 - 3 >= points)
            return w;
    }
}

Sheet wrappedSheet(const QString& text, double width)
{
    Sheet s(QStringLiteral("Лист"));
    s.setColumnWidth(2, width);
    s.setText(2, 2, text);
    s.setWrap(CellRange(2, 2));
    return s;
}

} // namespace

TEST(PrintLayout, MeasuresWithTheMetricTwinOfTheDefaultFont)
{
    ASSERT_TRUE(TextMetrics::measuresFonts());
    EXPECT_NEAR(TextMetrics::instance().lineHeight(Format()), calibriLine(), 0.01);
    EXPECT_NEAR(TextMetrics::instance().width(kWord, Format()), calibriWidth(kWord), 0.01);
    // The columns' unit: Calibri's digits are about half an em.
    EXPECT_NEAR(TextMetrics::instance().maxDigitWidth(), 11 * 0.507, 0.1);
}

TEST(PrintLayout, AWrappedRowIsAsTallAsItsLines)
{
    // Columns that hold exactly 1, 2 and 3 of the words on a line.
    const double space = calibriWidth(QStringLiteral(" "));
    const double word = calibriWidth(kWord);
    const struct {
        int wordsPerLine;
        int lines;
    } cases[] = {{1, 6}, {2, 3}, {3, 2}, {6, 1}};
    for (const auto& c : cases) {
        const double room = c.wordsPerLine * word + (c.wordsPerLine - 1) * space + 1;
        Sheet s = wrappedSheet(words(6), widthHolding(room));
        fitForPrint(s);
        const double expected = std::max(c.lines * calibriLine(), kDefaultRowHeight);
        ASSERT_TRUE(s.hasRowHeight(2)) << c.wordsPerLine;
        EXPECT_GE(s.rowHeight(2), expected) << c.wordsPerLine << " words a line";
        EXPECT_LT(s.rowHeight(2), expected + calibriLine() / 2) << c.wordsPerLine << " words a line";
        EXPECT_FALSE(s.hasRowHeight(1));
    }
}

TEST(PrintLayout, LargerFontsAndLineFeedsTakeTheirRoom)
{
    Sheet s = wrappedSheet(QStringLiteral("първи\nвтори\nтрети"), 50);
    s.setText(3, 2, kWord);
    s.setFontSize(CellRange(3, 2), 22);
    s.setWrap(CellRange(3, 2));
    fitForPrint(s);
    EXPECT_GE(s.rowHeight(2), 3 * calibriLine());
    EXPECT_GE(s.rowHeight(3), 2 * calibriLine());
}

TEST(PrintLayout, ExplicitHeightsStay)
{
    Sheet s = wrappedSheet(words(12), 10);
    s.setRowHeight(2, 30);
    fitForPrint(s);
    EXPECT_EQ(s.rowHeight(2), 30);
}

TEST(PrintLayout, AMergedTextWrapsAtItsColumnsAndSharesItsLinesOverItsRows)
{
    const double word = calibriWidth(kWord);
    const double narrow = widthHolding(word + 1);
    // Across three columns: the words of three columns' width a line.
    Sheet across(QStringLiteral("Лист"));
    for (int c = 1; c <= 3; ++c)
        across.setColumnWidth(c, narrow);
    across.setText(1, 1, words(6));
    across.setWrap(CellRange(1, 1, 1, 3));
    across.merge(CellRange(1, 1, 1, 3));
    fitForPrint(across);
    EXPECT_LT(across.rowHeight(1), 4 * calibriLine()) << "wrapped at one column, not at the merge";

    // Down two rows: six lines shared, three a row.
    Sheet down(QStringLiteral("Лист"));
    down.setColumnWidth(1, narrow);
    down.setText(1, 1, words(6));
    down.setWrap(CellRange(1, 1));
    down.merge(CellRange(1, 1, 2, 1));
    fitForPrint(down);
    EXPECT_GE(down.rowHeight(1) + down.rowHeight(2), 6 * calibriLine());
    EXPECT_NEAR(down.rowHeight(1), down.rowHeight(2), 0.5);

    // A row of the merge with a height of its own keeps it; the other takes
    // what is still missing.
    Sheet fixed(QStringLiteral("Лист"));
    fixed.setColumnWidth(1, narrow);
    fixed.setText(1, 1, words(6));
    fixed.setWrap(CellRange(1, 1));
    fixed.merge(CellRange(1, 1, 2, 1));
    fixed.setRowHeight(1, 20);
    fitForPrint(fixed);
    EXPECT_EQ(fixed.rowHeight(1), 20);
    EXPECT_GE(fixed.rowHeight(1) + fixed.rowHeight(2), 6 * calibriLine());
}

TEST(PrintLayout, WholeNumbersGetTheFormatZero)
{
    Sheet s(QStringLiteral("Лист"));
    s.setNumber(1, 1, 321153000);
    s.setNumber(2, 1, -7);
    s.setNumber(3, 1, 12.5);
    s.setNumber(4, 1, 1234);
    s.setNumberFormat(CellRange(4, 1), QStringLiteral("#,##0"));
    s.setText(5, 1, QStringLiteral("300000000"));
    fitForPrint(s);
    EXPECT_EQ(s.format(1, 1).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(s.format(2, 1).numberFormat, QStringLiteral("0"));
    EXPECT_EQ(s.format(3, 1).numberFormat, QString());
    EXPECT_EQ(s.format(4, 1).numberFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(s.format(5, 1).numberFormat, QString());
    EXPECT_EQ(s.value(1, 1), CellValue::number(321153000)) << "values never change";
}

TEST(PrintLayout, ColumnsWidenUntilNumbersAndWordsFitAndNeverNarrow)
{
    Sheet s(QStringLiteral("Лист"));
    s.setColumnWidth(1, 5);
    s.setNumber(1, 1, 321153000);
    s.setColumnWidth(2, 50);
    s.setNumber(1, 2, 7);
    s.setText(13, 3, QStringLiteral("Импортоемкост"));
    s.setWrap(CellRange(13, 3));
    s.setText(13, 4, QStringLiteral("Год.начало"));
    s.setWrap(CellRange(13, 4));
    s.setColumnWidth(4, 30);
    // A number in a merge widens the merge's last column only.
    s.setColumnWidth(5, 3);
    s.setColumnWidth(6, 3);
    s.setNumber(2, 5, 987654321);
    s.merge(CellRange(2, 5, 2, 6));
    // A word longer than any column may get is broken, not given a column.
    const QString huge = QString(QLatin1Char('x')).repeated(200);
    s.setText(3, 7, huge);
    s.setWrap(CellRange(3, 7));
    fitForPrint(s);

    const auto fits = [&](double textWidth, double columnsWidth) { return textWidth <= columnsWidth * 0.97 - 3 + 0.01; };
    EXPECT_TRUE(fits(calibriWidth(QStringLiteral("321153000")), printedColumnWidth(s, 1))) << s.columnWidth(1);
    EXPECT_GT(s.columnWidth(1), 5);
    EXPECT_EQ(s.columnWidth(2), 50);
    EXPECT_TRUE(fits(calibriWidth(QStringLiteral("Импортоемкост")), printedColumnWidth(s, 3))) << s.columnWidth(3);
    EXPECT_EQ(s.columnWidth(4), 30);
    EXPECT_EQ(s.columnWidth(5), 3);
    EXPECT_TRUE(fits(calibriWidth(QStringLiteral("987654321")), printedColumnWidth(s, 5) + printedColumnWidth(s, 6)));
    EXPECT_EQ(s.columnWidth(7), kDefaultColumnWidth);
    EXPECT_GT(s.rowHeight(3), 3 * calibriLine()) << "the broken word's pieces are counted";
}

TEST(PrintLayout, HeadingWordsBreakOnlyAtBlanksAndHyphens)
{
    // "Обща ст-" and "ст" may stand on lines of their own; "начало/край"
    // is one word to the reader.
    const struct {
        const char* text;
        const char* widest;
        const char* whole;
    } cases[] = {{"Обща ст-ст", "ст-", "Обща ст-ст"},
                 {"Год. начало/край", "начало/край", "Год. начало/край"},
                 {"Импортоемкост", "Импортоемкост", "Импортоемкост"}};
    for (const auto& c : cases) {
        Sheet s(QStringLiteral("Лист"));
        s.setColumnWidth(1, 1);
        s.setText(1, 1, QString::fromUtf8(c.text));
        s.setWrap(CellRange(1, 1));
        fitForPrint(s);
        const double room = printedColumnWidth(s, 1) * 0.97 - 3;
        EXPECT_GE(room + 0.01, calibriWidth(QString::fromUtf8(c.widest))) << c.text;
        EXPECT_GE(room + 0.01, calibriWidth(QStringLiteral("Обща"))) << c.text;
        if (QString::fromUtf8(c.widest) != QString::fromUtf8(c.whole))
            EXPECT_LT(room, calibriWidth(QString::fromUtf8(c.whole))) << c.text << ": widened more than it needs";
    }
}

TEST(PrintLayout, MergesAreCentredPlainlyAndCentreAcrossOnlySpreadsOverBlanks)
{
    Sheet s(QStringLiteral("Лист"));
    const CellRange heading(13, 1, 15, 9);
    for (int c = 1; c <= 9; ++c)
        s.setNumber(15, c, c);
    s.setText(13, 1, QStringLiteral("No"));
    s.merge(CellRange(13, 1, 14, 1));
    s.setText(13, 2, QStringLiteral("Годишна задача"));   // B13 over the blank C13
    s.setText(14, 2, QStringLiteral("всичко"));            // its neighbour holds a text
    s.setText(14, 3, QStringLiteral("в т.ч.внос"));        // beside a merge that looks blank
    s.setText(13, 4, QStringLiteral("Срок"));
    s.merge(CellRange(13, 4, 14, 4));
    s.setHorizontalAlignment(heading, HAlign::CenterAcross);
    fitForPrint(s);

    EXPECT_EQ(s.format(13, 1).horizontal, HAlign::Center);
    EXPECT_EQ(s.format(14, 1).horizontal, HAlign::Center);
    EXPECT_EQ(s.format(13, 4).horizontal, HAlign::Center);
    EXPECT_EQ(s.format(13, 2).horizontal, HAlign::CenterAcross);
    EXPECT_EQ(s.format(13, 3).horizontal, HAlign::CenterAcross);
    EXPECT_EQ(s.format(14, 2).horizontal, HAlign::Center);
    EXPECT_EQ(s.format(14, 3).horizontal, HAlign::Center);
    EXPECT_EQ(s.format(15, 5).horizontal, HAlign::Center);
    // A blank at the right end of the heading spreads nothing.
    EXPECT_EQ(s.format(13, 9).horizontal, HAlign::Center);
}

TEST(PrintLayout, PaperIsA4UnlessASheetNamesOne)
{
    Sheet plain(QStringLiteral("a"));
    plain.setText(1, 1, QStringLiteral("x"));
    plain.pageSetup().setOrientation(Orientation::Landscape);
    fitForPrint(plain);
    EXPECT_EQ(plain.pageSetup().paperSize(), 9);
    EXPECT_EQ(plain.pageSetup().orientation(), Orientation::Landscape);

    Sheet letter(QStringLiteral("b"));
    letter.pageSetup().setPaperSize(Paper::Letter);
    fitForPrint(letter);
    EXPECT_EQ(letter.pageSetup().paperSize(), int(Paper::Letter));
}

namespace {

// A form-like sheet: a heading in rows 1..15, then `entries` entries of two
// rows with the name merged over both, fitted one page wide.
Sheet twoRowEntries(int entries, int tall)
{
    Sheet s(QStringLiteral("ФР-2"));
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    for (int c = 3; c <= 16; ++c)
        s.setColumnWidth(c, 10);
    for (int c = 1; c <= 16; ++c)
        s.setNumber(15, c, c);
    for (int i = 0; i < entries; ++i) {
        const int r = 16 + 2 * i;
        s.setNumber(r, 1, i + 1);
        s.merge(CellRange(r, 1, r + 1, 1));
        s.setText(r, 2, words(i % 5 + 1));
        s.setWrap(CellRange(r, 2));
        s.merge(CellRange(r, 2, r + 1, 2));
        s.setNumber(r, 3, 2014);
        s.setNumber(r + 1, 3, 2015);
    }
    PageSetup& p = s.pageSetup();
    p.setOrientation(Orientation::Landscape);
    p.setFitToPages(1, tall);
    p.setPrintTitleRows(15, 15);
    return s;
}

} // namespace

TEST(PrintLayout, PageBreaksNeverCutAMergedBlock)
{
    for (const int entries : {7, 40, 150}) {
        Sheet s = twoRowEntries(entries, entries + 10);
        fitForPrint(s);
        const PageSetup& p = s.pageSetup();
        ASSERT_FALSE(p.fitToPages()) << "the reader ignores breaks on a sheet fitted to pages";
        ASSERT_TRUE(p.printScale());
        const PrintableArea area = printableArea(p);
        double width = 0;
        for (int c = 1; c <= s.lastColumn(); ++c)
            width += printedColumnWidth(s, c);
        EXPECT_LE(width * *p.printScale() / 100, area.width) << "one page wide";
        EXPECT_GT(width * (*p.printScale() + 4) / 100, area.width) << "not smaller than it needs";

        std::vector<int> starts = p.rowBreaks();
        starts.insert(starts.begin(), 1);
        starts.push_back(s.lastRow() + 1);
        if (entries > 40)
            EXPECT_GT(p.rowBreaks().size(), 1u) << entries;
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            const int first = starts[i];
            if (i > 0) {
                EXPECT_EQ((first - 16) % 2, 0) << "a break inside an entry at row " << first;
            }
            double height = i > 0 ? s.rowHeight(15) : 0;
            for (int r = first; r < starts[i + 1]; ++r)
                height += s.rowHeight(r);
            EXPECT_LE(height * *p.printScale() / 100, area.height) << "page " << i + 1 << " overflows";
        }
    }
}

TEST(PrintLayout, ASheetNeverPrintsBelowItsOnePageWideScale)
{
    // Asked for one page tall, it would shrink to a few points: it takes
    // the pages it needs at the scale of its width instead.
    Sheet tall = twoRowEntries(150, 1);
    Sheet roomy = twoRowEntries(150, 500);
    fitForPrint(tall);
    fitForPrint(roomy);
    EXPECT_FALSE(tall.pageSetup().fitToPages());
    ASSERT_TRUE(tall.pageSetup().printScale());
    EXPECT_EQ(tall.pageSetup().printScale(), roomy.pageSetup().printScale());
    EXPECT_EQ(tall.pageSetup().rowBreaks(), roomy.pageSetup().rowBreaks());
    EXPECT_GT(tall.pageSetup().rowBreaks().size(), 3u);
}

TEST(PrintLayout, HeightsSetAsMinimumsRiseForTheirTexts)
{
    // A name of many lines in a row of a doubled height; a short one in
    // another; a merged title of two rows with heights of their own.
    Sheet s = wrappedSheet(words(12), 10);
    s.setMinimumRowHeight(2, 30);
    s.setText(3, 2, QStringLiteral("кратко"));
    s.setWrap(CellRange(3, 2));
    s.setMinimumRowHeight(3, 30);
    s.setText(4, 1, words(12));
    s.setWrap(CellRange(4, 1));
    s.merge(CellRange(4, 1, 5, 1));
    s.setMinimumRowHeight(4, 16);
    s.setMinimumRowHeight(5, 16);
    fitForPrint(s);
    EXPECT_GE(s.rowHeight(2), 12 * calibriLine());
    EXPECT_TRUE(s.isMinimumRowHeight(2));
    EXPECT_EQ(s.rowHeight(3), 30) << "never lowered";
    EXPECT_GE(s.rowHeight(4) + s.rowHeight(5), 12 * calibriLine());
}

TEST(PrintLayout, NoRowIsTallerThanASheetAllowsAndLongTextsGoOnBelow)
{
    // A merged text of far more lines than two rows hold: each row stops
    // at 409 pt.
    Sheet merged(QStringLiteral("Лист"));
    merged.setColumnWidth(1, 10);
    merged.setText(1, 1, words(120));
    merged.setWrap(CellRange(1, 1));
    merged.merge(CellRange(1, 1, 3, 1));
    fitForPrint(merged);
    for (int r = 1; r <= 3; ++r)
        EXPECT_LE(merged.rowHeight(r), 409) << r;
    EXPECT_GT(merged.rowHeight(1) + merged.rowHeight(2) + merged.rowHeight(3), 409);

    // The pieces of a text for rows: each fits a row, cut between words
    // and at line feeds, and together they are the text.
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << words(i % 9 + 1);
    const QString text = paragraphs.join(QLatin1Char('\n')) + QLatin1Char(' ') + words(200);
    Sheet s(QStringLiteral("Карта"));
    s.setColumnWidth(2, 50);
    const QStringList pieces = textPiecesForRows(s, 2, 2, text, Format());
    ASSERT_GT(pieces.size(), 2);
    QString joined;
    for (int i = 0; i < pieces.size(); ++i) {
        s.setText(1 + i, 2, pieces[i]);
        s.setWrap(CellRange(1 + i, 2));
        EXPECT_FALSE(pieces[i].endsWith(QLatin1Char('\n'))) << i;
        joined += pieces[i];
        if (i + 1 < pieces.size())
            joined += QLatin1Char(' ');
    }
    QString spaced = text;
    EXPECT_EQ(joined.simplified(), spaced.simplified());
    fitForPrint(s);
    for (int i = 0; i < pieces.size(); ++i) {
        EXPECT_LT(s.rowHeight(1 + i), 409) << "piece " << i << " needs more than a row";
        if (i + 1 < pieces.size())
            EXPECT_GT(s.rowHeight(1 + i), 300) << "piece " << i << " could hold more";
    }
    EXPECT_EQ(textPiecesForRows(s, 2, 2, words(20), Format()), QStringList{words(20)});
}

TEST(PrintLayout, BodyWordsBreakAndOnlyHeadingWordsAndAmountsWiden)
{
    const QString longWord = QStringLiteral("ТърговскоДружествоСОченьДългоИмеБезИнтервали-И-Т-Н");
    Sheet s(QStringLiteral("Лист"));
    s.pageSetup().setPrintTitleRows(15, 15);
    s.setText(13, 2, QStringLiteral("Изпълнител/доставчик"));
    s.setText(40, 3, longWord.left(40));
    s.setText(41, 4, QStringLiteral("[01] - 1234567890123; [02] - 5; "));
    s.setText(14, 5, QStringLiteral("Импортоемкост"));
    s.setColumnWidth(2, 3);
    for (int c = 2; c <= 5; ++c)
        s.setWrap(CellRange(1, c, 60, c));
    fitForPrint(s);
    const auto fits = [&](const QString& text, int column) {
        return calibriWidth(text) <= printedColumnWidth(s, column) * 0.97 - 3 + 0.01;
    };
    EXPECT_TRUE(fits(QStringLiteral("Изпълнител/доставчик"), 2));
    EXPECT_TRUE(fits(QStringLiteral("Импортоемкост"), 5));
    EXPECT_EQ(s.columnWidth(3), kDefaultColumnWidth) << "a body word widened its column";
    EXPECT_GT(s.rowHeight(40), 2 * calibriLine()) << "the broken word's lines are counted";
    EXPECT_TRUE(fits(QStringLiteral("1234567890123;"), 4)) << "an amount broken";
}

TEST(PrintLayout, PageBreaksKeepTheRowsASheetKeepsTogether)
{
    Sheet s = twoRowEntries(150, 500);
    // Each entry's first row with the entry before it; breaks fall only
    // before a block's first row.
    for (int i = 1; i < 150; i += 3)
        s.pageSetup().keepTogether(16 + 2 * i - 1, 16 + 2 * i + 1);
    fitForPrint(s);
    ASSERT_GT(s.pageSetup().rowBreaks().size(), 2u);
    for (const int b : s.pageSetup().rowBreaks())
        for (const RowSpan& kept : s.pageSetup().keptTogether())
            EXPECT_FALSE(b > kept.first && b <= kept.last) << "a break at " << b << " inside " << kept.first;
}

TEST(PrintLayout, PageHeadersTooWideAreShortenedAtABlank)
{
    const QString name = words(15) + QStringLiteral(" && сие");
    Sheet s(QStringLiteral("Лист"));
    s.setText(1, 1, QStringLiteral("x"));
    s.pageSetup().setHeader(HeaderSection::Right, name);
    s.pageSetup().setFooter(HeaderSection::Center, QStringLiteral("Стр.&P от &N"));
    fitForPrint(s);
    const QString shown = s.pageSetup().header().right;
    ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_TRUE(name.startsWith(shown.chopped(1) + QLatin1Char(' ')));
    EXPECT_LE(calibriWidth(shown), printableArea(s.pageSetup()).width);
    EXPECT_GT(calibriWidth(shown + QLatin1Char(' ') + kWord), printableArea(s.pageSetup()).width * 0.9);
    EXPECT_EQ(s.pageSetup().footer().center, QStringLiteral("Стр.&P от &N"));
}
