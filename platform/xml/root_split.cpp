#include "root_split.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml::detail {

namespace {

// A blank run the parser might meet cut at the end of its buffer, where it
// would keep it as text; below this length it always sees the run whole.
constexpr qsizetype kLongBlankRun = 200;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool allBlank(const char* from, const char* to)
{
    for (; from < to; ++from)
        if (!isBlank(*from))
            return false;
    return true;
}

bool startsWith(const char* at, const char* end, std::string_view what)
{
    return qsizetype(end - at) >= qsizetype(what.size()) && std::memcmp(at, what.data(), what.size()) == 0;
}

const char* find(const char* from, const char* end, std::string_view what)
{
    if (from >= end)
        return nullptr;
    return static_cast<const char*>(memmem(from, size_t(end - from), what.data(), what.size()));
}

// The first byte at or after `p` that is one of `Bytes`; `end` when none.
// Tags and the texts between them are most of a file's bytes, so they are
// looked through 16 at a time.
template<char... Bytes>
const char* findAny(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = (_mm_cmpeq_epi8(x, _mm_set1_epi8(Bytes)) | ...);
        if (const int bits = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(unsigned(bits));
    }
#endif
    for (; p < end; ++p)
        if (((*p == Bytes) || ...))
            return p;
    return end;
}

// The ">" that ends the tag opened at `lt`; a ">" inside a quoted value
// does not. Null when the tag never ends, or when a name in it has the
// xml: prefix, which belongs to the document (its namespace, its table of
// ids), not to the nodes of a piece that leave it.
const char* tagEnd(const char* lt, const char* end)
{
    for (const char* p = lt + 1;; ++p) {
        p = findAny<'>', '"', '\'', ':'>(p, end);
        if (p == end)
            return nullptr;
        if (*p == '>')
            return p;
        if (*p == ':') {
            if (p - lt >= 4 && std::memcmp(p - 3, "xml", 3) == 0)
                return nullptr;
            continue;
        }
        p = *p == '"' ? findAny<'"'>(p + 1, end) : findAny<'\''>(p + 1, end);
        if (p == end)
            return nullptr;
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Reads `<?xml version=".." encoding=".." standalone=".."?>` from `p`; false
// on anything but version 1.0 and a known encoding.
bool readDeclaration(const char*& p, const char* end, QByteArray* encoding)
{
    const char* close = find(p, end, "?>");
    if (!close)
        return false;
    const char* q = p + 5;
    bool version = false;
    encoding->clear();
    while (true) {
        while (q < close && isBlank(*q))
            ++q;
        if (q == close)
            break;
        const char* name = q;
        while (q < close && *q >= 'a' && *q <= 'z')
            ++q;
        const std::string_view key(name, size_t(q - name));
        while (q < close && isBlank(*q))
            ++q;
        if (q == close || *q != '=')
            return false;
        ++q;
        while (q < close && isBlank(*q))
            ++q;
        if (q == close || (*q != '"' && *q != '\''))
            return false;
        const char* valueEnd = static_cast<const char*>(std::memchr(q + 1, *q, size_t(close - q - 1)));
        if (!valueEnd)
            return false;
        const std::string_view value(q + 1, size_t(valueEnd - q - 1));
        q = valueEnd + 1;
        if (key == "version") {
            if (value != "1.0")
                return false;
            version = true;
        } else if (key == "encoding") {
            if (equalsIgnoringCase(value, "utf-8") || equalsIgnoringCase(value, "utf8"))
                encoding->clear();
            else if (equalsIgnoringCase(value, "windows-1251") || equalsIgnoringCase(value, "cp1251"))
                *encoding = QByteArray(value.data(), qsizetype(value.size()));
            else
                return false;
        } else if (key != "standalone") {
            return false;
        }
    }
    p = close + 2;
    return version;
}

} // namespace

bool splitRootChildren(const QByteArray& bytes, int pieces, RootSplit* split)
{
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    const char* p = begin;
    if (pieces < 2 || p == end || *p != '<')
        return false; // a byte order mark, or text before any markup

    QByteArray encoding;
    if (startsWith(p, end, "<?xml") && p + 5 < end && isBlank(p[5]) && !readDeclaration(p, end, &encoding))
        return false;

    // Comments, processing instructions and blanks up to the root.
    const char* rootTag = nullptr;
    while (!rootTag) {
        while (p < end && isBlank(*p))
            ++p;
        if (p == end || *p != '<')
            return false;
        if (startsWith(p, end, "<!--")) {
            const char* close = find(p + 4, end, "-->");
            if (!close)
                return false;
            p = close + 3;
        } else if (startsWith(p, end, "<?")) {
            const char* close = find(p + 2, end, "?>");
            if (!close)
                return false;
            p = close + 2;
        } else if (startsWith(p, end, "<!")) {
            return false;
        } else {
            rootTag = p;
        }
    }
    const char* rootEnd = tagEnd(rootTag, end);
    if (!rootEnd || rootEnd[-1] == '/')
        return false;
    // Namespaces declared on the root change how its children read.
    if (find(rootTag, rootEnd, "xmlns"))
        return false;

    QList<qsizetype> children;
    const char* suffix = nullptr;
    int depth = 1;
    p = rootEnd + 1;
    while (!suffix) {
        const char* lt = findAny<'<'>(p, end);
        if (lt + 1 >= end)
            return false;
        if (depth == 1 ? (lt - p >= kLongBlankRun || !allBlank(p, lt)) : (lt - p >= kLongBlankRun && allBlank(p, lt)))
            return false;
        const char c = lt[1];
        if (c == '/') {
            const char* gt = static_cast<const char*>(std::memchr(lt, '>', size_t(end - lt)));
            if (!gt)
                return false;
            if (--depth == 0)
                suffix = lt;
            p = gt + 1;
        } else if (c == '?') {
            const char* close = find(lt + 2, end, "?>");
            if (!close)
                return false;
            p = close + 2;
        } else if (c == '!') {
            const char* close = nullptr;
            if (startsWith(lt, end, "<!--"))
                close = find(lt + 4, end, "-->");
            else if (depth > 1 && startsWith(lt, end, "<![CDATA["))
                close = find(lt + 9, end, "]]>");
            if (!close)
                return false;
            p = close + 3;
        } else {
            const char* gt = tagEnd(lt, end);
            if (!gt)
                return false;
            if (depth == 1)
                children.append(lt - begin);
            if (gt[-1] != '/')
                ++depth;
            p = gt + 1;
        }
    }
    if (children.size() < 2)
        return false;

    split->prefixEnd = rootEnd + 1 - begin;
    split->suffixStart = suffix - begin;
    split->encoding = encoding;
    split->cuts = {split->prefixEnd};
    const int n = int(std::min<qsizetype>(pieces, children.size()));
    const qsizetype total = split->suffixStart - split->prefixEnd;
    // The first child stays in the first piece, so that every piece holds
    // an element and no piece is blanks alone.
    qsizetype next = 1;
    for (int k = 1; k < n; ++k) {
        const qsizetype target = split->prefixEnd + total * k / n;
        while (next < children.size() && children[next] < target)
            ++next;
        if (next == children.size())
            break;
        split->cuts.append(children[next++]);
    }
    return split->cuts.size() >= 2;
}

} // namespace xml::detail
