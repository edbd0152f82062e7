#pragma once

// One print command's workbook, in the place of a running spreadsheet
// application: every form of the command adds its sheet in front of the
// one before (so a full set stands in the reverse order of writing, the
// last written first and active), a form that fails takes its sheet out
// again, and at the end the whole workbook becomes one new file that is
// then opened. Nothing is ever written into a workbook the user has open.

#include "workbook.h"
#include "workbook_output.h"

#include <QString>

namespace ui {
class Messages;
}

namespace excel_forms {

class PrintSession {
public:
    // A new sheet in front of the active one, named after its form ("ФР-1",
    // "ФР-2 А", "Спец. " + code …), unique in the workbook.
    workbook::Sheet& openSheet(const QString& formName);
    // Takes a failed form's sheet out: a partial form must not be handed in.
    void discardSheet(const workbook::Sheet& sheet);

    int sheetCount() const { return book_.sheetCount(); }
    const workbook::Workbook& book() const { return book_; }

    // Writes the workbook as <base>.xlsx (" (2)" … when taken) through
    // `output` and opens it. A file that cannot be written gives its
    // message and status Failed; a file that nothing could open, a warning
    // with its path. Without any sheet nothing is written (status Failed,
    // empty error) and nothing is shown.
    workbook::OutputResult finish(const workbook::WorkbookOutput& output, const QString& baseName,
                                  ui::Messages& messages) const;

private:
    workbook::Workbook book_;
};

} // namespace excel_forms
