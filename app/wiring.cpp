#include "wiring.h"

#include "app_state.h"
#include "data_files.h"
#include "frm_reports.h"
#include "launcher.h"
#include "launchers.h"

#include <QComboBox>

namespace app {

void WireMainWindow(mainwin::frmReports& window)
{
    core::AppState& s = window.state();
    mainwin::frmReports* w = &window;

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
            const QList<xml::Node> entries = s.ConfigDoc.root().childElements(QStringLiteral("razpname"));
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i].attr(QStringLiteral("id")) == id) {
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
