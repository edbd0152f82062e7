// The six documents of the evaluation table: attached into "forexport",
// replaced, removed, and never left naming a file that is not there.

#include "card_fixture.h"
#include "frm_table.h"
#include "table_records.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// A file that can't be opened reads as empty, so compare with a text that is not empty to prove
// that the file exists.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString docsText(const xml::Node& element, int id)
{
    const xml::Node docs = DocsEntry(element.firstChildElement("table"), id);
    return docs ? docs.text() : QStringLiteral("<none>");
}

} // namespace

TEST(TableDocs, AttachCopiesAndShowsTheTitleThenTheDisplayName)
{
    CardFixture f;
    {
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("a_b.doc", "doc5");
        // Rows and ids differ: row 6 of the grid is document 5. The copy's name is built from the
        // investor, the object, the word table, the id and the picked name, here
        // sofia_12_table_5_a_b.doc.
        table->DocsDoubleClick(6, 3);
        EXPECT_EQ(contents(f.forexport("sofia_12_table_5_a_b.doc")), QByteArray("doc5"));
        EXPECT_EQ(table->CellText(TableGrid::Docs, 6, 3), QStringLiteral("a_b.doc"));
        EXPECT_EQ(docsText(f.element("12"), 5), QStringLiteral("sofia_12_table_5_a_b.doc"));
        f.chosen = f.pickedFile("strategy.doc", "doc1");
        table->DocsDoubleClick(2, 3);
        // The first three rows share one document, so attaching it through row 2 changes the text
        // of all three.
        for (int r : {1, 2, 3})
            EXPECT_EQ(table->CellText(TableGrid::Docs, r, 3), QStringLiteral(" strategy.doc")) << r;
        f.chosen = f.pickedFile("e.doc");
        table->DocsDoubleClick(7, 3);
        EXPECT_EQ(table->CellText(TableGrid::Docs, 7, 3), QStringLiteral("e.doc "));
        table->cmdSave->click();
    }
    EXPECT_EQ(docsText(f.diskElement("12"), 5), QStringLiteral("sofia_12_table_5_a_b.doc"));
    auto again = f.openTable("12");
    // After reopening, the cell is filled from the stored name instead of the picked one. The
    // underscore in a_b.doc then cuts the name and only b.doc is shown, while strategy.doc has
    // none and looks the same as before.
    EXPECT_EQ(again->CellText(TableGrid::Docs, 6, 3), QStringLiteral("  b.doc"));
    EXPECT_EQ(again->CellText(TableGrid::Docs, 3, 3), QStringLiteral(" strategy.doc"));
}

TEST(TableDocs, CancelOnARowWithoutDocumentChangesOnlyTheCellText)
{
    CardFixture f;
    auto table = f.openTable("12");
    const QString before = f.element("12").markup();
    f.chosen.clear();
    // These rows show an absent document differently: rows 1 and 5 as one space, row 6 as an empty
    // text. The entry itself must not appear, which the markup check confirms.
    for (int r : {1, 5, 6})
        table->DocsDoubleClick(r, 3);
    EXPECT_EQ(table->CellText(TableGrid::Docs, 1, 3), QStringLiteral(" "));
    EXPECT_EQ(table->CellText(TableGrid::Docs, 5, 3), QStringLiteral(" "));
    EXPECT_EQ(table->CellText(TableGrid::Docs, 6, 3), QString());
    EXPECT_EQ(f.element("12").markup(), before);
    EXPECT_TRUE(f.msg.shown().isEmpty());
}

TEST(TableDocs, RemovingADocumentDeletesItsFileAndWritesOnlyThatAtOnce)
{
    CardFixture f;
    {
        // The document is attached and saved in a window of its own, so the removal below starts
        // from an entry that is already on disk.
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("kept.doc");
        table->DocsDoubleClick(5, 3);
        table->cmdSave->click();
    }
    auto table = f.openTable("12");
    table->GradeDoubleClick(1, 2); // a pending toggle, not to be written by the removal
    f.chosen.clear();
    // The answer is queued first, because the question is asked and answered inside the double
    // click.
    f.msg.queue(ui::Answer::Yes);
    table->DocsDoubleClick(5, 3);
    ASSERT_EQ(f.msg.shown().size(), 1);
    EXPECT_EQ(f.msg.shown()[0].text, QStringLiteral("Желаете ли да изтриете файла, който е записан?"));
    EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Изтриване на файл"));
    EXPECT_FALSE(QFile::exists(f.forexport("sofia_12_table_4_kept.doc")));
    EXPECT_EQ(table->CellText(TableGrid::Docs, 5, 3), QStringLiteral(" "));
    // The entry is gone from the file although nobody pressed save: the removal is written at
    // once, since its document has already been deleted.
    EXPECT_EQ(docsText(f.diskElement("12"), 4), QStringLiteral("<none>"));
    EXPECT_EQ(f.diskElement("12").selectSingle("table/item[@id='9']").text(), QString());
    // "Изход" does not bring the removed entry back.
    table->cmdExit->click();
    EXPECT_EQ(docsText(f.element("12"), 4), QStringLiteral("<none>"));
}

TEST(TableDocs, AnsweringNoKeepsTheDocument)
{
    CardFixture f;
    auto table = f.openTable("12");
    f.chosen = f.pickedFile("kept.doc");
    // Row 8 is document 7. It is attached but not saved, so the question is also asked for an
    // entry that exists only in memory.
    table->DocsDoubleClick(8, 3);
    f.chosen.clear();
    f.msg.queue(ui::Answer::No);
    table->DocsDoubleClick(8, 3);
    EXPECT_EQ(table->CellText(TableGrid::Docs, 8, 3), QStringLiteral("kept.doc"));
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_table_7_kept.doc")));
}

TEST(TableDocs, FailedCopyLeavesNoEntry)
{
    CardFixture f;
    auto table = f.openTable("12");
    // A source that is gone, and an overwrite refused.
    f.chosen = f.pickedFile("gone.doc");
    // The file is made and then deleted, so the chooser returns a well-formed path whose copy must
    // fail.
    QFile::remove(f.chosen);
    table->DocsDoubleClick(9, 3);
    EXPECT_EQ(f.msg.texts(), QStringList{QStringLiteral("файла не е копиран!")});
    EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Прикачване на файл"));
    EXPECT_EQ(docsText(f.element("12"), 8), QStringLiteral("<none>"));
    EXPECT_EQ(table->CellText(TableGrid::Docs, 9, 3), QStringLiteral(" "));

    QDir().mkpath(f.forexport());
    // This file has the exact name the copy would get, but no entry points to it. The question
    // that follows is therefore about overwriting a file, not about replacing a document.
    QFile orphan(f.forexport("sofia_12_table_8_clash.doc"));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.write("older");
    orphan.close();
    f.msg.clear();
    f.msg.queue(ui::Answer::Cancel);
    f.chosen = f.pickedFile("clash.doc", "newer");
    table->DocsDoubleClick(9, 3);
    // First the question, then the report that nothing was copied: a refused overwrite ends like
    // any other failed copy, with the older content untouched and no entry made.
    ASSERT_EQ(f.msg.shown().size(), 2);
    EXPECT_TRUE(f.msg.shown()[0].text.contains(QStringLiteral("Потвърдете презапис!")));
    EXPECT_EQ(f.msg.shown()[1].text, QStringLiteral("файла не е копиран!"));
    EXPECT_EQ(contents(f.forexport("sofia_12_table_8_clash.doc")), QByteArray("older"));
    EXPECT_EQ(docsText(f.element("12"), 8), QStringLiteral("<none>"));
}

TEST(TableDocs, ReplacedFileGoesOnlyWhenTheReplacementIsSaved)
{
    // Leaves old.doc saved as document 5 and its window closed. Each block below starts again from
    // its own fixture, so no outcome depends on the block before it.
    const auto setUp = [](CardFixture& f) {
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("old.doc", "old");
        table->DocsDoubleClick(6, 3);
        table->cmdSave->click();
    };
    {
        CardFixture f;
        setUp(f);
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("new.doc", "new");
        f.msg.queue(ui::Answer::Yes);
        // AttachTableDoc takes the document's id, 5, where DocsDoubleClick takes the row, 6. It
        // returns the name to show in the cell.
        EXPECT_EQ(table->AttachTableDoc(5), QStringLiteral("new.doc"));
        EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Запис на файл"));
        // Both files exist for now. The old one has to wait for the save, because leaving without
        // saving brings back the entry that names it.
        EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_table_5_old.doc")));
        table->cmdExit->click();
        // Left without saving: the old entry and its file are both still there.
        EXPECT_EQ(docsText(f.element("12"), 5), QStringLiteral("sofia_12_table_5_old.doc"));
        EXPECT_EQ(contents(f.forexport("sofia_12_table_5_old.doc")), QByteArray("old"));
    }
    {
        CardFixture f;
        setUp(f);
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("new.doc", "new");
        f.msg.queue(ui::Answer::Yes);
        table->AttachTableDoc(5);
        // Once the new entry is on disk nothing names the old file any more, and only then is it
        // deleted.
        table->cmdSave->click();
        EXPECT_EQ(docsText(f.diskElement("12"), 5), QStringLiteral("sofia_12_table_5_new.doc"));
        EXPECT_FALSE(QFile::exists(f.forexport("sofia_12_table_5_old.doc")));
        EXPECT_EQ(contents(f.forexport("sofia_12_table_5_new.doc")), QByteArray("new"));
    }
    {
        // The replaced file already gone by hand: the replacement still works.
        CardFixture f;
        setUp(f);
        QFile::remove(f.forexport("sofia_12_table_5_old.doc"));
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("new.doc", "new");
        f.msg.queue(ui::Answer::Yes);
        EXPECT_EQ(table->AttachTableDoc(5), QStringLiteral("new.doc"));
        table->cmdSave->click();
        EXPECT_EQ(docsText(f.diskElement("12"), 5), QStringLiteral("sofia_12_table_5_new.doc"));
    }
    {
        // No to the replacement question: nothing changes.
        CardFixture f;
        setUp(f);
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("new.doc", "new");
        f.msg.queue(ui::Answer::No);
        // The return value is still the old name, and the new file was not even copied.
        EXPECT_EQ(table->AttachTableDoc(5), QStringLiteral("old.doc"));
        EXPECT_FALSE(QFile::exists(f.forexport("sofia_12_table_5_new.doc")));
    }
}

// Old and new document share one path here, so the copy overwrites v1 with v2 and the entry keeps
// its text.
TEST(TableDocs, SameTitleReplacesTheFileInPlace)
{
    CardFixture f;
    {
        auto table = f.openTable("12");
        f.chosen = f.pickedFile("plan.doc", "v1");
        table->DocsDoubleClick(6, 3);
        table->cmdSave->click();
    }
    auto table = f.openTable("12");
    f.chosen = f.pickedFile("plan.doc", "v2");
    f.msg.queue(ui::Answer::Yes);
    EXPECT_EQ(table->AttachTableDoc(5), QStringLiteral("plan.doc"));
    // The target already exists, but it is the document's own file, so agreeing to the replacement
    // also covers the overwrite.
    EXPECT_EQ(f.msg.shown().size(), 1); // the replacement question, no second one
    // Saving normally deletes the replaced file. Here that would be the file just copied, so it
    // must be left alone when both names are equal.
    table->cmdSave->click();
    EXPECT_EQ(contents(f.forexport("sofia_12_table_5_plan.doc")), QByteArray("v2"));
    EXPECT_EQ(docsText(f.diskElement("12"), 5), QStringLiteral("sofia_12_table_5_plan.doc"));
}
