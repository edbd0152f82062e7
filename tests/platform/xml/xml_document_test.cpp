/*
 * Holds the document wrapper around libxml2 to its promises on encoding, errors, editing,
 * selection and node ownership. Many tests follow one path: a Document is built or loaded, changed
 * through Node handles, written with toBytes and loaded into a second Document, where the values
 * must come back. Handles share the life of the document that holds their node: they survive
 * removal and moves and turn null when the tree is replaced or cleared. The conversion to
 * windows-1251 and the check without a tree are tested on their own and against the loading they
 * must agree with.
 */
#include "xml_document.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

using xml::Document;
using xml::Node;

namespace {

// Only puts the declaration in front. The body is not converted, so Cyrillic must already be
// windows-1251 bytes, or the whole must be converted afterwards.
QByteArray cp1251Declared(const QByteArray& body)
{
    return "<?xml version='1.0' encoding='windows-1251'?>" + body;
}

} // namespace

TEST(XmlDocument, EveryCyrillicLetterAndTypographicSignRoundTripsThroughWindows1251)
{
    QString letters;
    // U+0410 to U+044F are the 64 letters from А to я in one run. Ё, ё and the other letters and
    // signs lie outside it and are added by hand.
    for (char16_t c = 0x0410; c <= 0x044F; ++c)
        letters.append(QChar(c));
    letters += QStringLiteral("ЁёЇїІіЎў№„“”–—");
    Document doc;
    doc.createRoot(QStringLiteral("positions")).appendElement(QStringLiteral("name"), letters);
    const QByteArray bytes = doc.toBytes();
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    // Single bytes in the file: "Обект" is CE E1 E5 EA F2.
    Document obj;
    obj.createRoot(QStringLiteral("x")).setText(QStringLiteral("Обект"));
    EXPECT_TRUE(obj.toBytes().contains(QByteArray::fromHex("CEE1E5EAF2")));

    Document back;
    ASSERT_TRUE(back.loadBytes(bytes));
    EXPECT_EQ(back.root().firstChildElement(QStringLiteral("name")).text(), letters);
    // Encoding names are the same in either case, so only the letters are compared.
    EXPECT_EQ(back.declaredEncoding().toLower(), QStringLiteral("windows-1251"));
    // A second save gives the same bytes, so loading and saving a file does not alter it.
    EXPECT_EQ(back.toBytes(), bytes);
}

TEST(XmlDocument, CharacterOutsideWindows1251IsKeptAsReference)
{
    Document doc;
    // The euro sign has a windows-1251 byte of its own, while Ω and the emoji have none. The emoji
    // is two UTF-16 units and has to come back as the one character it is.
    doc.createRoot(QStringLiteral("r")).setText(QStringLiteral("Ω€😀"));
    const QByteArray bytes = doc.toBytes();
    Document back;
    ASSERT_TRUE(back.loadBytes(bytes));
    EXPECT_EQ(back.root().text(), QStringLiteral("Ω€😀"));
}

TEST(XmlDocument, ParseErrorsHaveCodeAndReason)
{
    // Nothing at all, a tag cut short, no markup, crossed tags, and last a well-formed input that
    // is refused for its document type.
    const QList<QByteArray> bad = {"", "<positions", "not xml", "<a><b></a>",
                                   "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"};
    for (const QByteArray& text : bad) {
        Document doc;
        EXPECT_FALSE(doc.loadBytes(text)) << text.constData();
        EXPECT_NE(doc.parseError().code, 0) << text.constData();
        EXPECT_FALSE(doc.parseError().reason.isEmpty()) << text.constData();
        // A refused input leaves no tree behind, so a caller can't go on working with half a
        // document.
        EXPECT_TRUE(doc.isEmpty());
    }
}

TEST(XmlDocument, ExternalEntitiesAreNeverRead)
{
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    const QByteArray xxe = "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY x SYSTEM 'file://" +
                           dir.filePath(QStringLiteral("secret.txt")).toUtf8() + "'>]><a>&x;</a>";
    Document doc;
    xml::LoadOptions permissive;
    // With document types let through, the entity declaration reaches the parser, so it is the
    // handling of entities that is tested here and not the refusal of the document type.
    permissive.rejectDoctype = false;
    // The load may fail or succeed. What counts is that the content of the file never shows up in
    // the tree.
    if (doc.loadBytes(xxe, permissive)) {
        EXPECT_FALSE(doc.root().markup().contains(QStringLiteral("TOPSECRET")));
    }
    Document strict;
    EXPECT_FALSE(strict.loadBytes(xxe));
}

TEST(XmlDocument, AttributesKeepOrderAndReplaceInPlace)
{
    Document doc;
    Node root = doc.createRoot(QStringLiteral("positions"));
    root.setAttr(QStringLiteral("version"), QStringLiteral("1"));
    // A null value still creates the attribute, with an empty value, and so fixes its place
    // between version and workperiod. The second call for hash must change the value there;
    // removing and adding it would move it to the end.
    root.setAttr(QStringLiteral("hash"), QString());
    root.setAttr(QStringLiteral("workperiod"), QStringLiteral("2026"));
    root.setAttr(QStringLiteral("hash"), QStringLiteral("1_2_3"));
    EXPECT_EQ(root.attrNames(), (QList<QString>{"version", "hash", "workperiod"}));
    EXPECT_EQ(root.markup(), QStringLiteral("<positions version=\"1\" hash=\"1_2_3\" workperiod=\"2026\"/>"));
    EXPECT_TRUE(root.hasAttr(QStringLiteral("hash")));
    // Qt compares a null and an empty QString as equal, so this shows only that there is no value.
    // Telling a missing attribute from an empty one takes isNull().
    EXPECT_EQ(root.attr(QStringLiteral("missing")), QString());
}

TEST(XmlDocument, ValuesInPlaceAreTheValuesOrSayTheyMustBeAssembled)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes("<r a='12' e='' u='\xd0\xb0'><n>34</n><m/><x>1<b/>2</x></r>"));
    const Node r = doc.root();
    QByteArrayView v;
    // True means that the view holds the complete value, not that the attribute exists: for
    // "missing" the answer is true with an empty view, just as attr() gives an empty string. False
    // tells the caller to use the assembling call instead.
    for (const char* name : {"a", "e", "u", "missing"}) {
        ASSERT_TRUE(r.attrInPlace(QString::fromLatin1(name), &v)) << name;
        EXPECT_EQ(QString::fromUtf8(v), r.attr(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"n", "m"}) {
        const Node n = r.firstChildElement(QString::fromLatin1(name));
        ASSERT_TRUE(n.textInPlace(&v)) << name;
        EXPECT_EQ(QString::fromUtf8(v), n.text()) << name;
    }
    // Mixed content is assembled by text().
    EXPECT_FALSE(r.firstChildElement(QStringLiteral("x")).textInPlace(&v));
    // A null node has nothing, as attr() and text() give "".
    ASSERT_TRUE(Node().attrInPlace(QStringLiteral("a"), &v));
    EXPECT_TRUE(v.isEmpty());
    ASSERT_TRUE(Node().textInPlace(&v));
    EXPECT_TRUE(v.isEmpty());
}

TEST(XmlDocument, XPathSelectionWithPredicates)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral(
        "<positions><dir id='1'><dir id='12'><element id='5' stop='1'/><element id='6' stop='0'/></dir></dir>"
        "<future><dir id='1'><element id='7'/></dir></future></positions>")));
    // Ids 5, 6 and 7: a // path also finds the element under future.
    EXPECT_EQ(doc.select(QStringLiteral("//element")).size(), 3);
    // The path leads to ids 5 and 6, and the predicate drops 5. In XPath a comparison with a
    // missing attribute is false even for !=, so an element without stop would not be found this
    // way.
    EXPECT_EQ(doc.selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='12']/element[@stop!='1']"))
                  .attr(QStringLiteral("id")),
              QStringLiteral("6"));
    EXPECT_EQ(doc.select(QStringLiteral("//element[@id='5' and @stop='1']")).size(), 1);
    const Node dir = doc.selectSingle(QStringLiteral("/positions/dir"));
    // The path is relative and starts at the outer dir, so it reaches both elements through the
    // inner one.
    EXPECT_EQ(dir.select(QStringLiteral("dir/element")).size(), 2);
    EXPECT_TRUE(doc.selectSingle(QStringLiteral("/positions/dir[")).isNull()); // bad expression: nothing
}

TEST(XmlDocument, QuotedLiteralCannotInjectIntoAPredicate)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<r><e id=\"a'b\"/><e id='x'/><e id='q&quot;&apos;z'/></r>")));
    // XPath 1.0 has no escape inside a string literal. A value with one kind of quote can be
    // wrapped in the other kind, but the third id has both and can't be written as a single
    // literal.
    for (const QString& id : {QStringLiteral("a'b"), QStringLiteral("x"), QStringLiteral("q\"'z")}) {
        const auto hits = doc.select(QStringLiteral("//e[@id=") + xml::quoteLiteral(id) + QStringLiteral("]"));
        ASSERT_EQ(hits.size(), 1) << id.toStdString();
        EXPECT_EQ(hits[0].attr(QStringLiteral("id")), id);
    }
    // Pasted between apostrophes, this value would turn the predicate into a condition that holds
    // for every e. As a literal it is only an id that no element has.
    EXPECT_TRUE(doc.select(QStringLiteral("//e[@id=") + xml::quoteLiteral(QStringLiteral("' or '1'='1")) +
                           QStringLiteral("]"))
                    .isEmpty());
}

TEST(XmlDocument, HandlesTurnNullAfterReloadAndRemovedNodesStaySafe)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><element id='1'><name>A</name></element></positions>")));
    // Both handles are taken before the removal: one for the element itself, one for a child that
    // goes with it.
    Node el = doc.selectSingle(QStringLiteral("//element"));
    Node name = el.firstChildElement(QStringLiteral("name"));
    EXPECT_TRUE(el.remove());
    EXPECT_FALSE(el.remove()); // already detached
    EXPECT_EQ(name.text(), QStringLiteral("A")); // still readable, not freed
    // Loading replaces the tree, and with it go the nodes removed earlier. Old handles must notice
    // this and read as null instead of reaching into freed memory.
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions/>")));
    EXPECT_TRUE(el.isNull());
    EXPECT_TRUE(name.isNull());
    EXPECT_EQ(name.text(), QString());
    EXPECT_FALSE(doc.root().remove()); // the root can't be removed
}

TEST(XmlDocument, TextIsStoredRawAndEmptyTextLeavesNoNode)
{
    Document doc;
    Node root = doc.createRoot(QStringLiteral("r"));
    // The text is taken as characters, not as markup, so "&amp;" stays these five characters and
    // is not read as an ampersand.
    Node a = root.appendElement(QStringLiteral("a"), QStringLiteral("x & <y> &amp;"));
    EXPECT_EQ(a.text(), QStringLiteral("x & <y> &amp;"));
    // An empty text node would be written as a start and an end tag or as <a/> depending on the
    // writer, so the node is dropped and the element is truly empty.
    a.setText(QString());
    EXPECT_EQ(root.markup(), QStringLiteral("<r><a/></r>"));
    // A name with a space would give a file that can't be read back, so no element is made and the
    // returned handle is null. Calls on a null handle fail in the same quiet way.
    EXPECT_TRUE(root.appendElement(QStringLiteral("bad name"), QString()).isNull());
    EXPECT_TRUE(Node().appendElement(QStringLiteral("a")).isNull());
    EXPECT_FALSE(Node().setAttr(QStringLiteral("a"), QStringLiteral("b")));
}

TEST(XmlDocument, SerialisationIsStableAcrossSaveAndReload)
{
    Document doc;
    // The three escaped bytes are "Реп" in windows-1251. The comment, the indentation and the lone
    // blank in x are there to show whether saving shifts anything.
    ASSERT_TRUE(doc.loadBytes(cp1251Declared("<nomenclatures version='1' hash=''>\n  <raz externalid='3'>\n"
                                             "    <src id='1' name='\xD0\xE5\xEF' code='01-100'/>\n  </raz>\n"
                                             "  <!-- note -->\n  <x> </x>\n</nomenclatures>")));
    // The markup is compared after two different ways back: through saved bytes with their
    // declaration, and through text without one.
    const QString markup = doc.rootMarkup();
    Document again;
    ASSERT_TRUE(again.loadBytes(doc.toBytes()));
    EXPECT_EQ(again.rootMarkup(), markup);
    Document fromText;
    ASSERT_TRUE(fromText.loadText(doc.root().markup()));
    EXPECT_EQ(fromText.rootMarkup(), markup);
    EXPECT_TRUE(markup.contains(QStringLiteral("name=\"Реп\"")));
    EXPECT_TRUE(markup.contains(QStringLiteral("<x> </x>"))); // a blank text alone in an element is data
}

TEST(XmlDocument, LoadTextKeepsTheDeclarationItNames)
{
    Document doc;
    // A QString is already decoded, so the encoding named in it does not say how to read it. It is
    // kept because it decides how the document is saved.
    ASSERT_TRUE(doc.loadText(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?><positions version='v'/>")));
    EXPECT_EQ(doc.declaredEncoding(), QStringLiteral("windows-1251"));
    EXPECT_TRUE(doc.toBytes().startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
}

TEST(XmlDocument, Cp1251TableMatchesTheEncoder)
{
    EXPECT_EQ(xml::cp1251Code(u'А'), 0xC0);
    EXPECT_EQ(xml::cp1251Code(u'я'), 0xFF);
    EXPECT_EQ(xml::cp1251Code(u'№'), 0xB9);
    EXPECT_EQ(xml::cp1251Code(u'„'), 0x84);
    EXPECT_EQ(xml::cp1251Code(u'“'), 0x93);
    // A character without a windows-1251 byte gives a question mark, so this result alone does not
    // tell it from a real one.
    EXPECT_EQ(xml::cp1251Code(u'Ω'), '?');
    // With references asked for, the character is kept as its decimal number: U+03A9 is 937.
    EXPECT_EQ(xml::toCp1251(QStringLiteral("Ωa"), true), QByteArray("&#937;a"));
    EXPECT_EQ(xml::fromCp1251(xml::toCp1251(QStringLiteral("Щастие №1"))), QStringLiteral("Щастие №1"));
}

namespace {

// One character of each kind XML 1.0 refuses, as a QString of UTF-16 units.
struct Forbidden {
    const char* what;
    QString ch;
};
// Tab, line feed and carriage return are left out because XML 1.0 allows them. Each string is
// built from a QChar, so that even NUL is a string of length one and not an empty one.
QList<Forbidden> forbiddenCharacters()
{
    return {{"NUL", QString(QChar(0x0000))},          {"U+0001", QString(QChar(0x0001))},
            {"U+0008", QString(QChar(0x0008))},       {"manual line break U+000B", QString(QChar(0x000B))},
            {"form feed U+000C", QString(QChar(0x000C))}, {"U+000E", QString(QChar(0x000E))},
            {"U+001F", QString(QChar(0x001F))},       {"U+FFFE", QString(QChar(0xFFFE))},
            {"U+FFFF", QString(QChar(0xFFFF))},       {"lone high surrogate", QString(QChar(0xD83D))},
            {"lone low surrogate", QString(QChar(0xDE00))}};
}

} // namespace

TEST(XmlDocument, ForbiddenCharactersBecomeBlanksInEverySetterAndTheSavedFileLoads)
{
    for (const Forbidden& f : forbiddenCharacters()) {
        // The forbidden unit stands between letters and a digit, so a result that drops it
        // ("Обект1") or cuts the text there differs from the expected single blank.
        const QString given = QStringLiteral("Обект") + f.ch + QStringLiteral("1");
        const QString stored = QStringLiteral("Обект 1");
        Document doc;
        Node root = doc.createRoot(QStringLiteral("positions"));
        ASSERT_TRUE(root.setAttr(QStringLiteral("name"), given)) << f.what;
        // Three ways for a text to enter the tree are tried: an attribute, the text given when an
        // element is made, and setText on an existing element.
        const Node appended = root.appendElement(QStringLiteral("name"), given);
        Node set = root.appendElement(QStringLiteral("descr"));
        ASSERT_TRUE(set.setText(given)) << f.what;
        EXPECT_EQ(root.attr(QStringLiteral("name")), stored) << f.what;
        EXPECT_EQ(appended.text(), stored) << f.what;
        EXPECT_EQ(set.text(), stored) << f.what;

        // XML 1.0 refuses these characters even when written as references, so one left in the
        // tree would give a saved file that can't be loaded.
        Document back;
        ASSERT_TRUE(back.loadBytes(doc.toBytes())) << f.what << ": " << back.parseError().reason.toStdString();
        EXPECT_EQ(back.root().attr(QStringLiteral("name")), stored) << f.what;
        EXPECT_EQ(back.root().firstChildElement(QStringLiteral("name")).text(), stored) << f.what;
        EXPECT_EQ(back.root().firstChildElement(QStringLiteral("descr")).text(), stored) << f.what;
    }
}

TEST(XmlDocument, AllowedControlsAndCharactersBeyondTheFirstPlaneAreKept)
{
    // A reader turns a raw CR into a line feed, and raw tabs and line breaks in an attribute into
    // blanks. These characters survive only if the writer puts references in their place.
    const QString text = QStringLiteral("a\tb\nc\rd 😀 e");
    EXPECT_EQ(xml::withoutForbiddenCharacters(text), text);
    Document doc;
    Node root = doc.createRoot(QStringLiteral("r"));
    root.setAttr(QStringLiteral("v"), text);
    root.appendElement(QStringLiteral("t"), text);
    Document back;
    ASSERT_TRUE(back.loadBytes(doc.toBytes()));
    EXPECT_EQ(back.root().attr(QStringLiteral("v")), text); // attribute controls are written as references
    EXPECT_EQ(back.root().firstChildElement().text(), text); // CR is written as a reference
}

TEST(XmlDocument, Cp1251XmlTextNeverRefersToAForbiddenCodePoint)
{
    // The last two fields are the expected bytes with references turned on and off.
    struct Case {
        const char* what;
        QString text;
        QByteArray withReferences;
        QByteArray plain;
    };
    // With references on, a forbidden unit becomes a blank. With them off, U+000B passes as its
    // own byte and what has no byte becomes a question mark. A surrogate pair counts as one
    // character: U+1F600 is 128512, one reference or one question mark. The literal "a\x0b" "b" is
    // split because the hex escape would otherwise take the b as another digit.
    const Case cases[] = {
        {"manual line break", QStringLiteral("a") + QChar(0x000B) + QStringLiteral("b"), "a b", "a\x0b" "b"},
        {"U+FFFF", QStringLiteral("a") + QChar(0xFFFF), "a ", "a?"},
        {"U+FFFE", QString(QChar(0xFFFE)), " ", "?"},
        {"lone high surrogate", QStringLiteral("x") + QChar(0xD83D), "x ", "x?"},
        {"lone low surrogate", QString(QChar(0xDE00)) + QStringLiteral("y"), " y", "?y"},
        {"a pair stays one reference", QStringLiteral("😀"), "&#128512;", "?"},
        {"a character outside windows-1251", QStringLiteral("Ω"), "&#937;", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xml::toCp1251(c.text, true), c.withReferences) << c.what;
        EXPECT_EQ(xml::toCp1251(c.text, false), c.plain) << c.what;
    }
    // The lone surrogate and the control both become blanks, so the attribute holds x and two
    // blanks and the document loads.
    Document doc;
    EXPECT_TRUE(doc.loadBytes(cp1251Declared("<r a='" + xml::toCp1251(QStringLiteral("x") + QChar(0xD83D) + QChar(0x000B), true) + "'/>")));
}

TEST(XmlDocument, ADocumentWithoutDeclarationIsSavedAsWindows1251)
{
    Document fromText;
    ASSERT_TRUE(fromText.loadText(QStringLiteral("<positions><name>Обект</name></positions>")));
    Document fromBytes;
    ASSERT_TRUE(fromBytes.loadBytes(QStringLiteral("<positions><name>Обект</name></positions>").toUtf8()));
    // Neither source names an encoding: one came as text, the other as UTF-8 bytes. XML takes
    // undeclared bytes for UTF-8, so a windows-1251 file must always be written with its
    // declaration, or it could not be read back.
    for (const Document* d : {&fromText, &fromBytes}) {
        const QByteArray bytes = d->toBytes();
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>")) << bytes.constData();
        EXPECT_TRUE(bytes.contains(QByteArray::fromHex("CEE1E5EAF2")));
        Document back;
        ASSERT_TRUE(back.loadBytes(bytes));
        EXPECT_EQ(back.root().firstChildElement().text(), QStringLiteral("Обект"));
    }
}

TEST(XmlDocument, UndeclaredEncodingAppliesOnlyToBytesWithoutADeclaration)
{
    xml::LoadOptions cp1251;
    cp1251.undeclaredEncoding = QStringLiteral("windows-1251");
    Document doc;
    // The byte C6 is Ж in windows-1251. In UTF-8 it opens a two-byte sequence, which the quote
    // after it can't complete, so without the option the same bytes are refused.
    ASSERT_TRUE(doc.loadBytes("<r a='\xC6'/>", cp1251));
    EXPECT_EQ(doc.root().attr(QStringLiteral("a")), QStringLiteral("Ж"));
    EXPECT_FALSE(doc.loadBytes("<r a='\xC6'/>")); // not UTF-8
    // D0 96 is Ж in UTF-8. If the option won over the declaration, the value would come out as two
    // characters.
    ASSERT_TRUE(doc.loadBytes("<?xml version='1.0' encoding='UTF-8'?><r a='\xD0\x96'/>", cp1251));
    EXPECT_EQ(doc.root().attr(QStringLiteral("a")), QStringLiteral("Ж"));
}

TEST(XmlDocument, AnInvalidAttributeNameIsRefused)
{
    Document doc;
    Node root = doc.createRoot(QStringLiteral("r"));
    // A blank inside, a digit in front, no name at all, and a character that would open a tag.
    for (const QString& bad : {QStringLiteral("bad name"), QStringLiteral("1a"), QString(), QStringLiteral("a<b")})
        EXPECT_FALSE(root.setAttr(bad, QStringLiteral("v"))) << bad.toStdString();
    EXPECT_TRUE(root.attrNames().isEmpty());
    Document back;
    EXPECT_TRUE(back.loadBytes(doc.toBytes()));
}

// The next tests would show as a double free or a use after free under
// AddressSanitizer (and mostly as a crash without it).

TEST(XmlDocument, ARemovedNodeAppendedAgainIsFreedOnceWithTheTree)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><dir id='1'><element id='1'><name>A</name></element></dir><dir id='2'/></positions>")));
    // This handle is used through every step below, whether the element is in the tree or taken
    // out of it.
    Node e = doc.selectSingle(QStringLiteral("//element"));
    Node target = doc.selectSingle(QStringLiteral("/positions/dir[@id='2']"));
    // A removed element is kept alive for its handles. Once it is appended again the tree owns it,
    // so it must no longer be freed as a removed node as well.
    ASSERT_TRUE(e.remove());
    ASSERT_TRUE(target.appendChild(e));
    EXPECT_EQ(doc.selectSingle(QStringLiteral("/positions/dir[@id='2']/element/name")).text(), QStringLiteral("A"));
    // Removed and moved once more: still one owner at a time.
    ASSERT_TRUE(e.remove());
    ASSERT_TRUE(doc.root().appendChild(e));
    EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<positions><dir id=\"1\"/><dir id=\"2\"/><element id=\"1\"><name>A</name></element></positions>"));

    // A child buried by setText and appended again.
    Node holder = doc.root().appendElement(QStringLiteral("holder"));
    // setText replaces all children of holder, so this element leaves the tree without a call to
    // remove(), while its handle still points to it.
    Node inner = holder.appendElement(QStringLiteral("inner"), QStringLiteral("x"));
    holder.setText(QStringLiteral("text"));
    ASSERT_TRUE(doc.root().appendChild(inner));
    EXPECT_TRUE(doc.rootMarkup().endsWith(QStringLiteral("<holder>text</holder><inner>x</inner></positions>")));
    // The whole tree is freed here, with every element that was moved about. An element held in
    // two places would be freed twice.
    doc.clear();
    EXPECT_TRUE(e.isNull());
}

TEST(XmlDocument, OnlyElementsAreMovedSoNoTextOrAttributeNodeIsMergedAway)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<r><a>first</a><b x='1'>second</b></r>")));
    // XPath can return texts and attributes too, so a caller may well hold a handle that is not an
    // element and try to move it.
    const Node text = doc.selectSingle(QStringLiteral("/r/b/text()"));
    const Node attribute = doc.selectSingle(QStringLiteral("/r/b/@x"));
    Node a = doc.selectSingle(QStringLiteral("/r/a"));
    ASSERT_FALSE(text.isNull());
    ASSERT_FALSE(attribute.isNull());
    // libxml2 would merge the text into a's text and free it.
    EXPECT_FALSE(a.appendChild(text));
    EXPECT_FALSE(a.appendChild(attribute));
    EXPECT_TRUE(a.appendCopy(attribute).isNull()); // would replace an attribute of that name
    // The refused calls must leave both nodes as they were, readable and in their old places.
    EXPECT_EQ(text.text(), QStringLiteral("second"));
    EXPECT_EQ(attribute.text(), QStringLiteral("1"));
    EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<r><a>first</a><b x=\"1\">second</b></r>"));
    // A copy of a text is a copy, merged or not.
    EXPECT_FALSE(a.appendCopy(text).isNull());
    // The text of a now holds both parts, "first" and "second", while the original in b keeps its
    // own.
    EXPECT_EQ(a.text(), QStringLiteral("firstsecond"));
    EXPECT_EQ(text.text(), QStringLiteral("second"));
}

TEST(XmlDocument, ARemovedAttributeStaysReadableThroughItsHandle)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<r a='1' b='2'/>")));
    // The handle is taken before the removal and must keep name and value afterwards, as with a
    // removed element.
    const Node a = doc.selectSingle(QStringLiteral("/r/@a"));
    ASSERT_TRUE(doc.root().removeAttr(QStringLiteral("a")));
    // The second call finds no such attribute and says so, which shows that the first one really
    // took it out.
    EXPECT_FALSE(doc.root().removeAttr(QStringLiteral("a")));
    EXPECT_EQ(a.name(), QStringLiteral("a"));
    EXPECT_EQ(a.text(), QStringLiteral("1"));
    EXPECT_EQ(doc.root().attrNames(), QList<QString>{QStringLiteral("b")});
    EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<r b=\"2\"/>"));
}

// Texts and attribute values of every shape read alike, whether they are one
// text node (read in place) or made of several nodes.
TEST(XmlDocument, TextsAndAttributesOfEveryShape)
{
    Document doc;
    // The six elements cover values with references, equal names with and without a namespace,
    // text mixed with CDATA and a child, CDATA alone, a comment alone, and plain Cyrillic.
    ASSERT_TRUE(doc.loadText(QStringLiteral(
        "<r xmlns:p='urn:p'>"
        "<e a='plain' b='' c='x &amp; y &#1041;' p:a='ns' d='дълго име на атрибута' p:f='first' f='second'>one</e>"
        "<e p:a='only namespaced'/>"
        "<e>x <![CDATA[<cdata>]]> y<i>inner</i>z</e>"
        "<e><![CDATA[only cdata]]></e>"
        "<e><!-- a comment --></e>"
        "<e>Обект №1</e>"
        "</r>")));
    const QList<Node> e = doc.root().childElements(QStringLiteral("e"));
    ASSERT_EQ(e.size(), 6);
    // element is the index among the six e elements, and present tells a missing attribute from
    // one with an empty value.
    const struct {
        int element;
        const char* name;
        const char* value;
        bool present;
    } attrs[] = {
        {0, "a", "plain", true},       {0, "b", "", true},      {0, "c", "x & y Б", true},
        {0, "d", "дълго име на атрибута", true}, {0, "z", "", false},
        // The first attribute of the name counts, whatever its namespace.
        {0, "f", "first", true}, {1, "a", "only namespaced", true},
    };
    for (const auto& a : attrs) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(e[a.element].attr(QString::fromUtf8(a.name)), QString::fromUtf8(a.value));
        // The value comparison can't tell null from empty. Here b, which is there but empty, must
        // not be null, and z, which is missing, must be.
        EXPECT_EQ(e[a.element].attr(QString::fromUtf8(a.name)).isNull(), !a.present);
    }
    // The second text is put together in document order from "x ", the CDATA, " y", the child's
    // "inner" and "z". A comment adds nothing, so its element reads as empty.
    const char* texts[] = {"one", "x <cdata> yinnerz", "only cdata", "", "Обект №1"};
    // Pairs each expected text with its element. Index 1 is left out because that element has no
    // content; the line after the loop checks that its text is empty but not null.
    const int of[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e[of[i]].text(), QString::fromUtf8(texts[i])) << i;
    EXPECT_FALSE(e[1].text().isNull());
    EXPECT_EQ(e[2].firstChildElement(QStringLiteral("i")).text(), QStringLiteral("inner"));
    // Names that are not ASCII, or long, are looked up as well.
    Node root = doc.root();
    Node cyr = root.appendElement(QStringLiteral("обект"), QStringLiteral("т"));
    // 40 letters, so that a lookup that treats short ASCII names in a special way is tested
    // outside that case too.
    const QString longName(40, QLatin1Char('n'));
    ASSERT_TRUE(cyr.setAttr(longName, QStringLiteral("v")));
    ASSERT_TRUE(cyr.setAttr(QStringLiteral("атрибут"), QStringLiteral("w")));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("обект")).attr(longName), QStringLiteral("v"));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("обект")).attr(QStringLiteral("атрибут")), QStringLiteral("w"));
    // The search from the first e has to pass over the other five before it reaches the new
    // element at the end.
    EXPECT_EQ(e[0].nextSiblingElement(QStringLiteral("обект")), cyr);
}

// The writer's check reads bytes as loadBytes would, without the tree: it
// agrees with loadBytes on every kind of input.
TEST(XmlDocument, IsLoadableAgreesWithLoadBytes)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString undeclared;
    };
    // Built from UTF-8 literals and therefore converted as a whole in the row for the large file.
    // The half of it used as the cut input has lost the end tag of its root.
    const QByteArray big = cp1251Declared("<positions>" + QByteArray("<e a='1'>текст</e>").repeated(20000) + "</positions>");
    const Case cases[] = {
        {"a data file", cp1251Declared("<positions version='1'><dir id='1'/></positions>"), {}},
        {"a large one", xml::toCp1251(QString::fromUtf8(big)), {}},
        {"cut short", big.left(big.size() / 2), {}},
        {"two roots", cp1251Declared("<a/><b/>"), {}},
        {"a bad character reference", cp1251Declared("<a>&#1;</a>"), {}},
        {"an unknown entity", cp1251Declared("<a>&x;</a>"), {}},
        {"a document type", cp1251Declared("<!DOCTYPE a [<!ENTITY x 'y'>]><a>&x;</a>"), {}},
        {"empty", QByteArray(), {}},
        {"only a declaration", cp1251Declared(""), {}},
        {"no declaration, windows-1251 bytes", xml::toCp1251(QStringLiteral("<a>Обект</a>")), QStringLiteral("windows-1251")},
        {"no declaration, bytes that are no UTF-8", xml::toCp1251(QStringLiteral("<a>Обект</a>")), {}},
        {"a duplicated attribute", cp1251Declared("<a x='1' x='2'/>"), {}},
    };
    for (const Case& c : cases) {
        xml::LoadOptions options;
        options.undeclaredEncoding = c.undeclared;
        Document doc;
        const bool loads = doc.loadBytes(c.bytes, options);
        xml::ParseError error;
        // Both get the same options, since the undeclared encoding alone can decide whether the
        // bytes load.
        EXPECT_EQ(xml::isLoadable(c.bytes, options, &error), loads) << c.what;
        // The errors are compared only after a refusal; for an input that loads, the verdict is
        // all that has to match.
        if (!loads) {
            EXPECT_EQ(error.code, doc.parseError().code) << c.what;
            EXPECT_EQ(error.reason, doc.parseError().reason) << c.what;
        }
    }
    // The size limit holds for the check as well: the large input is far over 10 bytes and is
    // refused although it is well-formed.
    xml::LoadOptions small;
    small.maxBytes = 10;
    EXPECT_FALSE(xml::isLoadable(big, small));
}

// windows-1251 in bulk gives, for any text, what each of its characters
// gives alone: surrogate pairs, lone halves, controls, references.
TEST(XmlDocument, Cp1251OfAWholeTextIsItsCharactersOneByOne)
{
    QString text;
    // Every seventh code unit of the first plane, controls and surrogates included. The letters
    // "ab" after each keep the samples apart, so two surrogates never meet to form a pair by
    // chance.
    for (char32_t c = 0; c < 0x10000; c += 7)
        text += QChar(char16_t(c)) + QStringLiteral("ab");
    // The end holds what the loop can't give: a true pair, a high half before an ordinary
    // character, a low half before a high one, which is no pair, and a high half as the last unit.
    text += QStringLiteral("😀x") + QChar(0xD83D) + QStringLiteral("Ω") + QChar(0xDE00) + QChar(0xD83D);
    for (const bool references : {true, false}) {
        QByteArray oneByOne;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A pair has to be passed on as a whole, since each half alone would be converted as a
            // forbidden unit. The bound keeps the last high half from looking past the end.
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            oneByOne += xml::toCp1251(text.mid(i, pair ? 2 : 1), references);
            // Steps over the second half of a pair, which was converted together with the first.
            i += pair ? 1 : 0;
        }
        EXPECT_EQ(xml::toCp1251(text, references), oneByOne) << references;
    }
}

// One XPath context serves every selection of a document, from the
// document and from its nodes, and goes with the tree it was made for.
TEST(XmlDocument, SelectionsKeepWorkingAcrossReloadsClearsAndCopies)
{
    Document doc;
    // Each round loads a new tree with the round number as an id, so a selection that still ran on
    // the tree before would not find its element.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(doc.loadText(QStringLiteral("<r><e id='%1'><n>a</n></e><e id='x'/></r>").arg(round)));
        const Node e = doc.selectSingle(QStringLiteral("/r/e[@id='%1']").arg(round));
        ASSERT_FALSE(e.isNull()) << round;
        // Starting from a node makes it the context node of the selection. The document's own
        // selections that follow must not be affected by that.
        EXPECT_EQ(e.selectSingle(QStringLiteral("n")).text(), QStringLiteral("a"));
        EXPECT_EQ(e.select(QStringLiteral("following-sibling::e")).size(), 1);
        EXPECT_EQ(doc.select(QStringLiteral("//e[position()=last()]")).size(), 1);
        EXPECT_EQ(doc.select(QStringLiteral("count(//e)")).size(), 0); // not a node set
        EXPECT_TRUE(doc.selectSingle(QStringLiteral("//e[")).isNull()); // not a path
        // Asked after an expression that failed, to show that the failure leaves later selections
        // working.
        EXPECT_EQ(doc.select(QStringLiteral("//e")).size(), 2);
    }
    // Without a tree a selection is simply empty, and a root created afterwards can be searched at
    // once.
    doc.clear();
    EXPECT_TRUE(doc.select(QStringLiteral("//e")).isEmpty());
    doc.createRoot(QStringLiteral("p")).appendElement(QStringLiteral("q"));
    EXPECT_EQ(doc.select(QStringLiteral("/p/q")).size(), 1);
    Document copy;
    copy.copyFrom(doc);
    // The copy is searched only after its source is gone, so it must have a tree and a context of
    // its own.
    doc.clear();
    EXPECT_EQ(copy.select(QStringLiteral("/p/q")).size(), 1);
    EXPECT_EQ(copy.root().select(QStringLiteral("q")).size(), 1);
}

// An element moved from another document lives on with this one's tree.
TEST(XmlDocument, AnAdoptedElementOutlivesItsFormerDocument)
{
    Document target;
    Node parent = target.createRoot(QStringLiteral("positions"));
    Node moved;
    {
        // The inner block ends the life of the source document, while the adopted element is used
        // after it.
        Document source;
        ASSERT_TRUE(source.loadBytes(cp1251Declared(xml::toCp1251(QStringLiteral(
            "<positions><dir id='1'><element id='7' a='б'><name>Обект</name></element><element id='8'/></dir>"
            "</positions>")))));
        const Node e = source.selectSingle(QStringLiteral("//element"));
        // The first of the two elements, id 7, is moved. The returned handle belongs to the target
        // document, and it is the one to go on with.
        moved = parent.adoptChild(e);
        ASSERT_FALSE(moved.isNull());
        EXPECT_EQ(source.select(QStringLiteral("//element")).size(), 1); // it left the source
        EXPECT_TRUE(parent.adoptChild(source.root()).isNull());        // a root stays
        EXPECT_TRUE(parent.adoptChild(moved).isNull());                // already here
    }
    // The source has been destroyed by now, so names and texts of the moved element must not
    // depend on its memory.
    EXPECT_EQ(moved.firstChildElement(QStringLiteral("name")).text(), QStringLiteral("Обект"));
    // The element must also take changes in its new tree, not only be readable; the saved document
    // below has to show the new text.
    moved.firstChildElement(QStringLiteral("name")).setText(QStringLiteral("Нов"));
    EXPECT_EQ(target.select(QStringLiteral("/positions/element[@id='7']/name")).size(), 1);
    Document back;
    ASSERT_TRUE(back.loadBytes(target.toBytes()));
    EXPECT_EQ(back.root().markup(),
              QStringLiteral("<positions><element id=\"7\" a=\"б\"><name>Нов</name></element></positions>"));
}
