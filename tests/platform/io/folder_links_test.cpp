// The program's own folders are never reached through a symbolic link: the
// place of a folder against the program folder, the opening of it one part
// at a time without following links, and the writer confined to it.

#include "no_links.h"
#include "safe_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

namespace {

// symlink does not ask whether the target exists, which is what lets the fixture make a dangling
// link. An existing entry at the link's path makes it fail.
bool makeLink(const QString& target, const QString& at)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}

// Hidden and system entries are listed too, so a temporary file left under a hidden name or a
// broken link would also be noticed. The names come sorted.
QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives each test a fresh program folder and a second folder outside it. Both are removed with the
// fixture. The program folder holds the real data_sofia/inner, two links to the outer folder, one
// at the top and one a level down, and a dangling link.
struct Folders : ::testing::Test {
    QTemporaryDir program;
    QTemporaryDir outside;
    QString base;
    void SetUp() override
    {
        base = program.path();
        ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("data_sofia/inner")));
        ASSERT_TRUE(makeLink(outside.path(), program.filePath(QStringLiteral("forexport"))));
        ASSERT_TRUE(makeLink(outside.path(), program.filePath(QStringLiteral("data_sofia/linked"))));
        // Nothing may create "nowhere": the tests need this link to stay broken and the path to
        // stay free.
        ASSERT_TRUE(makeLink(program.filePath(QStringLiteral("nowhere")), program.filePath(QStringLiteral("dangling"))));
    }
};

} // namespace

TEST_F(Folders, ThePlaceOfAFolderAgainstTheProgramFolder)
{
    // The paths are relative to the program folder, and an empty one stands for that folder
    // itself. One link along the way is enough for Link, even if the rest does not exist, as with
    // forexport/sub. The dangling link counts as Link although its target would lie inside.
    const struct Case {
        const char* relative;
        io::FolderPlace place;
    } cases[] = {
        {"", io::FolderPlace::Inside},
        {"data_sofia", io::FolderPlace::Inside},
        {"data_sofia/inner", io::FolderPlace::Inside},
        {"data_new", io::FolderPlace::Inside},            // made later as a real folder
        {"data_new/deeper", io::FolderPlace::Inside},
        {"forexport", io::FolderPlace::Link},
        {"forexport/sub", io::FolderPlace::Link},
        {"data_sofia/linked", io::FolderPlace::Link},
        {"dangling", io::FolderPlace::Link},
        {"..", io::FolderPlace::Outside},
        {"../elsewhere", io::FolderPlace::Outside},
        {"data_sofia/../../x", io::FolderPlace::Outside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io::placeOfFolder(base, base + QLatin1Char('/') + QString::fromLatin1(c.relative)), c.place)
            << c.relative;
    // Named directly, the outer folder is Outside; reached through forexport it was Link.
    EXPECT_EQ(io::placeOfFolder(base, outside.path()), io::FolderPlace::Outside);
    // A folder whose name only begins like the program folder's is outside.
    EXPECT_EQ(io::placeOfFolder(base, base + QStringLiteral("-other")), io::FolderPlace::Outside);
}

TEST_F(Folders, OpeningBelowTheProgramFolderFollowsNoLink)
{
    // Success gives an open descriptor that the caller has to close.
    const int inner = io::openFolderBelow(base, program.filePath(QStringLiteral("data_sofia/inner")));
    EXPECT_GE(inner, 0);
    if (inner >= 0)
        ::close(inner);
    for (const char* relative : {"forexport", "data_sofia/linked", "dangling"}) {
        // Cleared so that a value left by an earlier call cannot satisfy the check of errno below.
        errno = 0;
        EXPECT_EQ(io::openFolderBelow(base, program.filePath(QString::fromLatin1(relative))), -1) << relative;
        // Which of the two codes comes back for a link depends on how the system's open reports
        // it, so both are accepted.
        EXPECT_TRUE(errno == ELOOP || errno == ENOTDIR) << relative << " " << errno;
    }
    errno = 0;
    EXPECT_EQ(io::openFolderBelow(base, outside.path()), -1);
    // A folder outside has its own code, so a caller can tell it from a link in the path.
    EXPECT_EQ(errno, EXDEV);
}

TEST_F(Folders, TheConfinedWriterAndCopyRefuseALinkedFolderAndALinkedSource)
{
    const QString source = program.filePath(QStringLiteral("data_sofia/doc.pdf"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("document");
    // Closing writes out the buffered bytes, so the copies below find the whole document.
    f.close();

    // Through the linked folder: refused, the folder outside untouched.
    EXPECT_FALSE(io::copyFileAtomically(source, program.filePath(QStringLiteral("forexport/doc.pdf")), 10240, {}, base).ok());
    // The folder given as second argument confines the writer, as the last argument does for the
    // copy. The link is refused at open, before a byte is written.
    io::AtomicFile out(program.filePath(QStringLiteral("data_sofia/linked/Elm2026.xml")), base);
    EXPECT_FALSE(out.open().ok());
    // An empty listing shows that neither attempt left so much as a temporary file behind the
    // links.
    EXPECT_EQ(everythingIn(outside.path()), QStringList());
    // Unconfined, the same copy would have followed the link.
    ASSERT_TRUE(io::copyFileAtomically(source, program.filePath(QStringLiteral("forexport/doc.pdf"))).ok());
    EXPECT_EQ(everythingIn(outside.path()), QStringList{QStringLiteral("doc.pdf")});
    // Removes the copy again, so that the outer folder is empty for the steps that follow.
    QFile::remove(QDir(outside.path()).filePath(QStringLiteral("doc.pdf")));

    // A real folder of the program folder is written as ever.
    ASSERT_TRUE(io::copyFileAtomically(source, program.filePath(QStringLiteral("data_sofia/inner/doc.pdf")), 10240, {},
                                       base)
                    .ok());
    EXPECT_TRUE(io::isPlainFile(program.filePath(QStringLiteral("data_sofia/inner/doc.pdf"))));

    // A linked source is not read when confined.
    const QString secret = QDir(outside.path()).filePath(QStringLiteral("secret.txt"));
    QFile s(secret);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("secret");
    s.close();
    // This time the link is the file itself, in a real folder, and the target folder is real too,
    // so only the source can cause the refusal.
    ASSERT_TRUE(makeLink(secret, program.filePath(QStringLiteral("data_sofia/link.txt"))));
    EXPECT_FALSE(io::copyFileAtomically(program.filePath(QStringLiteral("data_sofia/link.txt")),
                                        program.filePath(QStringLiteral("data_sofia/inner/copy.txt")), 10240, {}, base)
                     .ok());
    // A refused copy must not leave an empty or partial file at its destination.
    EXPECT_FALSE(io::pathTaken(program.filePath(QStringLiteral("data_sofia/inner/copy.txt"))));
}

TEST_F(Folders, WhatStandsAtAPathIsLookedAtWithoutFollowingLinks)
{
    EXPECT_TRUE(io::isSymbolicLink(program.filePath(QStringLiteral("forexport"))));
    // The link leads to an existing folder, so a check that followed it would answer true.
    EXPECT_FALSE(io::isRealFolder(program.filePath(QStringLiteral("forexport"))));
    EXPECT_TRUE(io::isRealFolder(program.filePath(QStringLiteral("data_sofia"))));
    // A dangling link still occupies its name, although a check that follows links would report
    // nothing there.
    EXPECT_TRUE(io::pathTaken(program.filePath(QStringLiteral("dangling"))));
    EXPECT_TRUE(io::isSymbolicLink(program.filePath(QStringLiteral("dangling"))));
    EXPECT_FALSE(io::isPlainFile(program.filePath(QStringLiteral("dangling"))));
    // The dangling link points here, but nothing was ever made at this path.
    EXPECT_FALSE(io::pathTaken(program.filePath(QStringLiteral("nowhere"))));
    EXPECT_FALSE(io::pathTaken(QString()));
}

TEST_F(Folders, ARunnableFileIsAPlainFileWithAnExecuteBit)
{
    const QString outsideTool = QDir(outside.path()).filePath(QStringLiteral("tool.sh"));
    const struct Case {
        const char* relative;
        // The empty value also marks the entries that exist already: the folder and the links.
        QFileDevice::Permissions permissions; // none: no file is made
        bool runnable;
    } cases[] = {
        {"data_sofia/doc.pdf", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false},
        {"data_sofia/tool.sh", QFileDevice::ReadOwner | QFileDevice::ExeOwner, true},
        {"data_sofia/group.sh", QFileDevice::ReadOwner | QFileDevice::ExeGroup, true},
        {"data_sofia/other.sh", QFileDevice::ReadOwner | QFileDevice::ExeOther, true},
        {"data_sofia/inner", {}, false},        // a folder carries execute bits, yet is no file
        {"data_sofia/tool-link.sh", {}, false}, // a link to a runnable file outside
        {"dangling", {}, false},
        {"nowhere", {}, false},
    };
    QFile tool(outsideTool);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    // The target is runnable itself, so the false expected for tool-link.sh can only come from its
    // being a link.
    ASSERT_TRUE(tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(makeLink(outsideTool, program.filePath(QStringLiteral("data_sofia/tool-link.sh"))));
    for (const Case& c : cases) {
        const QString path = program.filePath(QString::fromLatin1(c.relative));
        // Skipping the entries without permissions matters: opening "dangling" for writing would
        // follow the link and create "nowhere", which has to stay missing.
        if (c.permissions) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.relative;
            f.close();
            // Set after the file is closed, because the tool entries end up without a write bit
            // and could not normally be opened for writing afterwards.
            ASSERT_TRUE(f.setPermissions(c.permissions)) << c.relative;
        }
        // One execute bit of the three is enough. group.sh and other.sh lack the owner's bit and
        // still count, so the answer rests on the file's bits and not on whether the current user
        // could run it.
        EXPECT_EQ(io::isRunnableFile(path), c.runnable) << c.relative;
    }
}
