/*
 * Lays out the header rows of the two plan forms on a sheet whose width was fixed beforehand.
 * PlanLastCol turns the source list into that width, and the title, signature and heading
 * positions are all derived from it through LastCol. Each public writer first fills the form's
 * texts, then writes the top rows, and ends with the shared heading rows 13 to 15.
 */
#include "plan_header.h"

#include "app_state.h"
#include "form_sheet.h"
#include "xml_document.h"
#include "xml_names.h"

#include <QStringList>

namespace names = core::names;

namespace excel_forms {

using workbook::CellRange;

bool SourceHasTypes(const xml::Node& source) { return !source.firstChildElement(names::kType).isNull(); }

// Six fixed columns, the sources and one closing column. A typed, a plain and a typed source take
// 2 + 1 + 2 = 5 columns, so ФР-1 gets 12 and ФР-5 gets 11. If the last source is plain, both forms
// get the same width. An empty list counts as a last source without types and gives 7.
int PlanLastCol(const QList<xml::Node>& sources, PlanForm form)
{
    int columns = 0;
    for (const xml::Node& s : sources)
        columns += SourceHasTypes(s) ? 2 : 1;
    const bool lastHasTypes = !sources.isEmpty() && SourceHasTypes(sources.last());
    const int financingPlan = 7 + columns;
    if (form == PlanForm::FinancingPlan || !lastHasTypes)
        return financingPlan;
    return financingPlan - 1;
}

namespace {

// Title column: the middle of the sheet less three; right-hand column: three
// before the last.
int titleColumn(const FormSheet& f) { return ClampColumn(RoundHalfEven(f.LastCol / 2.0) - 3); }
// With LastCol 10 this is column 7 and the title column is 5 - 3 = 2. With 11 they are 8 and 3,
// because 5.5 rounds to the even 6.
int rightColumn(const FormSheet& f) { return ClampColumn(f.LastCol - 3); }

// The form's texts must be filled before this runs, since the authority block is written from
// here. Titles go down from row 3 and the period line is fixed in row 6, so there is room for
// three titles at most; a fourth would be overwritten.
void writeTopRows(FormSheet& f, const QString& appendix, const QStringList& titles)
{
    workbook::Sheet& s = f.sheet;
    PutText(s, 1, 1, appendix, true);
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    s.setColumnWidth(4, 5);
    WriteAuthorityBlock(f, rightColumn(f));
    const int T = titleColumn(f);
    for (int i = 0; i < titles.size(); ++i)
        PutText(s, 3 + i, T, titles[i], true);
    PutText(s, 6, T, PeriodSectionLine(f.state.WorkPart, f.state.CurSection));
}

// Rows 13 to 15: headings, source names, column numbers, merges and look.
void writePlanHeadings(FormSheet& f)
{
    workbook::Sheet& s = f.sheet;
    const core::AppState& st = f.state;
    const QString year = QString::number(st.WorkYear);
    PutText(s, 13, 1, QStringLiteral("No"));
    PutText(s, 13, 2, QStringLiteral("Наименование и местонахождение на обектите"));
    PutText(s, 13, 3, QStringLiteral("Брой"));
    PutText(s, 13, 4, QStringLiteral("за СИП"));
    PutText(s, 13, 5, QStringLiteral("Годишна задача ") + year);
    // The same 1 to 4 test as in PeriodText, so the heading and the period line agree on what a
    // quarter is.
    PutText(s, 13, 6,
            st.WorkPart >= 1 && st.WorkPart <= 4
                ? QStringLiteral("Усвоено към края ") + QString::number(st.WorkPart) + QStringLiteral("трим.")
                : QStringLiteral("Усвоено"));
    PutText(s, 13, 7, QStringLiteral("Капиталови разходи по източници на финансиране"));
    s.merge(CellRange(13, 7, 13, f.LastCol));

    // "Вид" of the last column first: a last source without types then
    // writes its name over it when the sheet has no breakdown column of its
    // own (only ФР-1's width gives it one).
    PutText(s, 14, f.LastCol, QStringLiteral("Вид"));
    // Offset from column 7. For a typed, a plain and a typed source it runs 0, 2, 3: names in
    // columns 7, 9 and 10, breakdowns in 8 and 11. WriteGrdRazRows steps its amounts by the same
    // rule, so the two must change together.
    int o = 0;
    for (const xml::Node& source : st.RazSrcList) {
        PutText(s, 14, 7 + o, source.attr(names::kName));
        if (SourceHasTypes(source)) {
            PutText(s, 14, 8 + o, QStringLiteral("Вид"));
            o += 2;
        } else {
            o += 1;
        }
    }
    WriteColumnNumbers(s, 15, f.LastCol);
    // The six fixed headings have no second line, so each spans rows 13 and 14; the source columns
    // keep row 14 for their names.
    for (int c = 1; c <= 6; ++c)
        s.merge(CellRange(13, c, 14, c));
    StyleHeadingRange(s, CellRange(13, 1, 15, f.LastCol));
}

} // namespace

// WriteSectionNote comes first because it fills the texts, sets CurRow and returns the letter that
// ends the appendix number.
void WriteFinancingPlanHeader(FormSheet& f)
{
    const QString letter = WriteSectionNote(f);
    const QString year = QString::number(f.state.WorkYear);
    writeTopRows(f, QStringLiteral("Приложение № ФР-1") + letter,
                 {QStringLiteral("РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА"),
                  QStringLiteral("КАПИТАЛОВИТЕ РАЗХОДИ ПРЕЗ ") + year + QStringLiteral("г.")});
    if (f.state.CurSection == 0) {
        // The authority approves the full plan only, never a section sheet.
        const int R = rightColumn(f);
        PutText(f.sheet, 5, R, QStringLiteral("ОДОБРИЛ"), true);
        PutText(f.sheet, 6, R, QStringLiteral("за импорт в Лимрис:................"), true);
        PutText(f.sheet, 8, R, QStringLiteral("СЪГЛАСУВАЛ:................"), true);
        PutText(f.sheet, 10, R, QStringLiteral("ПРОВЕРИЛ:................"), true);
    }
    PutText(f.sheet, 12, f.LastCol, QStringLiteral("(в лева)"));
    writePlanHeadings(f);
}

// This form has no section note, so the texts and CurRow, which WriteSectionNote would otherwise
// set, are set here directly.
void WriteExternalSourcesHeader(FormSheet& f)
{
    f.texts = SetExcelTexts(f.state);
    const QString year = QString::number(f.state.WorkYear);
    writeTopRows(f, QStringLiteral("Приложение № ФР-5") + SectionLetter(f.state.CurSection),
                 {QStringLiteral("ФИНАНСОВ РАЗЧЕТ ") + year + QStringLiteral("г."),
                  QStringLiteral("ЗА ОБЕКТИ ФИНАНСИРАНИ С КРЕДИТИ"), QStringLiteral("С ДЪРЖАВНИ ГАРАНЦИИ")});
    PutText(f.sheet, 11, f.LastCol, QStringLiteral("(в лева)"));
    writePlanHeadings(f);
    f.CurRow = kFirstBodyRow;
}

} // namespace excel_forms
