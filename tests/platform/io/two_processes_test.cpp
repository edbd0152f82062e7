// Two processes write into one folder at the same time, as two program
// copies exporting to one stick do, or kalvir-sign on a folder in use: each
// one's temporary file and kept copy is locked while in use, so neither's
// clean-up ever takes the other's, and every write of both succeeds.

#include "safe_writer.h"
#include "temporary_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A child that writes its own file `rounds` times, each write held open
// while it keeps a copy of the file as an import does; its exit code is the
// number of failures (at most 100).
pid_t writer(const QString& path, int rounds)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    int failures = 0;
    const QByteArray bytes(20000, QFileInfo(path).fileName().at(0).toLatin1());
    for (int i = 0; i < rounds && failures < 100; ++i) {
        io::AtomicFile file(path);
        const QString kept = QFileInfo::exists(path) ? io::linkUnderTemporaryName(path) : QString();
        const bool ok = file.open().ok() && file.write(bytes).ok() && file.commit().ok() &&
                        (kept.isEmpty() || readAll(kept).size() == bytes.size());
        if (!kept.isEmpty()) {
            QFile::remove(kept);
            io::releaseTemporaryName(kept);
        }
        failures += ok ? 0 : 1;
    }
    _exit(failures);
}

} // namespace

TEST(TwoProcesses, WritingIntoOneFolderBothSucceed)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml"));
    const QString b = dir.filePath(QStringLiteral("b.xml"));
    const pid_t first = writer(a, 400);
    const pid_t second = writer(b, 400);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // And this process holds a write open across both.
    io::AtomicFile held(dir.filePath(QStringLiteral("c.xml")));
    ASSERT_TRUE(held.open().ok());
    for (const pid_t pid : {first, second}) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes of process " << pid;
    }
    ASSERT_TRUE(held.write("held").ok());
    const io::WriteResult r = held.commit();
    EXPECT_TRUE(r.ok()) << r.description.toStdString();
    EXPECT_EQ(readAll(a), QByteArray(20000, 'a'));
    EXPECT_EQ(readAll(b), QByteArray(20000, 'b'));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("c.xml"))), QByteArray("held"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("c.xml")}));
}
