#pragma once

// A temporary copy of the demo program folder, loaded as the program loads
// it (configuration, the year's structure, the working sub-investor's data),
// and the tools the investors tests share: snapshots of whole folders to
// prove that nothing changed, and packages signed again after a change.

#include "app_state.h"
#include "messages.h"
#include "test_support.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

// Readable failures: gtest prints QStrings as their text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace fixture {

// Every entry under a folder, links not followed: relative path → content
// (a file's bytes with its permission bits, a link's target, "<dir>").
using Snapshot = QMap<QString, QByteArray>;
Snapshot snapshot(const QString& root);
// The entries that differ between two snapshots ("+ path", "- path",
// "~ path"); empty when they are the same.
QStringList differences(const Snapshot& now, const Snapshot& before);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The bytes of a package file: the declaration and the root's markup in
// windows-1251, as the export writes them.
QByteArray packageBytes(const QString& markup);
// Reads a package, lets `mutate` change it, signs it again (so the digest
// is valid) and returns the new file's bytes.
QByteArray resign(const QByteArray& package, const std::function<void(xml::Document&)>& mutate);

class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override;

    QString file(const QString& relative) const { return folder.file(relative); }
    // Makes `id` the working sub-investor, as the main window's switch does.
    void setWorking(const QString& id);
    // Exports the package of `id` through the export's own path into
    // `targetFolder`; returns the package's path ("" when it failed).
    QString exportPackageOf(const QString& id, const QString& targetFolder);
    // The configuration file as it now stands on disk.
    xml::Node entryOnDisk(const QString& id, xml::Document& holder) const;

    testing_support::TempProgramFolder folder;
    testing_support::TestState t{folder.path()};
    core::AppState& state = t.state;
    ui::ScriptedMessages& msgs = t.messages;
};

} // namespace fixture
