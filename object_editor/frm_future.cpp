/*
 * Lists the future objects in a read-only grid and opens the wizard on the current one. rows_
 * holds the element behind each grid row, so the two must be rebuilt together: grdFutureInitGrid()
 * empties both and LoadFutureObjects() fills them again. The wizard receives the object through
 * CurObjectID, and an ObjectEditSession around it reports whether the list has to be reloaded. A
 * program end raised in the wizard is held in ended_ until exec() can throw it to its caller.
 */
#include "frm_future.h"

#include "app_state.h"
#include "edit_session.h"
#include "element_amounts.h"
#include "frm_wizard_new.h"
#include "messages.h"
#include "numbers.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_names.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace names = core::names;

namespace object_editor {

namespace {
// An id as the list shows it: the whole number, or the text as stored when
// it is none (the list still opens).
QString IdText(const QString& id)
{
    std::int32_t v = 0;
    return core::ParseAmount(id, false, &v) == core::AmountError::None ? QString::number(v) : id;
}

// Decides whether the wizard may open the object. The wizard converts CurObjectID to a number when
// it saves and falls back to 0, so an id such as "A12" would be replaced by 0; such a row is
// listed but not opened.
bool IsObjectId(const QString& id)
{
    std::int32_t v = 0;
    return core::ParseAmount(id, false, &v) == core::AmountError::None;
}
} // namespace

FrmFuture::FrmFuture(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages)
{
    setObjectName(QStringLiteral("FrmFuture"));
    ui::setDrawnSize(this, 9585, 6360);
    setWindowTitle(texts::futureCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(ui::twipsToPixels(9585, this), ui::twipsToPixels(6360, this));

    grdFuture_ = new QTableWidget(this);
    grdFuture_->setObjectName(QStringLiteral("grdFuture"));
    grdFuture_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFuture_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFuture_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFuture_->verticalHeader()->hide();
    grdFuture_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CmdDetails_ = ui::plainButton(QStringLiteral("Детайли"), this);
    CmdDetails_->setObjectName(QStringLiteral("CmdDetails"));
    CmdExit_ = ui::plainButton(QStringLiteral("Изход"), this);
    CmdExit_->setObjectName(QStringLiteral("CmdExit"));
    for (QPushButton* b : {CmdDetails_, CmdExit_})
        b->setFixedWidth(ui::twipsToPixels(1455, this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdDetails_);
    buttons->addStretch();
    buttons->addWidget(CmdExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdFuture_, 1);
    layout->addLayout(buttons);

    connect(CmdDetails_, &QPushButton::clicked, this, &FrmFuture::detailsClicked);
    connect(CmdExit_, &QPushButton::clicked, this, &QDialog::accept);
    connect(grdFuture_, &QTableWidget::cellDoubleClicked, this, &FrmFuture::detailsClicked);
    // A double click on a column header names no row. The current item is cleared first, so
    // openDetails() finds row -1 and shows the "not selected" message instead of opening whichever
    // row was current.
    connect(grdFuture_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] {
        grdFuture_->setCurrentItem(nullptr);
        detailsClicked();
    });

    grdFutureInitGrid();
    LoadFutureObjects();
}

// Must run before LoadFutureObjects(), which sets the rows but neither columns nor headers.
// clear() also drops the header items, so the labels, widths and alignment are set again each
// time.
void FrmFuture::grdFutureInitGrid()
{
    grdFuture_->clear();
    grdFuture_->setRowCount(0);
    grdFuture_->setColumnCount(5);
    grdFuture_->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Име на обект"),
                                           QStringLiteral("Сметна стойност"), QStringLiteral("Година начало"),
                                           QStringLiteral("Година край")});
    // A tenth and four quarters: wider than the grid, which then scrolls.
    const int width = ui::twipsToPixels(9375, this);
    grdFuture_->setColumnWidth(0, width / 10);
    for (int c = 1; c < 5; ++c)
        grdFuture_->setColumnWidth(c, width / 4);
    for (int c = 0; c < 5; ++c)
        if (QTableWidgetItem* h = grdFuture_->horizontalHeaderItem(c))
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The old nodes go with their rows, so no row number can lead to an element of the previous
    // list.
    rows_.clear();
}

void FrmFuture::LoadFutureObjects()
{
    const xml::Node future = state_.ElmDoc.root().firstChildElement(names::kFuture);
    // Searches at any depth, since the objects lie inside nested classification directories.
    const QList<xml::Node> elements = future.select(QStringLiteral(".//element"));
    // The rows have to exist before AddFutureRow() runs: QTableWidget ignores an item set outside
    // its current size.
    grdFuture_->setRowCount(int(elements.size()));
    for (int r = 0; r < elements.size(); ++r)
        AddFutureRow(r, elements[r]);
    rows_ = elements;
}

void FrmFuture::AddFutureRow(int row, const xml::Node& element)
{
    // Summed in 64 bits because the cost types are 32-bit amounts: two of 2000000000 give
    // 4000000000, which no longer fits. A text that is not a whole number counts as 0.
    qint64 estimate = 0;
    for (const xml::Node& src : TotalEntries(element))
        estimate += core::ToInt32Or(src.text(), 0);
    const QString cells[] = {IdText(element.attr(names::kId)),
                             element.firstChildElement(names::kName).text(), core::NumberText(estimate),
                             element.firstChildElement(names::kYear1).text(),
                             element.firstChildElement(names::kYear2).text()};
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Only the id cell is coloured, not the whole row.
        if (c == 0 && element.attr(names::kSip) == QLatin1String("1"))
            item->setBackground(QColor(102, 153, 102));
        grdFuture_->setItem(row, c, item);
    }
}

void FrmFuture::openDetails()
{
    // currentRow() is -1 when nothing is current, which leaves a null element and ends in the
    // message below.
    const int row = grdFuture_->currentRow();
    const xml::Node element = row >= 0 && row < rows_.size() ? rows_[row] : xml::Node();
    const QString id = element.attr(names::kId);
    if (element.isNull() || !IsObjectId(id)) {
        messages_.error(texts::futureNotSelected());
        return;
    }
    state_.CurObjectID = id;
    // The session starts before the wizard can change anything. The inner block destroys the
    // wizard before finish() runs, and a ui::ProgramEnd thrown by the wizard skips finish()
    // altogether.
    ObjectEditSession session(state_);
    {
        FrmWizardNew wizard(state_, messages_, this);
        wizard.exec();
    }
    // Saved objects are written at once; a cancelled run changed nothing.
    if (session.finish().changed) {
        // Reloaded from ElmDoc because the wizard may have changed the shown values or moved the
        // object out of the future ones.
        grdFutureInitGrid();
        LoadFutureObjects();
    }
}

// Entry point of the button and the double clicks. A direct call of openDetails() lets
// ui::ProgramEnd pass straight to its caller.
void FrmFuture::detailsClicked()
{
    // The end leaves no handler through the toolkit: the list closes and
    // its exec() throws again outside its own event loop.
    try {
        openDetails();
    } catch (const ui::ProgramEnd& end) {
        ended_ = end;
        done(QDialog::Rejected);
    }
}

int FrmFuture::exec()
{
    const int result = QDialog::exec();
    // done() has ended the event loop by now, so the throw unwinds through ordinary calls only.
    if (ended_)
        throw *ended_;
    return result;
}

} // namespace object_editor
