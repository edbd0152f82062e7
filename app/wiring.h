#pragma once

// Connects the main window's commands to the windows of the other parts of
// the program, and its grids to the report fills. The main window knows
// none of them; this is the one place that knows them all.

#include "workbook_output.h"

#include <functional>

namespace mainwin {
class frmReports;
}

namespace app {

struct WiringOptions {
    // The object windows, each run modally on CurObjectID with its result
    // in DataChanged; empty: the program's own window. A replacement takes
    // the place of the window only: what the main window does around it
    // (the refusals, the save or the giving back, the refresh) stays.
    std::function<void()> wizardDialog;    // FrmWizardNew
    std::function<void()> editStep2Dialog; // frmEditStep2
    std::function<void()> cardDialog;      // frmCard
    std::function<void()> futureDialog;    // FrmFuture
    // Where "Към Excel" writes its workbook and how it is opened; by default
    // the documents folder and the desktop's program.
    workbook::WorkbookOutput output;
};

void WireMainWindow(mainwin::frmReports& window, WiringOptions options = {});

} // namespace app
