// What is not a regular file is never read as one: a FIFO, a device and a
// folder are refused at once by the reader and by the copy, and a file is
// read no further than its cap. Each case runs in a child with an alarm, so
// that a read that blocks or floods fails the test instead of hanging it.

#include "file_reader.h"
#include "safe_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `body` in a child that must exit 0 within five seconds.
::testing::AssertionResult inChild(const std::function<bool()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return ::testing::AssertionFailure() << "no fork";
    if (pid == 0) {
        alarm(5);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "killed by signal " << WTERMSIG(status) << " (blocked or flooded)";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "refused wrongly";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(OtherFiles, AFifoADeviceOrAFolderIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("package.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("kalvir.ini"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(device).constData()), 0);
    const QString folder = dir.filePath(QStringLiteral("Str2026.xml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = dir.filePath(QStringLiteral("copy.doc"));
    for (const QString& path : {fifo, device, folder, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(inChild([&] {
            const io::ReadResult r = io::readRegularFile(path, 64ll * 1024 * 1024);
            return !r.ok() && r.bytes.isEmpty() && r.error == io::notRegularFileText();
        }));
        EXPECT_TRUE(inChild([&] {
            const io::WriteResult r = io::copyFileAtomically(path, target);
            return !r.ok() && r.description == io::notRegularFileText();
        }));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST(OtherFiles, AFileIsReadNoFurtherThanItsCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100000, 'x'));
    f.close();
    const struct Case {
        qint64 cap;
        bool ok;
    } cases[] = {{99999, false}, {100000, true}, {1 << 20, true}};
    for (const Case& c : cases) {
        const io::ReadResult r = io::readRegularFile(path, c.cap);
        EXPECT_EQ(r.ok(), c.ok) << c.cap;
        EXPECT_EQ(r.tooLarge, !c.ok) << c.cap;
        EXPECT_EQ(r.bytes.size(), c.ok ? 100000 : 0) << c.cap;
    }
    // A link is followed only where links are allowed.
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_EQ(::symlink(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_TRUE(io::readRegularFile(link, 1 << 20).ok());
    EXPECT_FALSE(io::readRegularFile(link, 1 << 20, io::Links::Refuse).ok());
}
