/*
 * Runs the build and the save under one try, so that a failure of either ends in the same message
 * and a false result.
 */
#include "workbook_print.h"

#include "forexport_files.h"
#include "messages.h"
#include "workbook_error.h"

#include <exception>

namespace project_card {

bool PrintWorkbook(ui::Messages& msg, const workbook::WorkbookOutput& output,
                   const std::function<workbook::Workbook()>& build, const QStringList& baseName,
                   const QString& failureText)
{
    workbook::OutputResult result;
    try {
        const workbook::Workbook book = build();
        result = output.saveAndOpen(book, workbook::WorkbookOutput::baseName(baseName));
    } catch (const workbook::Error& e) {
        // The assignment to result was not reached, so it holds its defaults plus this reason.
        result.error = e.text();
    } catch (const std::exception& e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    if (!result.saved()) {
        msg.error(failureText + QLatin1Char('\n') + result.error);
        return false;
    }
    // A file that was written but not opened only warns; the result stays true.
    if (result.status == workbook::OutputResult::Status::NotOpened)
        msg.warning(OpenFailureText(result.path));
    return true;
}

} // namespace project_card
