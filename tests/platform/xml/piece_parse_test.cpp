// A large input is read in pieces on several cores; whatever the bytes, the
// tree, the verdict and the error are those of one read from start to end.

#include "root_split.h"
#include "piece_parse.h"
#include "synthetic_data.h"
#include "xml_document.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>
#include <libxml/dict.h>

#include <limits>
#include <string>

using xml::Document;

namespace {

// No input can reach a threshold of the largest qint64, so this reading is the reference that the
// reading in pieces is held against.
xml::LoadOptions inOneRead(const QString& undeclared = {})
{
    xml::LoadOptions o;
    o.undeclaredEncoding = undeclared;
    o.piecesFromBytes = std::numeric_limits<qint64>::max();
    return o;
}

// With a threshold of 0 even a few bytes qualify for pieces. Whether they are used still depends
// on the bytes and on the undeclared encoding, as the table of cases shows.
xml::LoadOptions inPieces(const QString& undeclared = {})
{
    xml::LoadOptions o;
    o.undeclaredEncoding = undeclared;
    o.piecesFromBytes = 0;
    return o;
}

// A null string is written as "(null)" so that a missing name or content differs in the dump from
// an empty one.
std::string text(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : "(null)"; }

// Every node of the tree, one a line: kind, name, namespace, content and
// attributes. A link that does not hold (parent, neighbours, last child,
// document) is written into it too, so it can never pass unseen.
void dump(xmlDocPtr doc, xmlNodePtr parent, int depth, std::string& out)
{
    // The node that the next one's prev must point to. It starts null because a first child has no
    // neighbour before it, and after the loop it is what parent->last must be, null for a parent
    // without children.
    xmlNodePtr prev = nullptr;
    for (xmlNodePtr n = parent->children; n; n = n->next) {
        out.append(size_t(depth), ' ');
        out += std::to_string(int(n->type)) + ' ' + text(n->name);
        if (n->ns)
            out += " ns=" + text(n->ns->prefix) + ':' + text(n->ns->href);
        if (n->type != XML_ELEMENT_NODE)
            out += " [" + text(n->content) + ']';
        if (n->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                // libxml2 returns an allocated string here, which the caller must free. The 0
                // keeps entity references as references instead of replacing them with their
                // content.
                xmlChar* v = xmlNodeListGetString(doc, a->children, 0);
                out += ' ' + text(a->name) + (a->ns ? '@' + text(a->ns->href) : std::string()) + "='" + text(v) + '\'';
                xmlFree(v);
                // Attributes are not part of the children list, so the link check on nodes does
                // not reach them. One that still pointed to a piece's own document would show up
                // here.
                if (a->doc != doc || a->parent != n)
                    out += " BAD-ATTRIBUTE-LINK";
            }
        if (n->parent != parent || n->prev != prev || n->doc != doc)
            out += " BAD-LINK";
        out += '\n';
        dump(doc, n, depth + 1, out);
        prev = n;
    }
    if (parent->last != prev)
        out += "BAD-LAST\n";
}

// A document without a tree gives an empty string, so two refused inputs compare equal here and
// are told apart by their errors. The cast works because xmlDoc begins with the same link fields
// as xmlNode, so the document can be walked as the topmost parent.
std::string dump(const Document& d)
{
    std::string out;
    if (xmlDocPtr doc = d.raw()) {
        out = "version=" + text(doc->version) + " encoding=" + text(doc->encoding) + '\n';
        dump(doc, reinterpret_cast<xmlNodePtr>(doc), 0, out);
    }
    return out;
}

// Whether the tree was built from pieces: their names are the nodes' own,
// not the document's dictionary's.
bool builtInPieces(const Document& d)
{
    // The first element child decides. An empty document, or a root without element children,
    // gives false, so a true result also means that there is a tree with at least one child
    // element.
    xmlNodePtr root = xmlDocGetRootElement(d.raw());
    for (xmlNodePtr c = root ? root->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return !xmlDictOwns(d.raw()->dict, c->name);
    return false;
}

// Asks the splitter alone, for 8 pieces, and drops the cuts. This tells an input that was split
// and then read again in one go from one whose bytes the splitter turns down. It sees the bytes
// only, not the load options.
bool scannerSplits(const QByteArray& bytes)
{
    xml::detail::RootSplit split;
    return xml::detail::splitRootChildren(bytes, 8, &split);
}

// The two reads of `bytes` agree: verdict, error, tree, bytes written; and
// so do the two checks without a tree.
void expectSameReading(const QByteArray& bytes, const char* what, const QString& undeclared = {})
{
    // The single read sets the expected values. The trees are compared through their dump, which
    // also writes out broken links, and then through the saved bytes.
    Document one, pieces;
    const bool ok = one.loadBytes(bytes, inOneRead(undeclared));
    EXPECT_EQ(pieces.loadBytes(bytes, inPieces(undeclared)), ok) << what;
    EXPECT_EQ(pieces.parseError().code, one.parseError().code) << what;
    EXPECT_EQ(pieces.parseError().reason, one.parseError().reason) << what;
    EXPECT_EQ(pieces.parseError().line, one.parseError().line) << what;
    EXPECT_EQ(dump(pieces), dump(one)) << what;
    EXPECT_EQ(pieces.toBytes(), one.toBytes()) << what;
    EXPECT_EQ(pieces.declaredEncoding(), one.declaredEncoding()) << what;

    // Both checks are held against the verdict of loadBytes as well, so the four readings must
    // agree on whether the input loads.
    xml::ParseError checkOne, checkPieces;
    EXPECT_EQ(xml::isLoadable(bytes, inOneRead(undeclared), &checkOne), ok) << what;
    EXPECT_EQ(xml::isLoadable(bytes, inPieces(undeclared), &checkPieces), ok) << what;
    EXPECT_EQ(checkPieces.code, checkOne.code) << what;
    EXPECT_EQ(checkPieces.reason, checkOne.reason) << what;
    EXPECT_EQ(checkPieces.line, checkOne.line) << what;
}

// The literals in this source are UTF-8, so Cyrillic has to be converted before it can stand in a
// windows-1251 input.
QByteArray cp1251(const char* utf8) { return xml::toCp1251(QString::fromUtf8(utf8)); }

} // namespace

TEST(PieceParse, HostileInputsReadAsInOneRead)
{
    // Pieces: the tree comes from pieces. FallsBack: the splitter accepts the bytes, but the
    // result does not come from pieces. OneRead: not from pieces either, and nothing is claimed
    // about the splitter.
    enum Way { Pieces, FallsBack, OneRead };
    struct Case {
        const char* what;
        QByteArray bytes;
        Way way;
        QString undeclared = {};
    };
    const QByteArray decl = "<?xml version='1.0' encoding='windows-1251'?>\n";
    QByteArray late = decl + "<r>\n";
    for (int i = 0; i < 40; ++i)
        late += "  <e id='" + QByteArray::number(i) + "'>\n    <n>t</n>\n  </e>\n";
    // Neighbouring rows mark where the behaviour changes. Blank runs of 199 still go in pieces and
    // a run of 300 does not; an xml: attribute forces one read while the same letters in a value
    // or a text do not. The undeclared prefix in q:x is a namespace error to libxml2, not a fatal
    // one, so that row still loads.
    const Case cases[] = {
        {"comments and PIs between children",
         decl + "<!-- before --><?pi x?><r a='1' b=\"2\">\n  <!-- c --><a x='1'/>\n  <?pi data?>\n  <b>t</b><!--x--><c/>\n</r>\n<!-- after -->",
         Pieces},
        {"blanks of every kind in the root and in children",
         "<r>\r\n\t<a/>\r\n\t<b> </b>\r\n\t<c>\n <d/>\n</c> <e>  x  <f/> </e>\r\n</r>", Pieces},
        {"a blank run in the root at the limit's edge",
         "<r><a/>" + QByteArray(199, ' ') + "<b/>" + QByteArray(199, '\n') + "</r>", Pieces},
        {"a long blank run in the root", "<r><a/>" + QByteArray(300, ' ') + "<b/></r>", OneRead},
        {"a long blank run in a child", "<r><a>" + QByteArray(300, ' ') + "<b/></a><c/></r>", OneRead},
        {"text in the root", "<r>text<a/><b/></r>", OneRead},
        {"a character reference in the root", "<r><a/>&#32;<b/></r>", OneRead},
        {"> inside attribute values", "<r><a v='x>y' w=\"1>2\"/><b v=\"/>\" u='\"'/><c>></c></r>", Pieces},
        {"CDATA in a child", "<r><a><![CDATA[<b>not</b> ]]>x</a><b><![CDATA[ ]]></b><c/></r>", Pieces},
        {"CDATA in the root", "<r><![CDATA[ ]]><a/><b/></r>", OneRead},
        {"a document type", "<!DOCTYPE r><r><a/><b/></r>", OneRead},
        {"xmlns on the root", "<r xmlns='u' xmlns:p='v'><p:a/><b/></r>", OneRead},
        {"namespaces in children",
         "<r><p:a xmlns:p='u'><p:b p:c='1'/></p:a><c xmlns='d'><e/></c><q:x/></r>", Pieces},
        {"xml: on a child", "<r><a xml:lang='bg'/><b xml:space='preserve'> </b></r>", OneRead},
        {"xml: on a child's child", "<r><a><c xml:id='i'/></a><b/></r>", OneRead},
        {"xml: in values and texts", "<r><a v='xml:x' w=\"q xml:\">xml:y</a><b/></r>", Pieces},
        {"references in children", "<r><a t='&amp;&#1044;&quot;'>&lt;&#x416;&gt;</a><b>&apos;</b></r>", Pieces},
        {"an error inside a late piece", late + "  <z><y></z></y>\n</r>\n", FallsBack},
        {"an unknown entity in a late piece", late + "  <z>&nbsp;</z>\n</r>\n", FallsBack},
        {"unbalanced tags across pieces", "<r><a></b><c></c><d></a></r>", FallsBack},
        {"an end tag that is not the root's", "<r><a/><b/></q>", FallsBack},
        {"a self-closing root", "<r a='1'/>", OneRead},
        {"one child", "<r> <a/> </r>", OneRead},
        {"text after the root", "<r><a/><b/></r>junk", FallsBack},
        {"two roots", "<r><a/><b/></r><r/>", FallsBack},
        {"markup that runs to the end", "<r><a/><b/><c x='1", OneRead},
        {"a comment that never ends", "<r><a/><!-- <b/></r>", OneRead},
        {"no end of the root", "<r><a/><b/>", OneRead},
        {"windows-1251 names and texts",
         decl + cp1251("<обекти вид='я'><обект име='Явор „№“'>текст</обект><б/><в>ъ</в></обекти>"), Pieces},
        {"UTF-8 declared", "<?xml version='1.0' encoding='UTF-8'?><обекти><обект име='Я'>т</обект><б/></обекти>", Pieces},
        {"UTF-8 undeclared", "<обекти><обект име='Я'>т</обект><б/></обекти>", Pieces},
        {"bytes that are no UTF-8", cp1251("<обекти><обект/><б/></обекти>"), FallsBack},
        {"an undeclared encoding given, bytes without a declaration", cp1251("<обекти><обект/><б/></обекти>"),
         OneRead, QStringLiteral("windows-1251")},
        {"an undeclared encoding given, bytes with one", decl + cp1251("<обекти><обект/><б/></обекти>"), Pieces,
         QStringLiteral("windows-1251")},
        {"an undeclared encoding given, a PI first", "<?xml-stylesheet x?><r><a/><б/></r>", Pieces,
         QStringLiteral("windows-1251")},
        {"another encoding", "<?xml version='1.0' encoding='ISO-8859-1'?><r><a/><b/></r>", OneRead},
        {"version 1.1", "<?xml version='1.1'?><r><a/><b/></r>", OneRead},
        {"a byte order mark", "\xEF\xBB\xBF<r><a/><b/></r>", OneRead},
    };
    for (const Case& c : cases) {
        expectSameReading(c.bytes, c.what, c.undeclared);
        Document d;
        // Loaded once more because the documents compared above are local to expectSameReading.
        const bool loads = d.loadBytes(c.bytes, inPieces(c.undeclared));
        // A refused input counts as not built in pieces, so a row marked Pieces also claims that
        // its bytes load.
        EXPECT_EQ(loads && builtInPieces(d), c.way == Pieces) << c.what;
        // OneRead rows can't claim that the splitter refuses. The windows-1251 bytes without a
        // declaration are split when asked directly, yet are read in one go once an undeclared
        // encoding is given.
        if (c.way != OneRead) {
            EXPECT_TRUE(scannerSplits(c.bytes)) << c.what;
        }
    }
}

// Nodes moved in from the pieces live and die with the document: edited,
// moved, removed, copied, serialised, freed.
TEST(PieceParse, NodesFromPiecesCanBeEditedMovedAndFreed)
{
    // 64 children with ids 0 to 63; the edits below count on these numbers.
    QByteArray bytes = "<?xml version='1.0' encoding='windows-1251'?><r>";
    for (int i = 0; i < 64; ++i)
        bytes += cp1251("<e id='") + QByteArray::number(i) + cp1251("'><n>име</n></e>");
    bytes += "</r>";
    Document d;
    ASSERT_TRUE(d.loadBytes(bytes, inPieces()));
    // Without this the test could pass on a tree from one read and show nothing about nodes from
    // pieces.
    ASSERT_TRUE(builtInPieces(d));
    xml::Node root = d.root();
    xml::Node first = root.firstChildElement();
    xml::Node last = d.selectSingle(QStringLiteral("/r/e[@id='63']"));
    // The handles were taken before any edit and must stay valid through all of them. This element
    // gets a new id and is then moved to the end, where it is looked for below.
    ASSERT_TRUE(first.setAttr(QStringLiteral("id"), QStringLiteral("нов")));
    ASSERT_TRUE(last.firstChildElement().setText(QStringLiteral("друго")));
    ASSERT_TRUE(root.appendChild(first));
    ASSERT_TRUE(d.selectSingle(QStringLiteral("/r/e[@id='5']")).remove());
    Document other;
    xml::Node otherRoot = other.createRoot(QStringLiteral("o"));
    // The copy leaves its original in place, while the adopted element leaves this document.
    ASSERT_FALSE(otherRoot.appendCopy(last).isNull());
    ASSERT_FALSE(otherRoot.adoptChild(d.selectSingle(QStringLiteral("/r/e[@id='7']"))).isNull());
    // 64 children, less id 5 removed and id 7 adopted by the other document; the move and the copy
    // change nothing in the count.
    EXPECT_EQ(d.root().childElements().size(), 62);
    EXPECT_EQ(root.childElements().last().attr(QStringLiteral("id")), QStringLiteral("нов"));
    Document again;
    // Reading the saved bytes again gives a tree with fresh links, and an equal dump shows that
    // the edited one holds together too.
    ASSERT_TRUE(again.loadBytes(d.toBytes(), inOneRead()));
    EXPECT_EQ(dump(again), dump(d));
    // The first document goes before the other is read, so neither the copy nor the adopted
    // element may still lean on its memory or its dictionary.
    d.clear();
    EXPECT_EQ(other.root().markup(),
              QStringLiteral("<o><e id=\"63\"><n>друго</n></e><e id=\"7\"><n>име</n></e></o>"));
}

// A data file of real size, as saved (windows-1251, indented) and as made
// (UTF-8 in one line), reads the same in pieces as in one read, and a fault
// near its end is reported as one read reports it.
TEST(PieceParse, ARealSizeDataFileReadsTheSameInPieces)
{
    Document structure;
    ASSERT_TRUE(structure.loadFile(synthetic::DemoStructurePath()));
    const QString made = synthetic::SyntheticDataFile(structure, 20000);
    Document source;
    ASSERT_TRUE(source.loadText(made, inOneRead()));
    const QByteArray saved = source.toBytes();
    // The default options are tried on these bytes further down, so the generated data must stay
    // this large for that part to mean anything.
    ASSERT_GT(saved.size(), 16 * 1024 * 1024);
    xml::detail::RootSplit split;
    // Here the splitter is asked for the machine's own number of pieces and must deliver exactly
    // that many cuts.
    ASSERT_TRUE(xml::detail::splitRootChildren(saved, xml::detail::pieceCount(), &split));
    EXPECT_EQ(split.cuts.size(), xml::detail::pieceCount());

    QByteArray utf8 = made.toUtf8();
    // The bytes are UTF-8 now, so the declaration has to say so, or the parser would decode each
    // Cyrillic letter as two windows-1251 characters.
    utf8.replace("encoding='windows-1251'", "encoding='UTF-8'");
    QByteArray broken = saved;
    // The start tag goes in before the last name element and is never closed, so the first end tag
    // that should close its parent no longer matches.
    broken.insert(broken.lastIndexOf("<name>"), "<unclosed>");
    for (const auto& [what, bytes] : {std::pair{"saved", saved}, std::pair{"made", utf8}, std::pair{"broken", broken}})
        expectSameReading(bytes, what);

    // The default reads a file of this size in pieces.
    Document byDefault;
    // No options are passed, so this load depends on the default threshold, unlike the comparisons
    // above, which force one way or the other.
    ASSERT_TRUE(byDefault.loadBytes(saved));
    EXPECT_TRUE(builtInPieces(byDefault));
    EXPECT_EQ(byDefault.toBytes(), saved);
    Document brokenByDefault;
    EXPECT_FALSE(brokenByDefault.loadBytes(broken));
    // The line is counted from the start of the whole input, so a fault this near the end must
    // have a high number.
    EXPECT_GT(brokenByDefault.parseError().line, 100000);
}
