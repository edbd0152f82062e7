#pragma once

// "Експорт на данни": the package of the working sub-investor, or in the
// consolidated view the consolidated package, written into a chosen folder.
// The work itself is ExportPackage (package_export.h).

#include "fixed_dialog.h"
#include "packages.h"

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
class WaitCursor;
}

namespace investors {

class frmExport : public FixedDialog, private PackageProgress {
    Q_OBJECT
public:
    frmExport(core::AppState& state, ui::Messages& msg, QWidget* parent = nullptr);
    ~frmExport() override;

    // Captions the report option and proposes the file name. Runs whenever
    // the window is shown; running it again changes nothing.
    void activate();

    // Set by the main window before the window opens; the export never reads them.
    QRadioButton* optOtchet = nullptr;
    QRadioButton* optActual = nullptr;
    QLineEdit* txtFolder = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* lblBar = nullptr;
    QProgressBar* pBar = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browse();
    void start();

    void setCaption(const QString& text) override;
    void setRange(int maximum) override;
    void setValue(int value) override;
    void toMaximum() override;
    void setBusy(bool busy) override;

    core::AppState& state_;
    ui::Messages& msg_;
    std::unique_ptr<ui::WaitCursor> wait_;
};

} // namespace investors
