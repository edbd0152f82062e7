/*
 * Lays out the heading of the form on a sheet whose width follows from the number of cost types.
 * The section note is written first, because it loads the texts that the authority block prints
 * and sets the row where the body starts. Title, captions and cost type names follow, and borders
 * and alignment go over rows 12 to 15 at the end. The column positions are all counted from
 * SrcCount and LastCol, so the two must agree.
 */
#include "distribution_header.h"

#include "app_state.h"
#include "form_sheet.h"
#include "xml_document.h"
#include "xml_names.h"

namespace names = core::names;

namespace excel_forms {

using workbook::CellRange;

// With 3 cost types the last column is 14: 1 to 3 describe the object, 4 to 7 hold the estimate
// and its 3 types, 8 to 11 the annual task and its 3 types, 12 to 14 the last three captions.
int DistributionLastCol(int costTypes) { return 2 * costTypes + 8; }

void WriteNamedDistributionHeader(FormSheet& f)
{
    workbook::Sheet& s = f.sheet;
    const core::AppState& st = f.state;
    const int n = f.SrcCount;
    const int L = f.LastCol;
    const QString year = QString::number(st.WorkYear);

    // Must come before WriteAuthorityBlock, which reads form.texts filled here.
    const QString letter = WriteSectionNote(f);
    PutText(s, 1, 1, QStringLiteral("Приложение № ФР-2") + letter, true);
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    s.setColumnWidth(L, s.columnWidth(L) * 2);
    WriteAuthorityBlock(f, ClampColumn(L - 3));

    // The title stands in a column of its own, not centred in a merge; with
    // fewer than two cost types that column would fall before A.
    const int T = ClampColumn(f.SrcCount - 1);
    PutText(s, 3, T, QStringLiteral("ПОИМЕННО РАЗПРЕДЕЛЕНИЕ НА РАЗХОДИТЕ"), true);
    PutText(s, 4, T, QStringLiteral("ЗА ПРИДОБИВАНЕ НА ДЪЛГОТРАЙНИ АКТИВИ"), true);
    PutText(s, 5, T, QStringLiteral("И ЗА ОСНОВЕН РЕМОНТ ЗА ") + year + QStringLiteral("г."), true);
    PutText(s, 6, T, PeriodSectionLine(st.WorkPart, st.CurSection), true);

    PutText(s, 11, L, QStringLiteral("(в лева)"));
    s.setHorizontalAlignment(CellRange(11, L), workbook::HAlign::Right);

    PutText(s, 12, 1, QStringLiteral("No"));
    PutText(s, 12, 2, QStringLiteral("Наименование и местонахождение на обектите"));
    PutText(s, 13, 3, QStringLiteral("Год.начало"));
    PutText(s, 14, 3, QStringLiteral("Год.край"));
    PutText(s, 12, 4, QStringLiteral("Сметна стойност и усвоено до ") + year);
    s.merge(CellRange(12, 4, 12, n + 4));
    PutText(s, 12, n + 5, QStringLiteral("Годишна задача ") + year);
    s.merge(CellRange(12, n + 5, 12, L - 1));
    PutText(s, 13, 4, QStringLiteral("Сметна ст-ст"));
    PutText(s, 14, 4, QStringLiteral("Усвоено"));
    PutText(s, 13, n + 5, QStringLiteral("Год.ст-ст"));
    PutText(s, 14, n + 5, QStringLiteral("Усвоено"));
    PutText(s, 13, L - 2, QStringLiteral("Импортоемкост"));
    s.setColumnWidth(L - 1, 11.43);
    PutText(s, 13, L - 1, QStringLiteral("Община"));
    PutText(s, 12, L, QStringLiteral("Изпълнител/доставчик"));
    PutText(s, 12, L + 1, QStringLiteral(" "));
    s.merge(CellRange(13, L - 2, 14, L - 2));
    // "Община" spans rows 13 and 14 as "Импортоемкост" beside it does.
    s.merge(CellRange(13, L - 1, 14, L - 1));
    s.merge(CellRange(12, L, 14, L));

    // Bounded by the list as well as by n: if PosSrcList is shorter, the remaining columns keep
    // their place but get no name. With n = 3 the first type stands in columns 5 and 9.
    for (int i = 0; i < n && i < st.PosSrcList.size(); ++i) {
        const QString name = st.PosSrcList[i].attr(names::kName);
        PutText(s, 13, i + 5, name);
        PutText(s, 14, i + 5, QStringLiteral("Усвоено"));
        PutText(s, 13, n + i + 6, name);
        PutText(s, 14, n + i + 6, QStringLiteral("Усвоено"));
    }
    // SetUpFormPage repeats row 15 on each printed page, so the numbers have to stay in that row.
    WriteColumnNumbers(s, 15, L);
    s.merge(CellRange(12, 1, 14, 1));
    s.merge(CellRange(12, 2, 14, 2));
    // These are the sections for which WriteSectionNote writes a note; for the others no note row
    // is merged.
    if (st.CurSection >= 1 && st.CurSection <= 3)
        s.merge(CellRange(16, 1, 16, 6));
    StyleHeadingRange(s, CellRange(12, 1, 15, L));
}

} // namespace excel_forms
