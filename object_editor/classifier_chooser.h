#pragma once

// The three classifier choosers: municipality (frmChooseRegion), function
// and group (frmChooseFunction), policy and programme (frmChoosePolitics).
// One window family: a tree of the classifier, "Потвърди" accepts a leaf
// only, and the chosen id and display text go into the box of the editor
// that opened it (ChooserTarget: 1 the attribute editor, else the wizard).

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace object_editor {

class ClassifierBox;

enum class ChooserKind { Region, Function, Politics };

// The boxes a chooser may write into; only the one ChooserTarget names is
// read or written.
struct ChooserTargets {
    ClassifierBox* wizard = nullptr;     // ChooserTarget other than 1
    ClassifierBox* editor = nullptr;     // ChooserTarget 1 (frmEditStep2)
};

class ChooserDialog : public QDialog {
    Q_OBJECT
public:
    ChooserDialog(core::AppState& state, ui::Messages& messages, ChooserKind kind, ChooserTargets targets,
                  QWidget* parent = nullptr);

    ChooserKind kind() const { return kind_; }
    QTreeWidget* tree() const { return tree_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* escapeButton() const { return cmdEscape_; }

    // "Потвърди": true when a choice was written and the window closes.
    bool confirm();

private:
    ClassifierBox* target() const;
    QString idToPreselect() const;
    void preselect(const QString& id);
    QString displayText(const QTreeWidgetItem* item) const;

    core::AppState& state_;
    ui::Messages& messages_;
    ChooserKind kind_;
    ChooserTargets targets_;
    QTreeWidget* tree_;
    QPushButton* cmdOK_;
    QPushButton* cmdEscape_;
};

// The three windows by their names.
class frmChooseRegion : public ChooserDialog {
public:
    frmChooseRegion(core::AppState& s, ui::Messages& m, ChooserTargets t, QWidget* parent = nullptr)
        : ChooserDialog(s, m, ChooserKind::Region, t, parent) {}
};
class frmChooseFunction : public ChooserDialog {
public:
    frmChooseFunction(core::AppState& s, ui::Messages& m, ChooserTargets t, QWidget* parent = nullptr)
        : ChooserDialog(s, m, ChooserKind::Function, t, parent) {}
};
class frmChoosePolitics : public ChooserDialog {
public:
    frmChoosePolitics(core::AppState& s, ui::Messages& m, ChooserTargets t, QWidget* parent = nullptr)
        : ChooserDialog(s, m, ChooserKind::Politics, t, parent) {}
};

} // namespace object_editor
