// The register's save and delete without the window: the id rules, the
// entry written, the folder copy on a rename, the safe delete, and the
// contact persons kept in the entry.

#include "investor_fixture.h"

#include "attachment_names.h"
#include "configuration.h"
#include "razp_entries.h"
#include "razp_folders.h"
#include "razp_register.h"
#include "safe_writer.h"
#include "xml_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

using namespace investors;
using fixture::readFile;
using fixture::snapshot;
using fixture::writeFile;

namespace {

// Runs SaveRazp, DeleteRazp, CopyFolder and WriteMuni on the demo program folder and checks three
// places after a call: the state in memory, the files on disk and the boxes shown. The fixture
// passes the same contact buffer and selected id to each save, so what one save leaves in them
// reaches the next one in that test. Answers are queued in msgs before the call that asks for
// them, and msgs is cleared where a test counts boxes from a fresh start. Snapshots are taken
// after the set-up, so that any difference comes from the call under test.
class Register : public fixture::DemoProgram {
protected:
    // An editIndex of -1 adds an entry, any other value edits the entry at that place. The form
    // takes temp and muni last, while here editIndex stands before them, so a call that sets muni
    // must spell out the index and temp too.
    SaveResult save(const QString& name, const QString& id, int editIndex = -1, bool temp = true, bool muni = false)
    {
        return SaveRazp(state, msgs, RazpForm{name, id, temp, muni}, editIndex, contacts, selected);
    }
    // Gives the position in RazpEntries, the same numbering that save and DeleteRazp take. A
    // missing id gives -1, which save reads as a new entry, so a mistyped id in a test adds an
    // entry where an edit was meant.
    int indexOf(const QString& id) const
    {
        const QList<xml::Node> entries = RazpEntries(state.ConfigDoc);
        for (int i = 0; i < entries.size(); ++i)
            if (RegisterIdOf(entries.at(i)) == id)
                return i;
        return -1;
    }
    ContactBuffer contacts;
    // The entry whose contact persons a new entry takes over when no persons were entered in the
    // buffer.
    QString selected = QStringLiteral("mrrb");
};

// symlink() returns 0 on success, hence the comparison. The encoded names are temporaries that
// live until the end of the full expression, so their constData() pointers stay valid during the
// call.
bool symlinkTo(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

TEST(FolderIds, ProposedFromTheNameAndCheckedAsPaths)
{
    // Letters are transliterated and lowered and the space is dropped. One letter may become
    // several: щ gives "sht", so "Община" becomes "obshtina".
    EXPECT_EQ(ProposeFolderId(QStringLiteral("Тест Община")), QStringLiteral("testobshtina"));
    EXPECT_EQ(ProposeFolderId(QStringLiteral("Щастие 2")), QStringLiteral("shtastie2"));
    // The last id has 15 characters, the longest allowed. Of the plain words tried here only
    // "total" is reserved; "common" and "system" are ordinary ids.
    for (const char* ok : {"a", "common", "system", "s_1", "abcdefghijklmno"})
        EXPECT_TRUE(core::IsUsableRazpEntryId(QString::fromLatin1(ok))) << ok;
    // This check neither trims nor lowers, so "A" and " a" fail here although SaveRazp accepts
    // such input after normalising it. "abcdefghijklmnop" has 16 characters, one too many.
    for (const char* bad : {"", "total", "..", "../x", "a/b", "a\\b", "A", "ab-c", "abcdefghijklmnop", " a"})
        EXPECT_FALSE(core::IsUsableRazpEntryId(QString::fromLatin1(bad))) << bad;
}

TEST_F(Register, RefusedSavesChangeNothing)
{
    // Each row breaks one rule and expects that rule's exact message. The message for a forbidden
    // character names the first one found, so "нов" reports н. "SOFIA" clashes with "sofia"
    // because the id is lowered before the duplicate check, while " TOTAL " is trimmed but quoted
    // in the case it was typed in.
    const struct {
        QString name;
        QString id;
        QString message;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("x"),
         QStringLiteral("Не е въведено име на инвеститора. Моля въведете коректно име!!!")},
        {QString(51, QChar(u'я')), QStringLiteral("x"),
         QStringLiteral("Името на инвеститора не може да е по-дълго от 50 символа")},
        {QStringLiteral("Нов"), QStringLiteral("abcdefghijklmnop"),
         QStringLiteral("Името на папката не може да е по-дълго от 15 символа")},
        {QStringLiteral("Нов"), QStringLiteral(" TOTAL "),
         QStringLiteral("Сменете името на папка TOTAL. Това е запазено име на директория за *** ОБОБЩЕНИ ДАННИ ***.")},
        {QStringLiteral("a*b"), QStringLiteral("x"),
         QStringLiteral("В името на инвеститора не може да има симовл * (звездичка)")},
        {QStringLiteral("Нов"), QStringLiteral("ab-c"),
         QStringLiteral("Има непозволени символи за име на папка (-) . Използвайте само символи 0-9 и a-z (латиница)")},
        {QStringLiteral("Нов"), QStringLiteral(".."),
         QStringLiteral("Има непозволени символи за име на папка (.) . Използвайте само символи 0-9 и a-z (латиница)")},
        {QStringLiteral("Нов"), QStringLiteral("a/b"),
         QStringLiteral("Има непозволени символи за име на папка (/) . Използвайте само символи 0-9 и a-z (латиница)")},
        {QStringLiteral("Нов"), QStringLiteral("a\\b"),
         QStringLiteral("Има непозволени символи за име на папка (\\) . Използвайте само символи 0-9 и a-z (латиница)")},
        {QStringLiteral("Нов"), QStringLiteral("нов"),
         QStringLiteral("Има непозволени символи за име на папка (н) . Използвайте само символи 0-9 и a-z (латиница)")},
        {QStringLiteral("Нов"), QStringLiteral("  "), QStringLiteral("Не е въведено име на работна папка")},
        {QStringLiteral("Нов"), QStringLiteral("sofia"), QStringLiteral("Вече има инвеститор с това име на папка")},
        {QStringLiteral("Нов"), QStringLiteral("SOFIA"), QStringLiteral("Вече има инвеститор с това име на папка")},
    };
    // One snapshot serves all rows: a refused save must change nothing, so there is nothing to
    // restore between them, and a row that did write would also fail the rows after it.
    const fixture::Snapshot before = snapshot(folder.path());
    const QString config = state.ConfigDoc.rootMarkup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " / " + c.name.toStdString());
        msgs.clear();
        const SaveResult r = save(c.name, c.id);
        EXPECT_EQ(r.outcome, SaveOutcome::Refused);
        // Comparing the whole list also proves that a single box was shown, so the checks stop at
        // the first broken rule.
        EXPECT_EQ(msgs.texts(), QStringList{c.message});
        EXPECT_EQ(msgs.shown().first().title, QStringLiteral("Грешка"));
        EXPECT_EQ(state.ConfigDoc.rootMarkup(), config);
        EXPECT_EQ(fixture::differences(snapshot(folder.path()), before), QStringList());
        EXPECT_FALSE(state.DataChanged);
    }
    // Editing an entry under its own id is no duplicate.
    msgs.clear();
    EXPECT_EQ(save(QStringLiteral("Столична община"), QStringLiteral("sofia"), indexOf("sofia"), false, true).outcome,
              SaveOutcome::Saved);
}

TEST_F(Register, LimitsAreInclusive)
{
    // The longest accepted values, 50 and 15 characters; the refusal table holds 51 and 16. The
    // name is in Cyrillic, two bytes a letter in UTF-8, so a limit counted in bytes would fail
    // here.
    EXPECT_EQ(save(QString(50, QChar(u'я')), QStringLiteral("abcdefghijklmno")).outcome, SaveOutcome::Saved);
}

TEST_F(Register, ANewEntryIsAppendedWrittenAndGetsItsFolder)
{
    // Both fields carry outer spaces and the id has capitals. The name must be stored trimmed, the
    // id trimmed and lowered, and savedId must return the stored form, not the typed one.
    const SaveResult r = save(QStringLiteral("  Тест Община "), QStringLiteral(" TestObshtina "), -1, true, true);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.savedId, QStringLiteral("testobshtina"));
    EXPECT_TRUE(state.DataChanged);

    xml::Document disk;
    const xml::Node entry = entryOnDisk(QStringLiteral("testobshtina"), disk);
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(RazpEntries(disk).last(), entry);
    EXPECT_EQ(entry.text(), QStringLiteral("Тест Община"));
    // The attributes are compared as an ordered list, so writing them in another sequence fails
    // even when all the values are right.
    QList<QString> order = {"id", "workid", "temp", "sort", "details"};
    for (const QString& a : ContactAttributes())
        order << a;
    EXPECT_EQ(entry.attrNames(), order);
    EXPECT_EQ(entry.attr("workid"), QStringLiteral("0"));
    EXPECT_EQ(entry.attr("temp"), QStringLiteral("1"));
    EXPECT_EQ(entry.attr("sort"), QStringLiteral("1"));
    // Without the contact persons window the new entry takes the persons of
    // the entry selected last.
    EXPECT_EQ(entry.attr("details"), QStringLiteral("true"));
    EXPECT_EQ(entry.attr("pCreated"), RazpEntryById(state.ConfigDoc, "mrrb").attr("pCreated"));

    xml::Document data;
    // A new entry also gets a data file for the working year, with the form's muni flag and the
    // version of the loaded structure document.
    ASSERT_TRUE(data.loadFile(file(QStringLiteral("data_testobshtina/Elm2026.xml"))));
    EXPECT_EQ(data.root().attr("muni"), QStringLiteral("1"));
    EXPECT_EQ(data.root().attr("version"), state.StrDoc.root().attr("version"));
    // The working data stay the working sub-investor's.
    EXPECT_EQ(state.ElmDoc.root().attr("muni"), QStringLiteral("0"));
}

TEST_F(Register, ContactPersonsAcceptedOrClearedAreWrittenIntoTheEntry)
{
    // Values are matched to attributes by position: values[i] goes to ContactAttributes().at(i).
    // Numbered texts make any shift between the two lists visible.
    for (int i = 0; i < kContactCount; ++i)
        contacts.values[size_t(i)] = QStringLiteral("Стойност %1").arg(i);
    contacts.DetailsEntered = true;
    // bSaved false marks the buffer as still to be written. Together with DetailsEntered it means
    // that persons were accepted, and the save sets bSaved to true once they are in the entry.
    contacts.bSaved = false;
    ASSERT_EQ(save(QStringLiteral("Столична община"), QStringLiteral("sofia"), indexOf("sofia"), false, true).outcome,
              SaveOutcome::Saved);
    EXPECT_TRUE(contacts.bSaved);
    xml::Document disk;
    xml::Node entry = entryOnDisk(QStringLiteral("sofia"), disk);
    EXPECT_EQ(entry.attr("details"), QStringLiteral("true"));
    for (int i = 0; i < kContactCount; ++i)
        EXPECT_EQ(entry.attr(ContactAttributes().at(i)), QStringLiteral("Стойност %1").arg(i));
    EXPECT_EQ(entry.attr("workid"), QStringLiteral("17")); // an edit leaves the counter

    // An edit with nothing accepted keeps the stored persons.
    ASSERT_EQ(save(QStringLiteral("Столична община 2"), QStringLiteral("sofia"), indexOf("sofia")).outcome,
              SaveOutcome::Saved);
    entry = entryOnDisk(QStringLiteral("sofia"), disk);
    EXPECT_EQ(entry.attr("pCreated"), QStringLiteral("Стойност 0"));
    EXPECT_EQ(entry.text(), QStringLiteral("Столична община 2"));

    // A fresh buffer marked as unsaved, with DetailsEntered left at its default, means cleared.
    // The save must then empty the stored persons instead of keeping them.
    contacts = ContactBuffer{};
    contacts.bSaved = false; // "Изчисти"
    ASSERT_EQ(save(QStringLiteral("Столична община"), QStringLiteral("sofia"), indexOf("sofia")).outcome,
              SaveOutcome::Saved);
    entry = entryOnDisk(QStringLiteral("sofia"), disk);
    EXPECT_EQ(entry.attr("details"), QStringLiteral("false"));
    for (const QString& a : ContactAttributes()) {
        // Comparing with QString() also matches an empty text, so hasAttr is what shows that
        // clearing empties the attribute and does not drop it.
        EXPECT_TRUE(entry.hasAttr(a));
        EXPECT_EQ(entry.attr(a), QString());
    }
}

TEST_F(Register, ChangingAnIdCopiesTheFolderAndKeepsTheOldOne)
{
    // An empty file and a file of another year show that the copy takes the folder's files as they
    // are, not just the working year's data.
    writeFile(file(QStringLiteral("data_sofia/empty.txt")), QByteArray());
    writeFile(file(QStringLiteral("data_sofia/Elm2025.xml")), "older year");
    ASSERT_EQ(save(QStringLiteral("Столична община"), QStringLiteral("sofia2"), indexOf("sofia"), false, true).outcome,
              SaveOutcome::Saved);
    for (const char* name : {"Elm2025.xml", "empty.txt"})
        EXPECT_EQ(readFile(file(QStringLiteral("data_sofia2/") + QLatin1String(name))),
                  readFile(file(QStringLiteral("data_sofia/") + QLatin1String(name))))
            << name;
    // An empty file has no content to compare, so its existence is checked by itself.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_sofia2/empty.txt"))).isFile());
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_sofia/Elm2026.xml"))).isFile());
    EXPECT_TRUE(RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).isNull());
    // The rename changes the id of the same entry, so its counter of 17 goes with it instead of
    // starting again at 0 as for a new entry.
    EXPECT_EQ(RazpEntryById(state.ConfigDoc, QStringLiteral("sofia2")).attr("workid"), QStringLiteral("17"));
}

TEST_F(Register, AnExistingTargetFolderAsksAndCancelLeavesTheEntry)
{
    QDir().mkpath(file(QStringLiteral("data_other")));
    writeFile(file(QStringLiteral("data_other/Elm2026.xml")), "the other folder's own data");
    const fixture::Snapshot before = snapshot(folder.path());
    // Answers the question about the folder that already exists. Cancel there must end the save
    // before the entry or any file changes.
    msgs.queue(ui::Answer::Cancel);
    const SaveResult r = save(QStringLiteral("Столична община"), QStringLiteral("other"), indexOf("sofia"));
    EXPECT_EQ(r.outcome, SaveOutcome::CopyDeclined);
    // oldId returns the id the entry still has after the declined copy.
    EXPECT_EQ(r.oldId, QStringLiteral("sofia"));
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("Папка other съществува физически на диска.")));
    EXPECT_EQ(msgs.shown().first().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(msgs.shown().first().defaultAnswer, ui::Answer::No);
    EXPECT_FALSE(RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).isNull());
    EXPECT_EQ(fixture::differences(snapshot(folder.path()), before), QStringList());

    // No: each clash is asked; Cancel there stops the copy and the rename.
    msgs.clear();
    msgs.queue(ui::Answer::No);
    msgs.queue(ui::Answer::Cancel);
    EXPECT_EQ(save(QStringLiteral("Столична община"), QStringLiteral("other"), indexOf("sofia")).outcome,
              SaveOutcome::CopyDeclined);
    EXPECT_EQ(readFile(file(QStringLiteral("data_other/Elm2026.xml"))), QByteArray("the other folder's own data"));
}

TEST_F(Register, RenamingTheWorkingEntryMovesTheWorkingState)
{
    // The working id is held in several places: WorkRazp, DataPath and WorkRazpName in memory and
    // workrazp in the configuration file. All of them must follow the rename, or the program would
    // go on working in the old folder.
    ASSERT_EQ(save(QStringLiteral("МРРБ"), QStringLiteral("mrrb2"), indexOf("mrrb")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(state.WorkRazp, QStringLiteral("mrrb2"));
    EXPECT_EQ(state.DataPath, state.DataFolderFor(QStringLiteral("mrrb2")));
    EXPECT_EQ(state.WorkRazpName, QStringLiteral("МРРБ"));
    xml::Document disk;
    disk.loadFile(state.ConfigPath());
    EXPECT_EQ(disk.selectSingle(QStringLiteral("/configuration/workrazp")).text(), QStringLiteral("mrrb2"));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_mrrb2/Elm2026.xml"))).isFile());
}

TEST_F(Register, ADamagedDataFileOfAnotherEntryIsReportedAndLeftAlone)
{
    // The tag is never closed, so the file does not parse and the muni flag cannot be put into it.
    // The entry itself is still saved, the error is shown as a message, and the file keeps its
    // bytes instead of being replaced.
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")), "<positions");
    const SaveResult r = save(QStringLiteral("Столична община"), QStringLiteral("sofia"), indexOf("sofia"), false, true);
    EXPECT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(msgs.texts().last().startsWith(QStringLiteral("Грешка ")));
    EXPECT_TRUE(msgs.texts().last().contains(QStringLiteral(" във файл с данни ")));
    EXPECT_EQ(readFile(file(QStringLiteral("data_sofia/Elm2026.xml"))), QByteArray("<positions"));
}

TEST_F(Register, AConfigurationThatCannotBeWrittenStaysAsItWas)
{
    const QByteArray onDisk = readFile(state.ConfigPath());
    const QString inMemory = state.ConfigDoc.rootMarkup();
    // ENOSPC is the system's "no space left on device" error. The fault stays armed over both
    // calls below and belongs to the class, not to an object, so it has to be cleared or later
    // writes would meet it too.
    io::AtomicFile::injectFault(10, ENOSPC);
    const SaveResult r = save(QStringLiteral("Нов"), QStringLiteral("nov"));
    // The lambda queues the answer only after the save has run, so that the delete's confirmation
    // is what receives it.
    const DeleteResult d = [&] {
        msgs.queue(ui::Answer::Ok);
        return DeleteRazp(state, msgs, indexOf("sofia"));
    }();
    io::AtomicFile::clearFault();
    EXPECT_EQ(r.outcome, SaveOutcome::NotWritten);
    EXPECT_EQ(d.outcome, DeleteOutcome::NotWritten);
    EXPECT_EQ(readFile(state.ConfigPath()), onDisk);
    // The change made in memory must be taken back as well, or the next successful write would
    // bring in an entry the user was told was not saved.
    EXPECT_EQ(state.ConfigDoc.rootMarkup(), inMemory);
    // No folder may remain for an entry that was never registered, and an entry that is still
    // registered must keep its data.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("data_nov"))));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_sofia/Elm2026.xml"))).isFile());
}

TEST_F(Register, DeleteAsksWithCancelAsDefault)
{
    const fixture::Snapshot before = snapshot(folder.path());
    // No answer is queued here, and the delete must come out as cancelled, with a single box shown
    // and the folder unchanged.
    const DeleteResult r = DeleteRazp(state, msgs, indexOf("sofia"));
    EXPECT_EQ(r.outcome, DeleteOutcome::Cancelled);
    ASSERT_EQ(msgs.shown().size(), 1);
    const ui::MessageBox& box = msgs.shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Потвърдете изтриване на инвеститор Столична община. При операцията ще бъдат "
                                       "изтрити и всички данни от папката на ивеститора"));
    EXPECT_EQ(box.title, QStringLiteral("Потвърдете"));
    EXPECT_EQ(box.defaultAnswer, ui::Answer::Cancel);
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_EQ(fixture::differences(snapshot(folder.path()), before), QStringList());
}

TEST_F(Register, DeleteRemovesOnlyTheRegularFilesDirectlyInside)
{
    // Stands for data that is not the program's. The links made below point into it, and following
    // either of them would reach precious.txt.
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(QStringLiteral("precious.txt"));
    writeFile(target, "outside the program folder");
    writeFile(file(QStringLiteral("data_sofia/sub/keep.txt")), "in a subfolder");
    // QDir listings leave out dot files unless asked for hidden ones. A delete that missed this
    // one would leave it behind.
    writeFile(file(QStringLiteral("data_sofia/.hidden")), "a dot file");
    ASSERT_TRUE(symlinkTo(target, file(QStringLiteral("data_sofia/link.txt"))));
    ASSERT_TRUE(symlinkTo(outside.path(), file(QStringLiteral("data_sofia/linkdir"))));

    msgs.queue(ui::Answer::Ok);
    const DeleteResult r = DeleteRazp(state, msgs, indexOf("sofia"));
    // The outcome speaks of the register entry. The folder itself cannot go while the subfolder
    // and the links are still in it, which is reported by the last message and does not turn the
    // delete into a failure.
    EXPECT_EQ(r.outcome, DeleteOutcome::Deleted);
    EXPECT_TRUE(r.switchTo.isEmpty()); // the main window works on mrrb
    EXPECT_TRUE(state.DataChanged);
    xml::Document disk;
    EXPECT_TRUE(entryOnDisk(QStringLiteral("sofia"), disk).isNull());

    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("data_sofia/.hidden"))));
    EXPECT_EQ(readFile(file(QStringLiteral("data_sofia/sub/keep.txt"))), QByteArray("in a subfolder"));
    EXPECT_EQ(readFile(target), QByteArray("outside the program folder"));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_sofia/link.txt"))).isSymLink());
    EXPECT_TRUE(msgs.texts().last().startsWith(QStringLiteral("Грешка при изтриване на папка: ")));
    // Another sub-investor's folder is not touched.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_mrrb/Elm2026.xml"))).isFile());
}

// With only regular files inside, the folder is empty after they are deleted and is removed too.
// The one box is the confirmation, so no error followed it.
TEST_F(Register, DeleteOfAnEmptiedFolderRemovesIt)
{
    msgs.queue(ui::Answer::Ok);
    EXPECT_EQ(DeleteRazp(state, msgs, indexOf("sofia")).outcome, DeleteOutcome::Deleted);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("data_sofia"))));
    EXPECT_EQ(msgs.shown().size(), 1);
}

TEST_F(Register, AFolderThatIsALinkIsNotEntered)
{
    QTemporaryDir outside;
    writeFile(QDir(outside.path()).filePath(QStringLiteral("Elm2026.xml")), "someone else's");
    const fixture::Snapshot outsideBefore = snapshot(outside.path());
    // The entry is made by an ordinary save, which creates a real folder. That folder must be
    // removed before the link is made, because symlink() fails when the path already exists.
    ASSERT_TRUE(save(QStringLiteral("Връзка"), QStringLiteral("linked")).outcome == SaveOutcome::Saved);
    QDir(file(QStringLiteral("data_linked"))).removeRecursively();
    ASSERT_TRUE(symlinkTo(outside.path(), file(QStringLiteral("data_linked"))));
    msgs.clear();
    msgs.queue(ui::Answer::Ok);
    EXPECT_EQ(DeleteRazp(state, msgs, indexOf("linked")).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(fixture::differences(snapshot(outside.path()), outsideBefore), QStringList());
    // Refused for what it is, before anything is opened.
    EXPECT_EQ(msgs.texts().last(), core::LinkedFolderText(file(QStringLiteral("data_linked"))));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_linked"))).isSymLink());
}

TEST_F(Register, ACopyFromOrIntoALinkedFolderIsRefusedBeforeAnyFile)
{
    QTemporaryDir outside;
    writeFile(QDir(outside.path()).filePath(QStringLiteral("Elm2026.xml")), "someone else's");
    const fixture::Snapshot outsideBefore = snapshot(outside.path());
    // The link needs no register entry, since CopyFolder takes the ids directly. It is made before
    // the second snapshot so that it counts as part of the starting state.
    ASSERT_TRUE(symlinkTo(outside.path(), file(QStringLiteral("data_linked"))));
    const fixture::Snapshot before = snapshot(folder.path());
    const struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"sofia", "linked"}, {"linked", "sofia"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        msgs.clear();
        EXPECT_FALSE(CopyFolder(state, msgs, QString::fromLatin1(c.from), QString::fromLatin1(c.to)));
        ASSERT_EQ(msgs.shown().size(), 1); // no question either
        EXPECT_EQ(msgs.texts().first(), core::LinkedFolderText(file(QStringLiteral("data_linked"))));
        EXPECT_EQ(fixture::differences(snapshot(outside.path()), outsideBefore), QStringList());
        EXPECT_EQ(fixture::differences(snapshot(folder.path()), before), QStringList());
    }
}

TEST_F(Register, AHostileIdFromTheConfigurationTouchesNothingOutside)
{
    writeFile(file(QStringLiteral("victim/file.txt")), "not a data folder");
    // Changes only the document in memory. The entry keeps its place, so the delete below reaches
    // it by index 1, where sofia stands after mrrb.
    xml::Node(RazpEntryById(state.ConfigDoc, QStringLiteral("sofia"))).setAttr(QStringLiteral("id"), QStringLiteral("../victim"));
    fixture::Snapshot before = snapshot(folder.path());
    // The delete rewrites the register, so kalvir.ini is left out of both snapshots. The rest must
    // match, including data_sofia, which the changed id no longer names.
    before.remove(QStringLiteral("kalvir.ini"));

    msgs.queue(ui::Answer::Ok);
    // The entry can still be removed from the register; only the work on its folder is refused,
    // with a message that names the id.
    EXPECT_EQ(DeleteRazp(state, msgs, 1).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(msgs.texts().last(), core::RefusedRazpIdText(QStringLiteral("../victim")));
    // Neither does a copy or a muni write through such an id.
    EXPECT_FALSE(CopyFolder(state, msgs, QStringLiteral("../victim"), QStringLiteral("x")));
    EXPECT_FALSE(WriteMuni(state, msgs, QStringLiteral("../victim"), true));
    fixture::Snapshot after = snapshot(folder.path());
    after.remove(QStringLiteral("kalvir.ini"));
    EXPECT_EQ(fixture::differences(after, before), QStringList());
}

TEST_F(Register, TheLastEntryIsNeverDeleted)
{
    msgs.queue(ui::Answer::Ok);
    // Leaves mrrb alone in the register, at index 0. The snapshot is taken after this, so it
    // covers the second delete only.
    ASSERT_EQ(DeleteRazp(state, msgs, indexOf("sofia")).outcome, DeleteOutcome::Deleted);
    msgs.clear();
    const fixture::Snapshot before = snapshot(folder.path());
    // The single message is the refusal, so the check comes before the confirmation question.
    EXPECT_EQ(DeleteRazp(state, msgs, 0).outcome, DeleteOutcome::Refused);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Не можете да изтриете единствения инвеститор")});
    EXPECT_EQ(fixture::differences(snapshot(folder.path()), before), QStringList());
}

TEST_F(Register, DeletingTheWorkingEntrySwitchesToItsNeighbour)
{
    ASSERT_EQ(save(QStringLiteral("Трети"), QStringLiteral("third")).outcome, SaveOutcome::Saved);
    xml::Document three; // mrrb, sofia, third
    // Each row starts again from this copy of the register. The folders are not restored: sofia is
    // deleted in the second row and again in the fourth, when its folder is already gone.
    three.copyFrom(state.ConfigDoc);
    const struct {
        const char* working;
        const char* deleted;
        const char* switchTo;
    } cases[] = {{"mrrb", "mrrb", "sofia"}, // the first: the one that followed it
                 {"sofia", "sofia", "mrrb"}, // otherwise the one before it
                 {"third", "third", "sofia"},
                 {"mrrb", "sofia", ""}};     // not the working one: no switch
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        state.ConfigDoc.copyFrom(three);
        // Only the working id is set, without loading that entry's data, since the neighbour
        // follows from the id and the order of entries. Deleting "third" at index 2 gives index 1,
        // "sofia"; deleting "mrrb" at index 0 has nothing before it and gives the entry after it.
        state.WorkRazp = QString::fromLatin1(c.working);
        msgs.clear();
        msgs.queue(ui::Answer::Ok);
        const DeleteResult r = DeleteRazp(state, msgs, indexOf(QString::fromLatin1(c.deleted)));
        EXPECT_EQ(r.outcome, DeleteOutcome::Deleted);
        EXPECT_EQ(r.switchTo, QString::fromLatin1(c.switchTo));
    }
}
