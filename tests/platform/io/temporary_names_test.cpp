// The writer's temporary and kept names: short and of one length whatever
// the target's name, so that every legal name can be written; and what a
// killed write or import leaves is cleared by the next write to the folder,
// never a file the program did not make.

#include "safe_writer.h"
#include "temporary_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeRaw(const QString& p, const QByteArray& b)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A file name of exactly `bytes` bytes in UTF-8: letters ("a", or the
// two-byte Cyrillic "а") and the extension ".xml".
QString nameOfBytes(int bytes, bool cyrillic)
{
    const int body = bytes - 4;
    QString name = cyrillic ? QString(body / 2, QChar(0x0430)) : QString(body, QLatin1Char('a'));
    if (cyrillic && body % 2)
        name += QLatin1Char('b');
    name += QStringLiteral(".xml");
    EXPECT_EQ(QFile::encodeName(name).size(), bytes);
    return name;
}

} // namespace

TEST(TemporaryNames, EveryLegalNameCanBeWrittenAndCopied)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    writeRaw(source, "copied bytes");
    for (const bool cyrillic : {false, true}) {
        for (const int bytes : {5, 100, 200, 237, 238, 239, 242, 250, 254, 255}) {
            const QString name = nameOfBytes(bytes, cyrillic);
            SCOPED_TRACE(QFile::encodeName(name).size());
            const QString path = dir.filePath(name);
            // Written new, then replaced, then by the copy.
            ASSERT_TRUE(io::writeFileAtomically(path, "first").ok());
            const io::WriteResult again = io::writeFileAtomically(path, "second");
            ASSERT_TRUE(again.ok()) << again.description.toStdString();
            EXPECT_EQ(readAll(path), QByteArray("second"));
            ASSERT_TRUE(io::copyFileAtomically(source, path).ok());
            EXPECT_EQ(readAll(path), QByteArray("copied bytes"));
            // A kept copy beside it takes no longer a name either.
            const QString kept = io::linkUnderTemporaryName(path);
            ASSERT_FALSE(kept.isEmpty());
            EXPECT_EQ(readAll(kept), QByteArray("copied bytes"));
            io::releaseTemporaryName(kept);
            QFile::remove(kept);
            QFile::remove(path);
        }
    }
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("source.bin")});

    // One byte beyond the system's limit fails cleanly and leaves nothing.
    const QString tooLong = dir.filePath(nameOfBytes(256, true));
    const io::WriteResult r = io::writeFileAtomically(tooLong, "x");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("source.bin")});
}

TEST(TemporaryNames, TheFormsAreRecognisedAndNothingElse)
{
    const struct Case {
        const char* name;
        bool ours;
    } cases[] = {
        {".Ab3dE9.kalvir-tmp", true},                 // the writer's and the kept copies' form
        {".x1Y2z3.kalvir-tmp", true},
        {".Q9aaaa.kalvir-tmp", true},
        // A word, or a name of earlier versions' forms, may be the user's or
        // a package's: the program makes none of them.
        {".report.kalvir-tmp", false},
        {".REPORT.kalvir-tmp", false},
        {".abc123.kalvir-tmp", false},
        {".ABC123.kalvir-tmp", false},
        {".AbcDef.kalvir-tmp", false},
        {".my.backup.kalvir-tmp", false},
        {".plan.undo7.kalvir-tmp", false},
        {".Elm2026.xml.Ab3dE9.kalvir-tmp", false},
        {".Elm2026.xml.undo0.kalvir-tmp", false},
        {".kalvir.ini.x1Y2z3.kalvir-tmp", false},
        {"Elm2026.xml", false},
        {"Ab3dE9.kalvir-tmp", false},                 // not hidden
        {".Ab3dE.kalvir-tmp", false},                 // five characters
        {".Ab3dE9_.kalvir-tmp", false},
        {".Ab3dE9.kalvir-tmp.bak", false},
        {".Ab3dE9.KALVIR-TMP", false},
        {".notes.kalvir-tmp", false},
        {".kalvir-tmp", false},
        {"..kalvir-tmp", false},
        {".Ab-dE9.kalvir-tmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io::isTemporaryName(QString::fromLatin1(c.name)), c.ours) << c.name;
}

TEST(TemporaryNames, TheNextWriteClearsLeftoversOfOurFormAndNothingElse)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Elm2026.xml"));
    writeRaw(target, "old data");
    // What kills of writes and imports leave, for this file and for others
    // in the folder.
    const QStringList leftovers = {".q9W8e7.kalvir-tmp", ".Zz0000.kalvir-tmp", ".Qw3rT9.kalvir-tmp"};
    for (const QString& n : leftovers)
        writeRaw(dir.filePath(n), "left by a kill");
    // A kept copy that a kill left is a hard link to the old data.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral(".Ke9tCp.kalvir-tmp"))).constData()),
              0);
    // Files that only look alike are the user's, earlier versions' long
    // forms among them.
    const QStringList foreign = {".Elm2026.xml.undo.bak", "Elm2026.xml.kalvir-tmp", ".notes.kalvir-tmp",
                                 ".Qw3rT9.kalvir-tmp.keep", "undo0.kalvir-tmp", "Backup5.3.2026_9.05.xml",
                                 ".report.kalvir-tmp", ".my.backup.kalvir-tmp", ".plan.undo7.kalvir-tmp",
                                 ".Elm2026.xml.undo0.kalvir-tmp", ".Elm2026.xml.q9W8e7.kalvir-tmp"};
    for (const QString& n : foreign)
        writeRaw(dir.filePath(n), "the user's");
    // A folder of our form is no file of ours.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".F0lder.kalvir-tmp")));

    ASSERT_TRUE(io::writeFileAtomically(dir.filePath(QStringLiteral("other.xml")), "a write to the folder").ok());

    QStringList expected = foreign;
    expected << QStringLiteral("Elm2026.xml") << QStringLiteral("other.xml");
    expected.sort();
    EXPECT_EQ(namesIn(dir.path()), expected);
    for (const QString& n : foreign)
        EXPECT_EQ(readAll(dir.filePath(n)), QByteArray("the user's")) << n.toStdString();
    EXPECT_EQ(readAll(target), QByteArray("old data"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".F0lder.kalvir-tmp"))).isDir());
}

TEST(TemporaryNames, ANameInUseByThisProcessIsNeverCleared)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Elm2026.xml"));
    writeRaw(target, "old data");
    // A kept copy held while other files of the folder are written, as an
    // import holds one while it writes the backup and the data file.
    const QString kept = io::linkUnderTemporaryName(target);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(io::isTemporaryName(QFileInfo(kept).fileName()));
    EXPECT_EQ(QFile::encodeName(QFileInfo(kept).fileName()).size(), 18);
    io::AtomicFile open(dir.filePath(QStringLiteral("second.xml")));
    ASSERT_TRUE(open.open().ok());
    ASSERT_TRUE(io::writeFileAtomically(target, "new data").ok());
    EXPECT_EQ(readAll(kept), QByteArray("old data"));
    ASSERT_TRUE(open.write("second").ok());
    ASSERT_TRUE(open.commit().ok());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("second.xml"))), QByteArray("second"));

    // Given up, it is a leftover like any other.
    io::releaseTemporaryName(kept);
    ASSERT_TRUE(io::writeFileAtomically(target, "newer data").ok());
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"Elm2026.xml", "second.xml"}));
}

TEST(TemporaryNames, AKeptCopyLeftByAKilledProcessIsClearedByTheNextWrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Elm2026.xml"));
    writeRaw(target, "old data");
    // The child keeps a copy and a half-written file and dies without
    // giving either up: its claims die with it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const bool kept = !io::linkUnderTemporaryName(target).isEmpty();
        io::AtomicFile f(target);
        const bool opened = f.open().ok() && f.write("half").ok();
        _exit(kept && opened ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(namesIn(dir.path()).size(), 3);
    ASSERT_TRUE(io::writeFileAtomically(target, "new data").ok());
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("Elm2026.xml")});
    EXPECT_EQ(readAll(target), QByteArray("new data"));
}

TEST(TemporaryNames, AKeptCopyWithoutAHardLinkIsAHeldCopy)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kalvir.ini"));
    writeRaw(target, QByteArray(100000, 'c'));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QString error;
    const QString kept = io::copyUnderTemporaryName(target, &error);
    ASSERT_FALSE(kept.isEmpty()) << error.toStdString();
    EXPECT_TRUE(io::isTemporaryName(QFileInfo(kept).fileName()));
    EXPECT_EQ(readAll(kept), QByteArray(100000, 'c'));
    EXPECT_EQ(QFileInfo(kept).permissions(), QFileInfo(target).permissions());
    struct stat a {}, b {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino) << "a copy, not a link";
    // Held: the next write beside it leaves it; given up, it is a leftover.
    ASSERT_TRUE(io::writeFileAtomically(target, "new").ok());
    EXPECT_EQ(readAll(kept), QByteArray(100000, 'c'));
    io::releaseTemporaryName(kept);
    ASSERT_TRUE(io::writeFileAtomically(target, "newer").ok());
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("kalvir.ini")});
    // What is no regular file is not copied.
    EXPECT_TRUE(io::copyUnderTemporaryName(dir.path(), &error).isEmpty());
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("kalvir.ini")});
}
