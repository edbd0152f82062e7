/*
 * Composes the Bulgarian header wording that varies with investor kind, working year, period and
 * section, as plain strings without touching a sheet. SetExcelTexts reads the application state;
 * the other functions take bare numbers and build on SectionLetter and PeriodText, so a change in
 * either reaches the captions composed from it.
 */
#include "form_texts.h"

#include "app_state.h"

namespace excel_forms {

ExcelTexts SetExcelTexts(const core::AppState& state)
{
    ExcelTexts t;
    // One flag picks the directorate, the kind line and the percentage of the third note, so the
    // three stay consistent.
    const bool municipality = state.sSort;
    t.DirectorateText = municipality ? QStringLiteral("Дирекция Вестра") : QStringLiteral("Дирекция Тамбел");
    t.InvestorKindText = municipality ? QStringLiteral("ОБЩИНА") : QStringLiteral("ВЕДОМСТВО");
    const QString year = QString::number(state.WorkYear);
    // With WorkYear 2026 the first note cites 2025 twice, while the second and third cite 2026.
    const QString before = QString::number(state.WorkYear - 1);
    // The year runs into "г." in the first two notes but not in the third:
    // the authority's wording, kept as printed on its forms.
    t.NoteSection1 = QStringLiteral("Разходи, извършени през ") + before + QStringLiteral("г., но неразплатени към 31.12.") +
                     before + QStringLiteral("г.");
    t.NoteSection2 = QStringLiteral("Разходи, които ще бъдат извършени през ") + year + QStringLiteral("г.");
    const int percent = municipality ? state.PercentMuni : state.PercentMin;
    t.NoteSection3 = QStringLiteral("Разходи, които са в размер на ") + QString::number(percent) +
                     QStringLiteral(" на сто от предвидените субсидии за ") + year + QStringLiteral(" г.");
    return t;
}

QString SectionLetter(int section)
{
    // Slot 0 is empty, so section 0 gives the same result as a number out of range.
    static const QString letters[] = {QString(), QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                      QStringLiteral("Г")};
    return section >= 0 && section <= 4 ? letters[section] : QString();
}

QString SectionWord(int section)
{
    const QString letter = SectionLetter(section);
    return letter.isEmpty() ? QString() : QStringLiteral("раздел ") + letter;
}

QString PeriodText(int workPart)
{
    // Any value outside 1 to 4 counts as the annual plan.
    if (workPart >= 1 && workPart <= 4)
        return QString::number(workPart) + QStringLiteral("трим.");
    return QStringLiteral("Актуален план");
}

QString PeriodSectionLine(int workPart, int section)
{
    const QString letter = SectionLetter(section);
    // Testing the letter rather than the number makes section 7 read as all sections, just like 0.
    if (letter.isEmpty())
        return QStringLiteral("(") + PeriodText(workPart) + QStringLiteral("-Всички раздели)");
    return QStringLiteral("(") + PeriodText(workPart) + QStringLiteral("-Раздел ") + letter + QStringLiteral(")");
}

} // namespace excel_forms
