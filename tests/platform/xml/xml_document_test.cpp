#include "xml_document.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

using xml::Document;
using xml::Node;

namespace {

QByteArray cp1251Declared(const QByteArray& body)
{
    return "<?xml version='1.0' encoding='windows-1251'?>" + body;
}

} // namespace

TEST(XmlDocument, EveryCyrillicLetterAndTypographicSignRoundTripsThroughWindows1251)
{
    QString letters;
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
    EXPECT_EQ(back.declaredEncoding().toLower(), QStringLiteral("windows-1251"));
    EXPECT_EQ(back.toBytes(), bytes);
}

TEST(XmlDocument, CharacterOutsideWindows1251IsKeptAsReference)
{
    Document doc;
    doc.createRoot(QStringLiteral("r")).setText(QStringLiteral("Ω€😀"));
    const QByteArray bytes = doc.toBytes();
    Document back;
    ASSERT_TRUE(back.loadBytes(bytes));
    EXPECT_EQ(back.root().text(), QStringLiteral("Ω€😀"));
}

TEST(XmlDocument, ParseErrorsHaveCodeAndReason)
{
    const QList<QByteArray> bad = {"", "<positions", "not xml", "<a><b></a>",
                                   "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"};
    for (const QByteArray& text : bad) {
        Document doc;
        EXPECT_FALSE(doc.loadBytes(text)) << text.constData();
        EXPECT_NE(doc.parseError().code, 0) << text.constData();
        EXPECT_FALSE(doc.parseError().reason.isEmpty()) << text.constData();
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
    permissive.rejectDoctype = false;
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
    root.setAttr(QStringLiteral("hash"), QString());
    root.setAttr(QStringLiteral("workperiod"), QStringLiteral("2026"));
    root.setAttr(QStringLiteral("hash"), QStringLiteral("1_2_3"));
    EXPECT_EQ(root.attrNames(), (QList<QString>{"version", "hash", "workperiod"}));
    EXPECT_EQ(root.markup(), QStringLiteral("<positions version=\"1\" hash=\"1_2_3\" workperiod=\"2026\"/>"));
    EXPECT_TRUE(root.hasAttr(QStringLiteral("hash")));
    EXPECT_EQ(root.attr(QStringLiteral("missing")), QString());
}

TEST(XmlDocument, XPathSelectionWithPredicates)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral(
        "<positions><dir id='1'><dir id='12'><element id='5' stop='1'/><element id='6' stop='0'/></dir></dir>"
        "<future><dir id='1'><element id='7'/></dir></future></positions>")));
    EXPECT_EQ(doc.select(QStringLiteral("//element")).size(), 3);
    EXPECT_EQ(doc.selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='12']/element[@stop!='1']"))
                  .attr(QStringLiteral("id")),
              QStringLiteral("6"));
    EXPECT_EQ(doc.select(QStringLiteral("//element[@id='5' and @stop='1']")).size(), 1);
    const Node dir = doc.selectSingle(QStringLiteral("/positions/dir"));
    EXPECT_EQ(dir.select(QStringLiteral("dir/element")).size(), 2);
    EXPECT_TRUE(doc.selectSingle(QStringLiteral("/positions/dir[")).isNull()); // bad expression: nothing
}

TEST(XmlDocument, QuotedLiteralCannotInjectIntoAPredicate)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<r><e id=\"a'b\"/><e id='x'/><e id='q&quot;&apos;z'/></r>")));
    for (const QString& id : {QStringLiteral("a'b"), QStringLiteral("x"), QStringLiteral("q\"'z")}) {
        const auto hits = doc.select(QStringLiteral("//e[@id=") + xml::quoteLiteral(id) + QStringLiteral("]"));
        ASSERT_EQ(hits.size(), 1) << id.toStdString();
        EXPECT_EQ(hits[0].attr(QStringLiteral("id")), id);
    }
    EXPECT_TRUE(doc.select(QStringLiteral("//e[@id=") + xml::quoteLiteral(QStringLiteral("' or '1'='1")) +
                           QStringLiteral("]"))
                    .isEmpty());
}

TEST(XmlDocument, HandlesTurnNullAfterReloadAndRemovedNodesStaySafe)
{
    Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><element id='1'><name>A</name></element></positions>")));
    Node el = doc.selectSingle(QStringLiteral("//element"));
    Node name = el.firstChildElement(QStringLiteral("name"));
    EXPECT_TRUE(el.remove());
    EXPECT_FALSE(el.remove()); // already detached
    EXPECT_EQ(name.text(), QStringLiteral("A")); // still readable, not freed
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
    Node a = root.appendElement(QStringLiteral("a"), QStringLiteral("x & <y> &amp;"));
    EXPECT_EQ(a.text(), QStringLiteral("x & <y> &amp;"));
    a.setText(QString());
    EXPECT_EQ(root.markup(), QStringLiteral("<r><a/></r>"));
    EXPECT_TRUE(root.appendElement(QStringLiteral("bad name"), QString()).isNull());
    EXPECT_TRUE(Node().appendElement(QStringLiteral("a")).isNull());
    EXPECT_FALSE(Node().setAttr(QStringLiteral("a"), QStringLiteral("b")));
}

TEST(XmlDocument, SerialisationIsStableAcrossSaveAndReload)
{
    Document doc;
    ASSERT_TRUE(doc.loadBytes(cp1251Declared("<nomenclatures version='1' hash=''>\n  <raz externalid='3'>\n"
                                             "    <src id='1' name='\xD0\xE5\xEF' code='01-100'/>\n  </raz>\n"
                                             "  <!-- note -->\n  <x> </x>\n</nomenclatures>")));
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
    EXPECT_EQ(xml::cp1251Code(u'Ω'), '?');
    EXPECT_EQ(xml::toCp1251(QStringLiteral("Ωa"), true), QByteArray("&#937;a"));
    EXPECT_EQ(xml::fromCp1251(xml::toCp1251(QStringLiteral("Щастие №1"))), QStringLiteral("Щастие №1"));
}
