// The year and period selectors of the period frame.

#include "frm_reports.h"

#include "app_state.h"
#include "numbers.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace mainwin {

// Rebuilds both selectors from the state. ChangePeriod counts on this layout: the working year in
// the middle, and quarters in the order of WorkPart. The blockers keep clearing and refilling from
// starting another period change.
void frmReports::FillPeriodCombos()
{
    const int year = state_.WorkYear;
    {
        const QSignalBlocker block(cmbPeriod);
        cmbPeriod->clear();
        for (int y : {year - 1, year, year + 1})
            cmbPeriod->addItem(core::NumberText(y) + QStringLiteral(" година"));
        cmbPeriod->setCurrentIndex(1);
        cmbPeriod->setEnabled(!state_.isLimitedEdition());
    }
    {
        const QSignalBlocker block(cmbPart);
        cmbPart->clear();
        for (const char* part : {"План / корекция", "I тримесечие", "II тримесечие", "III тримесечие", "IV тримесечие"})
            cmbPart->addItem(QString::fromUtf8(part));
        // -1 (after an import) leaves no selection.
        cmbPart->setCurrentIndex(state_.WorkPart >= 0 && state_.WorkPart <= 4 ? state_.WorkPart : -1);
    }
}

void frmReports::cmbPeriod_Click()
{
    state_.PeriodChanged = true;
    // The year is the first four characters of the item, so "2025 година" gives 2025.
    const int year = cmbPeriod->currentText().left(4).toInt();
    if (year == state_.WorkYear)
        return;
    ChangePeriod();
}

void frmReports::cmbPart_Click()
{
    // Choosing the current quarter again does nothing; otherwise ChangePeriod reads the selectors
    // itself.
    if (cmbPart->currentIndex() == state_.WorkPart)
        return;
    ChangePeriod();
}

} // namespace mainwin
