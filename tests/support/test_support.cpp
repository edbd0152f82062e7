/*
 * Gives tests a private folder to change, application state with a fixed clock, a temporary locale
 * and a way to run code in a separate process. TempProgramFolder fills itself through copyFolder,
 * and its path can be handed to TestState. TestState receives only the path, so the folder object
 * has to live as long as the state that uses it.
 */
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <clocale>
#include <sys/wait.h>
#include <unistd.h>
#include <stdexcept>

namespace testing_support {

QString demoDir() { return QStringLiteral(KALVIR_DEMO_DIR); }

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = QDir(to).filePath(rel);
        if (QFileInfo(src).isDir())
            QDir().mkpath(dst);
        else {
            QDir().mkpath(QFileInfo(dst).absolutePath());
            // QFile::copy refuses to overwrite, so an existing target has to go first.
            QFile::remove(dst);
            if (!QFile::copy(src, dst))
                throw std::runtime_error("copy failed");
            // The copy takes over the source's permissions; without this, a read-only source would
            // give tests a file they cannot rewrite.
            QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
}

TempProgramFolder::TempProgramFolder(bool copyDemo)
{
    // A missing demo folder raises no error here; the temporary folder just stays empty.
    if (copyDemo && QFileInfo(demoDir()).isDir())
        copyFolder(demoDir(), dir_.path());
}

QString TempProgramFolder::file(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("write failed");
}

QByteArray TempProgramFolder::read(const QString& relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TestState::TestState(const QString& folder)
{
    state.AppDir = folder;
    state.messages = &messages;
    state.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 5)); };
    state.WorkYear = 2026;
}

ScopedLocale::ScopedLocale(const char* name)
{
    const char* prev = std::setlocale(LC_ALL, nullptr);
    // Kept as a string of its own because the next setlocale call may overwrite the text behind
    // prev.
    previous_ = prev ? prev : "C";
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

ChildRun RunInChild(const std::function<bool(QStringList& texts)>& body, bool asNobody, unsigned seconds)
{
    ChildRun run;
    int out[2];
    if (::pipe(out) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        ::close(out[0]);
        alarm(seconds);
        // The group changes first, since after setuid the process may no longer change it. Exit
        // code 3 marks a failed drop; a process that is not root keeps its user.
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        QStringList texts;
        const bool ok = body(texts);
        const QByteArray bytes = texts.join(QChar(0x1E)).toUtf8();
        const bool sent = ::write(out[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which could
        // otherwise take effect twice.
        _exit(sent && ok ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray received;
    char buffer[4096];
    // Reads to end of file before waitpid: a child with more text than the pipe holds blocks in
    // write until it is drained, so waiting first would stall both until the alarm.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, int(n));
    ::close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    if (!received.isEmpty())
        run.texts = QString::fromUtf8(received).split(QChar(0x1E));
    return run;
}

} // namespace testing_support

