#pragma once

// "Номенклатура Подинвеститори": the register of sub-investors. The window
// moves between list mode and edit mode; what its commands do to the
// configuration and the folders is in razp_register.h.

#include "fixed_dialog.h"
#include "razp_entries.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

// What the register asks of the main window.
struct RazpCallbacks {
    // Switches the main window at once to the entry with this id (through
    // its selector), after the entry it worked on was deleted.
    std::function<void(const QString& id)> switchWorkingRazp;
    // Opens the import for the entry; empty: frmImport, modally.
    std::function<void(const QString& targetId, const QString& targetName)> openImport;
};

class frmRazp : public FixedDialog {
    Q_OBJECT
public:
    frmRazp(core::AppState& state, ui::Messages& msg, RazpCallbacks callbacks = {}, QWidget* parent = nullptr);

    // Fills the list and selects the entry whose id, in lower case, is cRazp.
    void LoadRazp(const QString& cRazp);
    // Edit mode (true) or list mode.
    void FormLock(bool bEnter);

    // The id of the entry last selected in the list.
    QString sSelectedRazp;
    ContactBuffer& contacts() { return contacts_; }
    int editIndex() const { return editIndex_; }

    QListWidget* lstRazp = nullptr;
    QGroupBox* fraEdit = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtID = nullptr;
    QCheckBox* chkTemp = nullptr;
    QCheckBox* ChkMuni = nullptr;
    QPushButton* cmdDetails = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEscape = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void buildControls();
    void selectItem(int row); // the selection step
    void add();
    void edit();
    void escape();
    void save();
    void remove();
    void openDetails();
    void startImport();
    void focusField(QLineEdit* field, bool selectAll);

    core::AppState& state_;
    ui::Messages& msg_;
    RazpCallbacks callbacks_;
    ContactBuffer contacts_;
    int editIndex_ = -1;
};

} // namespace investors
