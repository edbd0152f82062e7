#pragma once

// The bodies of the main window's launchers of this subsystem: "Пакет"
// (cmdExport) and the register button (cmdRazp), with what follows their
// windows' closing. The main window wires its buttons to these and hands in
// what they need of it.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

class frmExport;

// The option buttons show the plan export in the plan and the report
// export in a quarter, with the other choice greyed.
void PresetExportOptions(frmExport& window, int WorkPart);

// Runs a modal window and returns its result; the main window passes its
// ShowModal (which saves its state first). Empty: QDialog::exec.
using ModalRunner = std::function<int(QDialog&)>;

// "Пакет": never refused; nothing follows the window's closing.
void cmdExportClick(core::AppState& state, ui::Messages& msg, QWidget* parent, const ModalRunner& showModal = {});

// What the register's launcher asks of the main window.
struct RazpLauncherHost {
    std::function<int()> razpIndex;  // the selected index of cmbRazp
    std::function<int()> partIndex;  // the selected index of cmbPart
    std::function<void()> FormLoadRazp;
    // The Click of cmbPart with the index it showed before the register
    // opened: applies that period again and refreshes.
    std::function<void(int partIndex)> applyPeriod;
    // The register's delete moves the main window to this entry at once:
    // the position of the entry with this id in the configuration as it now
    // stands, given to the selector (frmReports::setRazpListIndex), whose
    // Click reads the configuration at that position.
    std::function<void(const QString& id)> switchWorkingRazp;
    ModalRunner showModal;
    // Opens the register; empty: frmRazp, modally. (A seam for tests.)
    std::function<void()> openRegister;
};

// The register button: RazpListIndex stored, the register opened, and when
// it reports a change the selector refilled, the working data file loaded
// again (the register may have left another file's data in view) and, after
// an import into the working data, the period re-applied with the index
// remembered before the window opened.
void cmdRazpClick(core::AppState& state, ui::Messages& msg, QWidget* parent, const RazpLauncherHost& host);

} // namespace investors
