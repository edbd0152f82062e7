#include "wiring.h"

#include "app_state.h"
#include "data_files.h"
#include "edit_session.h"
#include "frm_card.h"
#include "frm_edit_step2.h"
#include "frm_future.h"
#include "frm_reports.h"
#include "frm_wizard_new.h"
#include "launcher.h"
#include "launchers.h"
#include "object_windows.h"
#include "print_dispatch.h"
#include "report_grid_fills.h"
#include "window_print_host.h"
#include "xml_names.h"

#include <QComboBox>

#include <memory>

namespace names = core::names;

namespace app {

namespace {

// The program's own object windows, modal over the main window (which saves
// its widths and the configuration first).
template <class Dialog>
std::function<void()> modalWindow(mainwin::frmReports* w)
{
    return [w] {
        core::AppState& s = w->state();
        Dialog dialog(s, s.msg(), w);
        w->ShowModal(dialog);
    };
}

// An object editor with what its caller does around it: the snapshot of the
// configuration before it opens (a new object raises the object number at
// once), the save of the configuration and the data file after a change,
// the configuration given back after a cancelled new object.
std::function<mainwin::EditorResult()> editorWithSession(mainwin::frmReports* w, std::function<void()> dialog)
{
    return [w, dialog = std::move(dialog)] {
        core::AppState& s = w->state();
        // The widths go into the configuration before the snapshot, so that
        // giving it back restores the file as it was when the editor opened.
        w->Form_Deactivate();
        object_editor::ObjectEditSession session(s);
        dialog();
        const object_editor::EditOutcome outcome = session.finish();
        return mainwin::EditorResult{outcome.changed, outcome.saved};
    };
}

void wireObjectCommands(mainwin::frmReports& window, const WiringOptions& options)
{
    mainwin::frmReports* w = &window;
    const auto orDefault = [](const std::function<void()>& given, std::function<void()> own) {
        return given ? given : std::move(own);
    };
    auto windows = std::make_shared<mainwin::ObjectWindows>();
    windows->wizard =
        editorWithSession(w, orDefault(options.wizardDialog, modalWindow<object_editor::FrmWizardNew>(w)));
    windows->editStep2 =
        editorWithSession(w, orDefault(options.editStep2Dialog, modalWindow<object_editor::frmEditStep2>(w)));
    windows->card = orDefault(options.cardDialog, modalWindow<project_card::frmCard>(w));
    windows->future = orDefault(options.futureDialog, modalWindow<object_editor::FrmFuture>(w));

    window.hooks.cmdAdd = [w, windows] { mainwin::cmdAddClick(*w, *windows); };
    // Also Enter and a double click on a grid row.
    window.hooks.cmdEdit = [w, windows] { mainwin::cmdEditClick(*w, *windows); };
    window.hooks.cmdDel = [w, windows] { mainwin::cmdDelClick(*w, *windows); };
    window.hooks.cmdCard = [w, windows] { mainwin::cmdCardClick(*w, *windows); };
    window.hooks.CmdFuture = [w, windows] { mainwin::CmdFutureClick(*w, *windows); };
}

} // namespace

void WireMainWindow(mainwin::frmReports& window, WiringOptions options)
{
    core::AppState& s = window.state();
    mainwin::frmReports* w = &window;

    window.setFills(std::make_unique<mainwin::ReportGridFills>());
    wireObjectCommands(window, options);

    window.hooks.cmdPrint = [w, &s, output = options.output] {
        WindowPrintHost host(*w);
        excel_forms::cmdPrint_Click(host, s, output);
    };

    const investors::ModalRunner showModal = [w](QDialog& dialog) { return w->ShowModal(dialog); };

    window.hooks.cmdExport = [w, &s, showModal] { investors::cmdExportClick(s, s.msg(), w, showModal); };

    window.hooks.cmdRazp = [w, &s, showModal] {
        investors::RazpLauncherHost host;
        host.razpIndex = [w] { return w->cmbRazp->currentIndex(); };
        host.partIndex = [w] { return w->cmbPart->currentIndex(); };
        host.FormLoadRazp = [w] { w->FormLoadRazp(); };
        host.applyPeriod = [w](int partIndex) {
            w->cmbPart->setCurrentIndex(partIndex);
            w->cmbPart_Click();
        };
        host.switchWorkingRazp = [w, &s](const QString& id) {
            const QList<xml::Node> entries = s.ConfigDoc.root().childElements(names::kRazpName);
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i].attr(names::kId) == id) {
                    w->setRazpListIndex(i);
                    return;
                }
        };
        host.showModal = showModal;
        investors::cmdRazpClick(s, s.msg(), w, host);
    };

    window.hooks.cmdOtchet = [w, &s] {
        w->Form_Deactivate(); // the widths and configuration are saved before a dialog
        report_entry::cmdOtchetClick(s, s.msg(), w, [w, &s] {
            if (core::SaveDataFile(s))
                w->ShowReport(s.CurPath);
        });
    };
}

} // namespace app
