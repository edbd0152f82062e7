#pragma once

// frmEditStep2: the attributes of an existing object in report mode (a
// quarter is selected), without classification or amounts. Quantity, years,
// frozen and future are shown as loaded. The caller sets CurObjectID and
// runs exec(); DataChanged tells whether the element was saved in ElmDoc
// (it stays where it is). A cancel leaves ElmDoc untouched.

#include "records.h"
#include "xml_document.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QToolButton;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace object_editor {

class AttributeFrame;

class frmEditStep2 : public QDialog {
    Q_OBJECT
public:
    frmEditStep2(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);

    // False when the object is not in the data (its message was shown).
    // Attributes that cannot be loaded end the program after their message
    // (ui::ProgramEnd), with the element as it was.
    bool load();
    int exec() override;

    bool ValidateStep2();
    bool save();
    void cancel();
    void verify();
    void help();

    QStringList errors() const { return errors_; }
    AttributeFrame* attributes() const { return attributes_; }
    QPushButton* saveButton() const { return cmdSave_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    QToolButton* verifyButton() const { return cmdVerify_; }
    QLabel* helpLabel() const { return lblhelp_; }

protected:
    // Esc does nothing here.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void validateAndEnable();

    core::AppState& state_;
    ui::Messages& messages_;
    bool loaded_ = false;
    QStringList errors_;
    bool stepValid_ = false;
    core::clsElement record_;
    xml::Node element_;

    AttributeFrame* attributes_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QLabel* lblhelp_;
    QToolButton* cmdVerify_;
    QToolButton* cmdHelp_;
};

} // namespace object_editor
