#pragma once

// Connects the main window's commands to the windows of the other parts of
// the program. The main window knows none of them; this is the one place
// that knows them all.

namespace mainwin {
class frmReports;
}

namespace app {

void WireMainWindow(mainwin::frmReports& window);

} // namespace app
