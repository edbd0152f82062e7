#pragma once

// frmOtchet: the modal window in which the amounts reached by the end of
// the working quarter are entered, object by object and section by section.
// Every accepted amount goes straight into ElmDoc; the window writes no
// file. "Отказ" (and Esc while it is enabled, and the close box while
// editing) puts ElmDoc back from the snapshot taken when editing began.

#include "entry_context.h"
#include "undo_snapshot.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTabBar;
class QWidget;

namespace report_entry {

class AmountBoxes;
class SourcesGrid;

class frmOtchet : public QDialog {
    Q_OBJECT
public:
    frmOtchet(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);

    // Refills the object list for the selected tab.
    void LoadGroup();

    QTabBar* TabGroups() const { return tabGroups_; }
    QListWidget* lstObjects() const { return lstObjects_; }
    QPushButton* butEdit() const { return butEdit_; }
    QPushButton* butEnter() const { return butEnter_; }
    QPushButton* butClear() const { return butClear_; }
    QPushButton* butExit() const { return butExit_; }
    AmountBoxes* amountBoxes() const { return boxes_; }
    SourcesGrid* sourcesGrid() const { return sources_; }
    bool inEditMode() const { return ctx_.editMode; }

    // The buttons' actions, also reached by keys and the list.
    void butEditClick();
    void butEnterClick();
    void butClearClick();
    void butExitClick();

public slots:
    // The close box and the window manager: while editing it undoes the
    // edits first, as "Отказ" does, so none is left half-kept in ElmDoc.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();
    void widenForCaption();
    void listClick();
    void LoadObjectData();
    void SetEditMode(bool on);
    void installKeyPreview(QWidget* root);

    EntryContext ctx_;
    UndoSnapshot snapshot_;
    bool activated_ = false;

    QWidget* tabArea_ = nullptr;
    QTabBar* tabGroups_ = nullptr;
    QListWidget* lstObjects_ = nullptr;
    AmountBoxes* boxes_ = nullptr;
    SourcesGrid* sources_ = nullptr;
    QPushButton* butEdit_ = nullptr;
    QPushButton* butEnter_ = nullptr;
    QPushButton* butClear_ = nullptr;
    QPushButton* butExit_ = nullptr;
};

} // namespace report_entry
