#include "wiring.h"

#include "app_state.h"
#include "data_files.h"
#include "frm_reports.h"
#include "launcher.h"

namespace app {

void WireMainWindow(mainwin::frmReports& window)
{
    core::AppState& s = window.state();
    mainwin::frmReports* w = &window;

    window.hooks.cmdOtchet = [w, &s] {
        w->Form_Deactivate(); // the widths and configuration are saved before a dialog
        report_entry::cmdOtchetClick(s, s.msg(), w, [w, &s] {
            if (core::SaveDataFile(s))
                w->ShowReport(s.CurPath);
        });
    };
}

} // namespace app
