#include "printed_pages.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace render_test {

namespace {

double attr(const QXmlStreamReader& r, const char* name)
{
    return r.attributes().value(QLatin1String(name)).toDouble();
}

QString describe(const Word& w)
{
    return QStringLiteral("\"%1\" at (%2, %3)").arg(w.text).arg(w.box.left(), 0, 'f', 1).arg(w.box.top(), 0, 'f', 1);
}

// The parts of a heading word after which the spreadsheet may break it.
QStringList breakableParts(const QString& word)
{
    QStringList parts;
    QString part;
    for (const QChar ch : word) {
        part += ch;
        if (ch == QLatin1Char('-') || ch == QLatin1Char('/')) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

} // namespace

QList<Page> ReadWordBoxes(const QByteArray& xhtml, QString* error)
{
    QList<Page> pages;
    QXmlStreamReader r(xhtml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("page")) {
            Page p;
            p.width = attr(r, "width");
            p.height = attr(r, "height");
            pages << p;
        } else if (r.name() == QLatin1String("word") && !pages.isEmpty()) {
            Word w;
            w.box = QRectF(QPointF(attr(r, "xMin"), attr(r, "yMin")), QPointF(attr(r, "xMax"), attr(r, "yMax")));
            w.text = r.readElementText();
            pages.last().words << w;
        }
    }
    if (r.hasError())
        *error = r.errorString();
    else if (pages.isEmpty())
        *error = QStringLiteral("no page");
    return pages;
}

bool Raster::isDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return static_cast<unsigned char>(pixels[y * width + x]) < 160;
}

bool ReadPgm(const QByteArray& bytes, double pixelsPerPoint, Raster* out, QString* error)
{
    // "P5", width, height, maximum, each followed by white space (comments
    // from "#" to the end of the line between them); then the pixels.
    QList<int> fields;
    int pos = 2;
    if (!bytes.startsWith("P5")) {
        *error = QStringLiteral("not a binary PGM");
        return false;
    }
    while (fields.size() < 3 && pos < bytes.size()) {
        while (pos < bytes.size() && (QChar::isSpace(bytes[pos]) || bytes[pos] == '#')) {
            if (bytes[pos] == '#')
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
            ++pos;
        }
        int start = pos;
        while (pos < bytes.size() && !QChar::isSpace(bytes[pos]))
            ++pos;
        fields << bytes.mid(start, pos - start).toInt();
    }
    ++pos; // the one white space before the pixels
    if (fields.size() != 3 || fields[2] != 255 || bytes.size() - pos < qint64(fields[0]) * fields[1]) {
        *error = QStringLiteral("a PGM of an unexpected form");
        return false;
    }
    out->width = fields[0];
    out->height = fields[1];
    out->pixelsPerPoint = pixelsPerPoint;
    out->pixels = bytes.mid(pos, qint64(fields[0]) * fields[1]);
    return true;
}

QStringList OverlappingWords(const Page& page)
{
    QStringList faults;
    const QList<Word>& w = page.words;
    for (int i = 0; i < w.size(); ++i)
        for (int j = i + 1; j < w.size(); ++j) {
            const QRectF common = w[i].box.intersected(w[j].box);
            if (common.isEmpty())
                continue;
            // The lines of one wrapped cell may touch where the font's
            // ascent and descent meet; a word printed over another covers
            // a good part of its height.
            const double lower = std::min(w[i].box.height(), w[j].box.height());
            if (common.width() > 1.0 && common.height() > 0.25 * lower)
                faults << describe(w[i]) + QStringLiteral(" over ") + describe(w[j]);
        }
    return faults;
}

QStringList WordsCrossedByLines(const Page& page, const Raster& drawing)
{
    QStringList faults;
    const double k = drawing.pixelsPerPoint;
    const int beyond = 3; // pixels past the word's box on either side
    for (const Word& w : page.words) {
        const int x0 = int(w.box.left() * k), x1 = int(w.box.right() * k);
        const int y0 = int(w.box.top() * k), y1 = int(w.box.bottom() * k);
        const int h = y1 - y0;
        bool crossed = false;
        // A horizontal line through the middle of the letters.
        for (int y = y0 + h * 3 / 10; !crossed && y <= y1 - h * 3 / 10; ++y) {
            bool dark = true;
            for (int x = x0 - beyond; dark && x <= x1 + beyond; ++x)
                dark = drawing.isDark(x, y);
            crossed = dark;
        }
        // A vertical line through the letters, from above the word to below.
        for (int x = x0 + 2; !crossed && x <= x1 - 2; ++x) {
            bool dark = true;
            for (int y = y0 - beyond; dark && y <= y1 + beyond; ++y)
                dark = drawing.isDark(x, y);
            crossed = dark;
        }
        if (crossed)
            faults << describe(w);
    }
    return faults;
}

QStringList BrokenNumbers(const Page& page)
{
    static const QRegularExpression exponent(QStringLiteral("\\d[.,]?\\d*[Ee][+-]\\d+"));
    QStringList faults;
    for (const Word& w : page.words)
        if (w.text.contains(QStringLiteral("###")) || exponent.match(w.text).hasMatch())
            faults << describe(w);
    return faults;
}

bool IsA4(const Page& page)
{
    const double shortSide = std::min(page.width, page.height), longSide = std::max(page.width, page.height);
    return std::abs(shortSide - 595.3) < 2 && std::abs(longSide - 841.9) < 2;
}

QStringList MissingHeadings(const Page& page, const QStringList& headings)
{
    QSet<QString> shown;
    for (const Word& w : page.words)
        shown.insert(w.text);
    QStringList missing;
    for (const QString& heading : headings) {
        bool whole = true;
        for (const QString& word : heading.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const QStringList parts = breakableParts(word);
            int i = 0;
            while (whole && i < parts.size()) {
                // The longest run of parts that the page shows as one word.
                int next = -1;
                QString run;
                for (int j = i; j < parts.size(); ++j) {
                    run += parts[j];
                    if (shown.contains(run))
                        next = j + 1;
                }
                whole = next > 0;
                i = next;
            }
        }
        if (!whole)
            missing << heading;
    }
    return missing;
}

} // namespace render_test
