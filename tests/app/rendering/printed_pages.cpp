/*
 * Turns a page's word boxes and its painted greys into lists of faults that a test can print.
 * ReadWordBoxes and ReadPgm parse the two inputs first, and the checks then work on the resulting
 * Page and Raster without changing them. Geometry stays in points until WordsCrossedByLines
 * multiplies it by the raster's scale. MissingHeadings only asks whether a text stands on the
 * page, while MissingWords counts places through a WordPool that lives for one call and marks each
 * place it uses.
 */
#include "printed_pages.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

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
    // The separator stays at the end of its part, so joining the parts gives the word again:
    // "ст-ст" becomes "ст-" and "ст". A word that ends in a separator gets no empty last part.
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

// `error` is written only on failure, so the caller must pass it in empty to tell the outcomes
// apart. After a parse error the pages read so far are still returned.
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
            // Moves the reader on to the word's end tag, so the attributes have to be read before
            // it.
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
    // Outside the image counts as light, so a scan that runs off the page's edge ends there and
    // finds no line.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    // The cast matters where char is signed: white, 255, would otherwise be -1 and pass as dark.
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
            // Stops on the newline that ends the comment; the increment after it then steps over
            // that newline like other white space.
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
    // A maximum of 255 means one byte per pixel. The product is taken in 64 bits so that large
    // dimensions do not overflow int. `out` is first written after this check, so a failed read
    // leaves it as it was.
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
            // With boxes 13.4 high the limit is 3.35: lines starting at 10 and 23 share 0.4 and
            // pass, while 10 and 13.5 share 9.9 and are a fault.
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
    // The sign after the E is required, and a digit must come before it, so a code such as
    // "III-861" does not match.
    static const QRegularExpression exponent(QStringLiteral("\\d[.,]?\\d*[Ee][+-]\\d+"));
    QStringList faults;
    for (const Word& w : page.words)
        if (w.text.contains(QStringLiteral("###")) || exponent.match(w.text).hasMatch())
            faults << describe(w);
    return faults;
}

bool IsA4(const Page& page)
{
    // Sorting the sides first lets one comparison serve both orientations; 2 points of tolerance
    // absorb rounding.
    const double shortSide = std::min(page.width, page.height), longSide = std::max(page.width, page.height);
    return std::abs(shortSide - 595.3) < 2 && std::abs(longSide - 841.9) < 2;
}

QStringList MissingHeadings(const Page& page, const QStringList& headings)
{
    // A set holds no counts or positions, so one word on the page can serve several headings.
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
                // Keeps going after a match so that the longest run wins: "ст-ст" is taken whole
                // if the page shows it so, otherwise "ст-" and "ст" are looked up in turn.
                for (int j = i; j < parts.size(); ++j) {
                    run += parts[j];
                    if (shown.contains(run))
                        next = j + 1;
                }
                // When no run matched, `next` is still -1; `whole` turns false and ends the loop
                // before that value is used as an index.
                whole = next > 0;
                i = next;
            }
        }
        if (!whole)
            missing << heading;
    }
    return missing;
}

namespace {

struct Placed {
    int page;
    int index;
};

// Hands out each printed word at most once, so repeated words need as many places as the texts
// hold.
class WordPool {
public:
    explicit WordPool(const QList<Page>& pages) : pages_(pages)
    {
        for (int p = 0; p < pages.size(); ++p) {
            // Runs parallel to the page's words: used_[p][i] belongs to pages_[p].words[i].
            used_.append(QList<bool>(pages[p].words.size(), false));
            for (int i = 0; i < pages[p].words.size(); ++i)
                byText_[pages[p].words[i].text].append({p, i});
        }
    }

    // Takes the word from the pages, whole or in pieces; false when it is
    // not there.
    bool take(const QString& word)
    {
        // Whole words go first, so pieces are tried only when no free place shows the full text.
        if (const auto spare = unused(word)) {
            used_[spare->page][spare->index] = true;
            return true;
        }
        for (int p = 0; p < pages_.size(); ++p)
            for (int i = 0; i < pages_[p].words.size(); ++i) {
                const QString& piece = pages_[p].words[i].text;
                if (!used_[p][i] && piece.size() < word.size() && word.startsWith(piece)) {
                    Pieces taken;
                    taken.indices.append(i);
                    // The search only collects places in `taken`; used_ changes once the complete
                    // word is found, so a failed start leaves no marks. For "ТърговскоДружество",
                    // the piece "ТърговскоДру" leaves "жество" to find.
                    if (rest(p, i, word.mid(piece.size()), taken)) {
                        for (int t : taken.indices)
                            used_[p][t] = true;
                        for (const Placed& s : taken.spares)
                            used_[s.page][s.index] = true;
                        return true;
                    }
                }
            }
        return false;
    }

private:
    struct Pieces {
        QList<int> indices; // on the page of the first
        // A piece that an earlier whole word took ("и") hands that word
        // another place of the same text.
        QList<Placed> spares;
    };

    // `besides` lists places the current search has claimed but not yet marked in used_, so that
    // none is given out twice.
    std::optional<Placed> unused(const QString& text, const QList<Placed>& besides = {}) const
    {
        for (const Placed& at : byText_.value(text))
            if (!used_[at.page][at.index] &&
                std::none_of(besides.begin(), besides.end(),
                             [&](const Placed& b) { return b.page == at.page && b.index == at.index; }))
                return at;
        return std::nullopt;
    }

    // The rest of a broken word on the lines below the piece at `i`.
    bool rest(int p, int i, const QString& left, Pieces& taken) const
    {
        if (left.isEmpty())
            return true;
        const QRectF& above = pages_[p].words[i].box;
        const QList<Word>& words = pages_[p].words;
        for (int j = 0; j < words.size(); ++j) {
            const QRectF& b = words[j].box;
            // The top must lie between half a height below the upper piece's top and one height
            // below its bottom: for a piece at 0 and 13.4 high, between 6.7 and 26.8.
            const bool nextLine = b.top() > above.top() + above.height() / 2 && b.top() < above.bottom() + above.height();
            // The continuation may start up to 300 points to the left, because a word can break at
            // the end of a line and go on at the cell's left edge.
            const bool sameCell = b.left() < above.right() && b.right() > above.left() - 300;
            if (taken.indices.contains(j) || !nextLine || !sameCell || !left.startsWith(words[j].text))
                continue;
            std::optional<Placed> spare;
            // A used place may still be the true ending. It is accepted if its earlier owner can
            // move to a free place of the same text, which is then marked used in its stead,
            // keeping the count right.
            if (used_[p][j]) {
                QList<Placed> besides = taken.spares;
                for (int t : taken.indices)
                    besides.append({p, t});
                besides.append({p, j});
                spare = unused(words[j].text, besides);
                if (!spare)
                    continue;
            }
            taken.indices.append(j);
            if (spare)
                taken.spares.append(*spare);
            // The piece just found becomes the upper one, so a word may run over more than two
            // lines.
            if (rest(p, j, left.mid(words[j].text.size()), taken))
                return true;
            // Undoes this choice so that the next candidate starts from the same state; the spare
            // has to go together with its index.
            taken.indices.removeLast();
            if (spare)
                taken.spares.removeLast();
        }
        return false;
    }

    // A reference, so the pages must outlive the pool, and their word lists must not change while
    // it holds indices into them.
    const QList<Page>& pages_;
    QList<QList<bool>> used_;
    QHash<QString, QList<Placed>> byText_;
};

} // namespace

QStringList MissingWords(const QList<Page>& pages, const QStringList& texts)
{
    // One pool serves all texts, so a word taken for one cell is gone for the next: three times
    // "ремонт" against two places gives one missing word.
    WordPool pool(pages);
    QStringList missing;
    for (const QString& text : texts) {
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& word : words)
            if (!pool.take(word))
                missing << QStringLiteral("\"%1\" (in \"%2…\")").arg(word, text.simplified().left(60));
    }
    return missing;
}

double SmallestTextSize(const Page& page)
{
    // Carlito's boxes, as pdftotext gives them, are 1.30 times the size.
    constexpr double kBoxPerPoint = 1.30;
    // 0 stands for no word seen yet. Heights of 13 and 6.5 give 10 and then 5.
    double smallest = 0;
    for (const Word& w : page.words)
        if (smallest == 0 || w.box.height() < smallest * kBoxPerPoint)
            smallest = w.box.height() / kBoxPerPoint;
    return smallest;
}

} // namespace render_test
