// Documents attached to a card item: copied into "forexport" under the
// system's name, the overwrite question, a failed copy, opening, removing.

#include "attachment_names.h"
#include "card_fixture.h"
#include "card_records.h"
#include "forexport_files.h"
#include "frm_card.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <QPlainTextEdit>
#include "data_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// Both texts are compared letter by letter with what the window shows. They differ in the verb and
// also in the blank after "обекта!", so one cannot be made from the other by swapping a word.
const QString kCopied = QStringLiteral(
    "Файлът е копиран в директория 'forexport'. Прикачен е към данните за обекта!При подаване на данните към Дрестан "
    "освен пакетния файл трябва да бъдат предствени и всички файлове от директория 'forexport'.");
const QString kReplaced = QStringLiteral(
    "Файлът е подменен в директория 'forexport'. Прикачен е към данните за обекта! При подаване на данните към Дрестан "
    "освен пакетния файл трябва да бъдат предствени и всички файлове от директория 'forexport'.");

// A file that cannot be opened and an empty file both give an empty array, so the tests compare
// the result with content that is not empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Attaches the picked file to the selected leaf.
void attach(CardFixture& f, frmCard& card, const QString& name, const QByteArray& bytes = "document")
{
    // The path must be set before the click, because the browse button asks for the file at once.
    // A leaf has to be selected beforehand, and the choice stays set for the next click until it
    // is changed or cleared.
    f.chosen = f.pickedFile(name, bytes);
    card.cmdBrowse->click();
}

} // namespace

TEST(CardAttach, CopiesUnderTheSystemsNameAndListsTheTitle)
{
    CardFixture f;
    // The names carry the working sub-investor's folder id.
    f.state.WorkRazp = QStringLiteral("system");
    ASSERT_TRUE(QDir(f.forexport()).removeRecursively()); // made by the first attach
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
    // Drops whatever was shown while the window opened, so the count below covers the attach
    // alone.
    f.msg.clear();
    attach(f, *card, "a_b.doc", "payload");
    EXPECT_EQ(contents(f.forexport("system_12_101_a_b.doc")), QByteArray("payload"));
    ASSERT_EQ(f.msg.shown().size(), 1);
    EXPECT_EQ(f.msg.shown()[0].text, kCopied);
    EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Прикачване на файл"));
    EXPECT_EQ(f.msg.shown()[0].icon, ui::Icon::Information);
    ASSERT_EQ(card->lstFiles->count(), 1);
    // The list shows the short display name: "system_12_101_a_b.doc" appears as "b.doc", although
    // the file on disk keeps its full name.
    EXPECT_EQ(card->lstFiles->item(0)->text(), QStringLiteral("b.doc"));
    // Nothing is written before "Запис" …
    EXPECT_FALSE(f.diskBytes().contains("system_12_101_a_b.doc"));
    // The copy already lies in the folder at this point. Saving concerns the record, and the disk
    // is read again after the caller's closing steps have run too.
    card->cmdSave->click();
    f.finishLikeCaller();
    // … and then the record stands in the file.
    EXPECT_TRUE(f.diskBytes().contains("<item id=\"101\" file=\"1\" count=\"1\">system_12_101_a_b.doc</item>"));
}

TEST(CardAttach, SameTitleAsksBeforeOverwritingAndKeepsOneRecord)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
    attach(f, *card, "plan.xls", "first");
    // A second document under the same leaf shows later that the replacement touches one record
    // and leaves its neighbour alone.
    attach(f, *card, "other.doc", "other");
    f.msg.clear();

    // One answer is queued for the one question. The success text that follows has no choice to
    // make.
    f.msg.queue(ui::Answer::Ok);
    attach(f, *card, "plan.xls", "second");
    const QString stored = f.forexport("sofia_12_101_plan.xls");
    ASSERT_EQ(f.msg.shown().size(), 2);
    EXPECT_EQ(f.msg.shown()[0].text,
              QStringLiteral("Файлът ") + stored + QStringLiteral(" съществува на указаната дестинация. Потвърдете презапис!"));
    EXPECT_EQ(f.msg.shown()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(f.msg.shown()[1].text, kReplaced);
    EXPECT_EQ(contents(stored), QByteArray("second"));
    // Still two lines: the replaced file keeps its old line and does not add a third.
    EXPECT_EQ(card->lstFiles->count(), 2);
    const QList<xml::Node> records = CardDocRecords(card->oCard, "101");
    ASSERT_EQ(records.size(), 2);
    // The replaced record also keeps its place. It was attached first and still has count 1, with
    // the same stored name.
    EXPECT_EQ(records[0].attr("count"), "1");
    EXPECT_EQ(records[0].text(), "sofia_12_101_plan.xls");

    // Cancel: the file stays as it was and the card is not changed.
    f.msg.clear();
    // Cancel is given to the overwrite question, so the new bytes "third" must not reach the
    // stored file.
    f.msg.queue(ui::Answer::Cancel);
    attach(f, *card, "plan.xls", "third");
    EXPECT_EQ(contents(stored), QByteArray("second"));
    // The question is the first text and the result the last, so the end of the list is what
    // matters here.
    EXPECT_EQ(f.msg.texts().last(), QStringLiteral("файла не е копиран!"));
    EXPECT_EQ(CardDocRecords(card->oCard, "101").size(), 2);
}

TEST(CardAttach, FailedCopyLeavesTheCardUnchanged)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    // The whole markup is kept for comparison, which catches a stray attribute or an empty element
    // as well as an added record.
    const QString before = card->oCard.markup();
    const QString empty = f.pickedFile("empty.doc", QByteArray());
    // Two ways to fail: a file that exists but holds no bytes, and the path "empty.doc.gone" that
    // does not exist. Both must end with the same message and an untouched card.
    for (const QString& source : {empty, empty + ".gone"}) {
        SCOPED_TRACE(source.toStdString());
        f.msg.clear();
        f.chosen = source;
        card->cmdBrowse->click();
        ASSERT_EQ(f.msg.shown().size(), 1);
        EXPECT_EQ(f.msg.shown()[0].text, QStringLiteral("файла не е копиран!"));
        EXPECT_EQ(f.msg.shown()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(card->oCard.markup(), before);
        EXPECT_EQ(card->lstFiles->count(), 0);
    }
    // A cancelled dialog changes nothing and says nothing.
    f.msg.clear();
    // An empty choice is how a cancelled file dialog looks to the window.
    f.chosen.clear();
    card->cmdBrowse->click();
    EXPECT_TRUE(f.msg.shown().isEmpty());
    EXPECT_EQ(card->oCard.markup(), before);
}

TEST(CardAttach, AttachThenLeaveWithoutSavingKeepsTheCopyButNoRecord)
{
    CardFixture f;
    const QByteArray before = f.diskBytes();
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#103"));
    attach(f, *card, "orphan.doc");
    // Attaching copies the file at once, while the record waits in memory for a save. Leaving here
    // drops the record, so the data file stays byte for byte the same and the copy remains in the
    // folder.
    card->cmdEsc->click();
    f.finishLikeCaller();
    EXPECT_EQ(f.diskBytes(), before);
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_103_orphan.doc")));
}

TEST(CardAttach, DoubleClickOpensTheDocumentAtThatLine)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#201"));
    attach(f, *card, "one.doc");
    attach(f, *card, "two.doc");
    // Counts that disagree with the order (a hand-edited file) do not matter.
    CardDocRecords(card->oCard, "201")[0].setAttr("count", "2");
    CardDocRecords(card->oCard, "201")[1].setAttr("count", "1");
    card->lstFiles->setCurrentRow(1);
    emit card->lstFiles->itemDoubleClicked(card->lstFiles->item(1));
    // The document is found by its position in the list. Row 1 is the second line, which would
    // normally have count 2, but that count now belongs to "one.doc", so a search by count would
    // open the wrong file.
    EXPECT_EQ(f.opened, QStringList{f.forexport("sofia_12_201_two.doc")});

    card->lstFiles->clear();
    // The handler must accept a null item, and the number of opened documents must not grow.
    emit card->lstFiles->itemDoubleClicked(nullptr); // an empty list
    EXPECT_EQ(f.opened.size(), 1);
}

TEST(CardAttach, RemovingALineDeletesOnlyThatFileAndCommitsOnlyThatRemoval)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#202"));
    for (const char* name : {"d1.doc", "d2.doc", "d3.doc"})
        attach(f, *card, QString::fromLatin1(name));
    // Saving and opening again makes the removal start from records that are already on disk, as
    // in a later session.
    card->cmdSave->click();
    f.finishLikeCaller();
    card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#202"));
    ASSERT_EQ(card->lstFiles->count(), 3);
    // A pending edit of another item must not reach the disk with the removal.
    ASSERT_TRUE(card_tests::selectNode(*card, "#201"));
    // This text lives in the open card only. Going back to the other leaf leaves it pending while
    // the removal writes to disk.
    card->txtCardItem->setPlainText("непотвърден текст");
    ASSERT_TRUE(card_tests::selectNode(*card, "#202"));

    f.msg.clear();
    // Row 0 is "d1.doc", the first of the three in the order they were attached.
    card->lstFiles->setCurrentRow(0);
    f.msg.queue(ui::Answer::Ok);
    card->cmdDelFile->click();
    ASSERT_EQ(f.msg.shown().size(), 2);
    EXPECT_EQ(f.msg.shown()[0].text, QStringLiteral("Потвърдете премахването на файла от данните за този раздел?"));
    EXPECT_EQ(f.msg.shown()[0].title, QStringLiteral("Премахване на файл"));
    EXPECT_EQ(f.msg.shown()[1].text, QStringLiteral("Файлът беше премахнат от данните за този раздел."));
    EXPECT_EQ(f.msg.shown()[1].icon, ui::Icon::None);
    EXPECT_FALSE(QFile::exists(f.forexport("sofia_12_202_d1.doc")));
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_202_d2.doc")));
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_202_d3.doc")));
    EXPECT_EQ(card->lstFiles->count(), 2);

    // The records are read back from the data file and not from the open card, because the removal
    // has to be on disk without a press of the save button.
    const QList<xml::Node> onDisk = CardDocRecords(f.diskElement("12").firstChildElement("card"), "202");
    ASSERT_EQ(onDisk.size(), 2);
    EXPECT_EQ(onDisk[0].text(), "sofia_12_202_d2.doc");
    // The counts close up after the removal: "d2.doc" goes from 2 to 1 and "d3.doc" from 3 to 2.
    EXPECT_EQ(onDisk[0].attr("count"), "1");
    EXPECT_EQ(onDisk[1].attr("count"), "2");
    // The search text is converted to the file's own encoding, cp1251. Cyrillic in any other
    // encoding would never match, and the check would pass whatever the file held.
    EXPECT_FALSE(f.diskBytes().contains(xml::toCp1251(QStringLiteral("непотвърден текст"))));
}

TEST(CardAttach, RemoveAsksAndRefusesWithoutASelection)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#301"));
    // With no line selected there is one message and no question, so no answer is queued.
    card->cmdDelFile->click();
    EXPECT_EQ(f.msg.texts(), QStringList{QStringLiteral("Не сте избрали файл за изтриване!")});

    attach(f, *card, "keep.doc");
    f.msg.clear();
    card->lstFiles->setCurrentRow(0);
    f.msg.queue(ui::Answer::Cancel);
    card->cmdDelFile->click();
    // After Cancel the question is the only box: no result is reported, and both the file and its
    // line stay.
    EXPECT_EQ(f.msg.shown().size(), 1);
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_301_keep.doc")));
    EXPECT_EQ(card->lstFiles->count(), 1);
}

TEST(CardAttach, FileRemovedByHandIsReportedAndNothingElseIsDeleted)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    attach(f, *card, "gone.doc");
    attach(f, *card, "stays.doc");
    // The file disappears behind the window's back, while the card still lists it.
    ASSERT_TRUE(QFile::remove(f.forexport("sofia_12_102_gone.doc")));
    f.msg.clear();
    card->lstFiles->setCurrentRow(0);
    f.msg.queue(ui::Answer::Ok);
    card->cmdDelFile->click();
    ASSERT_EQ(f.msg.shown().size(), 2);
    // Only the beginning of the text is compared, so the rest of the message may change without
    // breaking the test.
    EXPECT_TRUE(f.msg.shown()[1].text.startsWith(QStringLiteral("Файла е бил изтрит от директорията 'forexport' ръчно!")));
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_12_102_stays.doc")));
    // The record of the missing file goes all the same, since there is nothing left for it to
    // point to. The remaining document moves up from count 2 to 1.
    ASSERT_EQ(card->lstFiles->count(), 1);
    EXPECT_EQ(CardDocRecords(card->oCard, "102")[0].attr("count"), "1");
}

TEST(CardAttach, UndeletableFileKeepsItsRecord)
{
    // A folder standing under the stored name cannot be deleted as a file.
    CardFixture f;
    // The inner folder keeps the outer one from being empty, so even a plain removal of a
    // directory would fail on it.
    QDir().mkpath(f.forexport("sofia_12_102_folder.doc/inner"));
    AppendCardDocRecord(TakeCard(f.element("12")), "102", "sofia_12_102_folder.doc");
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    card->lstFiles->setCurrentRow(0);
    f.msg.queue(ui::Answer::Ok);
    card->cmdDelFile->click();
    ASSERT_EQ(f.msg.shown().size(), 2);
    EXPECT_TRUE(f.msg.shown()[1].text.startsWith(QStringLiteral("Грешка при изтриване на файл! ")));
    EXPECT_EQ(f.msg.shown()[1].icon, ui::Icon::Critical);
    // The record must outlive a failed deletion. Otherwise the item would stay in the folder with
    // nothing in the card that leads to it, and the user could not try again.
    EXPECT_EQ(CardDocRecords(card->oCard, "102").size(), 1);
    EXPECT_TRUE(QFileInfo(f.forexport("sofia_12_102_folder.doc/inner")).isDir());
}

TEST(CardAttach, TitlesUpToTheLongestLegalStoredNameAreCopied)
{
    // The stored name "sofia_12_101_" + title is the file's name on disk;
    // a long Cyrillic title takes two bytes a letter.
    const QString prefix = QStringLiteral("sofia_12_101_");
    // Latin and Cyrillic titles are tried at the same byte lengths, because the usual limit of 255
    // for a file name counts bytes and not letters.
    for (const bool cyrillic : {false, true}) {
        for (const int bytes : {100, 237, 238, 242, 250, 255}) {
            // The prefix takes 13 bytes and ".doc" takes 4. For 255 bytes that leaves 238, which
            // is 238 Latin letters or 119 Cyrillic ones. For 238 bytes it leaves 221: 110 Cyrillic
            // letters and one "b" for the odd byte.
            const int body = bytes - int(QFile::encodeName(prefix).size()) - 4;
            const QString title = (cyrillic ? QString(body / 2, QChar(0x0430)) + (body % 2 ? QStringLiteral("b") : QString())
                                            : QString(body, QLatin1Char('a'))) +
                                  QStringLiteral(".doc");
            // Guards the arithmetic above. It also stops the test where file names are not encoded
            // with two bytes for a Cyrillic letter.
            ASSERT_EQ(QFile::encodeName(prefix + title).size(), bytes);
            SCOPED_TRACE(bytes);
            // Every length starts with its own folder, which is why exactly one file can be
            // expected at the end.
            CardFixture f;
            auto card = f.openCard("12");
            ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
            f.msg.clear();
            attach(f, *card, title, "payload");
            EXPECT_EQ(f.msg.texts(), QStringList{kCopied});
            EXPECT_EQ(contents(f.forexport(prefix + title)), QByteArray("payload"));
            // And once more over itself, after the question.
            f.msg.clear();
            f.msg.queue(ui::Answer::Ok);
            attach(f, *card, title, "second");
            EXPECT_EQ(f.msg.texts().last(), kReplaced);
            EXPECT_EQ(contents(f.forexport(prefix + title)), QByteArray("second"));
            // Hidden files are counted too, so a temporary file left behind by either copy would
            // be noticed.
            EXPECT_EQ(QDir(f.forexport()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }
}

TEST(CardAttach, ALinkedForexportIsNeitherWrittenNorDeletedFrom)
{
    CardFixture f;
    QTemporaryDir elsewhere;
    {
        // This file has exactly the name the card's record will carry, so a removal that followed
        // the link would delete it. The inner block closes the file, and its bytes are written out
        // before the test goes on.
        QFile victim(QDir(elsewhere.path()).filePath(QStringLiteral("sofia_12_101_a.doc")));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("someone else's");
    }
    // The real folder has to go first, because a link cannot be created under a name that is
    // taken.
    QDir(f.forexport()).removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(f.forexport()).constData()), 0);
    AppendCardDocRecord(TakeCard(f.element("12")), "101", "sofia_12_101_a.doc");
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
    const QString refusal = core::LinkedFolderText(f.forexport());

    f.msg.clear();
    attach(f, *card, "b.doc", "payload");
    // The refusal is the only text: the linked folder is noticed before any success is reported,
    // and the list keeps its single old line.
    EXPECT_EQ(f.msg.texts(), QStringList{refusal});
    EXPECT_EQ(card->lstFiles->count(), 1);

    f.msg.clear();
    card->lstFiles->setCurrentRow(0);
    // Removal still asks its question before the folder is refused, so an answer is needed here
    // and the refusal is the last text.
    f.msg.queue(ui::Answer::Ok);
    card->cmdDelFile->click();
    EXPECT_EQ(f.msg.texts().last(), refusal);

    // Neither a new "b.doc" nor a hidden leftover may appear in the linked folder, and the old
    // file must still be there.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sofia_12_101_a.doc"});
    EXPECT_EQ(contents(QDir(elsewhere.path()).filePath(QStringLiteral("sofia_12_101_a.doc"))), QByteArray("someone else's"));
}
