#pragma once

// The frame "Данни за обекта": the attributes of an object, shared by the
// wizard's step 2 and the report-mode attribute editor. It fills itself from
// the object record, reads itself back into it, and opens the classifier
// choosers; what each window does on a change is the window's business,
// told through the signals.

#include "step_validation.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {
struct AppState;
class clsElement;
}
namespace ui {
class Messages;
}

namespace object_editor {

class ClassifierBox;

class AttributeFrame : public QGroupBox {
    Q_OBJECT
public:
    // The wizard edits every attribute with Enter/Down/Up field navigation;
    // the report-mode editor keeps quantity, years, frozen and future as
    // loaded and has no navigation.
    enum class Mode { Wizard, ReportEditor };

    AttributeFrame(core::AppState& state, ui::Messages& messages, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

    // Fills the controls from the record. A function group that this year's
    // structure file lacks leaves the box's text empty; the return value then
    // describes the failure ("" when all loaded), on which the editors end
    // the program.
    QString fill(const core::clsElement& record);
    // Writes the controls into the record (not the import share nor the
    // investment project's total, which are not in this frame).
    void readInto(core::clsElement& record) const;
    Step2Fields step2Fields() const;

    QLineEdit* txtName() const { return txtName_; }
    QLineEdit* txtCount() const { return txtCount_; }
    QLineEdit* txtYear1() const { return txtYear1_; }
    QLineEdit* txtYear2() const { return txtYear2_; }
    QCheckBox* chkStop() const { return chkStop_; }
    QCheckBox* chkInvProject() const { return ChkInvProject_; }
    QLineEdit* txtSupplier() const { return txtSupplier_; }
    QLineEdit* txtFounds() const { return txtFounds_; }
    QComboBox* cboStage() const { return cboStage_; }
    QCheckBox* chkFuture() const { return ChkFuture_; }
    QComboBox* cboReady() const { return cboReady_; }
    QCheckBox* chkSIP() const { return chkSIP_; }
    ClassifierBox* txtRegion() const { return TxtRegion_; }
    ClassifierBox* txtFunctions() const { return txtFunctions_; }
    ClassifierBox* txtPrograms() const { return txtPrograms_; }
    QPushButton* cmdRegion() const { return CmdRegion_; }
    QPushButton* cmdFunctions() const { return cmdFunctions_; }
    QPushButton* cmdPrograms() const { return cmdPrograms_; }
    QPlainTextEdit* edtDescription() const { return edtDescription_; }

signals:
    void nameChanged();
    void year1Changed();
    void year2Changed();
    void regionChanged();
    void functionsChanged();
    void programsChanged();
    void stopToggled(bool ticked);
    void futureToggled(bool ticked);
    void invProjectToggled(bool ticked);
    void chooserClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openChooser(int kind);

    core::AppState& state_;
    ui::Messages& messages_;
    Mode mode_;

    QLineEdit* txtName_;
    QLineEdit* txtCount_;
    QLineEdit* txtYear1_;
    QLineEdit* txtYear2_;
    QCheckBox* chkStop_;
    QCheckBox* ChkInvProject_;
    QLineEdit* txtSupplier_;
    QLineEdit* txtFounds_;
    QComboBox* cboStage_;
    QCheckBox* ChkFuture_;
    QComboBox* cboReady_;
    QCheckBox* chkSIP_;
    ClassifierBox* TxtRegion_;
    QPushButton* CmdRegion_;
    ClassifierBox* txtFunctions_;
    QPushButton* cmdFunctions_;
    ClassifierBox* txtPrograms_;
    QPushButton* cmdPrograms_;
    QPlainTextEdit* edtDescription_;
};

// The items of the two lists, as both editors fill them.
QStringList ReadyItems();  // "", "I тримесечие" .. "IV тримесечие"
QStringList StageItems();  // "", "ИП", "ТП", "РП", "ПП"

} // namespace object_editor
