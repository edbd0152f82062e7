#pragma once

// The identification card of one investment project (`frmCard`): the
// object's header fields, the tree of card items of its value class, a free
// text per item and the documents attached to it. The caller sets
// `CurObjectID` and runs exec(); the result is `DataChanged`: set by
// "Запис" and by a confirmed "Изтриване данни" (the caller saves the data
// file), clear otherwise (the caller reloads it, dropping the card's edits).

#include "card_structure.h"
#include "file_chooser.h"
#include "workbook_output.h"
#include "xml_document.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace project_card {

class frmTable;

class frmCard : public QDialog {
    Q_OBJECT

public:
    frmCard(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);
    ~frmCard() override;

    // Seams: the attach dialog, how the evaluation table is run (modally by
    // default) and where the card workbook goes. The table opened from the
    // card takes the same file chooser and workbook output.
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    void setTableRunner(std::function<void(frmTable&)> runner) { tableRunner_ = std::move(runner); }
    workbook::WorkbookOutput& workbookOutput() { return output_; }

    // Selects the node with that key without showing its item, expanding
    // the nodes on its way.
    void FindCardNode(const QString& key);
    // Opens a stored document of the "forexport" folder with the desktop's
    // program; false when it is refused or cannot be opened (reported).
    bool OpenDoc(const QString& DocFile);

    const CardTree& cardTree() const { return tree_; }
    // The card class the tree was built from ("contentu", "contentb", "contento").
    const QString& cardClass() const { return cardClass_; }

    // The object's card element; read by the card workbook.
    xml::Node oCard;

    QGroupBox* frmStep2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtCount = nullptr;
    QLineEdit* txtYear1 = nullptr;
    QLineEdit* txtYear2 = nullptr;
    QLineEdit* txtSoynost = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QCheckBox* chkStop = nullptr;
    QPushButton* cmdTable = nullptr;
    QLabel* lblTree = nullptr;
    QTreeWidget* treeCard = nullptr;
    QLabel* lblList = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdDelFile = nullptr;
    QListWidget* lstFiles = nullptr;
    QLabel* LabelText = nullptr;
    QPlainTextEdit* txtCardItem = nullptr;
    QGroupBox* frmCommands = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEsc = nullptr;
    QToolButton* cmdHelp = nullptr;

public slots:
    // The window manager's close box: leave without saving.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void LoadCardTree();
    void LoadCardData();
    void takeNodes();
    void treeCard_Click(QTreeWidgetItem* node);
    void showItem(const QString& itemId);
    void txtCardItem_Change();
    QString selectedItemId() const; // "" unless a leaf is selected
    void FillFileList(const QString& itemId);

    void cmdSave_Click();
    void cmdEsc_Click();
    void cmdDel_Click();
    void cmdPrint_Click();
    void cmdTable_Click();
    void cmdHelp_Click();
    void cmdBrowse_Click();
    void cmdDelFile_Click();
    void lstFiles_DblClick();
    void removeAttachedFiles();

    core::AppState& state_;
    ui::Messages& msg_;
    QString objectId_;
    xml::Node oElement;
    CardTree tree_;
    QString cardClass_;
    bool settingText_ = false;
    FileChooser chooser_;
    std::function<void(frmTable&)> tableRunner_;
    workbook::WorkbookOutput output_;
};

// The help message of the card, line by line.
QString CardHelpText();

} // namespace project_card
