// Object numbers, the directory chains, the commit of the working copy and
// the caller's save-or-give-back after an editor.

#include "edit_session.h"
#include "editor_fixture.h"
#include "element_storage.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

using namespace object_editor;
using editor_tests::DemoProgram;

namespace {
// A state with its own small configuration and data.
struct Small {
    // The order of these members matters: the state is built from the folder's path, and the
    // reference is bound to the state. Members are initialised as declared, so the folder must
    // come first. It is also destroyed last, after the state that uses its path.
    testing_support::TempProgramFolder folder{false};
    testing_support::TestState ts{folder.path()};
    core::AppState& state = ts.state;
    Small(const QString& workid, const QString& data)
    {
        state.WorkRazp = QStringLiteral("razp");
        // The entry with 999 belongs to another name and stands first. Code that took the first
        // entry instead of the one matching WorkRazp would give numbers from 1000 on.
        state.ConfigDoc.loadText(QStringLiteral("<configuration><razpname id='other' workid='999'/>"
                                                "<razpname id='razp' workid='%1'/></configuration>")
                                     .arg(workid));
        state.ElmDoc.loadText(data);
    }
    // Reads the counter from the last entry, which is the one that WorkRazp names.
    QString workid() const
    {
        return state.ConfigDoc.root().childElements().last().attr(QStringLiteral("workid"));
    }
};
} // namespace

// The search starts one above the counter and skips numbers in use, both in the ordinary
// directories and under future. From 41 it passes 42 and 43 and settles on 44. The number found is
// written back to the configuration, so a second call doesn't return it again even though no
// element with it exists yet.
TEST(ObjectNumber, FirstFreeAboveWorkidAndWrittenBack)
{
    Small s(QStringLiteral("41"), QStringLiteral("<positions><dir id='1'><element id='42'/></dir>"
                                                 "<future><dir id='1'><element id='43'/></dir></future></positions>"));
    EXPECT_EQ(ReserveObjectId(s.state), QStringLiteral("44"));
    EXPECT_EQ(s.workid(), QStringLiteral("44"));
    // The next one goes on from the raised counter.
    EXPECT_EQ(ReserveObjectId(s.state), QStringLiteral("45"));

    // The first free number above the counter, not the highest plus one.
    Small gap(QStringLiteral("41"), QStringLiteral("<positions><element id='42'/><element id='50'/></positions>"));
    // 43 is free although 50 is in use.
    EXPECT_EQ(ReserveObjectId(gap.state), QStringLiteral("43"));
}

// The stored '05' occupies number 5. From 4 the search passes 5 and 6 and gives 7, whereas a
// comparison of texts would have found 5 free.
TEST(ObjectNumber, IdsCountByValue)
{
    Small s(QStringLiteral("4"), QStringLiteral("<positions><element id='05'/><element id='6'/></positions>"));
    EXPECT_EQ(ReserveObjectId(s.state), QStringLiteral("7"));
}

TEST(ObjectNumber, RefusedWithoutAUsableCounter)
{
    // A usable counter is a whole number, not negative, with room for a successor. 2147483647 is
    // the largest signed 32-bit value, so nothing can follow it, and the last entry doesn't fit at
    // all.
    const char* bad[] = {"", "abc", "4.5", "-3", "2147483647", "99999999999"};
    for (const char* w : bad) {
        Small s(QString::fromLatin1(w), QStringLiteral("<positions/>"));
        const QByteArray before = s.state.ConfigDoc.toBytes();
        EXPECT_FALSE(ReserveObjectId(s.state).has_value()) << w;
        // A refusal must leave the configuration byte for byte as it was, so a bad counter is
        // neither repaired nor overwritten.
        EXPECT_EQ(s.state.ConfigDoc.toBytes(), before) << w;
    }
    Small missing(QStringLiteral("1"), QStringLiteral("<positions/>"));
    // With no entry for the working name there is no counter, and the number must not be taken
    // from another entry.
    missing.state.WorkRazp = QStringLiteral("nobody");
    EXPECT_FALSE(ReserveObjectId(missing.state).has_value());
}

TEST(Classification, KeysOfStoredAndFutureObjects)
{
    xml::Document doc;
    doc.loadText(QStringLiteral("<positions><dir id='2'><dir id='21'><element id='1'/></dir></dir>"
                                "<future><dir id='2'><dir id='21'><element id='2'/></dir></dir></future></positions>"));
    // The selection comes in document order: the stored object first, the future one second.
    const QList<xml::Node> elements = doc.select(QStringLiteral("//element"));
    EXPECT_EQ(ClassificationKey(ClassificationIds(elements[0])),
              QStringLiteral("/positions/dir[@id='2']/dir[@id='21']"));
    // The ids are those of the enclosing directories, outermost first. The future element isn't
    // part of the chain, so a future object has the same classification as an ordinary one in the
    // same place.
    EXPECT_EQ(ClassificationIds(elements[1]), (QStringList{QStringLiteral("2"), QStringLiteral("21")}));
    // The first step of the path is replaced by /positions, whatever it holds, and the directory
    // steps are kept. An empty path gives /positions alone, and a path that already starts there
    // comes back unchanged.
    EXPECT_EQ(PreselectionKey(QStringLiteral("/5#/dir[@id='1']/dir[@id='12']")),
              QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"));
    EXPECT_EQ(PreselectionKey(QString()), QStringLiteral("/positions"));
    EXPECT_EQ(PreselectionKey(QStringLiteral("/positions/dir[@id='3']")), QStringLiteral("/positions/dir[@id='3']"));
}

TEST(Commit, NewObjectGoesUnderItsChainCreatedOnDemand)
{
    Small s(QStringLiteral("1"), QStringLiteral("<positions><dir id='3'/></positions>"));
    xml::Document work;
    work.loadText(QStringLiteral("<element id='2'><name>x</name></element>"));
    // The empty original marks a new object. As it is a future one, its chain is built below
    // future, and the directory 3 that exists directly under positions isn't used.
    CommitElement(s.state, work.root(), {}, {QStringLiteral("3"), QStringLiteral("31")}, true);
    EXPECT_EQ(s.state.ElmDoc.rootMarkup(),
              QStringLiteral("<positions><dir id=\"3\"/><future><dir id=\"3\"><dir id=\"31\"><element id=\"2\">"
                             "<name>x</name></element></dir></dir></future></positions>"));
}

// When the classification stays the same, the working copy takes the exact place of the original,
// here between 1 and 3. It replaces the element as a whole: attribute a is gone because the
// working copy lacks it, and nothing is merged.
TEST(Commit, UnchangedPlaceKeepsTheElementAmongItsSiblings)
{
    Small s(QStringLiteral("1"), QStringLiteral("<positions><dir id='1'><element id='1'/><element id='2' a='x'>"
                                                "<name>old</name></element><element id='3'/></dir></positions>"));
    xml::Node original = s.state.ElmDoc.select(QStringLiteral("//element"))[1];
    xml::Document work;
    work.loadText(QStringLiteral("<element id='2' b='y'><name>new</name></element>"));
    CommitElement(s.state, work.root(), original, {QStringLiteral("1")}, false);
    EXPECT_EQ(s.state.ElmDoc.rootMarkup(),
              QStringLiteral("<positions><dir id=\"1\"><element id=\"1\"/><element id=\"2\" b=\"y\"><name>new</name>"
                             "</element><element id=\"3\"/></dir><future/></positions>"));
}

// Every store gives the future objects their element when the file has none,
// as the last child of positions; one that exists is left where it stands.
TEST(Commit, EveryStoreCreatesTheFutureObjectsElement)
{
    // One row for each combination that matters: new or edited, ordinary or future, and a future
    // element that is there already. The working copy is the same bare element in every row, so an
    // edited object loses its attribute a.
    struct Case {
        const char* name;
        QString data;
        bool existing; // the stored object is the file's first element
        bool future;
        QString expected;
    };
    const Case cases[] = {
        {"new ordinary object", QStringLiteral("<positions><dir id='1'/></positions>"), false, false,
         QStringLiteral("<positions><dir id=\"1\"><element id=\"5\"/></dir><future/></positions>")},
        {"edited ordinary object",
         QStringLiteral("<positions><dir id='1'><element id='5' a='x'/></dir></positions>"), true, false,
         QStringLiteral("<positions><dir id=\"1\"><element id=\"5\"/></dir><future/></positions>")},
        {"new future object", QStringLiteral("<positions><dir id='1'/></positions>"), false, true,
         QStringLiteral("<positions><dir id=\"1\"/><future><dir id=\"1\"><element id=\"5\"/></dir></future>"
                        "</positions>")},
        {"existing future element kept in its place",
         QStringLiteral("<positions><future/><dir id='1'><element id='5'/></dir></positions>"), true, false,
         QStringLiteral("<positions><future/><dir id=\"1\"><element id=\"5\"/></dir></positions>")},
    };
    for (const Case& c : cases) {
        Small s(QStringLiteral("1"), c.data);
        // The original has to come from this case's own document, since it marks the place to
        // replace. A null node stands for a new object.
        const xml::Node original = c.existing ? s.state.ElmDoc.select(QStringLiteral("//element"))[0] : xml::Node();
        xml::Document work;
        work.loadText(QStringLiteral("<element id='5'/>"));
        CommitElement(s.state, work.root(), original, {QStringLiteral("1")}, c.future);
        EXPECT_EQ(s.state.ElmDoc.rootMarkup(), c.expected) << c.name;
    }
}

// An object leaves future for a chain of which only the outer directory exists: 4 is reused, and
// 42 is added after 41. On the side it left, directories 42 and 4 and then future itself become
// empty and are removed one after the other.
TEST(Commit, MovedObjectPrunesTheChainItLeftButNeverPositions)
{
    Small s(QStringLiteral("1"), QStringLiteral("<positions><future><dir id='4'><dir id='42'><element id='9'/>"
                                                "</dir></dir></future><dir id='4'><dir id='41'><element id='1'/>"
                                                "</dir></dir></positions>"));
    // The future object stands first in the document, so index 0 is the one to move.
    xml::Node original = s.state.ElmDoc.select(QStringLiteral("//element"))[0];
    xml::Document work;
    work.loadText(QStringLiteral("<element id='9' future='0'/>"));
    CommitElement(s.state, work.root(), original, {QStringLiteral("4"), QStringLiteral("42")}, false);
    EXPECT_EQ(s.state.ElmDoc.rootMarkup(),
              QStringLiteral("<positions><dir id=\"4\"><dir id=\"41\"><element id=\"1\"/></dir><dir id=\"42\">"
                             "<element id=\"9\" future=\"0\"/></dir></dir></positions>"));
    core::RemoveAndPrune(s.state.ElmDoc.select(QStringLiteral("//element"))[0]);
    // The selection is made anew because the first removal shifted it. That one took object 1 and
    // directory 41, but kept 4 for the sake of 42. This one empties the rest of the chain, and the
    // pruning stops at positions.
    core::RemoveAndPrune(s.state.ElmDoc.select(QStringLiteral("//element"))[0]);
    EXPECT_EQ(s.state.ElmDoc.rootMarkup(), QStringLiteral("<positions/>"));
}

TEST(Session, CancelledNewObjectGivesTheNumberBackEvenAfterAConfigSave)
{
    DemoProgram demo;
    const QByteArray config = demo.configBytes();
    const QByteArray data = demo.dataBytes();
    // An empty CurObjectID tells the session that a new object is being created.
    demo.state.CurObjectID.clear();
    // The session has to be created before the number is reserved, since it must know the
    // counter's earlier value to restore it.
    ObjectEditSession session(demo.state);
    ASSERT_TRUE(ReserveObjectId(demo.state).has_value());
    // The main window saves the configuration when a dialog takes the focus.
    ASSERT_TRUE(core::SaveConfig(demo.state));
    // The file now holds the raised counter, so resetting the value in memory isn't enough:
    // finish() has to write the configuration again.
    ASSERT_NE(demo.configBytes(), config);
    // With DataChanged left false, finish() treats the edit as cancelled.
    demo.state.DataChanged = false;
    const EditOutcome out = session.finish();
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(demo.workid(), QStringLiteral("17"));
    xml::Document onDisk;
    ASSERT_TRUE(onDisk.loadFile(demo.state.ConfigPath()));
    // The file is parsed and compared with memory, not with its first bytes: it has been written
    // anew since then, and the layout may differ.
    EXPECT_EQ(onDisk.toBytes(), demo.state.ConfigDoc.toBytes());
    EXPECT_EQ(demo.dataBytes(), data);
}

// Here nothing saved the configuration between reserving and cancelling, so the file still has the
// old counter. finish() must reset the value in memory and leave the file's bytes alone.
TEST(Session, CancelLeavesAnUntouchedConfigFileAsItWas)
{
    DemoProgram demo;
    const QByteArray config = demo.configBytes();
    demo.state.CurObjectID.clear();
    ObjectEditSession session(demo.state);
    ASSERT_TRUE(ReserveObjectId(demo.state).has_value());
    demo.state.DataChanged = false;
    session.finish();
    EXPECT_EQ(demo.configBytes(), config);
    EXPECT_EQ(demo.workid(), QStringLiteral("17"));
}

TEST(Session, SavedNewObjectWritesConfigurationThenData)
{
    DemoProgram demo;
    demo.state.CurObjectID.clear();
    ObjectEditSession session(demo.state);
    const auto id = ReserveObjectId(demo.state);
    ASSERT_EQ(id, QStringLiteral("18"));
    // The element is appended by hand in place of a commit. The session looks at DataChanged and
    // not at how the document came to change.
    demo.state.ElmDoc.root().appendElement(QStringLiteral("element")).setAttr(QStringLiteral("id"), *id);
    demo.state.DataChanged = true;
    const EditOutcome out = session.finish();
    EXPECT_TRUE(out.changed);
    EXPECT_TRUE(out.saved);
    xml::Document config;
    ASSERT_TRUE(config.loadFile(demo.state.ConfigPath()));
    // The reserved number has to reach the disk together with the object that uses it. Otherwise
    // the next start would count from 17 again.
    EXPECT_TRUE(config.rootMarkup().contains(QStringLiteral("workid=\"18\"")));
    EXPECT_EQ(demo.reloadData()->toBytes(), demo.state.ElmDoc.toBytes());
}
