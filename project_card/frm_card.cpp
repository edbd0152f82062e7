/*
 * Runs the card dialog of one project object: it fills the read-only header, builds the item tree
 * and lets the user edit the text of the selected leaf. A tree selection runs treeCard_Click,
 * which passes the leaf's id to showItem; typing then goes through txtCardItem_Change straight
 * into oCard, so the in-memory document holds the edits before any button is pressed. Saving and
 * leaving therefore differ just in DataChanged, which tells the caller what to do with those
 * edits. oElement and oCard refer into state_.ElmDoc and are looked up again after the evaluation
 * table has run.
 */
#include "frm_card.h"

#include "app_state.h"
#include "card_records.h"
#include "card_workbook.h"
#include "frm_table.h"
#include "messages.h"
#include "records.h"
#include "widget_tools.h"
#include "workbook_print.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <cmath>

namespace names = core::names;

namespace project_card {

namespace {

// The role under which LoadCardTree stores a node's key in column 0; selectedItemId,
// treeCard_Click and FindCardNode read it back.
constexpr int kKeyRole = Qt::UserRole;
// Sizes here are in twips, 1/1440 inch: at 96 dpi 15 twips make a pixel, so 9345 is 623 pixels.
// The pair is both the window's minimum size and the lower bound that resizeEvent lays out for.
constexpr int kMinWidthTwips = 9345;
constexpr int kMinHeightTwips = 7905;

QLineEdit* lockedBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    ui::showAsReadOnly(box);
    return box;
}

} // namespace

frmCard::frmCard(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent),
      state_(state),
      msg_(messages),
      objectId_(state.CurObjectID),
      chooser_(ChooseExistingFile),
      tableRunner_([](frmTable& table) { table.exec(); })
{
    // The widgets must exist before the two loads fill them, and the tree comes before the data
    // because LoadCardData is what sets oCard.
    buildWindow();
    state_.DataChanged = false;
    LoadCardTree();
    LoadCardData();
}

frmCard::~frmCard() = default;

void frmCard::buildWindow()
{
    setWindowTitle(QStringLiteral("Информация за Инвестиционен проект"));
    ui::setDrawnSize(this, kMinWidthTwips, kMinHeightTwips);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    const auto tw = [this](int twips) { return ui::twipsToPixels(twips, this); };

    frmStep2 = new QGroupBox(QStringLiteral("Данни за обект"), this);
    auto* fields = new QGridLayout(frmStep2);
    fields->setContentsMargins(6, 2, 6, 2);
    fields->setVerticalSpacing(2);
    txtName = lockedBox(frmStep2);
    txtCount = lockedBox(frmStep2);
    txtYear1 = lockedBox(frmStep2);
    txtYear2 = lockedBox(frmStep2);
    txtSoynost = lockedBox(frmStep2);
    txtSoynost->setAlignment(Qt::AlignRight);
    edtDescription = new QPlainTextEdit(frmStep2);
    ui::showAsReadOnly(edtDescription);
    chkStop = new QCheckBox(QStringLiteral("Замразен"), frmStep2);
    // The box displays the object's stored flag; it is disabled because the header is not edited
    // here.
    chkStop->setEnabled(false);
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), frmStep2); };
    fields->addWidget(label("Име"), 0, 0);
    fields->addWidget(txtName, 0, 1, 1, 7);
    fields->addWidget(label("Колич."), 1, 0);
    fields->addWidget(txtCount, 1, 1);
    fields->addWidget(label("Нач."), 1, 2);
    fields->addWidget(txtYear1, 1, 3);
    fields->addWidget(label("Край"), 1, 4);
    fields->addWidget(txtYear2, 1, 5);
    fields->addWidget(label("См.стойност"), 1, 6);
    fields->addWidget(txtSoynost, 1, 7);
    fields->addWidget(label("Забележки"), 2, 0);
    fields->addWidget(edtDescription, 2, 1, 1, 6);
    fields->addWidget(chkStop, 2, 7);

    // The caption is long for the button's width: a wrapping label shows it.
    const QString tableCaption = QStringLiteral("Обща таблица за оценка на инвестиционните проекти");
    cmdTable = ui::plainButton(QString(), this);
    // The button itself has no text, so the caption is given again as its accessible name and
    // tooltip.
    cmdTable->setAccessibleName(tableCaption);
    cmdTable->setToolTip(tableCaption);
    auto* tableLabel = new QLabel(tableCaption, cmdTable);
    tableLabel->setWordWrap(true);
    tableLabel->setAlignment(Qt::AlignCenter);
    // The label covers the button; without this attribute it would take the clicks meant for
    // cmdTable.
    tableLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(cmdTable))->addWidget(tableLabel);

    lblTree = new QLabel(QStringLiteral("Структура на данните "), this);
    treeCard = new QTreeWidget(this);
    treeCard->setHeaderHidden(true);
    treeCard->setColumnCount(1);
    lblList = new QLabel(QStringLiteral("Изберете елемент"), this);
    cmdBrowse = ui::plainButton(QStringLiteral("Прикачване на файл"), this);
    cmdDelFile = ui::plainButton(QStringLiteral("Изтриване на файл"), this);
    // Attaching and deleting need a selected leaf, so both buttons stay disabled until
    // treeCard_Click finds one.
    cmdBrowse->setEnabled(false);
    cmdDelFile->setEnabled(false);
    lstFiles = new QListWidget(this);
    lstFiles->hide();
    LabelText = new QLabel(QStringLiteral("Текст"), this);
    LabelText->hide();
    txtCardItem = new QPlainTextEdit(this);
    txtCardItem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCardItem->setReadOnly(true);
    txtCardItem->hide();

    frmCommands = new QGroupBox(this);
    cmdSave = ui::plainButton(QStringLiteral("Запис"), frmCommands);
    cmdDel = ui::plainButton(QStringLiteral("Изтриване данни"), frmCommands);
    cmdPrint = ui::plainButton(QStringLiteral("Печат"), frmCommands);
    cmdEsc = ui::plainButton(QStringLiteral("Изход без запис"), frmCommands);
    cmdHelp = new QToolButton(frmCommands);
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdHelp->setToolTip(QStringLiteral("Помощна информация за въвеждане"));
    cmdHelp->setAccessibleName(cmdHelp->toolTip());
    // Save, delete and print keep these places inside the frame; cmdEsc and cmdHelp are moved by
    // resizeEvent as the frame grows.
    cmdSave->setGeometry(tw(120), tw(240), tw(1632), tw(372));
    cmdDel->setGeometry(tw(1800), tw(240), tw(1632), tw(372));
    cmdPrint->setGeometry(tw(3480), tw(240), tw(1632), tw(372));
    cmdEsc->setGeometry(tw(7200), tw(240), tw(1632), tw(372));
    cmdHelp->setGeometry(tw(6400), tw(240), tw(375), tw(375));

    // The signal follows the current item, so moving through the tree with the keyboard shows an
    // item just as a click does. The previous item, its second argument, is dropped.
    connect(treeCard, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { treeCard_Click(current); });
    connect(txtCardItem, &QPlainTextEdit::textChanged, this, &frmCard::txtCardItem_Change);
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, &frmCard::lstFiles_DblClick);
    connect(cmdSave, &QPushButton::clicked, this, &frmCard::cmdSave_Click);
    connect(cmdEsc, &QPushButton::clicked, this, &frmCard::cmdEsc_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmCard::cmdDel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCard::cmdPrint_Click);
    connect(cmdTable, &QPushButton::clicked, this, &frmCard::cmdTable_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmCard::cmdHelp_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmCard::cmdBrowse_Click);
    connect(cmdDelFile, &QPushButton::clicked, this, &frmCard::cmdDelFile_Click);

    setMinimumSize(tw(kMinWidthTwips), tw(kMinHeightTwips));
    resize(tw(kMinWidthTwips), tw(kMinHeightTwips));
}

// Lays the window out in twips from its current size: the tree fills the left half, the list and
// editor the right half, and the command frame the bottom.
void frmCard::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const auto tw = [this](int twips) { return ui::twipsToPixels(twips, this); };
    const auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(tw(left), tw(top), tw(width), tw(height));
    };
    // Sizes below the minimum are laid out as the minimum, which keeps the computed heights
    // positive: at 7905 the editor still gets 4680 less than that, minus 732 and 600, which is
    // 1893.
    const int W = std::max(ui::pixelsToTwips(width(), this), kMinWidthTwips);
    const int H = std::max(ui::pixelsToTwips(height(), this), kMinHeightTwips);
    constexpr int frameLeft = 120, treeTop = 2160, commandsHeight = 732, editorTop = 4680;

    place(frmStep2, frameLeft, 120, 6912, 1752);
    place(cmdTable, 7200, 120 + 60, 1875, 1695);
    place(lblTree, frameLeft, 1920, 3315, 240);
    // The tree and the editor end on the same line. At the minimum height the tree is 7905 - 2160
    // - 732 - 600 = 4413 high and ends at 6573, as does the editor with 4680 + 1893.
    const int treeHeight = H - treeTop - commandsHeight - 600;
    // At the minimum width half of 9345 rounds to 4673, and two margins of 120 leave 4433.
    const int treeWidth = int(std::lround(W / 2.0)) - 2 * frameLeft;
    place(treeCard, frameLeft, treeTop, treeWidth, treeHeight);

    const int commandsWidth = W - int(std::lround(2.5 * frameLeft));
    place(frmCommands, frameLeft, treeTop + treeHeight + 120, commandsWidth, commandsHeight);
    // This position is relative to the command frame, not the window, since cmdEsc is its child.
    // At the minimum width it is 9045 + 120 - 1632 - 240 = 7293.
    const int escLeft = commandsWidth + frameLeft - 1632 - 2 * 120;
    place(cmdEsc, escLeft, 240, 1632, 372);
    place(cmdHelp, escLeft - 700, 240, 375, 375);

    const int editorLeft = treeWidth + 2 * frameLeft;
    place(txtCardItem, editorLeft, editorTop, treeWidth, H - editorTop - commandsHeight - 600);
    place(lblList, editorLeft, 2560, treeWidth, 240);
    place(LabelText, editorLeft, 4440, treeWidth, 240);
    place(lstFiles, editorLeft, 2800, treeWidth, 1620);
    // Two buttons and the gap of 120 share the column: for 4433 each is 2216 - 60 = 2156 wide, and
    // together they take 4432.
    const int browseWidth = treeWidth / 2 - 60;
    place(cmdBrowse, editorLeft, 2160, browseWidth, 375);
    place(cmdDelFile, editorLeft + browseWidth + 120, 2160, browseWidth, 375);
}

void frmCard::LoadCardTree()
{
    core::clsElement record(state_);
    record.LoadFromXMLNode(core::FindObject(state_.ElmDoc, objectId_));
    // The object's value decides the card class, and the class decides which structure the tree is
    // built from, so the record has to be loaded first.
    cardClass_ = CardClassFor(CardValue(record));
    tree_ = BuildCardTree(state_, cardClass_);

    // Filling the tree changes the current item. With signals on, treeCard_Click would run from
    // the constructor before oCard has been taken.
    const QSignalBlocker block(treeCard);
    treeCard->clear();
    QList<QTreeWidgetItem*> items;
    // node.parent is an index into the nodes already created, negative for a top node, so a parent
    // must come before its children in the list. Parents -1, 0, 0, 1 give one root with two
    // children, the first of which has a child of its own.
    for (const CardTreeNode& node : std::as_const(tree_.nodes)) {
        auto* item = node.parent < 0 ? new QTreeWidgetItem(treeCard) : new QTreeWidgetItem(items[node.parent]);
        item->setText(0, node.caption);
        item->setData(0, kKeyRole, node.key);
        items.append(item);
    }
    treeCard->expandAll();
    // Selected by the program: no item is shown.
    if (!items.isEmpty())
        treeCard->setCurrentItem(items.first());
}

void frmCard::LoadCardData()
{
    oElement = core::FindObject(state_.ElmDoc, objectId_);
    core::clsElement record(state_);
    record.LoadFromXMLNode(oElement);
    txtName->setText(record.Name);
    txtCount->setText(QString::number(record.Count));
    txtYear1->setText(QString::number(record.Year1));
    txtYear2->setText(QString::number(record.Year2));
    frmStep2->setTitle(QStringLiteral("Данни за обект #") + QString::number(record.ID));
    edtDescription->setPlainText(FileTextToLines(record.Descr));
    chkStop->setChecked(record.StopObject == QLatin1String("1"));

    qint64 estimate = 0;
    // The estimate is the sum of the amounts of the src entries under the object's total: entries
    // of 100 and 250 show as 350, and an object without entries shows 0.
    for (const xml::Node& src : oElement.select(QStringLiteral("total/pos/src"))) {
        core::clsAllPeriod entry;
        entry.LoadFromXMLNode(src);
        estimate += entry.Suma;
    }
    txtSoynost->setText(QString::number(estimate));
    // Puts the cursor at the start, so that a text longer than its box shows its beginning rather
    // than its end.
    for (QLineEdit* box : {txtName, txtCount, txtYear1, txtYear2, txtSoynost})
        box->setCursorPosition(0);
    oCard = TakeCard(oElement);
}

// Finds both nodes again by the object's id. Call it after anything that may have replaced the
// object's content in the document, since later edits and deletions go through these two members.
void frmCard::takeNodes()
{
    oElement = core::FindObject(state_.ElmDoc, objectId_);
    oCard = TakeCard(oElement);
}

// Nodes with children are headings without a text or files of their own, so they give an empty id
// just as no selection does; callers test for that.
QString frmCard::selectedItemId() const
{
    const QTreeWidgetItem* node = treeCard->currentItem();
    if (!node || node->childCount() > 0)
        return {};
    return CardItemId(node->data(0, kKeyRole).toString());
}

void frmCard::treeCard_Click(QTreeWidgetItem* node)
{
    // Locked first, so that the editor stays read-only on both early returns and is opened again
    // for a leaf alone.
    txtCardItem->setReadOnly(true);
    if (!node)
        return;
    const bool leaf = node->childCount() == 0;
    lblList->setText(leaf ? QStringLiteral("Списък с прикачени файлове") : QStringLiteral("Изберете елемент"));
    txtCardItem->setVisible(leaf);
    LabelText->setVisible(leaf);
    lstFiles->setVisible(leaf);
    cmdBrowse->setEnabled(leaf);
    cmdDelFile->setEnabled(leaf);
    if (!leaf)
        return;
    txtCardItem->setReadOnly(false);
    // The item's own caption: a lookup of the id anywhere in the structure
    // file could find another nomenclature's item of the same id.
    LabelText->setText(node->text(0));
    showItem(CardItemId(node->data(0, kKeyRole).toString()));
}

// Loads one item's text and file list from oCard. Callers pass a leaf's id.
void frmCard::showItem(const QString& itemId)
{
    {
        // Loading the text is not an edit: the blocker keeps textChanged from reaching
        // txtCardItem_Change, and settingText_ makes that method return early as well.
        const QSignalBlocker block(txtCardItem);
        settingText_ = true;
        txtCardItem->setPlainText(CardItemText(oCard, itemId));
        settingText_ = false;
    }
    // The shown text is stored again by the editor's rule, as any change.
    SetCardItemText(oCard, itemId, txtCardItem->toPlainText());
    txtCardItem->setFocus();
    txtCardItem->selectAll();
    FillFileList(itemId);
}

void frmCard::txtCardItem_Change()
{
    if (settingText_)
        return;
    const QString itemId = selectedItemId();
    if (!itemId.isEmpty())
        SetCardItemText(oCard, itemId, txtCardItem->toPlainText());
}

void frmCard::FindCardNode(const QString& key)
{
    // Blocked so that changing the current node does not run treeCard_Click, which would show the
    // item.
    const QSignalBlocker block(treeCard);
    for (QTreeWidgetItemIterator it(treeCard); *it; ++it) {
        QTreeWidgetItem* node = *it;
        node->setSelected(false);
        const QString nodeKey = node->data(0, kKeyRole).toString();
        // Ancestors are recognised by their keys being prefixes of the wanted one. With made-up
        // keys, looking for "12" expands "1", selects "12" and collapses a "2" met before it;
        // nodes after the match are left as they are.
        if (key.startsWith(nodeKey)) {
            node->setExpanded(true);
            if (nodeKey == key) {
                treeCard->setCurrentItem(node);
                node->setSelected(true);
                return;
            }
        } else {
            node->setExpanded(false);
        }
    }
}

void frmCard::cmdSave_Click()
{
    state_.DataChanged = true;
    accept();
}

void frmCard::cmdEsc_Click()
{
    state_.DataChanged = false;
    done(QDialog::Rejected);
}

void frmCard::reject()
{
    // The close box: `DataChanged` stays clear, so the caller reloads.
    done(QDialog::Rejected);
}

void frmCard::keyPressEvent(QKeyEvent* event)
{
    // Esc is no command of this window.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Esc by calling reject() and closing the window, so the event is
        // consumed here.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Deletes the card's and the evaluation table's data once confirmed; "No" is the preselected
// answer.
void frmCard::cmdDel_Click()
{
    if (msg_.question(QStringLiteral("Потвърдете изтриване на съдържанието на проектната документация!"),
                      QStringLiteral("Внимание"), ui::Buttons::YesNo, ui::Icon::Exclamation,
                      ui::Answer::No) != ui::Answer::Yes)
        return;
    state_.DataChanged = true;
    // Must run before the nodes are removed, because the names of the stored files are read from
    // them.
    removeAttachedFiles();
    if (xml::Node table = oElement.firstChildElement(names::kTable))
        table.remove();
    if (oCard)
        oCard.remove();
    // Drops the handle to the removed card, so no member goes on referring to it.
    oCard = xml::Node();
    accept();
}

void frmCard::cmdPrint_Click()
{
    ui::WaitCursor wait;
    // The workbook is built from oCard, so it includes texts typed but not yet saved.
    PrintWorkbook(
        msg_, output_, [this] { return BuildCardWorkbook(tree_, oCard, txtName->text()); },
        {QStringLiteral("Карта"), QString::number(state_.WorkYear), state_.WorkRazp, objectId_},
        CardPrintFailureText());
}

void frmCard::cmdTable_Click()
{
    {
        // The inner block ends the table dialog's life before the nodes are taken again.
        frmTable table(state_, msg_, this);
        table.setFileChooser(chooser_);
        table.workbookOutput() = output_;
        tableRunner_(table);
    }
    // Take the nodes again: whatever the table did to the document, the
    // card goes on with the object as it now stands.
    takeNodes();
    // The item is shown again from the newly taken card; with a heading selected there is nothing
    // to refresh.
    const QString itemId = selectedItemId();
    if (!itemId.isEmpty())
        showItem(itemId);
}

void frmCard::cmdHelp_Click()
{
    msg_.info(CardHelpText(), QStringLiteral("Информация за въвеждане на новите апликационни форми"));
}

} // namespace project_card
