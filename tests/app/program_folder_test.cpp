// One copy of the program per program folder: the real program holds its
// folder while it runs, and the lock it leaves when it dies is taken over.

#include "frm_reports.h"
#include "program_folder.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Starts an in-process copy on `folder`; the boxes it showed, and whether
// it came up.
struct InProcessStart {
    // The members are built in the order they are declared, so the state exists before the window
    // that works on it. A start that is refused ends in ProgramEnd, which is caught here and
    // leaves `started` false. The tests keep the object alive while they look at the lock.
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
    // The QLockFile here only reads the file and never tries to lock it, so asking for the owner
    // does not disturb the holder. A missing or unreadable lock gives id 0, which no running
    // program has.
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
    // The link puts the program inside the temporary folder without copying it. The lock is then
    // expected in that folder and not beside the real binary.
    ASSERT_TRUE(QFile::link(QStringLiteral(KALVIR_PATH), program));
    QProcess running;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the real program run where there is no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(env);
    running.start(program, {});
    ASSERT_TRUE(running.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    // A started process has not necessarily taken its lock yet, so the file is polled every 20 ms
    // for up to 20 seconds. The assertion after the loop tells success from a timeout.
    while (lockHolder(folder.path()) != running.processId() && clock.elapsed() < 20000)
        QTest::qWait(20);
    ASSERT_EQ(lockHolder(folder.path()), running.processId()) << "the program took no lock on its folder";

    // (That the refused start touches no file is the start-up tests' part:
    // here the running copy may still be writing its own start-up.)
    {
        // The second copy runs inside the test process while the first is still alive. It must
        // show exactly one box, naming the process and the computer that hold the folder.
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
    // Waiting also collects the dead child. Until then its process id would still exist, and the
    // lock could look held.
    ASSERT_TRUE(running.waitForFinished(10000));
    EXPECT_TRUE(QFileInfo(core::ProgramLockPath(folder.path())).isFile());
    const InProcessStart next(folder.path());
    EXPECT_TRUE(next.started);
    EXPECT_TRUE(next.test.messages.texts().isEmpty()) << next.test.messages.texts().join(QStringLiteral(" | ")).toStdString();
    // The lock has to be rewritten for the new holder, which is this test process, and not merely
    // ignored.
    EXPECT_EQ(lockHolder(folder.path()), QCoreApplication::applicationPid());
}

// Every entry below the folder with its kind and bytes, links as links.
QMap<QString, QByteArray> everything(const QString& folder)
{
    // Maps each relative path to its content. Two such maps are equal only if no entry was added,
    // removed, changed in its bytes or turned into another kind.
    QMap<QString, QByteArray> out;
    // Without the System flag, dangling links and FIFOs would be left out of the listing. Links to
    // folders are listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi(path);
        QByteArray what;
        // Links are tested first because isDir and isFile look through a link at its target.
        if (fi.isSymLink())
            what = "link to " + QFile::encodeName(fi.symLinkTarget());
        else if (fi.isDir())
            what = "folder";
        else if (fi.isFile()) {
            QFile f(path);
            // Only regular files are opened: opening a FIFO for reading would wait for a writer. A
            // file that cannot be read gets a marker, so it differs from an empty one.
            what = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        } else
            what = "special";
        out.insert(QDir(folder).relativeFilePath(path), what);
    }
    return out;
}

void makeOld(const QString& path)
{
    // An empty lock written just now may belong to a copy that is still starting, while one a
    // minute old does not. Setting the time back makes the second case without waiting.
    const qint64 minuteAgo = QDateTime::currentSecsSinceEpoch() - 60;
    const struct utimbuf times {time_t(minuteAgo), time_t(minuteAgo)};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// A process id that no process has any more.
qint64 deadProcess()
{
    // The child leaves through _exit, so it does not run the exit handlers or flush the buffers it
    // shares with the test process. The waitpid then frees its id; without it the child would stay
    // a zombie and its id would still exist.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(ProgramFolder, OnlyALockWithALiveHolderOrNoFileKeepsTheStartOut)
{
    // A FIFO in the lock's place must not block the start: the alarm ends
    // the test instead of hanging it.
    alarm(60);
    const QString host = QSysInfo::machineHostName();
    // These are the same three values that the other computer's case writes into its lock file,
    // one to a line: process id, program, computer. The text expected in the InUse branch is built
    // from them.
    const core::LockOwner elsewhere{4242, QStringLiteral("kalvir"), QStringLiteral("elsewhere.example")};
    enum class Outcome { Starts, InUse, NotAFile };
    // Each case puts something at the lock's path with `make` before the start, and `outcome` says
    // how the start must take it.
    const struct Case {
        const char* what;
        std::function<void(const QString& lock)> make;
        Outcome outcome;
    } cases[] = {
        {"empty, left by a power cut", [](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.close(); makeOld(l); }, Outcome::Starts},
        {"empty and new: waited for, then taken over", [](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.close(); }, Outcome::Starts},
        {"garbage", [](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.write("\x01\x7f zz\n"); f.close(); makeOld(l); }, Outcome::Starts},
        {"a holder of this computer that died",
         [&](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.write(QByteArray::number(deadProcess()) + "\nkalvir\n" + host.toUtf8() + "\n"); },
         Outcome::Starts},
        {"a running process of this computer that holds no lock",
         [&](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.write("1\nkalvir\n" + host.toUtf8() + "\n"); },
         Outcome::Starts},
        {"another computer's", [&](const QString& l) { QFile f(l); f.open(QIODevice::WriteOnly); f.write("4242\nkalvir\nelsewhere.example\n"); makeOld(l); }, Outcome::InUse},
        {"a dangling link", [](const QString& l) { ASSERT_EQ(::symlink("nowhere", QFile::encodeName(l).constData()), 0); }, Outcome::NotAFile},
        {"a link to a file", [](const QString& l) { ASSERT_EQ(::symlink("kalvir.ini", QFile::encodeName(l).constData()), 0); }, Outcome::NotAFile},
        {"a folder", [](const QString& l) { ASSERT_TRUE(QDir().mkdir(l)); }, Outcome::NotAFile},
        {"a FIFO", [](const QString& l) { ASSERT_EQ(::mkfifo(QFile::encodeName(l).constData(), 0600), 0); }, Outcome::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that nothing left by one start can decide the next.
        testing_support::TempProgramFolder folder;
        const QString lock = core::ProgramLockPath(folder.path());
        c.make(lock);
        // Taken after the case has made its lock, so the lock itself, or whatever stands in its
        // place, is part of what a refused start must leave alone.
        const QMap<QString, QByteArray> before = everything(folder.path());
        const InProcessStart start(folder.path());
        const QStringList texts = start.test.messages.texts();
        switch (c.outcome) {
        case Outcome::Starts:
            EXPECT_TRUE(start.started);
            EXPECT_TRUE(texts.isEmpty()) << texts.join(QStringLiteral(" | ")).toStdString();
            // Starting is not enough: the old content must have been replaced by this process's id
            // and this computer's name.
            EXPECT_EQ(lockHolder(folder.path()), QCoreApplication::applicationPid());
            EXPECT_EQ(lockOwner(folder.path()).host, host);
            break;
        // Whether a process on another computer still runs cannot be told from here. Its lock
        // therefore counts as held even though this case made it a minute old.
        case Outcome::InUse:
            EXPECT_FALSE(start.started);
            EXPECT_EQ(texts, QStringList{core::FolderInUseText(folder.path(), elsewhere)});
            EXPECT_TRUE(texts.value(0).startsWith(QStringLiteral("Програмата вече работи с тази папка.")));
            EXPECT_TRUE(texts.value(0).contains(QStringLiteral("elsewhere.example")));
            EXPECT_TRUE(texts.value(0).contains(QStringLiteral("4242")));
            EXPECT_TRUE(texts.value(0).contains(QStringLiteral("kalvir.lock")));
            EXPECT_EQ(everything(folder.path()), before);
            break;
        // A link, a folder or a FIFO is neither followed nor replaced. In the case of the link to
        // kalvir.ini, the comparison covers that file as well.
        case Outcome::NotAFile:
            EXPECT_FALSE(start.started);
            EXPECT_EQ(texts, QStringList{core::LockNotAFileText(folder.path())});
            EXPECT_EQ(everything(folder.path()), before);
            break;
        }
    }
    // Cancels the alarm, which would otherwise end the whole test program during a later test. The
    // 60 seconds are shared by all the cases above.
    alarm(0);
}

// Runs LockProgramFolder as an unprivileged user (root may write
// anywhere) on `folder`; the texts it showed.
QStringList lockAsNobody(const QString& folder)
{
    // The work is done in a child process, so this one keeps its own rights. The texts shown there
    // come back through `run`.
    const testing_support::ChildRun run = testing_support::RunInChild(
        [&](QStringList& texts) {
            testing_support::TestState t(folder);
            try {
                // The result is kept in a variable so that a lock that was taken would last to the
                // end of the block.
                auto lock = core::LockProgramFolder(t.state);
            } catch (const ui::ProgramEnd&) {
            }
            texts = t.messages.texts();
            return true;
        },
        true);
    // A child that failed gives a text that no expected message equals, so it cannot pass for a
    // start that showed nothing.
    return run.exited && run.exitCode == 0 ? run.texts : QStringList{QStringLiteral("<child failed>")};
}

TEST(ProgramFolder, WhereNoLockCanBeWrittenTheStartSaysSoAndTouchesNothing)
{
    // A read-only program folder, with and without a stale lock in it.
    for (const bool staleLock : {false, true}) {
        SCOPED_TRACE(staleLock ? "stale lock" : "no lock");
        testing_support::TempProgramFolder folder;
        if (staleLock) {
            // An empty, aged lock is one that a start in a writable folder takes over. Here the
            // folder's rights prevent that, so the message must be the same as with no lock at
            // all.
            folder.write(QStringLiteral("kalvir.lock"), "");
            makeOld(core::ProgramLockPath(folder.path()));
        }
        // Read and enter for everybody, write for nobody, which is mode 0555. The snapshot after
        // it still works, since reading stays allowed.
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x5555));
        const QMap<QString, QByteArray> before = everything(folder.path());
        const QStringList texts = lockAsNobody(folder.path());
        // The owner's rights are given back before the checks, so that the temporary folder can be
        // changed and removed again.
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
        EXPECT_EQ(texts, QStringList{core::LockNotWrittenText(folder.path(), QString::fromLocal8Bit(std::strerror(EACCES)))});
        EXPECT_EQ(everything(folder.path()), before);
    }
}

TEST(ProgramFolder, OnAFullDiskTheStartSaysSoAndTouchesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir dir;
    // The small file system is mounted over the temporary folder, so filling it up does not touch
    // the real disk.
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs here";
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // Each block is flushed at once, because QFile would otherwise buffer it and report the
        // full disk too late. With 64 KiB and blocks of 4096 bytes, at most 16 fit before the loop
        // ends.
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
    }
    const QMap<QString, QByteArray> before = everything(dir.path());
    testing_support::TestState t(dir.path());
    EXPECT_THROW(core::LockProgramFolder(t.state), ui::ProgramEnd);
    EXPECT_EQ(t.messages.texts(),
              QStringList{core::LockNotWrittenText(dir.path(), QString::fromLocal8Bit(std::strerror(ENOSPC)))});
    // The failed attempt must not leave an empty or half-written lock behind: the filler is still
    // the only entry.
    EXPECT_EQ(everything(dir.path()), before);
    ::umount(QFile::encodeName(dir.path()).constData());
}

TEST(ProgramFolder, TheStartClearsWhatKilledWritesLeftAndNothingElse)
{
    testing_support::TempProgramFolder folder;
    const QStringList subfolders = QDir(folder.path()).entryList({QStringLiteral("data_*")}, QDir::Dirs);
    // At least two data folders are needed to show that the clearing visits each of them and not
    // just the first.
    ASSERT_GE(subfolders.size(), 2);
    QStringList places = subfolders;
    // The empty string stands for the program folder itself. With two data folders this makes four
    // places, so 8 leftovers and 12 foreign files.
    places << QStringLiteral("forexport") << QString();
    QStringList leftovers, foreign;
    for (const QString& place : places) {
        const QString prefix = place.isEmpty() ? QString() : place + QLatin1Char('/');
        // Leftovers have a dot, six mixed letters and digits, and the ending.
        leftovers << prefix + QStringLiteral(".Ab3dE9.kalvir-tmp") << prefix + QStringLiteral(".q9W8e7.kalvir-tmp");
        // These share the ending and come close to the pattern. "report" is six characters long
        // too, but all small letters, and the other two have a further dot in the name. Going by
        // the ending or the length alone would delete a user's file.
        foreign << prefix + QStringLiteral(".report.kalvir-tmp") << prefix + QStringLiteral(".plan.undo7.kalvir-tmp")
                << prefix + QStringLiteral(".my.backup.kalvir-tmp");
    }
    for (const QString& n : leftovers)
        folder.write(n, "left by a kill");
    for (const QString& n : foreign)
        folder.write(n, "the user's");
    // A leftover in a folder reached through a link is not the program's.
    QTemporaryDir elsewhere;
    const QString linkedLeftover = QDir(elsewhere.path()).filePath(QStringLiteral(".Zx8Yw7.kalvir-tmp"));
    {
        QFile f(linkedLeftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The link's name begins with data_ like the real data folders, so a search by name finds it.
    // It is made after `subfolders` was read and so is not among the places above.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(),
                        QFile::encodeName(folder.file(QStringLiteral("data_linked"))).constData()),
              0);

    const InProcessStart start(folder.path());
    // The checks below mean nothing after a refused start, so the test ends here if the program
    // did not come up.
    ASSERT_TRUE(start.started) << start.test.messages.texts().join(QStringLiteral(" | ")).toStdString();
    for (const QString& n : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder.file(n))) << n.toStdString();
    // The content is compared as well, since a file that was emptied or rewritten would still
    // exist.
    for (const QString& n : foreign)
        EXPECT_EQ(folder.read(n), QByteArray("the user's")) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(linkedLeftover));
}

} // namespace
