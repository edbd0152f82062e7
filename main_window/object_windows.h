#pragma once

// The main window's object commands: "Нов обект", "Редактира", "Изтрива",
// "Идент. Карта" and "Предстоящи обекти". Each works on the object of the
// current row of the grid of the selected report kind (grdRaz for kinds 0
// and 3, grdPos for 1, grdApendix for 2), refuses in the modes and views
// where it may not run, opens its window and afterwards saves and
// refreshes, or gives the window's edits back.
//
// The windows themselves belong to other parts of the program; the main
// window reaches them only through the openers of ObjectWindows, which the
// program's wiring sets (and tests replace).

#include <QString>

#include <functional>

namespace mainwin {

class frmReports;

// What became of an object editor's edits once it closed.
struct EditorResult {
    bool changed = false; // the editor reported a change (DataChanged)
    bool saved = false;   // ...and the files were written
};

struct ObjectWindows {
    // The object wizard (plan mode) and the attribute editor (report mode),
    // opened modally on CurObjectID ("" for a new object in the wizard).
    // Each opener also does what the caller of an editor does around it: it
    // saves the configuration (after a new object) and the data file when
    // the editor changed them, and otherwise gives the edits back (after a
    // cancelled new object also the raised object number).
    std::function<EditorResult()> wizard;
    std::function<EditorResult()> editStep2;
    // The identification card, modally on CurObjectID; its result is
    // DataChanged. It edits ElmDoc directly: the window saves or reloads.
    std::function<void()> card;
    // The list of future objects; it saves after each object it changes.
    std::function<void()> future;
};

// The grid of a report kind: 0 grdRaz, 1 grdPos, 2 grdApendix.
int GridOfKind(int reportKind);
// Report mode is a quarter selected in the period selector (items 1..4);
// its first item, "План / корекция", is plan mode. The commands test the
// selector, not WorkPart.
bool IsReportMode(const frmReports& window);

// The Clicks of the command buttons.
void cmdAddClick(frmReports& window, const ObjectWindows& windows);
void cmdEditClick(frmReports& window, const ObjectWindows& windows);
void cmdDelClick(frmReports& window, const ObjectWindows& windows);
void cmdCardClick(frmReports& window, const ObjectWindows& windows);
void CmdFutureClick(frmReports& window, const ObjectWindows& windows);

// The row routines, one per action, each reading the current row of its
// own grid (0 grdRaz, 1 grdPos, 2 grdApendix).
void EditGrdObject(frmReports& window, const ObjectWindows& windows, int grid);
void ReportEditGrdObject(frmReports& window, const ObjectWindows& windows, int grid);
void CardGrdObject(frmReports& window, const ObjectWindows& windows, int grid);
void DeleteGrdObject(frmReports& window, int grid);

// True when the object of the grid's current row may not be deleted (it is
// proposed for the SIP or the NPIR list); the refusal has been shown.
bool CheckForPlan(frmReports& window, int grid);

// The first cell of a grid's current row ("" when no row is current).
QString CurrentRowKey(const frmReports& window, int grid);

} // namespace mainwin
