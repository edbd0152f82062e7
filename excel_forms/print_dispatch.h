#pragma once

// "Към Excel": one question (the full set of documents, the report on the
// screen, or nothing), then the forms written into one print session and
// saved as one new workbook file that is opened.

#include "sheet_drivers.h"
#include "workbook_output.h"

#include <QString>
#include <QStringList>

namespace core {
struct AppState;
}

namespace excel_forms {

class PrintHost;
class PrintSession;

// The question's text, from the period selector's index and text.
QString FullSetQuestionText(int periodIndex, const QString& periodText, int workYear);

// One sheet of the report on the screen, by report kind, with the grid's
// redrawing off meanwhile. A report kind that is not one of the four
// prints nothing (ok false, no message).
FormResult PrinttoExcel(PrintHost& host, core::AppState& state, PrintSession& session);

struct PrintOutcome {
    enum class Choice { Cancelled, CurrentReport, FullSet };
    Choice choice = Choice::Cancelled;
    QStringList printed; // forms whose sheet is in the file, in writing order
    QStringList failed;  // forms left out after their error message
    workbook::OutputResult output;
};

// The Click of cmdPrint. The full set changes the boxes, report kind,
// section and tree node while it runs and puts them back on every path, an
// error included; the main window is hidden for the full set (and for a
// single report in the editions "ovs" and "ovt") and always shown again.
PrintOutcome cmdPrint_Click(PrintHost& host, core::AppState& state, const workbook::WorkbookOutput& output);

// The base of a file name: the form, the year, the period and the
// sub-investor ("ФР-1-А_2026_P0_mrrb").
QString PrintFileBase(const QString& form, const core::AppState& state);

} // namespace excel_forms
