/*
 * Builds each form's sheet from a record of names, texts and writer callbacks. The public print
 * functions fill such a record for their form and pass it to one shared routine, which opens the
 * sheet, runs the callbacks in a fixed order, adds signatures and page setup, and undoes the sheet
 * on failure. The callbacks share one FormSheet: the column step must come first, because the
 * later steps rely on the limits it sets. The remaining functions look up which specification a
 * tree key stands for.
 */
#include "sheet_drivers.h"

#include "app_state.h"
#include "distribution_header.h"
#include "distribution_rows.h"
#include "form_page_setup.h"
#include "form_sheet.h"
#include "grid_data.h"
#include "messages.h"
#include "plan_header.h"
#include "report_tree.h"
#include "plan_rows.h"
#include "print_session.h"
#include "progress_sink.h"
#include "signature_blocks.h"
#include "spec_header.h"
#include "spec_rows.h"
#include "workbook_error.h"
#include "xml_names.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace names = core::names;

namespace excel_forms {

namespace {

// One form family: its names and texts, and the writers of its parts.
struct Driver {
    QString formName;
    QString fileName;
    QString progressCaption;
    QString pageHeader;
    QString phrase;
    SignatureFamily signatures;
    // Called in this order by run. The callbacks outlive the function that builds them, so
    // whatever they capture must stay valid until run returns.
    std::function<void(FormSheet&)> columns;
    std::function<void(FormSheet&)> header;
    std::function<void(FormSheet&)> body;
};

// A workbook::Error carries its own QString text; for other exceptions the bytes of what() are
// decoded in the local 8-bit encoding.
QString describe(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const workbook::Error*>(&e))
        return w->text();
    return QString::fromLocal8Bit(e.what());
}

FormResult run(PrintSession& session, const FormInput& in, const Driver& d)
{
    FormResult result;
    result.formName = d.formName;
    result.fileName = d.fileName;
    // Both are declared outside the try so that the handlers can still reach the sheet, and the
    // progress window is hidden whichever way the function is left. A null sheet means the failure
    // came before there was anything to discard.
    std::optional<ProgressShown> shown;
    workbook::Sheet* sheet = nullptr;
    QString failure;
    try {
        // An empty grid still gets a valid range: 0 rows give 1 to 1, 25 rows give 1 to 25.
        shown.emplace(in.progress, d.progressCaption, 1, std::max(in.grid.rows(), 1));
        sheet = &session.openSheet(d.formName);
        FormSheet form(*sheet, in.state, in.progress);
        // Sets LastCol, from which the signature block later works out its right-hand column.
        d.columns(form);
        const bool named = DetailsEntered(in.state.ConfigDoc);
        d.header(form);
        d.body(form);
        if (named)
            AddSignaturesNamed(form, d.signatures, ReadContactPersons(in.state.ConfigDoc));
        else
            AddSignaturesBlank(form, d.signatures);
        SetUpFormPage(*sheet, d.pageHeader, in.grid.rows());
        shown->complete();
        result.ok = true;
        return result;
    } catch (const ui::ProgramEnd&) {
        // ProgramEnd is no failed form: the partial sheet is removed, but no message is shown and
        // the exception travels on to the caller.
        if (sheet)
            session.discardSheet(*sheet);
        throw;
    } catch (const std::exception& e) {
        failure = describe(e);
    } catch (...) {
        failure = QStringLiteral("Неизвестна грешка");
    }
    if (sheet)
        session.discardSheet(*sheet);
    // The caller gets ok == false with both names filled in, and the user has already been told,
    // so a further message for this form would be a second one.
    in.state.msg().error(FormErrorText(d.phrase) + QStringLiteral("\n") + failure);
    return result;
}

// The separator appears only together with a letter. With the letter "А", the sheet is named "ФР-1
// А" and the file "ФР-1-А"; without a letter both are plain "ФР-1".
QString sectionSuffix(int section, const QString& separator)
{
    const QString letter = SectionLetter(section);
    return letter.isEmpty() ? QString() : separator + letter;
}

Driver planDriver(const FormInput& in, PlanForm kind)
{
    const int section = in.state.CurSection;
    const bool fr1 = kind == PlanForm::FinancingPlan;
    const QString form = fr1 ? QStringLiteral("ФР-1") : QStringLiteral("ФР-5");
    Driver d;
    d.formName = form + sectionSuffix(section, QStringLiteral(" "));
    d.fileName = form + sectionSuffix(section, QStringLiteral("-"));
    d.progressCaption =
        (fr1 ? QStringLiteral("Разчет за финансиране ") : QStringLiteral("Разчет за финансиране ФР-5 ")) +
        SectionWord(section);
    d.pageHeader = QStringLiteral("Приложение ") + form + SectionLetter(section);
    d.phrase = fr1 ? QStringLiteral("разчет за финансиране") : QStringLiteral("външни източници");
    d.signatures = SignatureFamily::Plan;
    // Runs only after planDriver has returned, hence the copy of kind instead of a reference to
    // the parameter.
    d.columns = [kind](FormSheet& f) {
        f.SrcCount = int(f.state.RazSrcList.size());
        f.LastCol = PlanLastCol(f.state.RazSrcList, kind);
    };
    if (fr1)
        d.header = WriteFinancingPlanHeader;
    else
        d.header = WriteExternalSourcesHeader;
    // Points at the grid itself, which belongs to the caller and outlives this function's locals.
    const grid::GridData* g = &in.grid;
    d.body = [g](FormSheet& f) { WriteGrdRazRows(f, *g); };
    return d;
}

} // namespace

QString FormErrorText(const QString& phrase)
{
    return QStringLiteral("Грешка при създаване на обект Електронна таблица Excell при генериране на ") + phrase +
           QStringLiteral("!");
}

FormResult PrintFinancingPlanToExcel(PrintSession& session, const FormInput& in)
{
    return run(session, in, planDriver(in, PlanForm::FinancingPlan));
}

FormResult PrintExternalSourcesToExcel(PrintSession& session, const FormInput& in)
{
    return run(session, in, planDriver(in, PlanForm::ExternalSources));
}

FormResult PrintNamedDistributionToExcel(PrintSession& session, const FormInput& in)
{
    const int section = in.state.CurSection;
    Driver d;
    d.formName = QStringLiteral("ФР-2") + sectionSuffix(section, QStringLiteral(" "));
    d.fileName = QStringLiteral("ФР-2") + sectionSuffix(section, QStringLiteral("-"));
    d.progressCaption = QStringLiteral("Поименен списък ") + SectionWord(section);
    d.pageHeader = QStringLiteral("Приложение ФР-2") + SectionLetter(section);
    d.phrase = QStringLiteral("поименен списък");
    d.signatures = SignatureFamily::Distribution;
    // The distribution counts its sources in PosSrcList, where the plan forms use RazSrcList. This
    // LastCol serves the header and body; the signature step replaces it with 13.
    d.columns = [](FormSheet& f) {
        f.SrcCount = int(f.state.PosSrcList.size());
        f.LastCol = DistributionLastCol(f.SrcCount);
    };
    d.header = WriteNamedDistributionHeader;
    const grid::GridData* g = &in.grid;
    d.body = [g](FormSheet& f) { WriteGrdPosRows(f, *g); };
    return run(session, in, d);
}

FormResult PrintSpecToExcel(PrintSession& session, const FormInput& in, const SpecInfo& spec)
{
    const int section = in.state.CurSection;
    // A specification without a code is named by its id, so id 7 gives the sheet "Спец. 7". The
    // page header below uses the code alone and then ends after "ФР-1".
    const QString label = spec.code.isEmpty() ? spec.id : spec.code;
    Driver d;
    d.formName = QStringLiteral("Спец. ") + label;
    d.fileName = QStringLiteral("Спецификация_") + label;
    d.progressCaption = spec.nodeText + sectionSuffix(section, QStringLiteral(" раздел "));
    d.pageHeader = QStringLiteral("Приложение ФР-1") + spec.code;
    d.phrase = QStringLiteral("спецификации");
    d.signatures = SignatureFamily::Specification;
    d.columns = [](FormSheet& f) { f.LastCol = kSpecLastCol; };
    // The callback keeps its own copy of spec for the heading.
    d.header = [spec](FormSheet& f) { WriteSpecHeader(f, spec.name, spec.code); };
    const grid::GridData* g = &in.grid;
    d.body = [g](FormSheet& f) { WriteSpecBody(f, *g); };
    return run(session, in, d);
}

SpecInfo SpecificationOfKey(const core::AppState& state, const core::ReportTree& tree, const QString& key)
{
    SpecInfo spec;
    if (key.isEmpty())
        return spec;
    const int node = tree.indexOf(key);
    // A key that is not in the tree leaves only the caption text empty; the id is still derived
    // from the key itself.
    if (node >= 0)
        spec.nodeText = tree.node(node).text;
    spec.id = core::SpecificationIdOfKey(key);
    // quoteLiteral turns the id into an XPath string, so quote characters in it cannot break the
    // expression.
    const xml::Node apendix = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/apendixes/apendix[@id=") +
                                                        xml::quoteLiteral(spec.id) + QStringLiteral("]"));
    spec.name = apendix.attr(names::kName);
    spec.code = apendix.attr(names::kCode);
    return spec;
}

SpecInfo ShownSpecification(const core::AppState& state, const core::ReportTree& tree)
{
    return SpecificationOfKey(state, tree, state.CurApendixKey);
}

} // namespace excel_forms
