#include "piece_parse.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace xml::detail {

namespace {

// The element that wraps a piece so that it reads as content; it is never
// kept, so its name cannot meet one of the document's.
constexpr char kOpen[] = "<w>";
constexpr char kClose[] = "</w>";

std::string wrapped(const QByteArray& bytes, const RootSplit& split, int i)
{
    const qsizetype from = split.cuts[i];
    const qsizetype to = split.pieceEnd(i);
    std::string out;
    out.reserve(size_t(to - from) + sizeof kOpen + sizeof kClose);
    out.append(kOpen);
    out.append(bytes.constData() + from, size_t(to - from));
    out.append(kClose);
    return out;
}

const char* encodingOf(const RootSplit& split)
{
    return split.encoding.isEmpty() ? nullptr : split.encoding.constData();
}

// While pieces are read, the C library grows each thread's heap in large
// steps. A reading thread allocates from a heap of its own, which glibc
// grows by its top pad (128 KB) at a time, each step an mprotect that takes
// the process's memory map lock against the other threads' page faults: in
// a fresh process, waiting on that lock cost as much as the parse itself.
// The usual pad is back once the last reading ends, so what is freed later
// is given back to the system as before.
class LargeHeapSteps {
public:
    LargeHeapSteps()
    {
#ifdef __GLIBC__
        const std::lock_guard<std::mutex> hold(mutex());
        if (users()++ == 0)
            mallopt(M_TOP_PAD, kStep);
#endif
    }
    ~LargeHeapSteps()
    {
#ifdef __GLIBC__
        const std::lock_guard<std::mutex> hold(mutex());
        if (--users() == 0) {
            mallopt(M_TOP_PAD, kUsualPad);
            // What the readings freed (their input copies and buffers) is
            // given back now, not kept under the large pad.
            malloc_trim(0);
        }
#endif
    }
    LargeHeapSteps(const LargeHeapSteps&) = delete;
    LargeHeapSteps& operator=(const LargeHeapSteps&) = delete;

private:
    static constexpr int kStep = 64 << 20; // a thread heap's whole size
    static constexpr int kUsualPad = 128 << 10; // glibc's default
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static int& users()
    {
        static int n = 0;
        return n;
    }
};

// Runs work(0) .. work(n - 1), each on its own thread, the first on this
// one. Where no thread can be started, the work is done here. A piece whose
// work throws (out of memory) is simply not done, and so read again in one go.
template<class Work>
void onThreads(int n, const Work& work)
{
    const auto guarded = [&work](int i) {
        try {
            work(i);
        } catch (...) {
        }
    };
    const LargeHeapSteps steps;
    std::vector<std::thread> threads;
    int started = 1;
    try {
        threads.reserve(size_t(n));
        for (; started < n; ++started)
            threads.emplace_back(guarded, started);
    } catch (...) {
    }
    for (int i = started; i < n; ++i)
        guarded(i);
    guarded(0);
    for (std::thread& t : threads)
        t.join();
}

// Gives a node moved in from a piece, and all below it, its new document.
void moveToDoc(xmlNodePtr top, xmlDocPtr doc)
{
    xmlNodePtr n = top;
    while (true) {
        n->doc = doc;
        if (n->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                a->doc = doc;
                for (xmlNodePtr t = a->children; t; t = t->next)
                    t->doc = doc;
            }
        if (n->children && n->type != XML_ENTITY_REF_NODE) {
            n = n->children;
            continue;
        }
        while (n != top && !n->next)
            n = n->parent;
        if (n == top)
            return;
        n = n->next;
    }
}

struct Piece {
    xmlNodePtr first = nullptr;
    xmlNodePtr last = nullptr;
    bool ok = false;
};

} // namespace

int pieceCount()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

xmlParserCtxtPtr newCheckingContext()
{
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt && !ctxt->sax) {
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    if (ctxt) {
        std::memset(ctxt->sax, 0, sizeof(xmlSAXHandler));
        ctxt->sax->initialized = XML_SAX2_MAGIC;
    }
    return ctxt;
}

bool parsePieces(const QByteArray& bytes, const RootSplit& split, xmlDocPtr doc, xmlNodePtr root, int options)
{
    const int n = int(split.cuts.size());
    std::vector<Piece> pieces(static_cast<size_t>(n));
    onThreads(n, [&](int i) {
        const std::string text = wrapped(bytes, split, i);
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (!ctxt)
            return;
        xmlDocPtr part = xmlCtxtReadMemory(ctxt, text.data(), int(text.size()), nullptr, encodingOf(split),
                                           options | XML_PARSE_NODICT);
        const bool wellFormed = part && ctxt->wellFormed && !part->intSubset;
        xmlFreeParserCtxt(ctxt);
        xmlNodePtr wrapper = wellFormed ? xmlDocGetRootElement(part) : nullptr;
        if (wrapper && wrapper->children) {
            Piece& piece = pieces[size_t(i)];
            piece.first = wrapper->children;
            piece.last = wrapper->last;
            wrapper->children = wrapper->last = nullptr;
            for (xmlNodePtr c = piece.first; c; c = c->next) {
                c->parent = root;
                moveToDoc(c, doc);
            }
            piece.ok = true;
        }
        if (part)
            xmlFreeDoc(part);
    });
    const bool all = std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.ok; });
    if (!all) {
        for (const Piece& p : pieces)
            if (p.ok)
                xmlFreeNodeList(p.first);
        return false;
    }
    for (const Piece& p : pieces) {
        if (root->last) {
            root->last->next = p.first;
            p.first->prev = root->last;
        } else {
            root->children = p.first;
        }
        root->last = p.last;
    }
    return true;
}

bool checkPieces(const QByteArray& bytes, const RootSplit& split, int options)
{
    const int n = int(split.cuts.size());
    std::vector<char> ok(static_cast<size_t>(n), 0);
    onThreads(n, [&](int i) {
        const std::string text = wrapped(bytes, split, i);
        xmlParserCtxtPtr ctxt = newCheckingContext();
        if (!ctxt)
            return;
        xmlDocPtr none = xmlCtxtReadMemory(ctxt, text.data(), int(text.size()), nullptr, encodingOf(split), options);
        if (none)
            xmlFreeDoc(none);
        ok[size_t(i)] = ctxt->wellFormed ? 1 : 0;
        xmlFreeParserCtxt(ctxt);
    });
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

} // namespace xml::detail
