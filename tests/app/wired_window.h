#pragma once

// The program as main() builds it (the main window, wired), on a temporary
// copy of the demo program folder with scripted message boxes. The object
// windows can be replaced by scripted ones; the workbooks go into a
// temporary folder and their opening is only recorded.

#include "frm_reports.h"
#include "modal_window.h"
#include "test_support.h"
#include "wiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace app_test {

class WiredWindow {
public:
    // `adjust` may set the scripted windows before the wiring.
    explicit WiredWindow(const std::function<void(app::WiringOptions&)>& adjust = {});
    ~WiredWindow();

    testing_support::TempProgramFolder folder;
    std::unique_ptr<testing_support::TestState> test;
    QTemporaryDir outputDir;
    QStringList opened; // the workbooks handed to the opener
    std::unique_ptr<mainwin::frmReports> window;

    core::AppState& state() { return test->state; }
    ui::ScriptedMessages& messages() { return test->messages; }
    mainwin::frmReports& w() { return *window; }

    // The start-up; false when the program ended.
    bool start();

    // The report kind chosen as the user chooses it.
    void chooseKind(int kind);
    // The grid of a kind (0 and 3 grdRaz, 1 grdPos, 2 grdApendix).
    const grid::GridData& grid(int kind) const;
    // The first row of the grid whose column 0 holds `key`; -1 when none.
    int rowOf(int kind, const QString& key) const;
    // Makes the first row with that key current; false when there is none.
    bool selectRow(int kind, const QString& key);
    // Makes a row current in the grid of a kind.
    void selectRowIndex(int kind, int row);

    QByteArray dataBytes() const;
    QByteArray configBytes() const;
    // The data file on disk as a document.
    std::unique_ptr<xml::Document> dataOnDisk() const;
    // An element of ElmDoc by id (null when absent).
    xml::Node element(const QString& id) const;
    // The working sub-investor's object number in ConfigDoc.
    QString workid() const;
};

} // namespace app_test

namespace app_test {

using testing_support::WhenModalOpens;

} // namespace app_test
