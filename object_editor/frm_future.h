#pragma once

// FrmFuture: the list of future objects (positions/future), the one place
// they are shown; "Детайли" (or a double click) opens the current one in the
// wizard, and the data file is saved after each wizard run that saved. The
// main window only refreshes when it closes.

#include "messages.h"
#include "xml_document.h"

#include <QDialog>
#include <QList>

#include <optional>

class QPushButton;
class QTableWidget;

namespace core {
struct AppState;
}

namespace object_editor {

class FrmFuture : public QDialog {
    Q_OBJECT
public:
    FrmFuture(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);

    void grdFutureInitGrid();
    void LoadFutureObjects();
    // "Детайли": the wizard on the object of the current row. Where the
    // program ends (ui::ProgramEnd) nothing is saved.
    void openDetails();
    // Where the wizard ended the program from one of the list's own buttons,
    // the list closes and exec() passes the end on to its caller.
    int exec() override;

    QTableWidget* grid() const { return grdFuture_; }
    QPushButton* detailsButton() const { return CmdDetails_; }
    QPushButton* exitButton() const { return CmdExit_; }
    // The future objects in the order of the rows.
    QList<xml::Node> rows() const { return rows_; }

private:
    void AddFutureRow(int row, const xml::Node& element);
    void detailsClicked();

    core::AppState& state_;
    ui::Messages& messages_;
    QList<xml::Node> rows_;
    std::optional<ui::ProgramEnd> ended_;
    QTableWidget* grdFuture_;
    QPushButton* CmdDetails_;
    QPushButton* CmdExit_;
};

} // namespace object_editor
