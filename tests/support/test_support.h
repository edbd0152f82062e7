#pragma once

// Shared by the tests: a temporary copy of the demo program folder, an
// AppState pointed at it with scripted messages, and locale pinning.

#include "app_state.h"
#include "messages.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace testing_support {

// The shipped demo program folder.
QString demoDir();

// A temporary program folder; with `copyDemo` a copy of the demo folder.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool copyDemo = true);
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// An AppState whose program folder is `folder`, with scripted messages and a
// fixed clock (2026-03-05 09:05).
struct TestState {
    explicit TestState(const QString& folder);
    ui::ScriptedMessages messages;
    core::AppState state;
};

// Sets LC_ALL for the scope; returns false (and the test should fail) when
// the locale is not installed.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

void copyFolder(const QString& from, const QString& to);

// Runs `body` in a forked child: with `asNobody` as an unprivileged user
// (root may write anywhere, so tests of refused writes drop privileges),
// with an alarm of `seconds` (a read that blocks or floods fails instead of
// hanging). The texts the body hands back, and how the child ended.
struct ChildRun {
    bool exited = false; // false: killed by a signal (the alarm among them)
    int exitCode = -1;   // 0 when the body returned true
    QStringList texts;
};
ChildRun RunInChild(const std::function<bool(QStringList& texts)>& body, bool asNobody = false, unsigned seconds = 60);

} // namespace testing_support
