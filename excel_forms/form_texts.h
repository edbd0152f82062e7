#pragma once

// The texts of the form headers that depend on the investor kind, the
// working year and period, and the section shown: the directorate and
// kind lines, the section notes, the section letter and word, the period
// line of the title block.

#include <QString>

namespace core {
struct AppState;
}

namespace excel_forms {

struct ExcelTexts {
    QString DirectorateText;
    QString InvestorKindText;
    QString NoteSection1;
    QString NoteSection2;
    QString NoteSection3;
};

// From sSort (a municipality), WorkYear, PercentMuni and PercentMin.
ExcelTexts SetExcelTexts(const core::AppState& state);

// "" for all sections (0), "А", "Б", "В", "Г" for 1..4; "" otherwise.
QString SectionLetter(int section);
// "" and "раздел А" … "раздел Г": the progress captions.
QString SectionWord(int section);
// "3трим." for a quarter, "Актуален план" for the annual plan.
QString PeriodText(int workPart);
// "(Актуален план-Всички раздели)", "(3трим.-Раздел Б)".
QString PeriodSectionLine(int workPart, int section);

} // namespace excel_forms
