/*
 * Checks print settings before a sheet keeps them. Each setter that can refuse a value does so by
 * throwing before it assigns, so a refused call leaves the earlier setting in place. Header and
 * footer texts pass through one check, whether set whole or one section at a time, because the
 * length limit covers the three parts together.
 */
#include "page_setup.h"

#include "cell_range.h"
#include "workbook_error.h"

#include <QRegularExpression>

#include <algorithm>

namespace workbook {

// Meant for plain text, once: "R&D" becomes "R&&D", but a second pass would make it "R&&&&D",
// which prints two signs.
QString escapeAmp(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&&"));
    return out;
}

QString HeaderFooter::composed() const
{
    QString out;
    if (!left.isEmpty())
        out += QLatin1String("&L") + left;
    if (!center.isEmpty())
        out += QLatin1String("&C") + center;
    if (!right.isEmpty())
        out += QLatin1String("&R") + right;
    return out;
}

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The position of the first "&" that does not start a code we write, or -1.
// Section codes (&L, &C, &R) are refused inside a part: the parts are ours
// to compose. Pictures (&G) are refused: the writer adds none.
qsizetype badAmpersand(const QString& t)
{
    static const QString simple = QStringLiteral("PNDTFAZBIUESXY");
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'&')
            continue;
        // Kept because `i` moves on through the code, while the result must point at its "&".
        const qsizetype at = i;
        if (++i >= t.size())
            return at;
        const QChar c = t[i];
        // Both signs of "&&" are consumed here, so in "&&P" the P is plain text and not a page
        // code.
        if (c == u'&' || simple.contains(c))
            continue;
        // isDigit also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            while (i + 1 < t.size() && t[i + 1].isDigit() && t[i + 1].unicode() < 128)
                ++i;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = t.indexOf(u'"', i + 1);
            if (close < 0)
                return at;
            // The font name is skipped whole, up to its closing quote.
            i = close;
            continue;
        }
        if (c == u'K') {
            int n = 0;
            while (n < 6 && i + 1 < t.size() && isHex(t[i + 1])) {
                ++i;
                ++n;
            }
            // "&KFF0000" passes; "&KFF00" has only four hex digits and falls through to the
            // refusal.
            if (n == 6)
                continue;
        }
        return at;
    }
    return -1;
}

// Counts code points: a character stored as a surrogate pair is one here, but two in
// QString::size().
qsizetype characterCount(const QString& s) { return s.toUcs4().size(); }

} // namespace

void checkHeaderFooter(const HeaderFooter& hf, const QString& what)
{
    for (const QString* part : {&hf.left, &hf.center, &hf.right}) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the user's text
        // is left alone.
        if (badAmpersand(*part) >= 0)
            throw Error(QStringLiteral("Знакът \"&\" в %1 \"%2\" трябва да бъде удвоен (\"&&\")").arg(what, *part));
    }
    // The section codes count too: with all three parts filled they take 6 of the 255, leaving
    // 249.
    const qsizetype n = characterCount(hf.composed());
    if (n > kMaxHeaderFooter)
        throw Error(QStringLiteral("Текстът на %1 е %2 знака, а може най-много %3").arg(what).arg(n).arg(kMaxHeaderFooter));
}

void PageSetup::setPaperSize(int paperCode)
{
    if (paperCode < 0 || paperCode > 255)
        throw Error(QStringLiteral("Неправилен размер на хартията %1").arg(paperCode));
    paper_ = paperCode;
}

void PageSetup::setFitToPages(int wide, int tall)
{
    if (wide < 0 || tall < 0)
        throw Error(QStringLiteral("Неправилен брой страници %1 x %2").arg(wide).arg(tall));
    fit_ = FitToPages{std::min(wide, kMaxFitPages), std::min(tall, kMaxFitPages)};
}

void PageSetup::setPrintScale(int percent)
{
    if (percent < 10 || percent > 400)
        throw Error(QStringLiteral("Мащабът за печат %1% е извън 10..400").arg(percent));
    scale_ = percent;
}

void PageSetup::setRowBreaks(std::vector<int> rows)
{
    // unique and lower_bound both need sorted rows: {5, 1, 5, 3} ends as {3, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(rows.begin(), std::lower_bound(rows.begin(), rows.end(), 2));
    for (int r : rows)
        checkRow(r);
    // The rows are ascending, so the breaks lost are those furthest down.
    if (rows.size() > size_t(kMaxRowBreaks))
        rows.resize(size_t(kMaxRowBreaks));
    rowBreaks_ = std::move(rows);
}

void PageSetup::keepTogether(int first, int last)
{
    checkRow(first);
    checkRow(last);
    // Blocks may overlap: 2..4 and 4..6 act as one block 2..6 when pages are placed.
    if (first != last)
        kept_.push_back(RowSpan{std::min(first, last), std::max(first, last)});
}

void PageSetup::setMargins(const Margins& m)
{
    for (double v : {m.left, m.right, m.top, m.bottom, m.header, m.footer}) {
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(v >= 0 && v < 50))
            throw Error(QStringLiteral("Неправилно поле на страницата %1").arg(v));
    }
    margins_ = m;
}

void PageSetup::setPrintTitleRows(int first, int last)
{
    checkRow(first);
    checkRow(last);
    titleRows_ = RowSpan{std::min(first, last), std::max(first, last)};
}

void PageSetup::setPrintTitleRows(const QString& rows)
{
    // Seven digits at most, so toInt() cannot overflow.
    static const QRegularExpression re(QStringLiteral("^\\$?([0-9]{1,7}):\\$?([0-9]{1,7})$"));
    const auto m = re.match(rows.trimmed());
    if (!m.hasMatch())
        throw Error(QStringLiteral("Неправилни редове за печат \"%1\"").arg(rows));
    setPrintTitleRows(m.captured(1).toInt(), m.captured(2).toInt());
}

void PageSetup::setHeader(const HeaderFooter& h)
{
    checkHeaderFooter(h, QStringLiteral("горния колонтитул"));
    header_ = h;
}

void PageSetup::setFooter(const HeaderFooter& f)
{
    checkHeaderFooter(f, QStringLiteral("долния колонтитул"));
    footer_ = f;
}

namespace {
// Works on its own copy, so the stored parts stay unchanged if the check then throws.
HeaderFooter withSection(HeaderFooter hf, HeaderSection s, const QString& text)
{
    switch (s) {
    case HeaderSection::Left:
        hf.left = text;
        break;
    case HeaderSection::Center:
        hf.center = text;
        break;
    case HeaderSection::Right:
        hf.right = text;
        break;
    }
    return hf;
}
} // namespace

void PageSetup::setHeader(HeaderSection s, const QString& text) { setHeader(withSection(header_, s, text)); }

void PageSetup::setFooter(HeaderSection s, const QString& text) { setFooter(withSection(footer_, s, text)); }

} // namespace workbook
