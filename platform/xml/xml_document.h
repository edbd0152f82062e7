#pragma once

// A small XML document model over libxml2: the least the program needs of a
// DOM (load, select by XPath, edit, serialise, save) and nothing more.
//
// Why not QDom: the integrity digest is taken over the serialised markup, so
// attribute order must be kept exactly and the serialisation must be the same
// in every run. libxml2 keeps both.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

struct _xmlNode;
struct _xmlDoc;

namespace xml {

namespace detail {
struct DocState;
}

class Document;

// A handle to an element (or any node) of a Document. Handles are cheap to
// copy. When the document is cleared or reloaded, every handle taken before
// turns null instead of dangling: windows take their nodes again by id.
class Node {
public:
    Node() = default;

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    bool operator==(const Node& other) const;
    bool operator!=(const Node& other) const { return !(*this == other); }

    bool isElement() const;
    QString name() const;
    // Whether the node's name is `name`, without making a text of it: for
    // the walks that ask every node of a file.
    bool hasName(const QString& name) const;

    // Attributes. attr() of a missing attribute (or of a null node) is "".
    bool hasAttr(const QString& name) const;
    QString attr(const QString& name) const;
    // The value's UTF-8 bytes where the document holds them in one piece
    // (a missing attribute's are empty), without making a text of them: for
    // the number readers, which ask every node of a file. False when the
    // value would have to be assembled; attr() reads it then.
    bool attrInPlace(const QString& name, QByteArrayView* bytes) const;
    // Creates the attribute at the end of the element's attributes, or
    // replaces its value in place. False on a null node.
    // The value's characters that XML forbids become blanks; an invalid
    // name is refused (false).
    bool setAttr(const QString& name, const QString& value);
    bool removeAttr(const QString& name);
    // Attribute names in document order.
    QList<QString> attrNames() const;

    // The concatenated text of the node and its descendants.
    QString text() const;
    // The text's UTF-8 bytes where the element holds one text (or none), as
    // attrInPlace; false otherwise, and text() reads it then.
    bool textInPlace(QByteArrayView* bytes) const;
    // Replaces the whole content of the element by one text node; the
    // characters XML forbids become blanks.
    bool setText(const QString& text);

    Node parent() const;          // null above the root element
    Node firstChildElement(const QString& name = QString()) const;
    Node nextSiblingElement(const QString& name = QString()) const;
    QList<Node> childElements(const QString& name = QString()) const;

    // XPath relative to this node (libxml2's engine, XPath 1.0).
    Node selectSingle(const QString& xpath) const;
    QList<Node> select(const QString& xpath) const;

    // Creates an element with the given text and appends it as the last child.
    Node appendElement(const QString& name, const QString& text = QString());
    // Moves the element `child` (from this document, also one removed
    // before) to be the last child of this node. Other node kinds are refused.
    bool appendChild(Node child);
    // Inserts a deep copy of the element or text `other` (from any document)
    // as the last child.
    Node appendCopy(const Node& other);
    // Moves the element `other` of another document, with all below it, to
    // be the last child, without copying it; gives its handle here. Handles
    // of the other document to it or below it may still be read, but never
    // used to change anything. Not for a root or a removed element.
    Node adoptChild(const Node& other);

    // Unlinks the node from its parent and frees it. False when the node is
    // null or already detached (the document root can't be removed this way).
    bool remove();

    // The node's markup as the one serialiser prints it (no declaration).
    QString markup() const;

    Document* document() const;

private:
    friend class Document;
    friend struct NodeAccess;
    Node(_xmlNode* node, std::shared_ptr<detail::DocState> state);
    _xmlNode* raw() const;

    _xmlNode* node_ = nullptr;
    std::shared_ptr<detail::DocState> state_;
    std::uint64_t generation_ = 0;
};

struct ParseError {
    int code = 0;        // 0: no error
    QString reason;      // libxml2's message, trimmed
    int line = 0;
};

struct LoadOptions {
    // None of the program's files has a document type declaration; packages
    // and any file a user hands in are outside input, so one is refused.
    bool rejectDoctype = true;
    // Hard cap on the size of a file or text we are willing to parse.
    qint64 maxBytes = 512ll * 1024 * 1024;
    // The encoding of bytes that carry no declaration ("": UTF-8, as XML
    // has it). Bytes with a declaration are read as it says.
    QString undeclaredEncoding;
    // From this size on, the root's children are read in pieces on several
    // cores (where the bytes allow it); the tree, and any error, are those
    // of one read from start to end.
    qint64 piecesFromBytes = 4ll * 1024 * 1024;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Loads a file; on failure the document is empty and parseError() tells.
    bool loadFile(const QString& path, const LoadOptions& options = {});
    // Loads markup held in memory: bytes as they would stand in a file (the
    // declaration, if any, names the encoding) ...
    bool loadBytes(const QByteArray& bytes, const LoadOptions& options = {});
    // ... or text (as another document's markup()).
    bool loadText(const QString& text, const LoadOptions& options = {});

    const ParseError& parseError() const { return error_; }

    // Drops the tree; every Node taken before becomes null.
    void clear();
    bool isEmpty() const;
    // Starts a new tree with a root element of that name.
    Node createRoot(const QString& name, const QString& version = QStringLiteral("1.0"),
                    const QString& encoding = QStringLiteral("windows-1251"));

    Node root() const;
    Node selectSingle(const QString& xpath) const;
    QList<Node> select(const QString& xpath) const;

    // The declaration the document was loaded with ("" when it had none).
    QString declaredVersion() const;
    QString declaredEncoding() const;

    // The whole document as file bytes: the declaration it was loaded with
    // (version and encoding kept; windows-1251 when it named none) and the
    // tree, encoded in that encoding. Characters the encoding cannot hold
    // become character references. "" when the serialiser failed.
    QByteArray toBytes() const;
    // The markup of the root element; "" when empty.
    QString rootMarkup() const;

    // Replaces this tree by a deep copy of another document.
    void copyFrom(const Document& other);

    _xmlDoc* raw() const;

private:
    bool finishLoad(_xmlDoc* doc, const LoadOptions& options);
    void adopt(_xmlDoc* doc);

    std::shared_ptr<detail::DocState> state_;
    ParseError error_;
};

// Whether Document::loadBytes would accept the bytes, found without
// building a tree: the same parser and options read them with no handler
// (what a writer checks before its bytes replace a file), large ones in
// pieces as loadBytes reads them. On false `error`, when given, says why as
// loadBytes would.
bool isLoadable(const QByteArray& bytes, const LoadOptions& options = {}, ParseError* error = nullptr);

// An XPath string literal for `value`, quoted so that no value can change
// the meaning of the expression it is pasted into.
QString quoteLiteral(const QString& value);

// Characters XML 1.0 forbids: the controls but tab, line feed and carriage
// return, U+FFFE, U+FFFF and UTF-16 surrogates (a lone one, when a QString
// is read unit by unit).
bool isForbiddenInXml(char32_t c);
// The text with every character XML 1.0 forbids replaced by a blank. Every
// text and attribute value set through Node passes through it, so a saved
// document always loads again.
QString withoutForbiddenCharacters(const QString& text);

// Encodes text in windows-1251. A character it cannot hold becomes "?", or,
// for XML text, a character reference, so that nothing is lost; a character
// XML forbids (which no reference could bring back) becomes a blank there.
QByteArray toCp1251(const QString& text, bool characterReferences = false);
// The windows-1251 code of one UTF-16 unit (63, "?", when there is none).
unsigned char cp1251Code(char16_t ch);
QString fromCp1251(const QByteArray& bytes);

} // namespace xml
