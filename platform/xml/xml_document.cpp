#include "xml_document.h"

#include "file_reader.h"
#include "piece_parse.h"

#include <QFile>
#include <QRegularExpression>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <array>
#include <cstring>
#include <vector>

namespace xml {

namespace detail {

struct DocState {
    xmlDocPtr doc = nullptr;
    std::uint64_t generation = 1;
    QString declVersion;
    QString declEncoding;
    Document* owner = nullptr;
    // Nodes taken out of the tree are kept until the tree itself goes, so a
    // handle someone still holds never points at freed memory.
    std::vector<xmlNodePtr> graveyard;
    // One XPath context for every selection on this tree: making one
    // registers all of XPath's functions, which costs more than most
    // selections do. It goes with the tree.
    xmlXPathContextPtr xpath = nullptr;

    xmlXPathContextPtr xpathContext()
    {
        if (!xpath && doc)
            xpath = xmlXPathNewContext(doc);
        return xpath;
    }

    void freeTree()
    {
        if (xpath)
            xmlXPathFreeContext(xpath);
        xpath = nullptr;
        for (xmlNodePtr n : graveyard)
            xmlFreeNode(n);
        graveyard.clear();
        if (doc)
            xmlFreeDoc(doc);
        doc = nullptr;
        ++generation;
    }
    void bury(xmlNodePtr n)
    {
        xmlUnlinkNode(n);
        graveyard.push_back(n);
    }
    // A buried node that is linked into the tree again must leave the
    // graveyard, or the tree and the graveyard would both free it.
    void exhume(xmlNodePtr n)
    {
        for (auto it = graveyard.begin(); it != graveyard.end(); ++it)
            if (*it == n) {
                graveyard.erase(it);
                return;
            }
    }
};

} // namespace detail

namespace {

// libxml2 reports through global handlers; the program shows its own
// messages, so nothing is printed on stderr.
void silentGeneric(void*, const char*, ...) {}
void silentStructured(void*, xmlErrorPtr) {}

void initLibxml()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, silentGeneric);
    xmlSetStructuredErrorFunc(nullptr, silentStructured);
    // The handlers are per thread: these are what threads started later
    // (those that read a large file in pieces) begin with.
    xmlThrDefSetGenericErrorFunc(nullptr, silentGeneric);
    xmlThrDefSetStructuredErrorFunc(nullptr, silentStructured);
}

const xmlChar* X(const QByteArray& utf8) { return reinterpret_cast<const xmlChar*>(utf8.constData()); }
QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// A name as libxml2 takes it. The program's element and attribute names are
// short and ASCII: those stay on the stack, as the readers ask for them
// once per node of a whole data file.
class NameBytes {
public:
    explicit NameBytes(const QString& name)
    {
        const qsizetype n = name.size();
        if (n < qsizetype(sizeof(small_))) {
            const QChar* u = name.constData();
            qsizetype i = 0;
            for (; i < n && u[i].unicode() < 0x80; ++i)
                small_[i] = char(u[i].unicode());
            if (i == n) {
                small_[n] = '\0';
                data_ = small_;
                empty_ = n == 0;
                return;
            }
        }
        heap_ = name.toUtf8();
        data_ = heap_.constData();
        empty_ = heap_.isEmpty();
    }
    NameBytes(const NameBytes&) = delete;
    NameBytes& operator=(const NameBytes&) = delete;

    const xmlChar* get() const { return reinterpret_cast<const xmlChar*>(data_); }
    bool isEmpty() const { return empty_; }

private:
    char small_[32];
    QByteArray heap_;
    const char* data_ = nullptr;
    bool empty_ = true;
};

// The text of a node that is one text (or CDATA) node, as libxml2 would
// copy it out; null when the content is made of anything else.
const xmlChar* singleText(xmlNodePtr first)
{
    if (first && !first->next && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE))
        return first->content;
    return nullptr;
}

// No network, no DTD loading, no entity substitution; blank formatting text
// between elements is dropped so that a file reads the same however it is
// indented; CDATA is read as plain text.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA;

QList<Node> nodeSet(xmlXPathObjectPtr result, const std::shared_ptr<detail::DocState>& state,
                    Node (*make)(xmlNodePtr, const std::shared_ptr<detail::DocState>&))
{
    QList<Node> out;
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        const int n = result->nodesetval->nodeNr;
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append(make(result->nodesetval->nodeTab[i], state));
    }
    return out;
}

xmlXPathObjectPtr evaluate(detail::DocState& state, xmlNodePtr context, const QString& xpath)
{
    if (!state.doc || xpath.isEmpty())
        return nullptr;
    if (context && context->doc != state.doc)
        return nullptr;
    xmlXPathContextPtr ctx = state.xpathContext();
    if (!ctx)
        return nullptr;
    // What an evaluation may leave behind is set afresh for each one.
    ctx->node = context ? context : reinterpret_cast<xmlNodePtr>(state.doc);
    ctx->contextSize = -1;
    ctx->proximityPosition = -1;
    const QByteArray expr = xpath.toUtf8();
    return xmlXPathEvalExpression(X(expr), ctx);
}

// The serialiser writes straight into a QByteArray, which grows
// geometrically: no buffer of libxml2's own to grow and copy out.
int appendBytes(void* context, const char* data, int length)
{
    static_cast<QByteArray*>(context)->append(data, length);
    return length;
}
int closeNothing(void*) { return 0; }

// The bytes of a node (or, with none, the document) as the one serialiser
// writes them in `encoding`; "" when it failed. The close flushes the
// encoder's last bytes, so a failure there is a failure too.
QByteArray saveBytes(xmlDocPtr doc, xmlNodePtr node, const char* encoding, int options)
{
    QByteArray out;
    xmlSaveCtxtPtr save = xmlSaveToIO(appendBytes, closeNothing, &out, encoding, options);
    if (!save)
        return {};
    const bool saved = (node ? xmlSaveTree(save, node) : xmlSaveDoc(save, doc)) >= 0;
    if (xmlSaveClose(save) < 0 || !saved)
        return {};
    return out;
}

QString serialise(xmlDocPtr doc, xmlNodePtr node)
{
    // Encoding given, so non-ASCII text stays as characters, not references.
    return QString::fromUtf8(saveBytes(doc, node, "UTF-8", XML_SAVE_NO_DECL));
}

// Text for a text node or an attribute value. Characters XML 1.0 does not
// allow would make the saved file unreadable by the next load; each becomes
// a blank, so that the text keeps its length and its other characters.
QByteArray xmlText(const QString& text) { return withoutForbiddenCharacters(text).toUtf8(); }

void removeChildren(detail::DocState& state, xmlNodePtr node)
{
    xmlNodePtr child = node->children;
    while (child) {
        xmlNodePtr next = child->next;
        state.bury(child);
        child = next;
    }
}

} // namespace

// ---------------------------------------------------------------- Node

Node::Node(xmlNodePtr node, std::shared_ptr<detail::DocState> state)
    : node_(node), state_(std::move(state)), generation_(state_ ? state_->generation : 0)
{
}

struct NodeAccess {
    static Node make(xmlNodePtr n, const std::shared_ptr<detail::DocState>& s) { return Node(n, s); }
};
static Node makeNode(xmlNodePtr n, const std::shared_ptr<detail::DocState>& s) { return NodeAccess::make(n, s); }

bool Node::isNull() const { return !node_ || !state_ || state_->generation != generation_; }

xmlNodePtr Node::raw() const { return isNull() ? nullptr : node_; }

bool Node::operator==(const Node& other) const { return raw() == other.raw(); }

bool Node::isElement() const { return raw() && node_->type == XML_ELEMENT_NODE; }

QString Node::name() const { return raw() ? Q(node_->name) : QString(); }

bool Node::hasName(const QString& name) const
{
    if (!raw())
        return name.isEmpty();
    const xmlChar* n = node_->name ? node_->name : reinterpret_cast<const xmlChar*>("");
    const char16_t* u = reinterpret_cast<const char16_t*>(name.utf16());
    const qsizetype length = name.size();
    // Names are ASCII: byte for unit, most differ at the first; the end of
    // the shorter one differs too.
    for (qsizetype i = 0; i < length; ++i) {
        if (u[i] >= 0x80)
            return Q(n) == name;
        if (n[i] != u[i])
            return false;
    }
    return n[length] == 0;
}

bool Node::hasAttr(const QString& name) const
{
    return isElement() && xmlHasProp(node_, X(name.toUtf8())) != nullptr;
}

QString Node::attr(const QString& name) const
{
    if (!isElement())
        return {};
    const NameBytes n(name);
    // As xmlGetProp finds it (the first of that name, whatever its
    // namespace); its one text is read in place, anything else (an entity
    // in the value, a default from a document type) as libxml2 copies it.
    for (xmlAttrPtr a = node_->properties; a; a = a->next)
        if (xmlStrEqual(a->name, n.get())) {
            if (const xmlChar* t = singleText(a->children))
                return Q(t);
            break;
        }
    xmlChar* v = xmlGetProp(node_, n.get());
    QString out = Q(v);
    xmlFree(v);
    return out;
}

bool Node::attrInPlace(const QString& name, QByteArrayView* bytes) const
{
    *bytes = {};
    if (!isElement())
        return true;
    const NameBytes n(name);
    for (xmlAttrPtr a = node_->properties; a; a = a->next)
        if (xmlStrEqual(a->name, n.get())) {
            const xmlChar* t = singleText(a->children);
            if (!t)
                return false;
            *bytes = QByteArrayView(reinterpret_cast<const char*>(t));
            return true;
        }
    // Missing, unless a document type would supply a default.
    return node_->doc == nullptr || (node_->doc->intSubset == nullptr && node_->doc->extSubset == nullptr);
}

bool Node::setAttr(const QString& name, const QString& value)
{
    if (!isElement())
        return false;
    const QByteArray n = name.toUtf8();
    // An invalid name would be written as it stands and make the file unreadable.
    if (xmlValidateName(X(n), 0) != 0)
        return false;
    return xmlSetProp(node_, X(n), X(xmlText(value))) != nullptr;
}

bool Node::removeAttr(const QString& name)
{
    if (!isElement())
        return false;
    xmlAttrPtr a = xmlHasProp(node_, X(name.toUtf8()));
    if (!a)
        return false;
    // Buried, not freed: a handle to the attribute node (an XPath "@name"
    // result) stays valid until the tree goes.
    state_->bury(reinterpret_cast<xmlNodePtr>(a));
    return true;
}

QList<QString> Node::attrNames() const
{
    QList<QString> out;
    if (!isElement())
        return out;
    for (xmlAttrPtr a = node_->properties; a; a = a->next)
        out.append(Q(a->name));
    return out;
}

QString Node::text() const
{
    if (!raw())
        return {};
    // An element of one text, or of none, is read in place.
    if (node_->type == XML_ELEMENT_NODE) {
        if (!node_->children)
            return Q(reinterpret_cast<const xmlChar*>(""));
        if (const xmlChar* t = singleText(node_->children))
            return Q(t);
    }
    xmlChar* c = xmlNodeGetContent(node_);
    QString out = Q(c);
    xmlFree(c);
    return out;
}

bool Node::textInPlace(QByteArrayView* bytes) const
{
    *bytes = {};
    if (!raw())
        return true;
    if (node_->type != XML_ELEMENT_NODE)
        return false;
    if (!node_->children)
        return true;
    const xmlChar* t = singleText(node_->children);
    if (!t)
        return false;
    *bytes = QByteArrayView(reinterpret_cast<const char*>(t));
    return true;
}

bool Node::setText(const QString& text)
{
    if (!isElement())
        return false;
    removeChildren(*state_, node_);
    // An empty text leaves no text node, so the element serialises the same
    // way before and after a save and reload.
    if (!text.isEmpty()) {
        const QByteArray t = xmlText(text);
        xmlAddChild(node_, xmlNewDocTextLen(node_->doc, X(t), t.size()));
    }
    return true;
}

Node Node::parent() const
{
    if (!raw() || !node_->parent || node_->parent->type != XML_ELEMENT_NODE)
        return {};
    return Node(node_->parent, state_);
}

static bool nameMatches(xmlNodePtr n, const NameBytes& name)
{
    return n->type == XML_ELEMENT_NODE && (name.isEmpty() || xmlStrEqual(n->name, name.get()));
}

Node Node::firstChildElement(const QString& name) const
{
    if (!raw())
        return {};
    const NameBytes n(name);
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if (nameMatches(c, n))
            return Node(c, state_);
    return {};
}

Node Node::nextSiblingElement(const QString& name) const
{
    if (!raw())
        return {};
    const NameBytes n(name);
    for (xmlNodePtr c = node_->next; c; c = c->next)
        if (nameMatches(c, n))
            return Node(c, state_);
    return {};
}

QList<Node> Node::childElements(const QString& name) const
{
    QList<Node> out;
    if (!raw())
        return out;
    const NameBytes n(name);
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if (nameMatches(c, n))
            out.append(Node(c, state_));
    return out;
}

Node Node::selectSingle(const QString& xpath) const
{
    if (!raw())
        return {};
    xmlXPathObjectPtr r = evaluate(*state_, node_, xpath);
    Node out;
    if (r && r->type == XPATH_NODESET && r->nodesetval && r->nodesetval->nodeNr > 0)
        out = Node(r->nodesetval->nodeTab[0], state_);
    xmlXPathFreeObject(r);
    return out;
}

QList<Node> Node::select(const QString& xpath) const
{
    if (!raw())
        return {};
    xmlXPathObjectPtr r = evaluate(*state_, node_, xpath);
    QList<Node> out = nodeSet(r, state_, &makeNode);
    xmlXPathFreeObject(r);
    return out;
}

Node Node::appendElement(const QString& name, const QString& text)
{
    if (!isElement())
        return {};
    const QByteArray n = name.toUtf8();
    if (xmlValidateName(X(n), 0) != 0)
        return {};
    xmlNodePtr e = xmlNewDocNode(node_->doc, nullptr, X(n), nullptr);
    if (!e)
        return {};
    if (!text.isEmpty()) {
        const QByteArray t = xmlText(text);
        xmlAddChild(e, xmlNewDocTextLen(node_->doc, X(t), t.size()));
    }
    xmlAddChild(node_, e);
    return Node(e, state_);
}

bool Node::appendChild(Node child)
{
    xmlNodePtr c = child.raw();
    // Elements only: libxml2 merges a text node into a text last child and
    // frees it, and puts an attribute among the properties, freeing one of
    // the same name; either would leave a handle pointing at freed memory.
    if (!isElement() || !c || c->type != XML_ELEMENT_NODE || c->doc != node_->doc || c == node_)
        return false;
    for (xmlNodePtr p = node_; p; p = p->parent)
        if (p == c)
            return false; // would make a cycle
    // Only a removed node stands without a parent.
    if (!c->parent)
        state_->exhume(c);
    xmlUnlinkNode(c);
    return xmlAddChild(node_, c) != nullptr;
}

Node Node::appendCopy(const Node& other)
{
    xmlNodePtr o = other.raw();
    // An attribute copy would replace (and free) an attribute of the same name.
    if (!isElement() || !o || (o->type != XML_ELEMENT_NODE && o->type != XML_TEXT_NODE))
        return {};
    xmlNodePtr copy = xmlDocCopyNode(o, node_->doc, 1);
    if (!copy)
        return {};
    xmlNodePtr added = xmlAddChild(node_, copy);
    return Node(added, state_);
}

Node Node::adoptChild(const Node& other)
{
    xmlNodePtr o = other.raw();
    if (!isElement() || !o || o->type != XML_ELEMENT_NODE || o->doc == node_->doc || !o->parent ||
        o->parent->type == XML_DOCUMENT_NODE)
        return {};
    // Unlinks it and takes its names into this document's dictionary, so
    // that they outlive the other document.
    if (xmlDOMWrapAdoptNode(nullptr, o->doc, o, node_->doc, node_, 0) != 0)
        return {};
    xmlAddChild(node_, o);
    return Node(o, state_);
}

bool Node::remove()
{
    if (!raw() || !node_->parent || node_->parent->type == XML_DOCUMENT_NODE)
        return false;
    state_->bury(node_);
    return true;
}

QString Node::markup() const
{
    if (!raw())
        return {};
    return serialise(node_->doc, node_);
}

Document* Node::document() const { return raw() ? state_->owner : nullptr; }


// ---------------------------------------------------------------- Document

Document::Document() : state_(std::make_shared<detail::DocState>())
{
    initLibxml();
    state_->owner = this;
}

Document::~Document()
{
    state_->freeTree();
    state_->owner = nullptr;
}

xmlDocPtr Document::raw() const { return state_->doc; }

void Document::clear()
{
    state_->freeTree();
    state_->declVersion.clear();
    state_->declEncoding.clear();
}

bool Document::isEmpty() const { return !state_->doc || !xmlDocGetRootElement(state_->doc); }

void Document::adopt(xmlDocPtr doc)
{
    clear();
    state_->doc = doc;
}

Node Document::createRoot(const QString& name, const QString& version, const QString& encoding)
{
    xmlDocPtr doc = xmlNewDoc(X(version.toUtf8()));
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X(name.toUtf8()), nullptr);
    xmlDocSetRootElement(doc, root);
    adopt(doc);
    error_ = {};
    state_->declVersion = version;
    state_->declEncoding = encoding;
    return Node(root, state_);
}

bool Document::finishLoad(xmlDocPtr doc, const LoadOptions& options)
{
    if (doc && options.rejectDoctype && doc->intSubset) {
        xmlFreeDoc(doc);
        error_.code = 1001;
        error_.reason = QStringLiteral("Document type declarations are not accepted");
        return false;
    }
    if (doc && !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        error_.code = 4; // libxml2's "document is empty"
        error_.reason = QStringLiteral("Document is empty");
        return false;
    }
    if (!doc)
        return false;
    adopt(doc);
    state_->declVersion = Q(doc->version);
    state_->declEncoding = Q(doc->encoding);
    return true;
}

namespace {

bool mayReadInPieces(const QByteArray& bytes, const LoadOptions& options)
{
    // An undeclared encoding only counts for bytes without a declaration.
    return bytes.size() >= options.piecesFromBytes &&
           (options.undeclaredEncoding.isEmpty() || bytes.startsWith("<?xml"));
}

// The document with an empty root: the bytes before the root's children
// and those after them.
QByteArray skeletonOf(const QByteArray& bytes, const detail::RootSplit& split)
{
    QByteArray out;
    out.reserve(split.prefixEnd + bytes.size() - split.suffixStart);
    out.append(bytes.constData(), split.prefixEnd);
    out.append(bytes.constData() + split.suffixStart, bytes.size() - split.suffixStart);
    return out;
}

// A large input read in pieces on several cores; null when it cannot be,
// or any part of it is not well-formed: one read then says exactly why.
xmlDocPtr readInPieces(const QByteArray& bytes)
{
    detail::RootSplit split;
    if (!detail::splitRootChildren(bytes, detail::pieceCount(), &split))
        return nullptr;
    const QByteArray skeleton = skeletonOf(bytes, split);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        return nullptr;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, skeleton.constData(), int(skeleton.size()), nullptr, nullptr, kParseOptions);
    const bool wellFormed = doc && ctxt->wellFormed;
    xmlFreeParserCtxt(ctxt);
    xmlNodePtr root = wellFormed ? xmlDocGetRootElement(doc) : nullptr;
    if (!root || root->children || doc->intSubset ||
        !detail::parsePieces(bytes, split, doc, root, kParseOptions)) {
        if (doc)
            xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

// Whether a large input is well-formed, checked in pieces; false when it
// cannot be told so, and one read then says why.
bool checkedInPieces(const QByteArray& bytes)
{
    detail::RootSplit split;
    if (!detail::splitRootChildren(bytes, detail::pieceCount(), &split))
        return false;
    const QByteArray skeleton = skeletonOf(bytes, split);
    xmlParserCtxtPtr ctxt = detail::newCheckingContext();
    if (!ctxt)
        return false;
    xmlDocPtr none = xmlCtxtReadMemory(ctxt, skeleton.constData(), int(skeleton.size()), nullptr, nullptr, kParseOptions);
    if (none)
        xmlFreeDoc(none);
    const bool wellFormed = ctxt->wellFormed != 0;
    xmlFreeParserCtxt(ctxt);
    return wellFormed && detail::checkPieces(bytes, split, kParseOptions);
}

} // namespace

static void takeError(xmlParserCtxtPtr ctxt, ParseError& error)
{
    xmlErrorPtr e = xmlCtxtGetLastError(ctxt);
    if (e && e->code != 0) {
        error.code = e->code;
        error.reason = QString::fromUtf8(e->message ? e->message : "").trimmed();
        error.line = e->line;
    } else {
        error.code = 1;
        error.reason = QStringLiteral("Unknown parse error");
    }
}

bool Document::loadBytes(const QByteArray& bytes, const LoadOptions& options)
{
    error_ = {};
    clear();
    if (bytes.size() > options.maxBytes) {
        error_.code = 1002;
        error_.reason = QStringLiteral("File too large");
        return false;
    }
    if (bytes.isEmpty()) {
        error_.code = 4;
        error_.reason = QStringLiteral("Document is empty");
        return false;
    }
    if (mayReadInPieces(bytes, options))
        if (xmlDocPtr doc = readInPieces(bytes))
            return finishLoad(doc, options);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error_.code = 2;
        error_.reason = QStringLiteral("Out of memory");
        return false;
    }
    QByteArray encoding;
    if (!options.undeclaredEncoding.isEmpty() && !bytes.startsWith("<?xml"))
        encoding = options.undeclaredEncoding.toUtf8();
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr,
                                      encoding.isEmpty() ? nullptr : encoding.constData(), kParseOptions);
    if (!doc || !ctxt->wellFormed) {
        takeError(ctxt, error_);
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return false;
    }
    xmlFreeParserCtxt(ctxt);
    return finishLoad(doc, options);
}

bool Document::loadFile(const QString& path, const LoadOptions& options)
{
    error_ = {};
    const io::ReadResult file = io::readRegularFile(path, options.maxBytes);
    if (file.tooLarge) {
        clear();
        error_.code = 1002;
        error_.reason = QStringLiteral("File too large");
        return false;
    }
    if (!file.ok()) {
        clear();
        error_.code = 1549; // as a missing file reads in other DOMs
        error_.reason = QStringLiteral("Cannot open file: %1").arg(file.error);
        return false;
    }
    return loadBytes(file.bytes, options);
}

bool Document::loadText(const QString& text, const LoadOptions& options)
{
    // The text is already decoded; a declaration in it still names the
    // encoding the document is to be saved in, so it is read by hand and the
    // rest is parsed as UTF-8.
    static const QRegularExpression decl(
        QStringLiteral(R"(^\s*<\?xml\s+version\s*=\s*["']([^"']*)["'](?:\s+encoding\s*=\s*["']([^"']*)["'])?[^?]*\?>)"));
    QString body = text;
    QString version, encoding;
    const auto m = decl.match(text);
    if (m.hasMatch()) {
        version = m.captured(1);
        encoding = m.captured(2);
        body = text.mid(m.capturedLength());
    }
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body.toUtf8();
    if (!loadBytes(bytes, options))
        return false;
    state_->declVersion = version;
    state_->declEncoding = encoding;
    return true;
}

namespace {
// A document type declaration ends the check at once: loadBytes refuses it.
void refuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    ctxt->_private = ctxt;
    xmlStopParser(ctxt);
}
} // namespace

bool isLoadable(const QByteArray& bytes, const LoadOptions& options, ParseError* error)
{
    initLibxml();
    ParseError e;
    const auto fail = [&](int code, const QString& reason) {
        e.code = code;
        e.reason = reason;
        if (error)
            *error = e;
        return false;
    };
    if (bytes.size() > options.maxBytes)
        return fail(1002, QStringLiteral("File too large"));
    if (bytes.isEmpty())
        return fail(4, QStringLiteral("Document is empty"));
    if (mayReadInPieces(bytes, options) && checkedInPieces(bytes))
        return true;
    // The same parser with the same options, but no handler.
    xmlParserCtxtPtr ctxt = detail::newCheckingContext();
    if (!ctxt)
        return fail(2, QStringLiteral("Out of memory"));
    if (options.rejectDoctype)
        ctxt->sax->internalSubset = refuseDoctype;
    QByteArray encoding;
    if (!options.undeclaredEncoding.isEmpty() && !bytes.startsWith("<?xml"))
        encoding = options.undeclaredEncoding.toUtf8();
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr,
                                      encoding.isEmpty() ? nullptr : encoding.constData(), kParseOptions);
    if (doc)
        xmlFreeDoc(doc); // none: no handler makes one
    const bool doctype = ctxt->_private == ctxt;
    const bool wellFormed = ctxt->wellFormed != 0;
    if (!doctype && !wellFormed)
        takeError(ctxt, e);
    xmlFreeParserCtxt(ctxt);
    if (doctype)
        return fail(1001, QStringLiteral("Document type declarations are not accepted"));
    if (!wellFormed) {
        if (error)
            *error = e;
        return false;
    }
    return true;
}

Node Document::root() const
{
    if (!state_->doc)
        return {};
    xmlNodePtr r = xmlDocGetRootElement(state_->doc);
    return r ? Node(r, state_) : Node();
}

Node Document::selectSingle(const QString& xpath) const
{
    if (!state_->doc)
        return {};
    xmlXPathObjectPtr r = evaluate(*state_, nullptr, xpath);
    Node out;
    if (r && r->type == XPATH_NODESET && r->nodesetval && r->nodesetval->nodeNr > 0)
        out = Node(r->nodesetval->nodeTab[0], state_);
    xmlXPathFreeObject(r);
    return out;
}

QList<Node> Document::select(const QString& xpath) const
{
    if (!state_->doc)
        return {};
    xmlXPathObjectPtr r = evaluate(*state_, nullptr, xpath);
    QList<Node> out = nodeSet(r, state_, &makeNode);
    xmlXPathFreeObject(r);
    return out;
}

QString Document::declaredVersion() const { return state_->declVersion; }
QString Document::declaredEncoding() const { return state_->declEncoding; }

QByteArray Document::toBytes() const
{
    if (!state_->doc)
        return {};
    const QByteArray version = (state_->declVersion.isEmpty() ? QStringLiteral("1.0") : state_->declVersion).toUtf8();
    // The system's files are windows-1251; a document that names no
    // encoding is saved as one of them.
    const QByteArray encoding =
        (state_->declEncoding.isEmpty() ? QStringLiteral("windows-1251") : state_->declEncoding).toUtf8();
    xmlChar* oldVersion = const_cast<xmlChar*>(state_->doc->version);
    state_->doc->version = xmlStrdup(X(version));
    // Bytes the encoder could not write mean a truncated file: none then.
    const QByteArray out = saveBytes(state_->doc, nullptr, encoding.constData(), XML_SAVE_FORMAT);
    xmlFree(const_cast<xmlChar*>(state_->doc->version));
    state_->doc->version = oldVersion;
    return out;
}

QString Document::rootMarkup() const { return root().markup(); }

void Document::copyFrom(const Document& other)
{
    if (&other == this)
        return;
    xmlDocPtr copy = other.state_->doc ? xmlCopyDoc(other.state_->doc, 1) : nullptr;
    const QString v = other.state_->declVersion, e = other.state_->declEncoding;
    adopt(copy);
    state_->declVersion = v;
    state_->declEncoding = e;
    error_ = {};
}

// ---------------------------------------------------------------- helpers

QString quoteLiteral(const QString& value)
{
    if (!value.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    if (!value.contains(QLatin1Char('"')))
        return QLatin1Char('"') + value + QLatin1Char('"');
    // Both quote kinds: concat('..', "'", '..').
    QStringList parts;
    const QStringList pieces = value.split(QLatin1Char('\''));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            parts << QStringLiteral("\"'\"");
        if (!pieces[i].isEmpty())
            parts << QLatin1Char('\'') + pieces[i] + QLatin1Char('\'');
    }
    return QStringLiteral("concat(") + parts.join(QLatin1Char(',')) + QStringLiteral(",'')");
}

namespace {
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

struct ReverseTable {
    std::array<unsigned char, 0x2200> map{}; // covers every code point above
    ReverseTable()
    {
        for (int i = 0; i < 128; ++i)
            if (kCp1251High[i])
                map[kCp1251High[i]] = static_cast<unsigned char>(0x80 + i);
    }
};
const ReverseTable& reverse()
{
    static const ReverseTable t;
    return t;
}
} // namespace

unsigned char cp1251Code(char16_t ch)
{
    if (ch < 0x80)
        return static_cast<unsigned char>(ch);
    if (ch < reverse().map.size() && reverse().map[ch])
        return reverse().map[ch];
    return '?';
}

bool isForbiddenInXml(char32_t c)
{
    if (c < 0x20)
        return c != 0x09 && c != 0x0A && c != 0x0D;
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}

QString withoutForbiddenCharacters(const QString& text)
{
    QString out = text;
    const int n = int(out.size());
    for (int i = 0; i < n; ++i) {
        const char16_t u = out.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(out.at(i + 1).unicode())) {
            ++i; // a pair: one character beyond the first plane, allowed
            continue;
        }
        if (isForbiddenInXml(u))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

QByteArray toCp1251(const QString& text, bool characterReferences)
{
    // Written in place: the text is mostly one byte per unit and may be a
    // whole package long. The buffer always has room for one byte per unit
    // still to come; only a reference needs more.
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char* d = out.data();
    qsizetype w = 0;
    const auto putReference = [&](char32_t c, qsizetype next) {
        const QByteArray ref = "&#" + QByteArray::number(qulonglong(c)) + ';';
        const qsizetype need = w + ref.size() + (n - next);
        if (need > out.size()) {
            out.resize(need + n / 16);
            d = out.data();
        }
        std::memcpy(d + w, ref.constData(), size_t(ref.size()));
        w += ref.size();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c >= 0x20 && c < 0x80) {
            d[w++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            // One character beyond the first plane: one "?" or one reference.
            const char32_t ucs = QChar::surrogateToUcs4(c, u[i + 1]);
            ++i;
            if (characterReferences)
                putReference(ucs, i + 1);
            else
                d[w++] = '?';
            continue;
        }
        // XML text: neither the character nor a reference to it could be
        // read back, so it becomes a blank.
        if (characterReferences && isForbiddenInXml(c)) {
            d[w++] = ' ';
            continue;
        }
        const unsigned char b = cp1251Code(c);
        if (b == '?' && c != u'?' && characterReferences)
            putReference(c, i + 1);
        else
            d[w++] = char(b);
    }
    out.truncate(w);
    return out;
}

QString fromCp1251(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.append(QChar(b));
        else
            out.append(QChar(kCp1251High[b - 0x80] ? kCp1251High[b - 0x80] : u'?'));
    }
    return out;
}

} // namespace xml
