/*
 * Runs the loading, saving, archiving and backup of data files on a real temporary folder, then
 * compares the bytes on disk, the messages shown and the state left behind. Answers to questions
 * are queued before the call that asks them. Disk faults are injected through io::AtomicFile,
 * whose switch is static, so it must be cleared before the next write that should succeed. Most
 * failure tests share one rule: the previous file stays byte for byte and no temporary name is
 * left.
 */
#include "data_files.h"
#include "fixtures.h"
#include "safe_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;
using testing_support::TempProgramFolder;
using testing_support::TestState;

namespace {

// The order of the members matters: t is built from folder.path(), so folder has to come first.
// The folder starts without the demo files, and SetUp adds the structure and the data folder.
struct DataFiles : ::testing::Test {
    TempProgramFolder folder{false};
    TestState t{folder.path()};
    QString path;
    void SetUp() override
    {
        fixtures::loadStructure(t.state);
        t.state.WorkRazp = QStringLiteral("mrrb");
        t.state.DataPath = folder.file(QStringLiteral("data_mrrb"));
        QDir().mkpath(t.state.DataPath);
        path = t.state.DataFilePath(2026);
    }
    QByteArray read(const QString& p) const
    {
        QFile f(p);
        // The marker tells a missing file from an empty one. Without it, the zero-byte case below
        // would pass even if no archive had been made.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString& p, const QByteArray& b) const
    {
        QFile f(p);
        // ASSERT_TRUE returns from this helper only, which is why it returns void; the calling
        // test goes on after a failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    QStringList leftovers() const
    {
        QStringList out;
        // The writer's temporary names can be hidden, and entryList leaves hidden files out unless
        // asked for them.
        for (const QString& n : QDir(t.state.DataPath).entryList(QDir::Files | QDir::Hidden))
            if (io::isTemporaryName(n))
                out << n;
        return out;
    }
    // Covers tests that stop at a failed ASSERT before their own clearFault, so the fault can't
    // reach the next test.
    void TearDown() override { io::AtomicFile::clearFault(); }
};

} // namespace

TEST_F(DataFiles, MissingDataFileIsCreatedEmptyWithTheStructureVersion)
{
    LoadDataFile(t.state, path);
    // The version is the one held by the loaded structure. The new file has single quotes in its
    // declaration, while a saved document has double quotes, so the two forms are checked apart.
    EXPECT_EQ(read(path), QByteArray("<?xml version='1.0' encoding='windows-1251'?><positions version='2026.1'></positions>"));
    EXPECT_TRUE(t.messages.shown().isEmpty());
    EXPECT_EQ(t.state.ElmDoc.root().name(), QStringLiteral("positions"));
}

TEST_F(DataFiles, DamagedFileIsArchivedAtTheFirstFreeNumberAndStartedAnew)
{
    const QByteArray damaged = "<positions><element id='1'>";
    write(path, damaged);
    // Numbers 0 and 2 are taken, so the archive must get 1: the first gap, not one past the
    // highest.
    write(QDir(t.state.DataPath).filePath(QStringLiteral("Err(0)Elm2026.xml")), "old0");
    write(QDir(t.state.DataPath).filePath(QStringLiteral("Err(2)Elm2026.xml")), "old2");
    t.messages.queue(ui::Answer::Yes);
    LoadDataFile(t.state, path);
    // The question comes first, then the note naming the archive. The count is asserted because
    // the lines below index into the list.
    ASSERT_EQ(t.messages.shown().size(), 2);
    const ui::MessageBox& q = t.messages.shown()[0];
    EXPECT_EQ(q.title, QStringLiteral("Грешка"));
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(q.text.startsWith(QStringLiteral("Грешка ")));
    EXPECT_TRUE(q.text.contains(QStringLiteral(" във файл с данни ") + path + QStringLiteral("\nЖелаете ли архивиране")));
    const QString archive = QDir(t.state.DataPath).filePath(QStringLiteral("Err(1)Elm2026.xml"));
    EXPECT_EQ(read(archive), damaged);
    EXPECT_TRUE(t.messages.shown()[1].text.startsWith(QStringLiteral("Архивния файл е записан под име ") + archive));
    EXPECT_EQ(t.messages.shown()[1].title, QStringLiteral("Внимание"));
    EXPECT_TRUE(read(path).startsWith("<?xml version='1.0' encoding='windows-1251'?><positions"));
    EXPECT_FALSE(t.state.ElmDoc.isEmpty());
}

TEST_F(DataFiles, RefusingTheArchiveEndsAndLeavesTheFile)
{
    write(path, "not xml at all");
    t.messages.queue(ui::Answer::No);
    // Answering No leaves LoadDataFile by exception, before anything is archived or replaced.
    EXPECT_THROW(LoadDataFile(t.state, path), ui::ProgramEnd);
    EXPECT_EQ(read(path), QByteArray("not xml at all"));
    EXPECT_EQ(QDir(t.state.DataPath).entryList({QStringLiteral("Err*")}).size(), 0);
}

TEST_F(DataFiles, ZeroByteAndWrongRootFilesAreArchivedToo)
{
    // One file has no bytes at all, the other is well-formed XML with a root that is not
    // "positions". Both must take the same path as a broken file.
    for (const QByteArray& bad : {QByteArray(), QByteArray("<configuration/>")}) {
        write(path, bad);
        // Clears the archive of the round before; otherwise the second bad file would go to Err(1)
        // and the check of Err(0) would read the first one.
        for (const QString& n : QDir(t.state.DataPath).entryList({QStringLiteral("Err*")}))
            QFile::remove(QDir(t.state.DataPath).filePath(n));
        t.messages.clear();
        t.messages.queue(ui::Answer::Yes);
        LoadDataFile(t.state, path);
        EXPECT_EQ(read(QDir(t.state.DataPath).filePath(QStringLiteral("Err(0)Elm2026.xml"))), bad);
        EXPECT_EQ(t.state.ElmDoc.root().name(), QStringLiteral("positions"));
    }
}

TEST_F(DataFiles, SaveKeepsTheDeclarationAndCyrillicBytes)
{
    LoadDataFile(t.state, path);
    t.state.ElmDoc.root().appendElement(QStringLiteral("element")).appendElement(QStringLiteral("name"), QStringLiteral("Обект"));
    ASSERT_TRUE(SaveDataFile(t.state));
    const QByteArray bytes = read(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    // These are the windows-1251 bytes of "Обект", one per letter: CE, E1, E5, EA, F2. They are
    // given in hex because a literal in this source would be UTF-8.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("CEE1E5EAF2")));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DataFiles, AWriteThatFailsHalfWayLeavesTheOldFileByteIdentical)
{
    LoadDataFile(t.state, path);
    // Makes the file long enough for the fault at 3000 bytes to strike inside it: even in the
    // shortest form, 200 elements with ids 0 to 199 take 3690 bytes.
    for (int i = 0; i < 200; ++i)
        t.state.ElmDoc.root().appendElement(QStringLiteral("element")).setAttr(QStringLiteral("id"), QString::number(i));
    ASSERT_TRUE(SaveDataFile(t.state));
    const QByteArray before = read(path);
    // Changes the document after the copy was taken, so a save that got through would show as a
    // difference from `before`.
    t.state.ElmDoc.root().appendElement(QStringLiteral("element")).setAttr(QStringLiteral("id"), QStringLiteral("new"));

    // `after` is the number of bytes let through before the fault, `error` the errno to report,
    // and `rename` moves the fault to the renaming step. A null `message` means that only the
    // title of the box is checked.
    struct Case {
        qint64 after;
        int error;
        bool rename;
        const char* message;
    };
    // The faults strike early in the content, before its first byte, far into it, and at the
    // rename, when the content has already been written out.
    const Case cases[] = {{100, ENOSPC, false, "Дискът е пълен!"},
                          {0, ENOSPC, false, "Дискът е пълен!"},
                          {3000, EIO, false, nullptr},
                          {0, EXDEV, true, nullptr}};
    for (const Case& c : cases) {
        t.messages.clear();
        io::AtomicFile::injectFault(c.after, c.error, c.rename);
        EXPECT_FALSE(SaveDataFile(t.state));
        io::AtomicFile::clearFault();
        EXPECT_EQ(read(path), before);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
        ASSERT_EQ(t.messages.shown().size(), 1);
        EXPECT_EQ(t.messages.shown()[0].title, QStringLiteral("Грешка при запис на Файла!"));
        if (c.message) {
            EXPECT_TRUE(t.messages.shown()[0].text.startsWith(QString::fromUtf8(c.message)));
        }
    }
}

// Pins the three results kept in WriteStatus: "0" for a written file, "1" for a failed or refused
// write, "2" for denied access. They are strings, not numbers.
TEST_F(DataFiles, WriteXmlFileStatusesAndMessages)
{
    WriteXMLFile(t.state, path, QStringLiteral("<positions a='Ж'/>"));
    EXPECT_EQ(t.state.WriteStatus, QStringLiteral("0"));
    // C6 is the single windows-1251 byte for "Ж", written even though the content has no
    // declaration.
    EXPECT_EQ(read(path), QByteArray("<positions a='\xC6'/>"));

    // Five bytes get through, "<posi", yet the file read below still has the earlier content.
    io::AtomicFile::injectFault(5, ENOSPC);
    WriteXMLFile(t.state, path, QStringLiteral("<positions b='1'/>"));
    io::AtomicFile::clearFault();
    EXPECT_EQ(t.state.WriteStatus, QStringLiteral("1"));
    EXPECT_EQ(t.messages.texts().last(), QStringLiteral("Дискът е пълен!"));
    EXPECT_EQ(read(path), QByteArray("<positions a='\xC6'/>"));

    // A folder where the file should be.
    const QString dirPath = QDir(t.state.DataPath).filePath(QStringLiteral("folder.xml"));
    QDir().mkpath(dirPath);
    WriteXMLFile(t.state, dirPath, QStringLiteral("<x/>"));
    EXPECT_EQ(t.state.WriteStatus, QStringLiteral("2"));
    EXPECT_EQ(t.messages.texts().last(), QStringLiteral("Забранен достъп до файла/директория (ReadOnly) ") + dirPath);
}

TEST_F(DataFiles, ReadOnlyFileKeepsItsContentAlsoForRoot)
{
    WriteXMLFile(t.state, path, QStringLiteral("<positions/>"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    // Both folders are opened to everyone so that the child can reach the file and create names
    // beside it. On POSIX a rename over a read-only file needs write access to the folder only, so
    // the refusal has to come from a check of the file's own mode.
    QFile::setPermissions(t.state.DataPath, QFileDevice::Permissions(0x7777));
    // As root a read-only file is still writable; the check runs as an
    // unprivileged user in a child process.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group must go first, since after setuid the process may no longer change it. Exit
        // code 3 keeps a failed switch of user apart from a wrong status, which gives 1.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        WriteXMLFile(t.state, path, QStringLiteral("<positions changed='1'/>"));
        // _exit skips destructors and exit handlers; a normal end would let the child remove the
        // temporary folder the parent still uses.
        _exit(t.state.WriteStatus == QLatin1String("2") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS means something only for a child that exited by itself, not for one ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(path), QByteArray("<positions/>"));
}

TEST_F(DataFiles, BackupsNeverOverwriteEachOther)
{
    write(path, "first");
    ASSERT_TRUE(BackupDataFile(t.state, 2026));
    write(path, "second");
    ASSERT_TRUE(BackupDataFile(t.state, 2026));
    EXPECT_EQ(read(QDir(t.state.DataPath).filePath(QStringLiteral("Backup5.3.2026_9.05.xml"))), QByteArray("first"));
    // Both backups get the same time stamp, so the second is told apart by "_1" and the first
    // keeps its content.
    EXPECT_EQ(read(QDir(t.state.DataPath).filePath(QStringLiteral("Backup5.3.2026_9.05_1.xml"))), QByteArray("second"));
    // No file exists for 2031. That counts as success, so a caller need not check for the file
    // first.
    EXPECT_TRUE(BackupDataFile(t.state, 2031)); // nothing to back up
}

TEST_F(DataFiles, ConfigurationSavesWhole)
{
    t.state.ConfigDoc.loadText(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?><configuration><workyear>2026</workyear></configuration>"));
    ASSERT_TRUE(SaveConfig(t.state));
    xml::Document back;
    ASSERT_TRUE(back.loadFile(folder.file(QStringLiteral("kalvir.ini"))));
    // The comparison covers the root markup only, so a different form of the declaration does not
    // matter.
    EXPECT_EQ(back.rootMarkup(), t.state.ConfigDoc.rootMarkup());
}

TEST_F(DataFiles, ANameWithAManualLineBreakSavesAndLoadsAgain)
{
    LoadDataFile(t.state, path);
    // Word's manual line break, pasted into a name.
    t.state.ElmDoc.root().appendElement(QStringLiteral("element")).appendElement(
        QStringLiteral("name"), QStringLiteral("Училище") + QChar(0x000B) + QStringLiteral("№ 5"));
    // XML 1.0 does not allow U+000B, even as a character reference. Saved as it stands, it would
    // make the next load take the file for damaged and ask about archiving; it is written as a
    // space instead, as the name read back shows.
    ASSERT_TRUE(SaveDataFile(t.state));
    t.messages.clear();
    LoadDataFile(t.state, path);
    EXPECT_TRUE(t.messages.shown().isEmpty()) << t.messages.texts().join('|').toStdString();
    EXPECT_EQ(t.state.ElmDoc.selectSingle(QStringLiteral("//element/name")).text(), QStringLiteral("Училище № 5"));
    EXPECT_TRUE(QDir(t.state.DataPath).entryList({QStringLiteral("Err*")}).isEmpty());
}

TEST_F(DataFiles, BytesThatWouldNotLoadAreNeverWritten)
{
    WriteXMLFile(t.state, path, QString());
    const QByteArray before = read(path);
    // A name windows-1251 cannot hold: the serialiser would write a
    // character reference inside the tag.
    xml::Document doc;
    // In text, "Ω" could be written as the reference &#937;, but a tag name can't contain a
    // reference, so this document has no valid form in windows-1251.
    doc.createRoot(QStringLiteral("positions")).appendElement(QStringLiteral("Ωname"));
    t.messages.clear();
    // The refusal must show in three places: the false result, the unchanged file and one critical
    // message that ends with the path.
    EXPECT_FALSE(SaveDocumentFile(t.state, doc, path));
    EXPECT_EQ(read(path), before);
    ASSERT_EQ(t.messages.shown().size(), 1);
    EXPECT_EQ(t.messages.shown()[0].title, QStringLiteral("Грешка при запис на Файла!"));
    EXPECT_EQ(t.messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(t.messages.shown()[0].text.endsWith(path));
    EXPECT_TRUE(leftovers().isEmpty());

    struct Case {
        const char* what;
        QString content;
        bool written;
    };
    // Content that would not parse is refused. A forbidden character or a missing declaration is
    // no reason to refuse, as both can still be stored in a form that loads.
    const Case cases[] = {
        {"not well formed", QStringLiteral("<?xml version='1.0' encoding='windows-1251'?><positions>"), false},
        {"two roots", QStringLiteral("<positions/><positions/>"), false},
        {"a forbidden character in the text", QStringLiteral("<positions a='x") + QChar(0x000B) + QStringLiteral("y'/>"), true},
        {"Cyrillic without a declaration", QStringLiteral("<positions a='Ж'/>"), true},
    };
    for (const Case& c : cases) {
        // Each round starts from the same file, so `old` doesn't depend on what the case before it
        // wrote.
        WriteXMLFile(t.state, path, QString());
        const QByteArray old = read(path);
        t.messages.clear();
        WriteXMLFile(t.state, path, c.content);
        if (c.written) {
            EXPECT_EQ(t.state.WriteStatus, QStringLiteral("0")) << c.what;
            EXPECT_TRUE(t.messages.shown().isEmpty()) << c.what;
            // The expected bytes come from the converter itself, so this shows only that its
            // output reaches the disk whole. What becomes of the forbidden character is checked
            // after the loop.
            EXPECT_EQ(read(path), xml::toCp1251(c.content, true)) << c.what;
        } else {
            EXPECT_EQ(t.state.WriteStatus, QStringLiteral("1")) << c.what;
            EXPECT_EQ(read(path), old) << c.what;
            ASSERT_EQ(t.messages.shown().size(), 1) << c.what;
            EXPECT_EQ(t.messages.shown()[0].title, QStringLiteral("Грешка при запис на Файла!")) << c.what;
        }
    }
    xml::Document blanked;
    // Index 2 is the case with the forbidden character; a row added above it in the table would
    // shift it.
    WriteXMLFile(t.state, path, cases[2].content);
    ASSERT_TRUE(blanked.loadFile(path));
    // The character becomes exactly one space, so "x" and "y" stay apart.
    EXPECT_EQ(blanked.root().attr(QStringLiteral("a")), QStringLiteral("x y"));
}

TEST_F(DataFiles, TheEmptyDataFileLoadsWhateverTheStructureVersionHolds)
{
    // The attribute is written in single quotes, so a bare apostrophe would end it early. The text
    // "&apos;" inside the fourth version must come back as those six characters, which works only
    // if its ampersand is escaped too.
    for (const QString& version : {QStringLiteral("2026'1"), QStringLiteral("a\"b"), QStringLiteral("<&>"),
                                   QStringLiteral("x'y\"z&apos;"), QStringLiteral("Версия 1")}) {
        t.state.StrDoc.root().setAttr(QStringLiteral("version"), version);
        // Without this, the second round would load the file of the first and find the old version
        // in it.
        QFile::remove(path);
        t.messages.clear();
        LoadDataFile(t.state, path);
        EXPECT_TRUE(t.messages.shown().isEmpty()) << version.toStdString();
        EXPECT_EQ(t.state.ElmDoc.root().attr(QStringLiteral("version")), version);
        EXPECT_TRUE(read(path).startsWith("<?xml version='1.0' encoding='windows-1251'?><positions version='"));
    }
}

TEST_F(DataFiles, AFailedArchiveCopyEndsTheProgramAndLeavesTheDamagedFile)
{
    const QByteArray damaged = "<positions><element id='1'>";
    write(path, damaged);
    t.messages.queue(ui::Answer::Yes);
    // With no bytes let through, the fault strikes the first write, which is the archive copy.
    io::AtomicFile::injectFault(0, ENOSPC);
    EXPECT_THROW(LoadDataFile(t.state, path), ui::ProgramEnd);
    io::AtomicFile::clearFault();
    EXPECT_EQ(read(path), damaged);
    // A failed copy must not leave an Err file, or a later reader could take it for a complete
    // archive.
    EXPECT_TRUE(QDir(t.state.DataPath).entryList({QStringLiteral("Err*")}).isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    ASSERT_EQ(t.messages.shown().size(), 2); // the question, then why the program ends
    EXPECT_TRUE(t.messages.shown()[1].text.startsWith(QStringLiteral("Архивният файл ")));
    EXPECT_TRUE(t.messages.shown()[1].text.endsWith(QStringLiteral(" не са променени.")));
}

TEST_F(DataFiles, ASecondLoadThatFailsEndsTheProgramAfterItsMessage)
{
    const QByteArray damaged = "<positions><element id='1'>";
    write(path, damaged);
    t.messages.queue(ui::Answer::Yes);
    // The archive copy gets its bytes; the new empty file does not.
    io::AtomicFile::injectFault(damaged.size(), ENOSPC);
    EXPECT_THROW(LoadDataFile(t.state, path), ui::ProgramEnd);
    io::AtomicFile::clearFault();
    // The failed write did not touch its target, so the damaged content is now in both places and
    // nothing is lost.
    EXPECT_EQ(read(path), damaged);
    EXPECT_EQ(read(QDir(t.state.DataPath).filePath(QStringLiteral("Err(0)Elm2026.xml"))), damaged);
    EXPECT_TRUE(leftovers().isEmpty());
    const QStringList texts = t.messages.texts();
    // In order: the question, the name of the archive, the full disk, and the load error before
    // the program ends. The third comes from the writer and the last from the load, so the user
    // learns both the cause and the file concerned.
    ASSERT_EQ(texts.size(), 4) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Архивния файл е записан под име ")));
    EXPECT_EQ(texts[2], QStringLiteral("Дискът е пълен!"));
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("Грешка ")));
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral(" във файл с данни ") + path));
}
