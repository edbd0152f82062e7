#pragma once

// Puts a form's workbook where the user finds it and opens it; every
// failure is shown in the form's own message with the reason.

#include "workbook.h"
#include "workbook_output.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {
class Messages;
}

namespace project_card {

// Builds the workbook (a workbook::Error of the build is caught), saves it
// through `output` as `baseName` and opens it. A failed build or save shows
// `failureText` + a new line + the reason (critical, "Грешка"); a file that
// is written but cannot be opened is named in a message of its own. True
// when the file was written.
bool PrintWorkbook(ui::Messages& msg, const workbook::WorkbookOutput& output,
                   const std::function<workbook::Workbook()>& build, const QStringList& baseName,
                   const QString& failureText);

} // namespace project_card
