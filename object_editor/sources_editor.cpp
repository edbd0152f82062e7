/*
 * Lets the user edit one section's financing entries through boxes for source, type and amount,
 * with a grid showing what is stored. Picking a source refills the types; "+" validates the boxes
 * before storing, and "-" removes the entry behind the current row after a question. Both then run
 * the same sequence: change the element, rebuild the grid, emit edited(). Grid rows and the list
 * of entries behind them share one index, so they have to be cleared and filled together.
 */
#include "sources_editor.h"

#include "app_state.h"
#include "editor_widgets.h"
#include "messages.h"
#include "numbers.h"
#include "records.h"
#include "structure.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace names = core::names;

namespace object_editor {

namespace {
QPushButton* SignButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = ui::plainButton(text, parent);
    b->setObjectName(name);
    QFont f = b->font();
    f.setPointSize(12);
    f.setBold(true);
    b->setFont(f);
    // 300 twips are 20 pixels at 96 dpi, so there the floor of 22 applies; at 144 dpi they are 30
    // and the floor has no effect.
    const int side = ui::twipsToPixels(300, parent);
    b->setFixedSize(std::max(side, 22), std::max(side, 22));
    return b;
}

void ErrorBox(ui::Messages& m, const QString& text)
{
    m.ask({text, QStringLiteral("Грешка"), ui::Icon::Critical, ui::Buttons::Ok, ui::Answer::Ok});
}
} // namespace

// Both references are kept, so the state and the message service must outlive the editor. The
// source list stays empty until FillFinSources() runs.
SourcesEditor::SourcesEditor(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QGroupBox(QStringLiteral("Сума изт. на финансиране"), parent), state_(state), messages_(messages)
{
    setObjectName(QStringLiteral("frmStep3_12"));
    cmbFinSources_ = new QComboBox(this);
    cmbFinSources_->setObjectName(QStringLiteral("cmbFinSources"));
    cmbNomenc_ = new QComboBox(this);
    cmbNomenc_->setObjectName(QStringLiteral("cmbNomenc"));
    txtOther_ = new QLineEdit(this);
    txtOther_->setObjectName(QStringLiteral("txtOther"));
    // Shares a grid cell with cmbNomenc_ in the layout below, so one of the two has to be hidden;
    // FillSourceTypes() switches them.
    txtOther_->hide();
    txtRazSum_ = new QLineEdit(this);
    txtRazSum_->setObjectName(QStringLiteral("txtRazSum"));
    txtRazSum_->setReadOnly(true);
    txtRazSum_->setFocusPolicy(Qt::NoFocus);
    txtRazSum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QPalette p = txtRazSum_->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        txtRazSum_->setPalette(p);
    }
    txtSuma_ = new AmountBox(this);
    txtSuma_->setObjectName(QStringLiteral("txtSuma"));
    cmdAdd_ = SignButton(QStringLiteral("+"), QStringLiteral("cmdAdd"), this);
    cmdDel_ = SignButton(QStringLiteral("-"), QStringLiteral("cmdDel"), this);
    cmdAdd_->setAccessibleName(QStringLiteral("Добавяне на източник на финансиране"));
    cmdDel_->setAccessibleName(QStringLiteral("Изтриване на източник на финансиране"));
    grdSources_ = new QTableWidget(this);
    grdSources_->setObjectName(QStringLiteral("grdSources"));
    grdSources_->setColumnCount(4);
    grdSources_->setHorizontalHeaderLabels(
        {QStringLiteral("Вид"), QStringLiteral("Описание"), QStringLiteral("Сума"), QStringLiteral("Код изт.")});
    grdSources_->verticalHeader()->hide();
    grdSources_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSources_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSources_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSources_->setColumnWidth(0, ui::twipsToPixels(1284, this));
    grdSources_->setColumnWidth(1, ui::twipsToPixels(1284, this));
    grdSources_->setColumnWidth(2, ui::twipsToPixels(963, this));

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Източник"), this), 0, 0);
    g->addWidget(cmbFinSources_, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Вид"), this), 1, 0);
    g->addWidget(cmbNomenc_, 1, 1, 1, 4);
    g->addWidget(txtOther_, 1, 1, 1, 4);
    auto* sumLabel = new QLabel(QStringLiteral("СУМА"), this);
    QFont bold = sumLabel->font();
    bold.setBold(true);
    sumLabel->setFont(bold);
    g->addWidget(sumLabel, 2, 0);
    g->addWidget(txtRazSum_, 2, 1);
    g->addWidget(txtSuma_, 2, 2);
    g->addWidget(cmdAdd_, 2, 3);
    g->addWidget(cmdDel_, 2, 4);
    g->addWidget(grdSources_, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    // Index -1 comes when the selection is cleared; there is no source to look up then, so the
    // types are left alone.
    connect(cmbFinSources_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            FillSourceTypes(cmbFinSources_->itemData(index).toString());
    });
    connect(grdSources_, &QTableWidget::cellClicked, this, [this](int row, int) { gridClicked(row); });
    connect(cmdAdd_, &QPushButton::clicked, this, &SourcesEditor::addClicked);
    connect(cmdDel_, &QPushButton::clicked, this, &SourcesEditor::deleteClicked);
    // While the amount box is active, "+" is the dialog's default button, so Enter adds the entry.
    connect(txtSuma_, &AmountBox::entered, this, [this] {
        cmdAdd_->setDefault(true);
        const QString t = txtSuma_->text().trimmed();
        // An amount already typed is kept; the proposal replaces just an empty box or "0". With a
        // split of 500 and sources of 300 it is 200. splitSum is tested first because calling an
        // empty std::function throws.
        if ((t.isEmpty() || t == QLatin1String("0")) && splitSum) {
            // The amount still to be financed.
            const QString proposal = core::NumberText(splitSum() - CalculateSrc());
            // A proposal of more than nine characters, a minus sign included, is not offered and
            // the box stays as it was.
            if (proposal.size() <= 9)
                txtSuma_->setText(proposal);
        }
        txtSuma_->selectAll();
    });
    // Takes the default role back, so Enter in another field does not add a source.
    connect(txtSuma_, &AmountBox::left, this, [this] { cmdAdd_->setDefault(false); });

    InitSourcesGrid();
}

// Signals are blocked because adding the first item to an empty combo box selects it, which would
// run FillSourceTypes() for a source nobody chose. The type list is therefore cleared by hand.
void SourcesEditor::FillFinSources()
{
    const QSignalBlocker block(cmbFinSources_);
    cmbFinSources_->clear();
    cmbNomenc_->clear();
    for (const xml::Node& src : state_.RazSrcList)
        cmbFinSources_->addItem(src.attr(names::kName), src.attr(names::kId));
    // Leaves no source selected, a state addClicked() refuses, so the user has to choose one.
    cmbFinSources_->setCurrentIndex(-1);
}

// Looks the source up by its id and takes the first match. A source without types, and equally an
// id that is not in the list, switches the editor to free text.
void SourcesEditor::FillSourceTypes(const QString& srcId)
{
    txtOther_->clear();
    cmbNomenc_->clear();
    QList<xml::Node> types;
    for (const xml::Node& src : state_.RazSrcList)
        if (src.attr(names::kId) == srcId) {
            types = src.childElements(names::kType);
            break;
        }
    freeText_ = types.isEmpty();
    cmbNomenc_->setVisible(!freeText_);
    txtOther_->setVisible(freeText_);
    for (const xml::Node& t : types) {
        QString code = t.attr(names::kCode);
        // Only the part after the last dash is displayed: "12-3" becomes "3", and a code without a
        // dash is shown whole. The item's data is the type's id, which gridClicked() searches for
        // and addClicked() stores.
        const int dash = code.lastIndexOf(QLatin1Char('-'));
        if (dash >= 0)
            code = code.mid(dash + 1);
        cmbNomenc_->addItem(code + QLatin1Char(' ') + t.text(), t.attr(names::kId));
    }
    cmbNomenc_->setCurrentIndex(-1);
}

void SourcesEditor::setRowCount(int rows) { grdSources_->setRowCount(rows); }

// Entries and cells are dropped together, so no row can still point to an entry from the previous
// contents.
void SourcesEditor::InitSourcesGrid()
{
    rowEntries_.clear();
    grdSources_->clearContents();
    setRowCount(1); // the blank row the grid always ends with
}

// Gives a null node for the blank row and for -1, which Qt returns when no row is current. The
// click and delete handlers rely on this to do nothing there.
xml::Node SourcesEditor::rowEntry(int row) const
{
    return row >= 0 && row < rowEntries_.size() ? rowEntries_[row] : xml::Node();
}

// Setting another element or section does not refresh the display by itself; this has to be called
// afterwards.
void SourcesEditor::RebuildList()
{
    InitSourcesGrid();
    core::clsRaz raz;
    // One row per entry, also when a file holds the same source and type
    // twice: each row stands for its own entry.
    for (const xml::Node& entry : SectionSources(element_, section_)) {
        raz.LoadFromXMLNode(entry);
        const core::SourceInfo info = core::GetSourceInfo(state_, entry.attr(names::kId), raz.RazType);
        const int row = rowEntries_.size();
        rowEntries_ << entry;
        // One row for this entry and one for the blank row after it: the first entry (row 0) makes
        // two rows.
        setRowCount(row + 2);
        const QString cells[] = {info.srcName, info.typeName, core::NumberText(raz.Suma),
                                 QString::number(raz.ID) + QLatin1Char('-') + raz.RazType};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdSources_->setItem(row, c, item);
        }
    }
    // Has to follow the loop, since the sum is read from the cells just written.
    txtRazSum_->setText(core::NumberText(CalculateSrc()));
}

// Adds up the amounts displayed in the grid, not those in the element, so it is current only after
// RebuildList(). The blank row lies outside the loop, and a cell that does not parse counts as
// nothing. The sum is 64-bit, so several large 32-bit amounts fit.
qint64 SourcesEditor::CalculateSrc() const
{
    qint64 sum = 0;
    for (int r = 0; r < rowEntries_.size(); ++r)
        if (const QTableWidgetItem* item = grdSources_->item(r, 2))
            if (const auto v = core::ParseNumber(item->text()))
                sum += *v;
    return sum;
}

// Copies a row back into the boxes, so that its amount can be changed and stored again with "+".
void SourcesEditor::gridClicked(int row)
{
    const xml::Node entry = rowEntry(row);
    if (entry.isNull())
        return;
    const QString amount = grdSources_->item(row, 2) ? grdSources_->item(row, 2)->text() : QString();
    const QString srcId = entry.attr(names::kId);
    const QString type = entry.attr(names::kType);
    bool found = false;
    const int srcIndex = cmbFinSources_->findData(srcId);
    if (srcIndex >= 0) {
        cmbFinSources_->setCurrentIndex(srcIndex);
        // The combo box sends no signal when its index stays the same, and a type or text left
        // from earlier input would remain.
        FillSourceTypes(srcId); // also when the same source was selected already
        if (freeText_) {
            txtOther_->setText(type);
            found = true;
        } else {
            const int typeIndex = cmbNomenc_->findData(type);
            if (typeIndex >= 0) {
                cmbNomenc_->setCurrentIndex(typeIndex);
                found = true;
            }
        }
    }
    // Reached when the source, or its type, is missing from the lists. The amount box is not
    // filled, though the source may already have been selected.
    if (!found) {
        ErrorBox(messages_, texts::unknownSource(srcId, type, amount));
        return;
    }
    txtSuma_->setText(amount);
    txtSuma_->setFocus();
    txtSuma_->selectAll();
}

// Checks source, type and amount in that order and stops at the first failure, with the focus on
// the box concerned. Nothing is stored until all have passed.
void SourcesEditor::addClicked()
{
    if (cmbFinSources_->currentIndex() < 0) {
        ErrorBox(messages_, texts::noSource());
        cmbFinSources_->setFocus();
        return;
    }
    if (!freeText_ && cmbNomenc_->currentIndex() < 0) {
        ErrorBox(messages_, texts::noSourceType());
        cmbNomenc_->setFocus();
        return;
    }
    const QString text = txtSuma_->text().trimmed();
    txtSuma_->setText(text);
    if (text.isEmpty()) {
        ErrorBox(messages_, texts::noAmount());
        txtSuma_->refocusSelected();
        return;
    }
    std::int32_t amount = 0;
    // Whole leva only: a fraction or an exponent is refused, never stored.
    if (core::ParseAmount(text, true, &amount) != core::AmountError::None) {
        ErrorBox(messages_, texts::badAmount());
        txtSuma_->refocusSelected();
        return;
    }
    txtSuma_->setText(core::NumberText(amount));
    // Zero and negative amounts parse correctly but are not stored; the handler ends without a
    // message and the number stays in the box.
    if (amount <= 0)
        return;
    const QString type = freeText_ ? txtOther_->text() : cmbNomenc_->currentData().toString();
    const QString srcId = cmbFinSources_->currentData().toString();
    // The element changes before the rebuild reads it, and edited() comes after both, so a
    // listener finds the new entry and the new sum. Clearing the box allows a fresh proposal for
    // the next source.
    AddOrReplaceSource(element_, section_, srcId, type, core::NumberText(amount), stash_);
    RebuildList();
    txtSuma_->clear();
    emit edited();
    txtSuma_->setFocus();
}

// The names for the question come from the row's cells, so they are read before the rebuild clears
// the grid.
void SourcesEditor::deleteClicked()
{
    const int row = grdSources_->currentRow();
    const xml::Node entry = rowEntry(row);
    if (entry.isNull())
        return;
    const QString source = grdSources_->item(row, 0) ? grdSources_->item(row, 0)->text() : QString();
    const QString type = grdSources_->item(row, 1) ? grdSources_->item(row, 1)->text() : QString();
    if (messages_.ask({texts::confirmSourceDelete(source, type), QStringLiteral("Внимание"), ui::Icon::Exclamation,
                       ui::Buttons::OkCancel, ui::Answer::Ok}) != ui::Answer::Ok)
        return;
    // Deletes by node, not by source and type, so of two equal entries the one in the selected row
    // goes. The rebuild then drops the row's handle to the deleted entry.
    DeleteSource(entry, stash_);
    RebuildList();
    emit edited();
}

} // namespace object_editor
