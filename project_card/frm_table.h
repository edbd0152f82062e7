#pragma once

// The general evaluation table of one investment project (`frmTable`):
// yes/no answers of the strategic documents, effects, management and
// partnership items, four values and six attached documents. It works on
// the object `CurObjectID` of ElmDoc and never touches `DataChanged`:
// "Запис" writes the table to the data file itself, "Изход" gives back the
// table as it stood at opening, and the close box keeps the changes in
// memory for the card window to save or drop.

#include "file_chooser.h"
#include "table_layout.h"
#include "table_pictures.h"
#include "table_records.h"
#include "table_workbook.h"
#include "workbook_output.h"
#include "xml_document.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace project_card {

class frmTable : public QDialog {
    Q_OBJECT

public:
    // How the window was left (its result code).
    enum Outcome { ClosedByBox = 0, Saved = 1, Exited = 2 };

    frmTable(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);
    ~frmTable() override;

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    workbook::WorkbookOutput& workbookOutput() { return output_; }

    // What a double click on a cell does (the grids' signals call these).
    void DocsDoubleClick(int row, int column);
    void GradeDoubleClick(int row, int column);

    // The in-cell value editor of the management grid's rows 4, 5, 10, 11.
    void StartGradeEdit(int row);
    // Checks and stores the editor's value, as leaving the editor does;
    // false (the editor stays, with the focus) when the value is refused.
    bool FinishGradeEdit();

    // Attaches, replaces or removes the document with that id; the name to
    // show in its cell.
    QString AttachTableDoc(int id);

    PrintArray GridToArrayInvestTable() const;

    // The answer a cell shows; false for a cell that shows no answer.
    bool AnswerShown(TableGrid grid, int row, int column) const;
    // The picture a cell shows (an answer or the attach picture); null when none.
    QPixmap PictureShown(TableGrid grid, int row, int column) const;
    QString CellText(TableGrid grid, int row, int column) const;

    QFrame* fraMain = nullptr;
    QTableWidget* grdDocs = nullptr;
    QTableWidget* grdGrade = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    // The window manager's close box: the changes stay in memory.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void InitGrdDocs();
    void InitGrdGrade();
    void LoadTable();
    void SetGradeValue(int row, const QString& text);
    void SetCheckCell(QTableWidget* grid, int row, int column, bool yes);
    void ShowDocName(int id, const QString& storedName);
    void showAttachResult(int id, const QString& name);
    void toggle(TableGrid grid, int row, int column);
    void cancelGradeEdit();
    void editorLeft();
    bool removeTableDoc(int id, xml::Node docs);
    void deleteReplacedFiles(bool saved);
    QTableWidget* gridOf(TableGrid grid) const;

    void cmdSave_Click();
    void cmdExit_Click();
    void cmdExcel_Click();

    core::AppState& state_;
    ui::Messages& msg_;
    QString objectId_;
    xml::Node oElement;
    xml::Node oTable;
    TablePictures pictures_;
    TableSnapshot snapshot_;
    int nEditRow = 0;
    bool validating_ = false;
    // Stored files of documents replaced meanwhile: they go once nothing
    // that may still be saved names them, so that no entry ever names a
    // file that is gone.
    QStringList replacedFiles_;
    FileChooser chooser_;
    QString lastFile_;
    workbook::WorkbookOutput output_;
};

} // namespace project_card
