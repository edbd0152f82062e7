// The real save path killed at random moments: after every kill the data
// file on disk is the old or the new content, byte for byte, and loads.

#include "data_files.h"
#include "safe_writer.h"
#include "synthetic_data.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;

namespace {

QByteArray readAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct Contents {
    QByteArray a, b;
};

const Contents& fiveThousandObjects()
{
    static const Contents c = [] {
        xml::Document structure;
        structure.loadFile(synthetic::DemoStructurePath());
        xml::Document doc;
        doc.loadText(synthetic::SyntheticDataFile(structure, 5000));
        Contents out;
        out.a = doc.toBytes();
        doc.root().setAttr(QStringLiteral("muni"), QStringLiteral("1"));
        out.b = doc.toBytes();
        return out;
    }();
    return c;
}

// Forks a child that saves `next` over and over through the writer, kills it
// after a random delay, and checks what is left.
void killDuringSaves(const QString& path, const QByteArray& old, const QByteArray& next, int rounds, int maxDelayMs)
{
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> delay(0, maxDelayMs * 1000);
    QElapsedTimer timer;
    timer.start();
    int killedMidWrite = 0;
    for (int round = 0; round < rounds && timer.elapsed() < 60000; ++round) {
        ASSERT_TRUE(io::writeFileAtomically(path, old).ok());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;)
                io::writeFileAtomically(path, next);
        }
        usleep(useconds_t(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const QByteArray now = readAll(path);
        ASSERT_TRUE(now == old || now == next) << "round " << round << ": " << now.size() << " bytes";
        for (const QString& n : namesIn(QFileInfo(path).absolutePath()))
            if (n != QFileInfo(path).fileName()) {
                // Only our own hidden temporary names may be left by a kill.
                ASSERT_TRUE(io::isTemporaryName(n)) << n.toStdString();
                ++killedMidWrite;
            }
    }
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write; the test proved nothing";
    // The next save clears what the kills left behind.
    ASSERT_TRUE(io::writeFileAtomically(path, old).ok());
    EXPECT_EQ(namesIn(QFileInfo(path).absolutePath()), QStringList{QFileInfo(path).fileName()});
}

} // namespace

TEST(CrashSafety, DataFileOfFiveThousandObjectsSurvivesKills)
{
    testing_support::TempProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("data_mrrb/Elm2026.xml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Contents& c = fiveThousandObjects();
    ASSERT_GT(c.a.size(), 1000000);
    killDuringSaves(path, c.a, c.b, 150, 60);
    // Whatever is there loads as a data file.
    testing_support::TestState t(folder.path());
    t.state.DataPath = QFileInfo(path).absolutePath();
    LoadDataFile(t.state, path);
    EXPECT_TRUE(t.messages.shown().isEmpty());
    EXPECT_EQ(t.state.ElmDoc.select(QStringLiteral("//element")).size(), 5000);
}

TEST(CrashSafety, ConfigurationSurvivesKills)
{
    testing_support::TempProgramFolder folder(true);
    const QString path = folder.file(QStringLiteral("kalvir.ini"));
    const QByteArray old = readAll(path);
    QByteArray next = old;
    next.replace("<workpart>0</workpart>", "<workpart>3</workpart>");
    ASSERT_NE(old, next);
    // Move the rest of the demo folder away so only the file under test is in it.
    testing_support::TempProgramFolder alone(false);
    const QString single = alone.file(QStringLiteral("kalvir.ini"));
    killDuringSaves(single, old, next, 200, 3);
}

TEST(CrashSafety, FullDiskKeepsThePreviousFile)
{
    // A real full disk where the machine lets us mount a small tmpfs; the
    // injected fault of the writer's own tests covers the rest.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir dir;
    if (mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs here";
    const QString path = dir.filePath(QStringLiteral("Elm2026.xml"));
    const QByteArray old(100 * 1024, 'a');
    ASSERT_TRUE(io::writeFileAtomically(path, old).ok());
    const io::WriteResult r = io::writeFileAtomically(path, QByteArray(200 * 1024, 'b'));
    EXPECT_EQ(r.failure, io::WriteFailure::DiskFull);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("Elm2026.xml")});
    umount(QFile::encodeName(dir.path()).constData());
}
