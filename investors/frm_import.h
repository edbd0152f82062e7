#pragma once

// "Импорт на данни ": the import of a package into the register's selected
// sub-investor. The package file is chosen with a file dialog; the import
// itself is ImportPackage (package_import.h).

#include "fixed_dialog.h"

class QLabel;
class QLineEdit;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

class frmImport : public FixedDialog {
    Q_OBJECT
public:
    // The target is handed over explicitly (ImportTargetId, ImportRazpName)
    // rather than through CurObjectID, which means an object elsewhere.
    frmImport(core::AppState& state, ui::Messages& msg, QString targetId, QString targetName,
              QWidget* parent = nullptr);

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblBar = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void browse();
    void start();

    core::AppState& state_;
    ui::Messages& msg_;
    QString targetId_;
    QString targetName_;
};

} // namespace investors
