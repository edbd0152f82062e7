/*
 * Runs the export command from the question to the saved workbook. cmdPrint_Click asks, then
 * collects sheets in one PrintSession, either through a single PrinttoExcel call or through
 * PrintFullSet, which calls PrinttoExcel for each form. Scoped objects hide the window and set the
 * wait cursor only while sheets are written; the session outlives them and is finished afterwards.
 */
#include "print_dispatch.h"

#include "app_state.h"
#include "full_set.h"
#include "messages.h"
#include "print_host.h"
#include "print_session.h"
#include "report_tree.h"
#include "scoped_switch.h"

namespace excel_forms {

namespace {

// Puts the main window back on screen however the output ends.
class HiddenWindow {
public:
    // Remembers whether this object did the hiding, so a window that was already hidden is not
    // shown by the destructor.
    HiddenWindow(PrintHost& host, bool hide) : host_(host), hidden_(hide && host.isVisible())
    {
        if (hidden_)
            host_.setVisible(false);
    }
    ~HiddenWindow()
    {
        if (!hidden_)
            return;
        // An exception leaving a destructor would end the program, so a failure to show the window
        // is swallowed.
        try {
            host_.setVisible(true);
        } catch (...) {
        }
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

private:
    PrintHost& host_;
    bool hidden_;
};

QString periodTag(int workPart)
{
    return workPart >= 1 && workPart <= 4 ? QStringLiteral("Q") + QString::number(workPart) : QStringLiteral("P0");
}

} // namespace

// A period index of 1 or more puts "Отчет " before the period text; index 0 leaves the period text
// alone.
QString FullSetQuestionText(int periodIndex, const QString& periodText, int workYear)
{
    return QStringLiteral("Желаете ли експорт на пълен комплект документи?") + QStringLiteral("\n\n") +
           QStringLiteral("Натиснете [YES] за експорт на пълен комплект документи необходими за подаване на ") +
           (periodIndex >= 1 ? QStringLiteral("Отчет ") : QString()) + periodText + QStringLiteral(" ") +
           QString::number(workYear) +
           QStringLiteral(" в Дрестан, [NO] за експорт само на данните от работната таблица (която е визуализирана "
                          "на екрана),  или [CANCEL] за отказ");
}

// The period tag is Q1 to Q4 for a quarter and P0 for everything else, so quarter 3 of 2026 gives
// "ФР-1-А_2026_Q3_mrrb".
QString PrintFileBase(const QString& form, const core::AppState& state)
{
    return workbook::WorkbookOutput::baseName(
        {form, QString::number(state.WorkYear), periodTag(state.WorkPart), state.WorkRazp});
}

FormResult PrinttoExcel(PrintHost& host, core::AppState& state, PrintSession& session)
{
    const int kind = host.reportKind();
    // Must precede host.grid(kind), which would otherwise be asked for a grid that does not exist.
    // The empty result has no form name, which lets the caller tell it from a form that failed.
    if (kind < kFinancingPlan || kind > kExternalSources)
        return {};
    // The kind is captured by value, so redrawing is switched for the same grid at both ends,
    // whatever the selector shows by then.
    const ui::ScopedSwitch redraw([&host, kind](bool on) { host.setGridRedraw(kind, on); }, false);
    const FormInput in{state, host.grid(kind), host.progress()};
    switch (kind) {
    case kFinancingPlan: return PrintFinancingPlanToExcel(session, in);
    case kNamedDistribution: return PrintNamedDistributionToExcel(session, in);
    case kSpecifications: return PrintSpecToExcel(session, in, ShownSpecification(state, host.tree()));
    // After the range check only kExternalSources can arrive here. A fifth kind would need its own
    // case as well as a wider check.
    default: return PrintExternalSourcesToExcel(session, in);
    }
}

PrintOutcome cmdPrint_Click(PrintHost& host, core::AppState& state, const workbook::WorkbookOutput& output)
{
    PrintOutcome outcome;
    ui::MessageBox box;
    box.text = FullSetQuestionText(host.periodIndex(), host.periodText(), state.WorkYear);
    box.title = QStringLiteral("Изберете Вид на експорт към Excel");
    box.icon = ui::Icon::Question;
    box.buttons = ui::Buttons::YesNoCancel;
    box.defaultAnswer = ui::Answer::No;
    const ui::Answer answer = state.msg().ask(box);
    // Nothing has been touched yet, so the outcome still says Cancelled and no session or file is
    // started.
    if (answer == ui::Answer::Cancel)
        return outcome;

    // Declared outside the block below because its sheets must survive until finish, after the
    // window and cursor guards are gone.
    PrintSession session;
    QString base;
    {
        const ui::ScopedSwitch wait([&host](bool on) { host.setWaitCursor(on); }, true);
        if (answer == ui::Answer::No) {
            outcome.choice = PrintOutcome::Choice::CurrentReport;
            // Declared after the wait cursor switch and so destroyed before it: the window
            // reappears first, then the cursor is switched back.
            HiddenWindow hidden(host, state.isLimitedEdition());
            const FormResult r = PrinttoExcel(host, state, session);
            if (r.ok)
                outcome.printed.append(r.formName);
            else if (!r.formName.isEmpty())
                outcome.failed.append(r.formName);
            base = r.fileName;
        } else {
            outcome.choice = PrintOutcome::Choice::FullSet;
            HiddenWindow hidden(host, true);
            const FullSetResult r = PrintFullSet(host, state, session);
            outcome.printed = r.printed;
            outcome.failed = r.failed;
            base = QStringLiteral("Комплект");
        }
    }

    // The window is back on screen before the file is written and opened,
    // so that every message of the save has it behind it.
    outcome.output = session.finish(output, PrintFileBase(base, state), state.msg());
    // A single report gets no summary here. For the full set the failure warning takes precedence,
    // so a set in which forms failed and no sheet was written does not also claim that there was
    // no data.
    if (outcome.choice == PrintOutcome::Choice::FullSet) {
        if (!outcome.failed.isEmpty())
            state.msg().warning(QStringLiteral("Следните форми не са включени в комплекта поради грешка: ") +
                                outcome.failed.join(QStringLiteral(", ")));
        else if (session.sheetCount() == 0)
            state.msg().info(QStringLiteral("Няма данни за експорт"));
    }
    return outcome;
}

} // namespace excel_forms
