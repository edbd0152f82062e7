/*
 * Gathers the sheets of one print command in an in-memory workbook and hands it to an output
 * object for saving and opening. A form opens its sheet, a failed form has it discarded, and
 * finish comes last and turns the outcome into messages.
 */
#include "print_session.h"

#include "messages.h"

#include <QDir>

namespace excel_forms {

workbook::Sheet& PrintSession::openSheet(const QString& formName)
{
    return book_.insertSheetBeforeActive(book_.uniqueSheetName(formName));
}

void PrintSession::discardSheet(const workbook::Sheet& sheet)
{
    // The sheet is found by address, not by name. The walk ends right after the removal, since the
    // later indexes have shifted and the reference may no longer point to a sheet.
    for (int i = 0; i < book_.sheetCount(); ++i)
        if (&book_.sheet(i) == &sheet) {
            book_.removeSheet(i);
            return;
        }
}

workbook::OutputResult PrintSession::finish(const workbook::WorkbookOutput& output, const QString& baseName,
                                            ui::Messages& messages) const
{
    if (book_.sheetCount() == 0)
        return {};
    workbook::OutputResult result = output.saveAndOpen(book_, baseName);
    if (!result.saved()) {
        messages.error(result.error);
        return result;
    }
    const QString path = QDir::toNativeSeparators(result.path);
    QString note;
    if (!result.notices.isEmpty())
        note = QStringLiteral("\n") + result.notices.join(QStringLiteral("\n"));
    if (result.status == workbook::OutputResult::Status::NotOpened)
        messages.warning(QStringLiteral("Файлът е записан като ") + path +
                         QStringLiteral(", но няма програма, която да го отвори. Отворете го ръчно.") + note);
    else if (!note.isEmpty())
        messages.warning(QStringLiteral("Файлът ") + path + QStringLiteral(" е записан със съкращения:") + note);
    return result;
}

} // namespace excel_forms
