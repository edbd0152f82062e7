/*
 * Decides from the working state whether the entry window may open, and runs it modally if so. The
 * window's outcome comes back through state.DataChanged, not through the result of exec(), and
 * that flag decides whether the caller's save and refresh run.
 */
#include "launcher.h"

#include "app_state.h"
#include "frm_otchet.h"
#include "messages.h"

namespace report_entry {

Refusal ReportEntryRefusal(const core::AppState& state)
{
    const QString tail = QStringLiteral(" не можете да актуализирате. Изберете инвеститор от списъка с инвеститори.");
    if (state.WorkRazp == QLatin1String("total"))
        return {QStringLiteral("В режим *** ОБОБЩЕНИ ДАННИ ***") + tail, QStringLiteral("Грешка")};
    if (state.WorkRazp == QLatin1String("common"))
        return {QStringLiteral("В режим *** ДАННИ ЗА ВТОРОСТЕПЕНЕН РАЗПОРЕДИТЕЛ ***") + tail, QStringLiteral("Грешка")};
    if (state.WorkPart == 0)
        return {QStringLiteral("Не сте избрали период за отчета"), QStringLiteral("Внимание")};
    return {};
}

bool cmdOtchetClick(core::AppState& state, ui::Messages& messages, QWidget* parent,
                    const std::function<void()>& saveDataAndShowReport)
{
    const Refusal refusal = ReportEntryRefusal(state);
    if (refusal.refused()) {
        messages.error(refusal.text, refusal.title);
        return false;
    }
    {
        // The inner scope destroys the window before the save and the report refresh begin.
        frmOtchet window(state, messages, parent);
        window.exec();
    }
    // Without a change the window has already undone its own edits.
    if (state.DataChanged && saveDataAndShowReport)
        saveDataAndShowReport();
    // Means only that the window was opened, whether or not anything changed.
    return true;
}

} // namespace report_entry
