/*
 * Lays out the fixed top of a specification sheet: appendix title, authority block, three title
 * lines and a two-row heading with column numbers under it. WriteSpecHeader takes the year, the
 * quarter and the fourth column's caption from the shared AppState. It ends by setting CurRow,
 * from which WriteSpecBody continues, so it has to run first.
 */
#include "spec_header.h"

#include "app_state.h"
#include "form_sheet.h"

namespace excel_forms {

using workbook::CellRange;

// The whole code must equal that one letter; a longer code that contains it leaves the column
// visible.
bool HidesImportColumn(const QString& code) { return code == QString(QChar(0x041E)); }

void WriteSpecHeader(FormSheet& f, const QString& name, const QString& code)
{
    workbook::Sheet& s = f.sheet;
    const core::AppState& st = f.state;
    const int L = f.LastCol;
    const QString year = QString::number(st.WorkYear);

    f.texts = SetExcelTexts(st);
    PutText(s, 1, 1, QStringLiteral("Приложение ФР-1") + code, true);
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    s.setColumnWidth(3, s.columnWidth(3) * 1.2);
    WriteAuthorityBlock(f, L - 1);
    PutText(s, 6, 4, QStringLiteral("СПЕСИФИКАЦИЯ НА РАЗХОДИТЕ ЗА"), true);
    PutText(s, 7, 4, name.toUpper() + QStringLiteral(" ЗА ") + year + QStringLiteral("г."), true);
    PutText(s, 8, 4, PeriodSectionLine(st.WorkPart, st.CurSection), true);
    s.setHorizontalAlignment(CellRange(11, L), workbook::HAlign::Right);

    // Quarters 1 to 4 name the period's end, so WorkPart 2 gives "Усвоено до края 2трим."; any
    // other value, such as 0, gives the year alone.
    const QString assimilated = st.WorkPart >= 1 && st.WorkPart <= 4
                                    ? QStringLiteral("Усвоено до края ") + QString::number(st.WorkPart) +
                                          QStringLiteral("трим.")
                                    : QStringLiteral("Усвоено ") + year;
    PutText(s, 13, 1, QStringLiteral("No"));
    PutText(s, 13, 2, QStringLiteral("Наименование и местонахождение на обектите"));
    PutText(s, 13, 3, QStringLiteral("Год. начало/край"));
    PutText(s, 13, 4, st.colTitle);
    PutText(s, 13, 5, QStringLiteral("Ед.цена"));
    PutText(s, 13, 6, QStringLiteral("Обща ст-ст"));
    PutText(s, 13, 7, QStringLiteral("Усвоено до ") + year);
    PutText(s, 13, 8, QStringLiteral("Годишна задача ") + year);
    PutText(s, 14, 8, QStringLiteral("всичко"));
    PutText(s, 14, 9, QStringLiteral("в т.ч.внос"));
    PutText(s, 13, 10, QStringLiteral("Срок на изпълнение"));
    PutText(s, 13, 11, assimilated);
    PutText(s, 13, 12, QStringLiteral("Източници на финансиране"));
    // L, M and N each become three times a neighbour's width as it stood
    // just before: three default widths apiece.
    s.setColumnWidth(12, s.columnWidth(13) * 3);
    PutText(s, 13, 13, QStringLiteral("Община"));
    // M is widened only after L has read it; in the other order L would come out nine default
    // widths wide.
    s.setColumnWidth(13, s.columnWidth(14) * 3);
    PutText(s, 13, 14, QStringLiteral("Изпълнител/доставчик"));
    s.setColumnWidth(14, s.columnWidth(15) * 3);

    // Hidden, not left out: the body writes to fixed column positions whatever the code.
    if (HidesImportColumn(code))
        s.setColumnHidden(9);
    WriteColumnNumbers(s, 15, L);
    // H and I stay apart: "Годишна задача" spreads over both by its
    // centring across the selection, above "всичко" and "в т.ч.внос".
    for (int c = 1; c <= L; ++c)
        if (c != 8 && c != 9)
            s.merge(CellRange(13, c, 14, c));
    StyleHeadingRange(s, CellRange(13, 1, 15, kSpecLastCol));
    s.setHorizontalAlignment(CellRange(11, L), workbook::HAlign::Right);
    f.CurRow = kFirstBodyRow;
}

} // namespace excel_forms
