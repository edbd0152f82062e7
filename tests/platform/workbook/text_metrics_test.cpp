// The measures of the workbook's texts are Qt's own: a number summed from
// its digits, a word taken from what was measured before and a text found
// to fit on one line without a layout all give what Qt gives when it lays
// the text out in the same font.

#include "text_metrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace workbook;

namespace {

// The fonts as the reader knows them, each as the metric twin that Debian
// ships, at 1000 pixels and without hinting.
QFont qtFont(const Format& f)
{
    // The requested name comes first and the twin second, so Qt turns to the twin only where the
    // first is not found.
    QStringList families{f.fontName};
    if (f.fontName == QLatin1String("Calibri"))
        families << QStringLiteral("Carlito");
    else if (f.fontName == QLatin1String("Arial"))
        families << QStringLiteral("Liberation Sans");
    else if (f.fontName == QLatin1String("Times New Roman"))
        families << QStringLiteral("Liberation Serif");
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(1000);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Measured at 1000 pixels and scaled down: an advance of 5000 at size 11 is 55 points. The tests
// compare doubles for exact equality, so even another order of the multiplication and the division
// could change the last bit and fail them.
double qtWidth(const QString& text, const Format& f)
{
    return QFontMetricsF(qtFont(f)).horizontalAdvance(text) * f.fontSize / 1000;
}

// The lines of a wrapped text as QTextLayout breaks them.
int qtLines(const QString& text, const Format& f, double widthPt)
{
    // QTextLayout does not break a line at a newline character; it does at a line separator.
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, qtFont(f));
    QTextOption option;
    // Breaks between words where it can, and inside a word only when the word alone is wider than
    // the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Turns points into the units of the 1000 pixel font: 55 points at size 11 are 5000.
        // Widths under one point count as one.
        line.setLineWidth(std::max(widthPt, 1.0) * 1000 / f.fontSize);
        ++lines;
    }
    layout.endLayout();
    // A text that yields no line at all still counts as one.
    return std::max(lines, 1);
}

Format font(const char* name, double size, bool bold = false, bool italic = false)
{
    Format f;
    f.fontName = QString::fromLatin1(name);
    f.fontSize = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Built before main runs, when there is no QGuiApplication yet. That works because only Formats
// are made here; the QFont comes later, inside the tests.
const Format kFonts[] = {font("Calibri", 11), font("Calibri", 10, true), font("Arial", 8),
                         font("Times New Roman", 12, false, true), font("Calibri", 14, true, true)};

// Whole numbers of every length, both signs, from a fixed sequence.
std::vector<double> wholeNumbers()
{
    std::vector<double> v = {0, -0.0, 7, -7, 10, 2014, 321153000, 21453000, 999999999999999, -999999999999999};
    // The start value must not be zero: the shifts and xors below would then give zero for ever.
    // Being fixed, it gives the same numbers on every run.
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 400; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const int digits = 1 + int(x % 15);
        // The upper 56 bits become a fraction from 0 to 1, which the loop scales by ten per digit:
        // 0.5 with three digits gives 500, and 0.04 gives 40, so digits is an upper bound.
        double n = double(x >> 8) / double(1ull << 56);
        for (int d = 0; d < digits; ++d)
            n *= 10;
        // Every third number is negative. The cast cuts off the fraction, and 15 digits still fit
        // a double exactly.
        v.push_back((i % 3 == 0 ? -1 : 1) * double(static_cast<long long>(n)));
    }
    return v;
}

} // namespace

TEST(TextMetrics, NumbersMeasureAsQtLaysThemOut)
{
    ASSERT_TRUE(TextMetrics::measuresFonts());
    TextMetrics& m = TextMetrics::instance();
    for (const Format& f : kFonts) {
        for (const double n : wholeNumbers()) {
            // Format 'f' with no decimals writes out every digit, where the default form would
            // turn to an exponent for large numbers.
            const QString shown = QString::number(n, 'f', 0);
            // The same width is reached by two ways, from the number and from its text, and both
            // must equal Qt's exactly.
            ASSERT_EQ(m.wholeNumberWidth(n, f), qtWidth(shown, f)) << shown.toStdString() << " in " << f.fontName.toStdString();
            ASSERT_EQ(m.width(shown, f), qtWidth(shown, f)) << shown.toStdString();
        }
        // Made of digits, signs, points and exponents but not whole numbers in plain form, so a
        // shortcut for digits must not give a wrong width for them.
        for (const char* text : {"12.5", "-0.0001", "3.14159", "1.5e+20", "-1e-07", "1234.", ".5", "--1", "1-2"})
            EXPECT_EQ(m.width(QString::fromLatin1(text), f), qtWidth(QString::fromLatin1(text), f)) << text;
    }
}

TEST(TextMetrics, WordsMeasureAsQtLaysThemOutEveryTime)
{
    TextMetrics& m = TextMetrics::instance();
    const struct {
        const char* text;
        // The parts between which a line may break: at spaces and after a hyphen, so "ст-ст" gives
        // "ст-" and "ст", but not at the slash in "начало/край".
        std::vector<const char*> pieces;
    } cases[] = {{"Обект за изграждане № 12345", {"Обект", "за", "изграждане", "№", "12345"}},
                 {"Год. начало/край", {"Год.", "начало/край"}},
                 {"Обща ст-ст", {"Обща", "ст-", "ст"}},
                 {"Импортоемкост", {"Импортоемкост"}},
                 {"AVATAR Type Wolf", {"AVATAR", "Type", "Wolf"}}};
    for (const Format& f : kFonts) {
        for (const auto& c : cases) {
            double widest = 0;
            for (const char* piece : c.pieces)
                widest = std::max(widest, qtWidth(QString::fromUtf8(piece), f));
            // The second time from what the first measured.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_EQ(m.widestWord(QString::fromUtf8(c.text), f), widest) << c.text << " pass " << pass;
            // Measured after the words, so that the widths remembered for them must not distort
            // that of the whole text.
            EXPECT_EQ(m.width(QString::fromUtf8(c.text), f), qtWidth(QString::fromUtf8(c.text), f)) << c.text;
        }
    }
}

TEST(TextMetrics, LineCountsAreTheLayoutsOwn)
{
    TextMetrics& m = TextMetrics::instance();
    // Covers what can make a sum of word widths differ from a layout: ligatures, kerned pairs,
    // outer and doubled spaces, a forced line break, a tab, and long words with and without
    // hyphens.
    const char* texts[] = {"Обект за изграждане № 12345",
                           "Основен ремонт на читалище и библиотека в село Долно Камарци",
                           "Импортоемкост",
                           "Год. начало/край",
                           "Обща ст-ст на обекта",
                           "ffi fl ff fj ƒ Тъй",
                           "AVATAR Type Wolf LTAV",
                           "  водещи и крайни интервали  ",
                           "двойни  интервали   тройни",
                           "първи ред\nвтори ред",
                           "с\tтабулация",
                           "321153000",
                           "Реконструкция-и-модернизация-на-уличното-осветление-в-общината"};
    const double factors[] = {0.2, 0.5, 0.8, 0.95, 0.99, 1.0, 1.01, 1.03, 1.06, 1.1, 1.2, 1.5, 2, 4};
    for (const Format& f : kFonts) {
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            const double natural = qtWidth(text, f);
            // Fixed narrow widths force breaks inside words, and 0.5 falls under the one point
            // minimum that qtLines applies.
            std::vector<double> widths = {0.5, 1, 5, 20};
            for (const double k : factors)
                widths.push_back(natural * k);
            // Where one line turns into two: within an em of the text's width.
            for (int step = -20; step <= 20; ++step)
                widths.push_back(natural + step * f.fontSize / 20);
            // 4 fixed widths, 14 factors and 41 steps give 59 widths for each text in each font.
            for (const double w : widths)
                ASSERT_EQ(m.lineCount(text, f, w), qtLines(text, f, w))
                    << t << " at " << w << " pt in " << f.fontName.toStdString() << " " << f.fontSize;
        }
    }
}
