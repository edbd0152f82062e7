// The commands that rewrite the whole data file: the sort, and the
// regeneration of the consolidated data behind the progress window.

#include "frm_reports.h"
#include "progress_window.h"

#include "app_state.h"
#include "messages.h"
#include "whole_file_ops.h"
#include "widget_tools.h"

#include <QComboBox>

namespace mainwin {

void frmReports::cmdSort_Click()
{
    if (reportKind() == Specifications) {
        state_.msg().error(QStringLiteral("Операция сортиране можете да извършите само при заредени табл.Източници на "
                                          "финансиране, табл.Разпределение на разходите или табл.Външни източници"));
        return;
    }
    {
        ui::WaitCursor wait;
        if (!core::SortDataFile(state_))
            return; // the save's message was shown; the data stay as they were
    }
    ShowReport(state_.CurPath);
}

void frmReports::RegenerateConsolidatedData()
{
    ui::WaitCursor wait;
    // The limited editions run the merge without the progress window.
    const bool shown = !state_.isLimitedEdition();
    frmProgress& p = progress();
    core::Progress progressSink;
    progressSink.begin = [&](const QString& caption, int min, int max) {
        p.setCaption(caption);
        p.setMin(min);
        p.setMax(max);
        p.setValue(min);
        if (shown)
            p.showModeless();
        p.Refresh();
    };
    progressSink.step = [&](int value) {
        p.setValue(value);
        if (shown)
            p.Refresh();
    };
    progressSink.end = [&] { p.hide(); };
    core::RegenerateConsolidated(state_, progressSink);
    p.hide();
}

} // namespace mainwin
