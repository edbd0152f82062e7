// The object commands of the main window's command frame and the routines
// behind them.

#include "object_windows.h"

#include "app_state.h"
#include "data_files.h"
#include "frm_reports.h"
#include "grid_model.h"
#include "grid_view.h"
#include "messages.h"
#include "object_commands.h"
#include "report_fills.h"
#include "xml_tools.h"

#include <QComboBox>
#include <QTreeWidget>

namespace mainwin {

namespace {

const QString kError = QStringLiteral("Грешка");

// M1 and M2: the period selector names the quarter and the plan.
QString reportModeRefusal(const frmReports& w, const char* phrase)
{
    return QStringLiteral("Намирате се в режим отчет ") + w.cmbPart->currentText() + QStringLiteral(" ") +
           QString::number(w.state().WorkYear) + QString::fromUtf8(phrase) + w.cmbPart->itemText(0);
}

const char kAddPhrase[] = "г. Ако желаете да добавяте обекти преминете на ";
const char kDeletePhrase[] = "г. Ако желаете да изтривате обекти преминете на ";

const QString kConsolidated = QStringLiteral(
    "В режим *** ОБОБЩЕНИ ДАННИ *** не можете да актуализирате. Изберете инвеститор от списъка с инвеститори.");
const QString kNoObjectToUpdate = QStringLiteral(
    "Не сте избрали обект/проект за актуализация. Първо се позиционирайте върху съответния ред в таблицата.");
const QString kSpecificationRow = QStringLiteral(
    "Избрали сте актуализиране на спесификация. Необходимо е да се прехвърлите в справка Спесификации за да "
    "заредите обектите от избраната спесификация или да включите отметката Детайли спесификации за да се "
    "визуализират самите обекти а не сборна информация за спесификацията");
const QString kNoObjectToDelete = QStringLiteral(
    "Не сте избрали обект/проект за изтриване. Първо се позиционирайте върху съответния ред в таблицата.");

bool consolidatedView(const frmReports& w) { return w.state().WorkRazp == QLatin1String("total"); }

int gridOfWindow(const frmReports& w) { return GridOfKind(w.reportKind()); }

// The object id of the grid's current row: digits only, so that a text that
// merely reads as a number ("1.5") never names an object.
QString currentObjectId(const frmReports& w, int grid)
{
    return report_grids::RowObjectId(w.gridModel(grid).grid(), w.gridView(grid).currentRow());
}

// A row left over from before a change of the data names no object any
// more; the command then acts as on a row without an object, and the grid
// is brought up to date.
bool objectExists(const core::AppState& s, const QString& id)
{
    return !core::FindObject(s.ElmDoc, id).isNull();
}

// After an editor: a saved change is shown; an unsaved one was reported by
// the save, and the grids are not refreshed as if it had been written.
void afterEditor(frmReports& w, const EditorResult& result)
{
    if (result.changed && result.saved)
        w.ShowReport(w.state().CurPath);
}

enum class RowRoutine { Edit, Card };

// The common part of the edit and card routines: the row must name an
// existing object; on a row that does not, the refusal of the family.
bool takeObjectOfRow(frmReports& w, int grid, RowRoutine routine)
{
    core::AppState& s = w.state();
    const QString id = currentObjectId(w, grid);
    if (id.isEmpty()) {
        // The financing plan and the named distribution have specification
        // summary rows, which only the edit explains.
        const bool summary = routine == RowRoutine::Edit && grid != 2 &&
                             core::IsSpecificationRowKey(CurrentRowKey(w, grid));
        if (summary)
            s.msg().info(kSpecificationRow, kError);
        else
            s.msg().error(kNoObjectToUpdate);
        return false;
    }
    if (!objectExists(s, id)) {
        s.msg().error(kNoObjectToUpdate);
        w.ShowReport(s.CurPath);
        return false;
    }
    s.CurObjectID = id;
    s.DataChanged = false;
    return true;
}

} // namespace

int GridOfKind(int reportKind)
{
    switch (reportKind) {
    case frmReports::NamedDistribution: return 1;
    case frmReports::Specifications: return 2;
    default: return 0; // the financing plan and the external sources
    }
}

bool IsReportMode(const frmReports& window) { return window.cmbPart->currentIndex() >= 1; }

QString CurrentRowKey(const frmReports& window, int grid)
{
    const grid::GridModel& model = window.gridModel(grid);
    const int row = window.gridView(grid).currentRow();
    if (row < 0 || row >= model.grid().rows())
        return {};
    return model.grid().text(row, 0);
}

void cmdAddClick(frmReports& window, const ObjectWindows& windows)
{
    core::AppState& s = window.state();
    if (IsReportMode(window)) {
        s.msg().error(reportModeRefusal(window, kAddPhrase));
        return;
    }
    if (consolidatedView(window)) {
        s.msg().error(kConsolidated);
        return;
    }
    if (!windows.wizard)
        return;
    s.CurObjectID.clear(); // a new object
    s.DataChanged = false;
    afterEditor(window, windows.wizard());
    window.TreeObjects->setFocus();
}

void cmdEditClick(frmReports& window, const ObjectWindows& windows)
{
    // The report-mode edit is not refused in the consolidated view.
    if (IsReportMode(window)) {
        ReportEditGrdObject(window, windows, gridOfWindow(window));
        return;
    }
    if (consolidatedView(window)) {
        window.state().msg().error(kConsolidated);
        return;
    }
    EditGrdObject(window, windows, gridOfWindow(window));
}

void cmdDelClick(frmReports& window, const ObjectWindows&)
{
    core::AppState& s = window.state();
    if (IsReportMode(window)) {
        s.msg().error(reportModeRefusal(window, kDeletePhrase));
        return;
    }
    if (consolidatedView(window)) {
        s.msg().error(kConsolidated);
        return;
    }
    const int grid = gridOfWindow(window);
    if (CheckForPlan(window, grid))
        return;
    DeleteGrdObject(window, grid);
}

void cmdCardClick(frmReports& window, const ObjectWindows& windows)
{
    // Refused in the consolidated view in every period.
    if (consolidatedView(window)) {
        window.state().msg().error(kConsolidated);
        return;
    }
    CardGrdObject(window, windows, gridOfWindow(window));
}

void CmdFutureClick(frmReports& window, const ObjectWindows& windows)
{
    core::AppState& s = window.state();
    if (windows.future) {
        s.DataChanged = false;
        windows.future();
    }
    // The list saves after each object it changes; here only the refresh.
    window.ShowReport(s.CurPath);
}

void EditGrdObject(frmReports& window, const ObjectWindows& windows, int grid)
{
    if (!windows.wizard || !takeObjectOfRow(window, grid, RowRoutine::Edit))
        return;
    afterEditor(window, windows.wizard());
}

void ReportEditGrdObject(frmReports& window, const ObjectWindows& windows, int grid)
{
    if (!windows.editStep2 || !takeObjectOfRow(window, grid, RowRoutine::Edit))
        return;
    afterEditor(window, windows.editStep2());
}

void CardGrdObject(frmReports& window, const ObjectWindows& windows, int grid)
{
    if (!windows.card || !takeObjectOfRow(window, grid, RowRoutine::Card))
        return;
    core::AppState& s = window.state();
    windows.card();
    if (s.DataChanged) {
        if (core::SaveDataFile(s))
            window.ShowReport(s.CurPath);
        return;
    }
    // The card edits ElmDoc directly: the file on disk drops its edits. The
    // grids still show the file's state.
    core::LoadDataFile(s, s.DataFilePath(s.WorkYear));
}

bool CheckForPlan(frmReports& window, int grid)
{
    const QString id = currentObjectId(window, grid);
    if (id.isEmpty())
        return false; // the delete reports the missing selection
    core::AppState& s = window.state();
    const QString refusal = core::DeleteRefusal(s, id);
    if (refusal.isEmpty())
        return false;
    s.msg().error(refusal);
    return true;
}

void DeleteGrdObject(frmReports& window, int grid)
{
    core::AppState& s = window.state();
    const QString id = currentObjectId(window, grid);
    if (id.isEmpty()) {
        s.msg().error(kNoObjectToDelete);
        return;
    }
    s.CurObjectID = id;
    if (s.msg().question(QStringLiteral("Сигурен ли сте, че желаете да изтриете обект #") + id + QStringLiteral("?"),
                         QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Exclamation,
                         ui::Answer::Ok) != ui::Answer::Ok)
        return;
    // Removes the element and every directory it leaves empty, never the
    // root.
    if (!core::DeleteObject(s, id)) {
        s.msg().error(kNoObjectToDelete);
        window.ShowReport(s.CurPath);
        return;
    }
    // A failed save has shown its message; the grids are not refreshed as
    // if the file no longer held the object.
    if (core::SaveDataFile(s))
        window.ShowReport(s.CurPath);
}

} // namespace mainwin
