#pragma once

// The configuration file as the start-up and the main window use it: the
// load with its one message, the validation of the stored working values,
// the sub-investor selection, the grid column widths and the caption.
// No widgets: the main window shows what these functions settle.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace xml {
class Document;
}

namespace core {

struct AppState;

// "Грешка <code> във файл <path> за системна конфигурация на програмата!" and
// the line that sends the user to the distributor.
QString ConfigErrorText(int code, const QString& path);

// Loads ConfigDoc from ConfigPath(). A missing, empty or damaged file, or one
// whose root is not `configuration`, ends the program after its message.
void LoadConfiguration(AppState& state);

// The stored working values, validated. Invalid text gives the default.
int ValidWorkYear(const QString& stored, int systemYear); // 1900..2099
int ValidWorkPart(const QString& stored);                 // 0..4
QString ValidWorkReport(const QString& stored);           // "0".."3"

// Validates `workyear` and `workpart` into WorkYear and WorkPart and writes
// them back into ConfigDoc (not saved).
void SettleWorkPeriod(AppState& state);
// Validates `workreport`, writes it back (not saved) and returns it.
QString SettleWorkReport(AppState& state);

// A `razpname` id that may become a working folder: the register's rule,
// and never "total", the folder of the consolidated view.
bool IsUsableRazpEntryId(const QString& id);
// The message for an entry whose id may not become a folder name.
QString RefusedRazpIdText(const QString& id);

// The items of the sub-investor selector and the one to select.
struct RazpSelector {
    QStringList items;
    int selected = -1;
    bool hasConsolidated = false; // the last item is the consolidated view
};

// Fills the selector's items and fixes WorkRazp and WorkRazpName from the
// entries and `workrazp` (creating the default entry when there is none).
// An entry whose id fails IsUsableRazpEntryId is never made the working
// one: with a single entry the working sub-investor falls back to the
// default folder "system", with several to the consolidated view, after a
// message. The entry itself is left as it stands.
RazpSelector SettleWorkRazp(AppState& state);
// DataPath of WorkRazp; the folder is created when missing; `workrazp`
// written into ConfigDoc (not saved).
void SetWorkDataFolder(AppState& state);

// "*** ОБОБЩЕНИ ДАННИ <year>г. ***"
QString ConsolidatedItemText(int year);

// Grid column widths, in twips, under `grdraz`, `grdpos`, `grdapendix`.
// nullopt when the grid's element is missing (the grid keeps its default
// widths); otherwise one entry per column, nullopt where the stored text is
// missing, not a number or negative. Widths above kMaxColumnWidth are cut.
constexpr int kMaxColumnWidth = 30000;
std::optional<std::vector<std::optional<int>>> ReadColumnWidths(const xml::Document& config, const QString& gridKey,
                                                                 int columns);
// Writes `col<i>` for every column, appending the grid's element when missing.
void StoreColumnWidths(xml::Document& config, const QString& gridKey, const std::vector<int>& widths);

// The main window's caption for the working sub-investor and period.
QString MainCaption(const AppState& state);

} // namespace core
