// One copy of the program per program folder: the real program holds its
// folder while it runs, and the lock it leaves when it dies is taken over.

#include "frm_reports.h"
#include "program_folder.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Starts an in-process copy on `folder`; the boxes it showed, and whether
// it came up.
struct InProcessStart {
    explicit InProcessStart(const QString& folder) : test(folder), window(test.state)
    {
        try {
            window.Form_Load();
            started = true;
        } catch (const ui::ProgramEnd&) {
        }
    }
    testing_support::TestState test;
    mainwin::frmReports window;
    bool started = false;
};

// The holder the folder's lock file names (its id 0 while there is none).
core::LockOwner lockOwner(const QString& folder)
{
    core::LockOwner owner;
    QLockFile lock(core::ProgramLockPath(folder));
    if (!lock.getLockInfo(&owner.pid, &owner.host, &owner.program))
        owner.pid = 0;
    return owner;
}

qint64 lockHolder(const QString& folder) { return lockOwner(folder).pid; }

TEST(ProgramFolder, ARunningCopyHoldsItsFolderUntilItDies)
{
    testing_support::TempProgramFolder folder;
    // The program started from the folder, as the user starts it.
    const QString program = QDir(folder.path()).filePath(QStringLiteral("kalvir"));
    ASSERT_TRUE(QFile::link(QStringLiteral(KALVIR_PATH), program));
    QProcess running;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(env);
    running.start(program, {});
    ASSERT_TRUE(running.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (lockHolder(folder.path()) != running.processId() && clock.elapsed() < 20000)
        QTest::qWait(20);
    ASSERT_EQ(lockHolder(folder.path()), running.processId()) << "the program took no lock on its folder";

    // (That the refused start touches no file is the start-up tests' part:
    // here the running copy may still be writing its own start-up.)
    {
        const InProcessStart second(folder.path());
        EXPECT_FALSE(second.started);
        const core::LockOwner holder = lockOwner(folder.path());
        EXPECT_EQ(second.test.messages.texts(), QStringList{core::FolderInUseText(folder.path(), holder)});
        EXPECT_TRUE(second.test.messages.texts().value(0).contains(QString::number(running.processId())));
        EXPECT_TRUE(second.test.messages.texts().value(0).contains(QSysInfo::machineHostName()));
    }
    EXPECT_EQ(lockHolder(folder.path()), running.processId()) << "the refused copy left the lock alone";

    // Killed, the program leaves its lock behind; the next start takes it.
    running.kill();
    ASSERT_TRUE(running.waitForFinished(10000));
    EXPECT_TRUE(QFileInfo(core::ProgramLockPath(folder.path())).isFile());
    const InProcessStart next(folder.path());
    EXPECT_TRUE(next.started);
    EXPECT_TRUE(next.test.messages.texts().isEmpty()) << next.test.messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lockHolder(folder.path()), QCoreApplication::applicationPid());
}

} // namespace
