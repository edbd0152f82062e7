// Writing one part of one object to the data file on disk.

#include "card_fixture.h"
#include "card_records.h"
#include "data_files.h"
#include "safe_writer.h"
#include "disk_commit.h"
#include "table_records.h"
#include "xml_tools.h"

#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// Lists the children in document order, with "=value" added where there is an attribute v, so that
// an old and a new table can be told apart.
QStringList childNames(const xml::Node& n)
{
    QStringList names;
    for (const xml::Node& c : n.childElements())
        names << c.name() + (c.hasAttr("v") ? "=" + c.attr("v") : QString());
    return names;
}

} // namespace

TEST(DiskCommit, ReplaceChildKeepsTheOrderOfTheOthers)
{
    xml::Document doc, other;
    xml::Node e = doc.createRoot("element");
    e.appendElement("name");
    e.appendElement("table").setAttr("v", "old");
    e.appendElement("card");
    // The replacement lives in another document, as a table in memory does when it is written into
    // the file's document. It is used twice below, so ReplaceChild must leave it intact.
    xml::Node replacement = other.createRoot("table");
    replacement.setAttr("v", "new");

    ReplaceChild(e, "table", replacement);
    EXPECT_EQ(childNames(e), (QStringList{"name", "table=new", "card"}));
    // A null node means removal. With no table left, the next call has no position to reuse and
    // appends the new one at the end, after the card.
    ReplaceChild(e, "table", xml::Node());
    EXPECT_EQ(childNames(e), (QStringList{"name", "card"}));
    ReplaceChild(e, "table", replacement);
    EXPECT_EQ(childNames(e), (QStringList{"name", "card", "table=new"}));
}

TEST(DiskCommit, SnapshotGivesBackATableThatStoodBeforeTheCard)
{
    CardFixture f;
    xml::Node element = f.element("1");
    // Put the table in front of the card, as a hand-made file may have it.
    xml::Node card = element.firstChildElement("card");
    // Appending a child that is already there moves it to the end, which leaves the table in front
    // of the card.
    element.appendChild(card);
    const QString before = element.markup();
    TableSnapshot snapshot;
    snapshot.capture(element);
    // One answer is changed and one docs entry added, so restoring must undo both and also put the
    // table back in its place. Comparing the markup covers the order too.
    SetItemAnswer(element.firstChildElement("table"), "3", true);
    element.firstChildElement("table").appendElement("docs", "x").setAttr("id", "4");
    snapshot.restore(element);
    EXPECT_EQ(element.markup(), before);
}

TEST(DiskCommit, TableSaveTouchesNothingElseOfTheFile)
{
    CardFixture f;
    // Three edits wait in memory: a card text, another object's name and a table answer. Only the
    // last may reach the disk, because SaveObjectTable writes one part of one object.
    SetCardItemText(TakeCard(f.element("1")), "1101", "в паметта");
    f.element("13").firstChildElement("name").setText("друго име");
    SetItemAnswer(f.element("1").firstChildElement("table"), "3", true);
    ASSERT_TRUE(SaveObjectTable(f.state, "1"));
    EXPECT_EQ(f.diskElement("1").selectSingle("table/item[@id='3']").text(), "1");
    EXPECT_NE(CardItemText(f.diskElement("1").firstChildElement("card"), "1101"), "в паметта");
    EXPECT_NE(f.diskElement("13").firstChildElement("name").text(), "друго име");
}

TEST(DiskCommit, NothingToCommitWritesNothing)
{
    CardFixture f;
    const QByteArray before = f.diskBytes();
    // A record that only exists in memory, and a table document that is not on disk.
    EXPECT_TRUE(CommitCardDocRemoval(f.state, "1", "1101", "sofia_1_1101_new.doc"));
    EXPECT_TRUE(CommitTableDocRemoval(f.state, "1", 6));
    EXPECT_TRUE(SaveObjectTable(f.state, "12")); // no table in memory nor on disk
    EXPECT_EQ(f.diskBytes(), before);
}

TEST(DiskCommit, ObjectMissingOnDiskFallsBackToTheWholeSave)
{
    CardFixture f;
    // The file on disk no longer holds object 12 (changed behind the program's back).
    xml::Document disk;
    ASSERT_TRUE(disk.loadFile(f.dataFile()));
    // Only the file loses the object. The document in memory still holds it, and that is where the
    // whole save takes it from.
    core::FindObject(disk, "12").remove();
    ASSERT_TRUE(core::SaveDocumentFile(f.state, disk, f.dataFile()));
    CreateTable(f.element("12"));
    ASSERT_TRUE(SaveObjectTable(f.state, "12"));
    ASSERT_TRUE(f.diskElement("12"));
    EXPECT_TRUE(f.diskElement("12").firstChildElement("table"));
}

TEST(DiskCommit, FailedWriteIsReportedAndLeavesTheFile)
{
    CardFixture f;
    const QByteArray before = f.diskBytes();
    SetItemAnswer(f.element("1").firstChildElement("table"), "3", true);
    // The fault is set through a static function, so it outlasts this call. It is cleared before
    // the checks, as a failed ASSERT would leave the test early and the fault would hit later
    // writes.
    io::AtomicFile::injectFault(10, ENOSPC);
    EXPECT_FALSE(SaveObjectTable(f.state, "1"));
    io::AtomicFile::clearFault();
    EXPECT_EQ(f.diskBytes(), before);
    ASSERT_EQ(f.msg.shown().size(), 1);
    EXPECT_TRUE(f.msg.shown()[0].text.startsWith(QStringLiteral("Дискът е пълен!")));
    EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Грешка при запис на Файла!"));
}
