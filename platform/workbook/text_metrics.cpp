#include "text_metrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace workbook {

namespace {

// Fonts are measured at this pixel size and scaled to the cell's size in
// points: large enough that hinting and rounding vanish.
constexpr int kReferencePixels = 1000;

// A text narrower than its line by at least this much (in pixels of the
// reference size) takes one line without being laid out. Its width is
// taken as the sum of its unbreakable pieces and blanks, each piece
// measured once for all texts: half an em covers more than any glyph
// overhangs its advance (which the layout counts at a break), and a fifth
// of an em at each blank or hyphen more than any kerning beside it.
constexpr qreal kOneLineMargin = kReferencePixels / 2.0;
constexpr qreal kBlankMargin = kReferencePixels / 5.0;

// The measured pieces and line counts kept at most; past it they are
// measured anew, so that a long session's caches stay small.
constexpr qsizetype kMaxRemembered = 1 << 17;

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

// A piece that reads as a number: a digit at least, and nothing but digits,
// signs, points and the brackets and marks that set amounts apart.
bool isNumberPiece(const QString& piece)
{
    static const QString marks = QStringLiteral(".,;:-+()[]%/");
    bool digit = false;
    for (const QChar c : piece) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            digit = true;
        else if (!marks.contains(c))
            return false;
    }
    return digit;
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

// Where each line starts, by greedy word wrap with the estimated widths; a
// word wider than the line is cut where it no longer fits.
QList<qsizetype> estimatedLineStarts(const QString& text, const Format& f, double widthPt)
{
    QList<qsizetype> starts{0};
    const double space = estimatedWidth(QStringLiteral(" "), f);
    double used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\n')) {
            starts.append(++i);
            used = 0;
            continue;
        }
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace() && !(end > i && isBreakAfter(text[end - 1])))
            ++end;
        const double w = estimatedWidth(text.mid(i, end - i), f);
        if (used > 0 && used + space + w > widthPt) {
            starts.append(i);
            used = 0;
        }
        if (used == 0 && w > widthPt) {
            // A word wider than the line is cut where it no longer fits.
            for (qsizetype k = i; k < end; ++k) {
                const double c = estimatedWidth(text.mid(k, 1), f);
                if (used > 0 && used + c > widthPt) {
                    starts.append(k);
                    used = 0;
                }
                used += c;
            }
        } else {
            used += (used > 0 ? space : 0) + w;
        }
        i = end;
    }
    return starts;
}

} // namespace

TextMetrics& TextMetrics::instance()
{
    static TextMetrics metrics;
    return metrics;
}

bool TextMetrics::measuresFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

TextMetrics::FontKey TextMetrics::keyOf(const Format& f) { return {f.fontName, f.fontSize, f.bold, f.italic}; }

TextMetrics::Face& TextMetrics::face(const Format& format)
{
    // Cell after cell asks for the same face.
    if (lastFace_ && sameFont(lastFaceFormat_, format))
        return *lastFace_;
    // The size is applied by scaling: one reference font per face.
    const FontKey key{format.fontName, 0, format.bold, format.italic};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        const QFont font = referenceFont(format.fontName, format.bold, format.italic);
        it = fonts_.insert(key, std::make_shared<Face>(font));
    }
    lastFaceFormat_ = format;
    lastFace_ = it.value().get();
    return *lastFace_;
}

bool TextMetrics::isNumberText(const QString& text)
{
    // "-123", "12.5": a sign, digits, a point and digits.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digits = i;
    while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
        ++i;
    if (i == digits)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != QLatin1Char('.') || ++i == text.size())
        return false;
    while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
        ++i;
    return i == text.size();
}

qreal TextMetrics::numberCharWidth(Face& face, char16_t c)
{
    qreal& w = face.numberCharWidths[c];
    if (w == 0)
        w = face.metrics.horizontalAdvance(QString(QChar(c)));
    return w;
}

bool TextMetrics::numbersAdd(Face& face)
{
    if (face.numbersAdd >= 0)
        return face.numbersAdd == 1;
    // Every pair of characters that meet in a number, and a few long
    // numbers for what pairs do not show.
    bool add = true;
    const auto sumOf = [&](const QString& text) {
        qreal sum = 0;
        for (const QChar c : text)
            sum += numberCharWidth(face, c.unicode());
        return sum;
    };
    const auto check = [&](const QString& text) { add = add && face.metrics.horizontalAdvance(text) == sumOf(text); };
    for (char16_t a = u'0'; a <= u'9'; ++a) {
        check(QStringLiteral("-") + QChar(a));
        check(QStringLiteral(".") + QChar(a));
        check(QString(QChar(a)) + QLatin1Char('.'));
        for (char16_t b = u'0'; b <= u'9'; ++b)
            check(QString(QChar(a)) + QChar(b));
    }
    for (const char* n : {"1234567890", "-9876543210", "1.25", "11111111", "-0.0001", "321153000"})
        check(QString::fromLatin1(n));
    face.numbersAdd = add ? 1 : 0;
    return add;
}

qreal TextMetrics::faceWidth(Face& face, const QString& text, bool remember)
{
    if (isNumberText(text) && numbersAdd(face)) {
        qreal sum = 0;
        for (const QChar c : text)
            sum += numberCharWidth(face, c.unicode());
        return sum;
    }
    if (!remember)
        return face.metrics.horizontalAdvance(text);
    if (const auto it = face.widths.constFind(text); it != face.widths.constEnd())
        return it.value();
    if (face.widths.size() >= kMaxRemembered)
        face.widths.clear();
    const qreal w = face.metrics.horizontalAdvance(text);
    face.widths.insert(text, w);
    return w;
}

TextMetrics::TextFacts TextMetrics::facts(Face& face, const QString& text)
{
    if (const auto it = face.texts.constFind(text); it != face.texts.constEnd())
        return it.value();
    TextFacts facts;
    qreal sum = 0;
    int joins = 0;
    for (const QString& piece : unbreakablePieces(text)) {
        const qreal w = faceWidth(face, piece, true);
        facts.widest = std::max(facts.widest, w);
        if (isNumberPiece(piece))
            facts.widestNumber = std::max(facts.widestNumber, w);
        sum += w;
        if (isBreakAfter(piece.back()))
            ++joins;
    }
    // Only blanks between the pieces: the text may stand on one line as it
    // is, and takes at most its pieces, its blanks and their margins.
    int blanks = 0;
    bool plain = true;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            ++blanks;
        else if (c.isSpace() || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            plain = false;
    }
    if (plain)
        facts.oneLine = sum + blanks * (faceWidth(face, QStringLiteral(" "), true) + kBlankMargin) + joins * kBlankMargin;
    if (face.texts.size() >= kMaxRemembered)
        face.texts.clear();
    face.texts.insert(text, facts);
    return facts;
}

int TextMetrics::lineCount(const QString& text, const Format& format, double widthPt)
{
    if (text.isEmpty())
        return 1;
    if (!measuresFonts())
        return estimatedLines(text, format, widthPt);
    Face& f = face(format);
    const double lineWidth = std::max(widthPt, 1.0) * kReferencePixels / format.fontSize;
    if (const TextFacts known = facts(f, text); known.oneLine >= 0 && known.oneLine + kOneLineMargin <= lineWidth)
        return 1;
    const LineKey key{text, keyOf(format), int(std::lround(widthPt * 100))};
    if (const auto it = lines_.constFind(key); it != lines_.constEnd())
        return it.value();

    const int count = int(lineStarts(text, format, widthPt).size());
    if (lines_.size() >= kMaxRemembered)
        lines_.clear();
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
    const QFontMetricsF& m = face(format).metrics;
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
    return faceWidth(face(format), text, false) * format.fontSize / kReferencePixels;
}

double TextMetrics::wholeNumberWidth(double value, const Format& format)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    if (measuresFonts()) {
        Face& f = face(format);
        if (numbersAdd(f)) {
            qreal sum = 0;
            for (const char* c = digits; c != end; ++c)
                sum += numberCharWidth(f, char16_t(*c));
            return sum * format.fontSize / kReferencePixels;
        }
    }
    return width(QString::fromLatin1(digits, end - digits), format);
}

double TextMetrics::widestWord(const QString& text, const Format& format)
{
    if (!measuresFonts()) {
        double widest = 0;
        for (const QString& piece : unbreakablePieces(text))
            widest = std::max(widest, estimatedWidth(piece, format));
        return widest;
    }
    // Words recur from text to text: each is measured once.
    return facts(face(format), text).widest * format.fontSize / kReferencePixels;
}

double TextMetrics::widestNumber(const QString& text, const Format& format)
{
    if (!measuresFonts()) {
        double widest = 0;
        for (const QString& piece : unbreakablePieces(text))
            if (isNumberPiece(piece))
                widest = std::max(widest, estimatedWidth(piece, format));
        return widest;
    }
    return facts(face(format), text).widestNumber * format.fontSize / kReferencePixels;
}

QList<qsizetype> TextMetrics::lineStarts(const QString& text, const Format& format, double widthPt)
{
    if (!measuresFonts())
        return estimatedLineStarts(text, format, widthPt);
    Face& f = face(format);
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, f.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineWidth = std::max(widthPt, 1.0) * kReferencePixels / format.fontSize;
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        starts.append(line.textStart());
    }
    layout.endLayout();
    if (starts.isEmpty())
        starts.append(0);
    return starts;
}

QStringList TextMetrics::piecesOfLines(const QString& text, const Format& format, double widthPt, int maxLines)
{
    maxLines = std::max(maxLines, 1);
    if (lineCount(text, format, widthPt) <= maxLines)
        return {text};
    const QList<qsizetype> starts = lineStarts(text, format, widthPt);
    QStringList pieces;
    for (qsizetype first = 0; first < starts.size(); first += maxLines) {
        const qsizetype from = starts[first];
        const qsizetype to = first + maxLines < starts.size() ? starts[first + maxLines] : text.size();
        QString piece = text.mid(from, to - from);
        // The line feed or the blanks where the text is cut.
        if (to < text.size())
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
        pieces.append(piece);
    }
    return pieces;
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
