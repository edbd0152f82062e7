#pragma once

// The main window's "Отчети" command: refuses the consolidated view, the
// secondary spending unit's data and the plan, in that order; otherwise
// opens frmOtchet modally and, when it reports a change, has the caller save
// the data file and refresh the report shown.

#include <QString>

#include <functional>

class QWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace report_entry {

// The refusal for the working state, or "" when the window may open.
struct Refusal {
    QString text;
    QString title;
    bool refused() const { return !text.isEmpty(); }
};
Refusal ReportEntryRefusal(const core::AppState& state);

// `saveDataAndShowReport` runs SaveDataFile and then ShowReport(CurPath).
// Returns true when the window was opened.
bool cmdOtchetClick(core::AppState& state, ui::Messages& messages, QWidget* parent,
                    const std::function<void()>& saveDataAndShowReport);

} // namespace report_entry
