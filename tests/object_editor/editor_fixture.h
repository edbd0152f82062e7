#pragma once

// A temporary copy of the demo program folder, loaded as the main window
// loads it at start-up (configuration, structure, data of sub-investor
// "mrrb" for 2026), with scripted message boxes.

#include "app_state.h"
#include "data_files.h"
#include "messages.h"
#include "structure.h"
#include "modal_window.h"
#include "test_support.h"
#include "xml_tools.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace editor_tests {

struct DemoProgram {
    testing_support::TempProgramFolder folder{true};
    testing_support::TestState ts{folder.path()};
    core::AppState& state = ts.state;
    ui::ScriptedMessages& messages = ts.messages;

    explicit DemoProgram(const QString& razp = QStringLiteral("mrrb"))
    {
        state.ExeName = QStringLiteral("kalvir");
        state.ConfigDoc.loadFile(state.ConfigPath());
        state.WorkRazp = razp;
        for (const xml::Node& e : state.ConfigDoc.root().childElements(QStringLiteral("razpname")))
            if (e.attr(QStringLiteral("id")) == razp)
                state.WorkRazpName = e.text();
        state.DataPath = state.DataFolderFor(razp);
        core::LoadStructure(state, 2026);
        core::LoadDataFile(state, dataFile());
        state.CurPath = QStringLiteral("/positions");
        messages.clear();
    }

    QString dataFile() const { return state.DataFilePath(2026); }
    QByteArray dataBytes() const { return fileBytes(dataFile()); }
    QByteArray configBytes() const { return fileBytes(state.ConfigPath()); }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The data file as a fresh document.
    std::unique_ptr<xml::Document> reloadData() const
    {
        auto doc = std::make_unique<xml::Document>();
        doc->loadFile(dataFile());
        return doc;
    }
    xml::Node element(const QString& id) const
    {
        for (const xml::Node& e : state.ElmDoc.root().select(QStringLiteral("//element")))
            if (e.attr(QStringLiteral("id")) == id)
                return e;
        return {};
    }
    QString workid() const
    {
        for (const xml::Node& e : state.ConfigDoc.root().childElements(QStringLiteral("razpname")))
            if (e.attr(QStringLiteral("id")) == state.WorkRazp)
                return e.attr(QStringLiteral("workid"));
        return {};
    }
};

// Runs `act` on the next modal window of type D while `trigger` runs (the
// trigger opens it with exec()). Fails the test when none opens in time.
template <class D>
bool WhenModalOpens(const std::function<void()>& trigger, const std::function<void(D*)>& act)
{
    QWidget* active = QApplication::activeWindow();
    const bool opened = testing_support::WhenModalOpens<D>(trigger, act);
    // The window under it takes the focus back, as a desktop gives it back.
    if (active) {
        QApplication::setActiveWindow(active);
        active->activateWindow();
        if (!QTest::qWaitForWindowActive(active, 2000))
            ADD_FAILURE() << "the window under the modal one did not become active again";
    }
    return opened;
}

// Runs `open`, which must end the program before the window shows; a window
// that opens instead is closed, so that the test fails rather than waits.
inline void ExpectProgramEndBeforeOpening(const std::function<void()>& open)
{
    const bool opened = testing_support::WhenModalOpens<QDialog>(
        [&] { EXPECT_THROW(open(), ui::ProgramEnd); }, [](QDialog* d) { d->done(QDialog::Rejected); });
    EXPECT_FALSE(opened) << "the window opened and went on";
}

// Runs queued calls (the handlers that ask outside a focus change).
inline void ProcessQueued()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace editor_tests
