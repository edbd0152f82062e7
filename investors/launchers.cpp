/*
 * Opens the export window and the register for the main window, and after the register brings the
 * main window's data up to date. The windows' own results are dropped: what the register did is
 * read from state.DataChanged and state.WorkPart.
 */
#include "launchers.h"

#include "app_state.h"
#include "data_files.h"
#include "frm_export.h"
#include "frm_razp.h"

#include <QRadioButton>

namespace investors {

void PresetExportOptions(frmExport& window, int WorkPart)
{
    // Every value but 0 counts as a report, so the -1 that an import leaves in WorkPart selects
    // the report export too.
    const bool report = WorkPart != 0;
    window.optActual->setEnabled(!report);
    window.optOtchet->setEnabled(report);
    (report ? window.optOtchet : window.optActual)->setChecked(true);
}

namespace {
int runModal(const ModalRunner& showModal, QDialog& window)
{
    return showModal ? showModal(window) : window.exec();
}
} // namespace

void cmdExportClick(core::AppState& state, ui::Messages& msg, QWidget* parent, const ModalRunner& showModal)
{
    frmExport window(state, msg, parent);
    PresetExportOptions(window, state.WorkPart);
    runModal(showModal, window);
}

void cmdRazpClick(core::AppState& state, ui::Messages& msg, QWidget* parent, const RazpLauncherHost& host)
{
    state.RazpListIndex = host.razpIndex ? host.razpIndex() : -1;
    // Taken now: the main window's activation may refill the period selector
    // from WorkPart -1 before the steps below run.
    const int partIndex = host.partIndex ? host.partIndex() : -1;
    if (host.openRegister) {
        host.openRegister();
    } else {
        frmRazp window(state, msg, RazpCallbacks{host.switchWorkingRazp, {}}, parent);
        runModal(host.showModal, window);
    }
    if (!state.DataChanged)
        return;
    if (host.FormLoadRazp)
        host.FormLoadRazp();
    // Comes before the period step, so that the remembered index, say 2, is applied to the
    // reloaded data.
    core::LoadDataFile(state, state.DataFilePath(state.WorkYear));
    if (state.WorkPart == -1 && host.applyPeriod)
        host.applyPeriod(partIndex);
}

} // namespace investors
