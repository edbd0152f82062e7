// The tree keys of the classification and specification trees, and the
// mapping of a specification key to a data path.

#include "report_tree.h"
#include "xml_document.h"

#include <gtest/gtest.h>

namespace {

// Builds small classification documents from text and checks the trees made from them: the order
// of the nodes, their keys, parents and texts, and which branches are open. A key is an XPath of
// nested dir steps, so the same text identifies a node and finds its data. Keys of specification
// trees start with a "/id#" part instead of "/positions", and the last test covers the change from
// one form to the other. The index of a node is its place in depth-first order, which the expected
// lists and the child indices rely on.
void structure(xml::Document& d, const QString& apendixes)
{
    // The name and version are padded with spaces so that the root's text "ЕБК 2026г." proves that
    // both are trimmed. The apendixes text is joined in unescaped and must be well-formed XML; an
    // empty one gives a classification without specifications.
    const bool ok = d.loadText(
        QStringLiteral("<nomenclatures version='2026.1' hash=''>"
                       "<directories name=' ЕБК ' version=' 2026 '>"
                       "<dir id='1' name='Функция 1'><dir id='12' name='Дейност 12'/><dir id='13' name='Дейност 13'/></dir>"
                       "<dir id='2' name='Функция 2'><dir id='21' name='Дейност 21'><dir id='211' name='Вид 211'/></dir></dir>"
                       "</directories>") +
        apendixes + QStringLiteral("</nomenclatures>"));
    EXPECT_TRUE(ok);
}

// Lists the keys by node index, so comparing the lists checks the order as well as the content.
QStringList keys(const core::ReportTree& t)
{
    QStringList out;
    for (int i = 0; i < t.size(); ++i)
        out << t.node(i).key;
    return out;
}

// Each dir adds one step to the key of its parent, and a parent comes before its children.
// Directory 1 is node 1, its children 12 and 13 are nodes 2 and 3, and directory 2 follows as node
// 4.
TEST(ObjectTree, KeysArePathsOfTheDirChainsInStructureOrder)
{
    xml::Document d;
    structure(d, {});
    const core::ReportTree t = core::BuildObjectTree(d, {});
    const QStringList expected{
        QStringLiteral("/positions"),
        QStringLiteral("/positions/dir[@id='1']"),
        QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"),
        QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"),
        QStringLiteral("/positions/dir[@id='2']"),
        QStringLiteral("/positions/dir[@id='2']/dir[@id='21']"),
        QStringLiteral("/positions/dir[@id='2']/dir[@id='21']/dir[@id='211']"),
    };
    EXPECT_EQ(keys(t), expected);
    EXPECT_EQ(t.node(0).text, QStringLiteral("ЕБК 2026г."));
    EXPECT_EQ(t.node(2).text, QStringLiteral("Дейност 12"));
    EXPECT_EQ(t.node(2).parent, 1);
    EXPECT_EQ(t.node(1).children, (std::vector<int>{2, 3}));
    EXPECT_EQ(t.selected(), 0);
    // With no earlier path given, the root is the only node checked here that starts open.
    EXPECT_TRUE(t.node(0).expanded);
    EXPECT_FALSE(t.node(1).expanded);
}

// The second argument is the path shown before the rebuild. A node starts open when its key is a
// leading part of that path, so both directory 2 and 21 are open here while directory 1 stays
// closed.
TEST(ObjectTree, TheBranchShownBeforeARebuildStaysOpen)
{
    xml::Document d;
    structure(d, {});
    const core::ReportTree t = core::BuildObjectTree(d, QStringLiteral("/positions/dir[@id='2']/dir[@id='21']"));
    EXPECT_TRUE(t.node(t.indexOf(QStringLiteral("/positions/dir[@id='2']"))).expanded);
    EXPECT_TRUE(t.node(t.indexOf(QStringLiteral("/positions/dir[@id='2']/dir[@id='21']"))).expanded);
    EXPECT_FALSE(t.node(t.indexOf(QStringLiteral("/positions/dir[@id='1']"))).expanded);
    // "/dir[@id='2']" is not a leading part of "/dir[@id='21']": the quote
    // and bracket end each step.
    const core::ReportTree u = core::BuildObjectTree(d, QStringLiteral("/positions/dir[@id='21']"));
    EXPECT_FALSE(u.node(u.indexOf(QStringLiteral("/positions/dir[@id='2']"))).expanded);
    EXPECT_EQ(t.selected(), 0) << "the root, whatever was shown";
}

// XPath 1.0 has no escape inside a string literal, so an id with a single quote has to be put in
// double quotes to keep the key usable as a path.
TEST(ObjectTree, AnIdWithAQuoteStillGivesAValidStep)
{
    xml::Document d;
    ASSERT_TRUE(d.loadText(QStringLiteral("<nomenclatures><directories name='Е' version='1'>"
                                          "<dir id=\"a'b\" name='x'/></directories></nomenclatures>")));
    const core::ReportTree t = core::BuildObjectTree(d, {});
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t.node(1).key, QStringLiteral("/positions/dir[@id=\"a'b\"]"));
}

// A directory of a specification is written as ids joined by hyphens, and each id becomes one
// level. In specification 3, "1-12" adds nodes 1 and 2, "1-13" reuses node 1 and adds node 3, and
// the repeated "1-12" and the "1" add nothing.
TEST(ApendixTree, SharedLeadingDirectoriesAppearOnce)
{
    xml::Document d;
    structure(d, QStringLiteral(
        "<apendixes name='Спецификации' version='2026'>"
        "<apendix id='3' name='Спец. 3'><dir id='1-12'/><dir id='1-13'/><dir id='1-12'/><dir id='1'/></apendix>"
        "<apendix id='4' name='Спец. 4'><dir id='2-21-211'/><dir id='9'/></apendix>"
        "<apendix id='5' name='Празна'/>"
        "</apendixes>"));
    const core::ReportTree t = core::BuildApendixTree(d);
    const QStringList expected{
        QStringLiteral("/3#"),
        QStringLiteral("/3#/dir[@id='1']"),
        QStringLiteral("/3#/dir[@id='1']/dir[@id='12']"),
        QStringLiteral("/3#/dir[@id='1']/dir[@id='13']"),
        QStringLiteral("/4#"),
        QStringLiteral("/4#/dir[@id='2']"),
        QStringLiteral("/4#/dir[@id='2']/dir[@id='21']"),
        QStringLiteral("/4#/dir[@id='2']/dir[@id='21']/dir[@id='211']"),
        QStringLiteral("/4#/dir[@id='9']"),
        QStringLiteral("/5#"),
    };
    EXPECT_EQ(keys(t), expected);
    EXPECT_EQ(t.node(1).children, (std::vector<int>{2, 3}));
    // Specification 3 takes four nodes and specification 4 takes five, so the top nodes are 0, 4
    // and 9. A specification without directories still gets its own node.
    EXPECT_EQ(t.topNodes(), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(t.node(0).text, QStringLiteral("Спец. 3"));
    EXPECT_EQ(t.node(7).text, QStringLiteral("Вид 211")) << "named from anywhere in the classification";
    EXPECT_EQ(t.node(8).text, QString()) << "a directory the classification lacks";
    EXPECT_EQ(t.selected(), 0);
}

// Here the selected index is -1, since there is no root to select, so callers have to test for it
// before they use it as a node index.
TEST(ApendixTree, NoSpecificationGivesAnEmptyTree)
{
    xml::Document d;
    structure(d, {});
    const core::ReportTree t = core::BuildApendixTree(d);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.selected(), -1);
}

// The part up to the first # becomes "/positions" and the rest is kept, so "/3#/dir[@id='1']"
// gives "/positions/dir[@id='1']". A key that is already a data path, or is empty, comes back
// unchanged. The case with # as an id shows that a later # is left alone.
TEST(TreeKeys, MappingToDataPaths)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/3#", "/positions"},
        {"/3#/dir[@id='1']", "/positions/dir[@id='1']"},
        {"/3#/dir[@id='1']/dir[@id='12']", "/positions/dir[@id='1']/dir[@id='12']"},
        {"/positions/dir[@id='1']", "/positions/dir[@id='1']"},
        {"", ""},
        {"/12#/dir[@id='#']", "/positions/dir[@id='#']"},
    };
    for (const auto& [key, path] : cases)
        EXPECT_EQ(core::DataPathOfKey(QString::fromUtf8(key)), QString::fromUtf8(path)) << key;
    EXPECT_EQ(core::SpecificationIdOfKey(QStringLiteral("/12#/dir[@id='1']")), QStringLiteral("12"));
    // A key of the object tree has no specification part and gives an empty id, which tells the
    // two kinds of key apart.
    EXPECT_EQ(core::SpecificationIdOfKey(QStringLiteral("/positions")), QString());
}

} // namespace
