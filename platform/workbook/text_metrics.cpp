#include "text_metrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace workbook {

namespace {

// Fonts are measured at this pixel size and scaled to the cell's size in
// points: large enough that hinting and rounding vanish.
constexpr int kReferencePixels = 1000;

// Estimates without fonts: a digit of Calibri is about half an em wide, a
// letter rarely more than 0.62 em; bold adds a little; a line is 1.22 em.
constexpr double kEstimatedDigit = 0.507;
constexpr double kEstimatedLetter = 0.62;
constexpr double kEstimatedBold = 1.06;
constexpr double kEstimatedLine = 1.22;

// The metric twins that Debian ships of the fonts the forms name.
QStringList familiesOf(const QString& family)
{
    if (family.compare(QLatin1String("Calibri"), Qt::CaseInsensitive) == 0)
        return {family, QStringLiteral("Carlito")};
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return {family, QStringLiteral("Liberation Sans")};
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return {family, QStringLiteral("Liberation Serif")};
    if (family.compare(QLatin1String("Cambria"), Qt::CaseInsensitive) == 0)
        return {family, QStringLiteral("Caladea")};
    return {family};
}

QFont referenceFont(const QString& family, bool bold, bool italic)
{
    QFont f;
    f.setFamilies(familiesOf(family));
    f.setPixelSize(kReferencePixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// LibreOffice breaks a word after a hyphen, but not after a slash followed
// by a letter ("начало/край" stays whole).
bool isBreakAfter(QChar c) { return c == u'-'; }

// The pieces that may not be broken, in order.
QStringList unbreakablePieces(const QString& text)
{
    QStringList out;
    QString piece;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!piece.isEmpty())
                out.append(piece);
            piece.clear();
            continue;
        }
        piece += c;
        if (isBreakAfter(c)) {
            out.append(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        out.append(piece);
    return out;
}

double estimatedWidth(const QString& text, const Format& f)
{
    double em = 0;
    for (const QChar c : text)
        em += c.isDigit() ? kEstimatedDigit : kEstimatedLetter;
    return em * f.fontSize * (f.bold ? kEstimatedBold : 1.0);
}

// Greedy word wrap with the estimated widths; a word wider than the line is
// cut where it no longer fits.
int estimatedLines(const QString& text, const Format& f, double widthPt)
{
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        int inParagraph = 1;
        double used = 0;
        const double space = estimatedWidth(QStringLiteral(" "), f);
        for (const QString& word : unbreakablePieces(paragraph)) {
            double w = estimatedWidth(word, f);
            const double need = used > 0 ? used + space + w : w;
            if (need <= widthPt || used == 0) {
                used = need;
            } else {
                ++inParagraph;
                used = w;
            }
            while (used > widthPt && widthPt > 0) {
                ++inParagraph;
                used -= widthPt;
            }
        }
        lines += inParagraph;
    }
    return std::max(lines, 1);
}

} // namespace

TextMetrics& TextMetrics::instance()
{
    static TextMetrics metrics;
    return metrics;
}

bool TextMetrics::measuresFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

TextMetrics::FontKey TextMetrics::keyOf(const Format& f) { return {f.fontName, f.fontSize, f.bold, f.italic}; }

const TextMetrics::Measured& TextMetrics::measured(const Format& format)
{
    // The size is applied by scaling: one reference font per face.
    const FontKey key{format.fontName, 0, format.bold, format.italic};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        const QFont font = referenceFont(format.fontName, format.bold, format.italic);
        it = fonts_.insert(key, std::make_shared<Measured>(Measured{font, QFontMetricsF(font)}));
    }
    return *it.value();
}

int TextMetrics::lineCount(const QString& text, const Format& format, double widthPt)
{
    if (text.isEmpty())
        return 1;
    const LineKey key{text, keyOf(format), int(std::lround(widthPt * 100))};
    if (const auto it = lines_.constFind(key); it != lines_.constEnd())
        return it.value();

    int count = 0;
    if (!measuresFonts()) {
        count = estimatedLines(text, format, widthPt);
    } else {
        QString laid = text;
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laid, measured(format).font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double lineWidth = std::max(widthPt, 1.0) * kReferencePixels / format.fontSize;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            ++count;
        }
        layout.endLayout();
        count = std::max(count, 1);
    }
    if (measuresFonts())
        lines_.insert(key, count);
    return count;
}

double TextMetrics::lineHeight(const Format& format)
{
    const FontKey key = keyOf(format);
    if (const auto it = lineHeights_.constFind(key); it != lineHeights_.constEnd())
        return it.value();
    if (!measuresFonts())
        return kEstimatedLine * format.fontSize;
    const QFontMetricsF& m = measured(format).metrics;
    // Ascent and descent: the reader sets the lines of a cell without the
    // font's extra leading.
    const double h = m.height() * format.fontSize / kReferencePixels;
    lineHeights_.insert(key, h);
    return h;
}

double TextMetrics::width(const QString& text, const Format& format)
{
    if (!measuresFonts())
        return estimatedWidth(text, format);
    return measured(format).metrics.horizontalAdvance(text) * format.fontSize / kReferencePixels;
}

double TextMetrics::widestWord(const QString& text, const Format& format)
{
    double widest = 0;
    for (const QString& piece : unbreakablePieces(text))
        widest = std::max(widest, width(piece, format));
    return widest;
}

double TextMetrics::maxDigitWidth()
{
    if (maxDigit_ > 0)
        return maxDigit_;
    const Format plain;
    double widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, width(QString(QLatin1Char(d)), plain));
    // Not cached without fonts: a GUI application created later measures.
    if (measuresFonts())
        maxDigit_ = widest;
    return widest;
}

} // namespace workbook
