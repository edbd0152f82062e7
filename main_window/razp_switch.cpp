// The switch of the working sub-investor from the selector cmbRazp.

#include "frm_reports.h"

#include "app_state.h"
#include "configuration.h"
#include "data_files.h"
#include "helpers.h"
#include "messages.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>

namespace names = core::names;

namespace mainwin {

// Settles which id the chosen position stands for, points the state at that id's folder, then
// loads and shows its data. The choice goes into the configuration only after the data has loaded.
void frmReports::cmbRazp_Click()
{
    core::AppState& s = state_;
    const int index = cmbRazp->currentIndex();
    if (index < 0)
        return;

    // The item at that position of the configuration as it now stands; a
    // position past the entries is the consolidated view.
    const QList<xml::Node> entries = s.ConfigDoc.root().childElements(names::kRazpName);
    QString id;
    QString name;
    // With three entries, positions 0 to 2 are sub-investors and position 3 is the consolidated
    // view.
    if (index < entries.size()) {
        const xml::Node& entry = entries[index];
        id = entry.attr(names::kId);
        if (!core::IsUsableRazpEntryId(id)) {
            // Never a folder name: the working sub-investor stays.
            if (loaded_)
                s.msg().error(core::RefusedRazpIdText(id));
            // Returns to the last accepted position; the blocker keeps this from running the
            // handler again.
            const QSignalBlocker block(cmbRazp);
            cmbRazp->setCurrentIndex(razpIndexShown_);
            return;
        }
        name = entry.text();
        s.sSort = entry.attr(names::kSort) == QLatin1String("1");
    } else {
        id = QStringLiteral("total");
        s.WorkRazpName.clear();
    }
    // The same sub-investor may stand at another position by now, so the position is noted but
    // nothing is reloaded.
    if (id == s.WorkRazp) {
        razpIndexShown_ = index;
        return;
    }

    s.WorkRazp = id;
    // Must precede the regeneration and DataFilePath below, so that both work with the new folder.
    // mkdir merely returns false if the folder exists.
    s.DataPath = s.DataFolderFor(id);
    QDir(s.AppDir).mkdir(QStringLiteral("data_") + id);
    razpIndexShown_ = index;

    if (id == QLatin1String("total")) {
        const ui::Answer a = s.msg().question(
            QStringLiteral("Желаете ли да се генерира нов обединителен файл? Натиснете Yes за прегенерация или No "
                           "за зареждане на текущия обединителен файл!"),
            QStringLiteral("Внимание"), ui::Buttons::YesNo, ui::Icon::None, ui::Answer::Yes);
        if (a == ui::Answer::Yes)
            RegenerateConsolidatedData();
    }

    const QString target = s.DataFilePath(s.WorkYear);
    // A sub-investor without a file for this year gets one first, so the load below has something
    // to read.
    if (!core::FileExists(target))
        core::WriteXMLFile(s, target, QString());
    core::LoadDataFile(s, target);
    if (s.ElmDoc.isEmpty())
        s.msg().endProgram(QStringLiteral("Грешка ") + QString::number(s.ElmDoc.parseError().code) +
                           QStringLiteral(" във файл с данни ") + QDir::toNativeSeparators(target));

    repaint();
    ShowReport(s.CurPath);
    core::SetChildText(s.ConfigDoc.root(), names::kWorkRazp, s.WorkRazp);
    core::SaveConfig(s);
    // Still empty for the consolidated view; set before RefreshCaption so that the caption is
    // built from the new name.
    s.WorkRazpName = name;
    RefreshCaption();
}

} // namespace mainwin
