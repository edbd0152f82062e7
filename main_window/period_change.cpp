// The change of working year or period: another quarter of the same year,
// loading another year's data file, or generating a later year's file,
// empty or by transferring the working year's objects.

#include "frm_reports.h"

#include "app_state.h"
#include "configuration.h"
#include "data_files.h"
#include "helpers.h"
#include "messages.h"
#include "structure.h"
#include "whole_file_ops.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace names = core::names;

namespace mainwin {

namespace {

// The structure in force before the change, put back when the user cancels
// or when the new year's file could not be written.
struct StructureSnapshot {
    // Holds a copy of its own, because LoadStructure replaces the structure in the state while the
    // change is still undecided.
    xml::Document doc;
    QString strFile;
    explicit StructureSnapshot(const core::AppState& s) : strFile(s.StrFile) { doc.copyFrom(s.StrDoc); }
    // Puts back the document and its file name together, then rebuilds the cached lists, which
    // must run last so that they follow the restored structure. Restores neither the year nor the
    // data; giveUp does that.
    void restore(core::AppState& s) const
    {
        s.StrDoc.copyFrom(doc);
        s.StrFile = strFile;
        core::CacheStructureLists(s);
    }
};

} // namespace

// Takes the period from the state, not from the selectors, so WorkYear and WorkPart must already
// hold the new values when this is called.
void frmReports::SaveWorkPeriod()
{
    core::SetChildText(state_.ConfigDoc.root(), names::kWorkYear, QString::number(state_.WorkYear));
    core::SetChildText(state_.ConfigDoc.root(), names::kWorkPart, QString::number(state_.WorkPart));
    core::SaveConfig(state_);
}

void frmReports::RefreshConsolidatedItem()
{
    // An empty selector gives -1 here and is left alone. The leading *** tells the consolidated
    // item from an ordinary sub-investor in last place.
    const int last = cmbRazp->count() - 1;
    if (last >= 0 && cmbRazp->itemText(last).startsWith(QStringLiteral("***")))
        cmbRazp->setItemText(last, core::ConsolidatedItemText(state_.WorkYear));
}

// Index 1 is the working year, since FillPeriodCombos lists the year before, the year itself and
// the year after. The blocker keeps this correction from being taken for a new choice.
void frmReports::selectWorkingYearAgain()
{
    const QSignalBlocker block(cmbPeriod);
    cmbPeriod->setCurrentIndex(1);
}

// Works out the wanted period from the two selectors, picks one of four courses and carries it
// out. The new year's structure is loaded before its data, while WorkYear and WorkPart change only
// once the user has agreed, so each way out has to undo just what was done up to that point.
void frmReports::ChangePeriod()
{
    core::AppState& s = state_;
    ui::Messages& msg = s.msg();
    repaint();
    // Must be taken before either LoadStructure call below; afterwards the old structure is gone
    // from the state.
    const StructureSnapshot snapshot(s);

    const int oldYear = s.WorkYear;
    const int oldPart = s.WorkPart;
    // The list position is an offset from the working year: with WorkYear 2024, index 0 gives
    // 2023, index 1 gives 2024 and index 2 gives 2025. This holds only while the list is filled
    // around the present WorkYear.
    const int NewYear = s.WorkYear + cmbPeriod->currentIndex() - 1;
    // The positions of cmbPart are the values of WorkPart: 0 for the plan, 1 to 4 for the
    // quarters.
    const int NewPart = cmbPart->currentIndex();
    if (NewYear == s.WorkYear && NewPart == s.WorkPart)
        return;
    const QString target = s.DataFilePath(NewYear);
    const QString y = QString::number(NewYear);

    enum class Next { LoadExisting, Later, Earlier, SameYear } next = Next::SameYear;
    if (NewYear != s.WorkYear) {
        // The course if no file is loaded as it stands: the direction of the change decides, both
        // when no file exists and when the user answers No.
        const Next generated = NewYear > s.WorkYear ? Next::Later : Next::Earlier;
        if (core::FileExists(target)) {
            const ui::Answer a = msg.question(
                QStringLiteral("Открит е файл за ") + y +
                    QStringLiteral(" година. Желаете ли да се заредят данните за избраната година ") + y +
                    QStringLiteral("? В противен случай файлът за новия период може да бъде генериран от текущите "
                                   "данни и информацията от файла за ") +
                    y +
                    QStringLiteral(" ще бъде изтрита. Натиснете 'Yes' за зареждане на наличния файл, 'No' за "
                                   "генериране на данните от текущите, 'Cancel' за отказване от операцията. "),
                QString(), ui::Buttons::YesNoCancel, ui::Icon::Exclamation, ui::Answer::Yes);
            if (a == ui::Answer::Cancel) {
                // The structure has not been touched yet, so only the year selector goes back.
                selectWorkingYearAgain();
                return;
            }
            // From here on the state holds the new year's structure with the old year's data, so a
            // later cancel must restore the snapshot.
            core::LoadStructure(s, NewYear);
            next = a == ui::Answer::Yes ? Next::LoadExisting : generated;
        } else {
            core::LoadStructure(s, NewYear);
            next = generated;
        }
    }

    // Puts the working year back when the new year's file can't be made.
    const auto giveUp = [&] {
        // Year and part come first, because FillPeriodCombos reads them. The data is read from
        // disk again, since ElmDoc may already hold the new file or a partly done transfer. The
        // tree is rebuilt only after the structure is back, and the report is shown last.
        s.WorkYear = oldYear;
        s.WorkPart = oldPart;
        snapshot.restore(s);
        core::LoadDataFile(s, s.DataFilePath(oldYear));
        rebuildTreeOfKind();
        FillPeriodCombos();
        ShowReport(s.CurPath);
    };

    switch (next) {
    case Next::LoadExisting:
        // This course saves the period and refreshes the window itself, then returns without
        // reaching the common end of the method.
        core::LoadDataFile(s, target);
        s.WorkYear = NewYear;
        s.WorkPart = NewPart;
        SaveWorkPeriod();
        core::LoadPercents(s);
        ShowReport(s.CurPath);
        // Centres the list on the loaded year: after going from 2024 to 2025 it offers 2024, 2025
        // and 2026.
        FillPeriodCombos();
        RefreshCaption();
        RefreshConsolidatedItem();
        return;
    case Next::Later: {
        const ui::Answer a = msg.question(
            QStringLiteral("Избрали сте период с година > от текущата! Желаете ли да бъдат прехвърлени и обработени "
                           "данните за обекти/проекти попадащи в периодa ") +
                y + QStringLiteral(" година"),
            QStringLiteral("Генериране на нов файл"), ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Yes);
        if (a == ui::Answer::Cancel) {
            // Unlike the first cancel, this one follows LoadStructure, so structure and tree are
            // put back too. Year, part and data are still the old ones, and the full giveUp is not
            // needed.
            selectWorkingYearAgain();
            snapshot.restore(s);
            rebuildTreeOfKind();
            return;
        }
        // The later year's file is backed up before it is generated anew;
        // without a backup it is not touched.
        if (!core::BackupDataFile(s, NewYear)) {
            giveUp();
            return;
        }
        if (a == ui::Answer::No) {
            core::WriteXMLFile(s, target, QString());
            // A WriteStatus other than "0" means the write failed; the old year is then put back
            // before anything of the new file is loaded.
            if (s.WriteStatus != QLatin1String("0")) {
                giveUp();
                return;
            }
            core::LoadDataFile(s, target);
        }
        // On No, ElmDoc now holds the new file; on Yes it still holds the old year's objects,
        // which the transfer works on. The period is set for both before SaveDataFile, which is
        // given the state and no path.
        s.WorkYear = NewYear;
        s.WorkPart = NewPart;
        if (a == ui::Answer::Yes) {
            const ui::Answer mode = msg.question(
                QStringLiteral("Желаете ли да се прехвърлят данните в режим 'Проектобюджет'? При прехвърляне на "
                               "данните в този режим ще бъдат прехвърлени всички обекти, маркирани като предстоящи и "
                               "влезли в СИП. Сумата за усвоено на тези обекти ще се образува от усвоеното към 01.01 "
                               "тази година + годишната задача за периода. ") +
                    QStringLiteral("Ако изберете 'No' прехвърлянето ще стане в режим 'Годишен план' - предстоящите "
                                   "обекти няма да бъдат прехвърлени и сумите за усвоено ще се образуват от "
                                   "усвоеното към 01.01. тази година + усвоеното за периода! "),
                QStringLiteral("Прехвърляне на данни"), ui::Buttons::YesNo, ui::Icon::Exclamation, ui::Answer::Yes);
            // A refused transfer has shown its message; ElmDoc is half
            // transferred, so the working year's file is loaded again.
            if (!core::TransferToNewYear(s, NewYear, mode == ui::Answer::Yes)) {
                giveUp();
                return;
            }
        }
        // Saves the result of either answer. If that fails, the window returns to the old year, so
        // the configuration never names a year whose file was not written here.
        if (!core::SaveDataFile(s)) {
            giveUp();
            return;
        }
        FillPeriodCombos();
        break;
    }
    // An earlier year gets a notice and no question: nothing is transferred backwards, and the
    // data comes from the target path.
    case Next::Earlier:
        msg.warning(QStringLiteral("Избрали сте период с година < от текущата!Ще бъде зареден файлът с данните за  ") + y +
                        QStringLiteral(" година."),
                    QStringLiteral("Генериране на нов файл"));
        core::LoadDataFile(s, target);
        s.WorkYear = NewYear;
        s.WorkPart = NewPart;
        core::SaveDataFile(s);
        FillPeriodCombos();
        break;
    case Next::SameYear:
        // Only the quarter differs, so the loaded structure and data stay in use.
        s.WorkPart = NewPart;
        break;
    }
    // Common end of the later, earlier and same-year courses. The percents are loaded before
    // ShowReport, so the report is drawn with the new period complete in the state.
    RefreshCaption();
    SaveWorkPeriod();
    RefreshConsolidatedItem();
    core::LoadPercents(s);
    ShowReport(s.CurPath);
}

} // namespace mainwin
