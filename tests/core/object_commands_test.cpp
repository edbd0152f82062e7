/*
 * Exercises the commands that find, refuse and delete objects in the positions document, using
 * small inline documents. Deleting takes two steps: DeleteRefusal gives the reason an object
 * should stay, or an empty string, and DeleteObject then removes it along with the directories it
 * leaves empty. The exact markup is compared afterwards, so a directory left behind or removed too
 * many shows up.
 */
#include "object_commands.h"
#include "test_support.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

using namespace core;

TEST(ObjectCommands, DeleteRefusalsAndPruning)
{
    testing_support::TestState t{QString()};
    ASSERT_TRUE(t.state.ElmDoc.loadText(QStringLiteral(
        "<positions><dir id='1'><dir id='12'><element id='1' sip='1' npir='1'/><element id='2' npir='1'/></dir>"
        "<dir id='13'><element id='3'/></dir></dir><dir id='2'><dir id='21'><element id='4'/></dir></dir>"
        "<future><dir id='1'><element id='5'/></dir></future></positions>")));
    EXPECT_TRUE(DeleteRefusal(t.state, QStringLiteral("1")).contains(QStringLiteral("предложен за СИП"))); // sip first
    EXPECT_TRUE(DeleteRefusal(t.state, QStringLiteral("2")).contains(QStringLiteral("предложен за НПИР")));
    EXPECT_EQ(DeleteRefusal(t.state, QStringLiteral("3")), QString());
    // The id must be compared as plain text. Pasted into a path expression, these quotes would
    // make the condition true for every element, and the refusal of object 1 would come back.
    EXPECT_EQ(DeleteRefusal(t.state, QStringLiteral("x' or '1'='1")), QString());

    EXPECT_TRUE(DeleteObject(t.state, QStringLiteral("3")));  // dir 13 goes, dir 1 stays
    EXPECT_TRUE(DeleteObject(t.state, QStringLiteral("4")));  // 2 > 21 goes whole
    EXPECT_TRUE(DeleteObject(t.state, QStringLiteral("5")));  // the future chain goes too
    // An unknown id removes nothing and returns false.
    EXPECT_FALSE(DeleteObject(t.state, QStringLiteral("99")));
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(),
              QStringLiteral("<positions><dir id=\"1\"><dir id=\"12\"><element id=\"1\" sip=\"1\" npir=\"1\"/>"
                             "<element id=\"2\" npir=\"1\"/></dir></dir></positions>"));
    // The root itself is never removed.
    EXPECT_TRUE(DeleteObject(t.state, QStringLiteral("1")));
    // Deleting 2 empties dir 12 and then dir 1, and the climb stops at the root. DeleteObject does
    // not consult DeleteRefusal: objects 1 and 2 were both refused above and still go, so a caller
    // has to ask first.
    EXPECT_TRUE(DeleteObject(t.state, QStringLiteral("2")));
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(), QStringLiteral("<positions/>"));
}

TEST(ObjectCommands, RowKeys)
{
    EXPECT_TRUE(IsObjectRowKey(QStringLiteral("12")));
    EXPECT_FALSE(IsObjectRowKey(QStringLiteral("#")));
    EXPECT_FALSE(IsObjectRowKey(QStringLiteral("Функция 1")));
    EXPECT_FALSE(IsObjectRowKey(QString()));
    // Blanks around the key are ignored.
    EXPECT_TRUE(IsSpecificationRowKey(QStringLiteral(" # ")));
}

TEST(ObjectCommands, FindObjectTakesTheFirstElementOfThatIdUnderPositions)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral(
        "<positions><dir id='1'><element id='7' n='a'/><element id=''/></dir>"
        "<future><dir id='1'><element id='8'/><element id='7' n='b'/></dir></future></positions>")));
    // Id 7 occurs twice; the one under dir 1 comes before the one under future in document order,
    // so n is "a".
    EXPECT_EQ(FindObject(doc, QStringLiteral("7")).attr(QStringLiteral("n")), QStringLiteral("a"));
    EXPECT_FALSE(FindObject(doc, QStringLiteral("8")).isNull()); // future objects too
    EXPECT_TRUE(FindObject(doc, QStringLiteral("9")).isNull());
    // The document does hold an element with an empty id, so a plain comparison would have found
    // it.
    EXPECT_TRUE(FindObject(doc, QString()).isNull()); // no id names no object
    EXPECT_TRUE(FindObject(doc, QStringLiteral("7' or '1'='1")).isNull());
    EXPECT_TRUE(FindObject(xml::Document(), QStringLiteral("7")).isNull());
}
