#pragma once

// FrmWizardNew: the three-step wizard that creates a new investment object
// or changes one in the annual plan (1 classification, 2 attributes, 3 the
// financial part). The caller sets CurObjectID ("" for a new object) and
// runs exec(); the result is DataChanged (and, for a new object, its id in
// CurObjectID). The wizard edits a copy of the element: ElmDoc changes only
// on "Запис", when the copy is stored under the chosen directory (or under
// the future objects). A new object's number is raised in ConfigDoc at once;
// see ObjectEditSession for the caller's side.

#include "records.h"
#include "xml_document.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace object_editor {

class AmountsStep;
class AttributeFrame;
class StepLabel;

class FrmWizardNew : public QDialog {
    Q_OBJECT
public:
    FrmWizardNew(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);

    // The opening: loads the object (or reserves a new number) and fills the
    // steps. False when the object is gone from the data (its message was
    // shown). Without an object number, or with attributes that cannot be
    // loaded, the program ends after its message (ui::ProgramEnd). Either
    // way no document has changed. exec() runs it first.
    bool load();
    int exec() override;

    // The commands of the window's buttons.
    void showStep(int step);
    void next();
    void previous();
    bool save();
    void cancel();
    void verify();
    void help();

    // Validation as the step indicators and "Запис" follow it.
    bool ValidateStep(int step);
    bool ValidateAll();
    QStringList errors() const { return errors_; }

    int step() const;
    xml::Node workElement() const;
    QTreeWidget* tree() const { return TreeObjects_; }
    AttributeFrame* attributes() const { return attributes_; }
    AmountsStep* amounts() const { return amounts_; }
    StepLabel* indicator(int step) const;
    QLabel* helpLabel() const { return lbHelp_; }
    QPushButton* saveButton() const { return cmdSave_; }
    QPushButton* prevButton() const { return cmdPrev_; }
    QPushButton* nextButton() const { return cmdNext_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    QToolButton* verifyButton() const { return cmdVerify_; }
    QToolButton* helpButton() const { return cmdHelp_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    bool loadOrCreateElement();
    void formStep2();
    void revalidate(int step);
    void nodeClicked();
    void saveElement();
    bool refusedAmountShown();

    core::AppState& state_;
    ui::Messages& messages_;
    bool loaded_ = false;
    bool validating3_ = false;
    bool lastStep3_ = true;
    QStringList errors_;
    bool stepValid_ = false;
    core::clsElement record_;
    xml::Document work_;      // holds the working copy of the element
    xml::Node original_;      // the element in ElmDoc; null for a new object

    QTreeWidget* TreeObjects_;
    AttributeFrame* attributes_;
    AmountsStep* amounts_;
    QStackedWidget* steps_;
    QPushButton* cmdSave_;
    QPushButton* cmdPrev_;
    QPushButton* cmdNext_;
    QPushButton* cmdCancel_;
    StepLabel* l1_;
    StepLabel* l2_;
    StepLabel* l3_;
    QLabel* lbHelp_;
    QToolButton* cmdVerify_;
    QToolButton* cmdHelp_;
};

} // namespace object_editor
