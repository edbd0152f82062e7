#include "amount_boxes.h"

#include "widget_tools.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace report_entry {

namespace {
// The widest value a box shows: a minus and ten digits (a remainder or a
// sum of nine-digit amounts).
const QString kWidestAmount = QStringLiteral("-9999999999");

std::int64_t boxValue(const QLineEdit* box) { return core::ToInt32Or(box->text(), 0); }

// The text a quarter box held when it last got the focus (or was filled),
// put back when a typed value is refused.
const char* const kSavedText = "savedText";
void setShown(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setProperty(kSavedText, text);
}

QString numberText(std::int64_t v) { return QString::number(v); }

// A box the user may type into now; computed boxes are read only.
bool isOpen(const QLineEdit* box) { return box->isEnabled() && !box->isReadOnly(); }
} // namespace

QColor AmountBoxes::negativeColour() { return QColor(254, 215, 226); }

AmountBoxes::AmountBoxes(EntryContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Разпределение разходи в раздела (с натрупване)"), parent), ctx_(context)
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    // Columns: plan, I..IV, row labels, remainder.
    const QStringList quarterTitles = {QStringLiteral("I трим."), QStringLiteral("II трим."),
                                       QStringLiteral("III трим."), QStringLiteral("IV трим.")};
    grid->addWidget(new QLabel(QStringLiteral("План раздел"), this), 0, 0, Qt::AlignCenter);
    for (int q = 0; q < 4; ++q) {
        labels_[q] = new QLabel(quarterTitles[q], this);
        labels_[q]->setObjectName(QStringLiteral("lbl%1").arg(q + 1));
        grid->addWidget(labels_[q], 0, q + 1, Qt::AlignCenter);
    }
    grid->addWidget(new QLabel(QStringLiteral("Остатък"), this), 0, 6, Qt::AlignCenter);

    // Created column by column, so that the focus chain runs down a column
    // row by row, as the moves with Enter, Down and Up expect.
    for (int r = 0; r < kRows; ++r) {
        plan_[r] = makeBox(false);
        plan_[r]->setObjectName(QStringLiteral("txtCurR%1").arg(r + 1));
        grid->addWidget(plan_[r], r + 1, 0);
    }
    for (int q = 0; q < 4; ++q)
        for (int r = 0; r < kRows; ++r) {
            quarters_[q][r] = makeBox(true);
            quarters_[q][r]->setObjectName(QStringLiteral("txtCurRu%1_%2").arg(q + 1).arg(r + 1));
            grid->addWidget(quarters_[q][r], r + 1, q + 1);
        }
    const QStringList rowTitles = {QStringLiteral("СМР"), QStringLiteral("МиС"), QStringLiteral("ППР"),
                                   QStringLiteral("Др."), QStringLiteral("СУМИ")};
    for (int r = 0; r < kRows; ++r) {
        auto* label = new QLabel(rowTitles[r], this);
        if (r == kRows - 1) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        grid->addWidget(label, r + 1, 5);
    }
    for (int r = 0; r < kRows; ++r) {
        remainder_[r] = makeBox(false);
        remainder_[r]->setObjectName(QStringLiteral("txtCurOst%1").arg(r + 1));
        grid->addWidget(remainder_[r], r + 1, 6);
    }
    grid->setColumnStretch(7, 1);

    for (QLineEdit* b : plan_)
        setBack(b, buttonFace());
    for (QLineEdit* b : remainder_)
        setBack(b, infoBack());
    for (auto& column : quarters_)
        for (QLineEdit* b : column)
            setBack(b, buttonFace());
    // The sum row is computed, never typed into.
    for (auto& column : quarters_)
        ui::showAsComputed(column[kRows - 1], buttonFace());
}

QLineEdit* AmountBoxes::makeBox(bool quarter)
{
    auto* box = new QLineEdit(QStringLiteral("0"), this);
    box->setAlignment(Qt::AlignRight);
    // The design width, or what the font in use needs for the widest value.
    box->setFixedWidth(std::max(ui::twipsToPixels(kBoxWidthTwips, this), ui::lineEditWidthFor(box, kWidestAmount)));
    if (quarter) {
        box->setEnabled(false);
        box->setMaxLength(kBoxLength);
        box->installEventFilter(this);
    } else {
        // The plan and the remainder are shown, never typed into.
        ui::showAsComputed(box, buttonFace());
    }
    return box;
}

QLineEdit* AmountBoxes::txtCurR(int row) const { return plan_.at(row - 1); }
QLineEdit* AmountBoxes::txtCurRu(int quarter, int row) const { return quarters_.at(quarter - 1).at(row - 1); }
QLineEdit* AmountBoxes::txtCurOst(int row) const { return remainder_.at(row - 1); }
QLabel* AmountBoxes::quarterLabel(int quarter) const { return labels_.at(quarter - 1); }

QColor AmountBoxes::buttonFace() const { return palette().color(QPalette::Button); }
QColor AmountBoxes::infoBack() const { return palette().color(QPalette::ToolTipBase); }

void AmountBoxes::setBack(QLineEdit* box, const QColor& colour)
{
    // Every colour group, so that a disabled box shows it too.
    QPalette p = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    box->setPalette(p);
}

int AmountBoxes::rowOf(const QLineEdit* box) const
{
    for (const auto& column : quarters_)
        for (int r = 0; r < kRows; ++r)
            if (column[r] == box)
                return r + 1;
    return 0;
}

int AmountBoxes::quarterOf(const QLineEdit* box) const
{
    for (int q = 0; q < 4; ++q)
        for (const QLineEdit* b : quarters_[q])
            if (b == box)
                return q + 1;
    return 0;
}

void AmountBoxes::markWorkingQuarter()
{
    for (int q = 0; q < 4; ++q) {
        QFont f = labels_[q]->font();
        f.setBold(false);
        labels_[q]->setFont(f);
        labels_[q]->setStyleSheet(QStringLiteral("color: rgb(0,0,0);"));
        for (QLineEdit* b : quarters_[q])
            setBack(b, buttonFace());
    }
    if (!ctx_.quarterValid())
        return;
    QLabel* label = labels_[ctx_.K - 1];
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(0,164,50);"));
    for (int r = 0; r < kRows - 1; ++r)
        setBack(quarters_[ctx_.K - 1][r], QColor(255, 255, 255));
    setBack(quarters_[ctx_.K - 1][kRows - 1], infoBack());
}

void AmountBoxes::showZeros()
{
    for (int r = 0; r < kRows; ++r) {
        plan_[r]->setText(QStringLiteral("0"));
        remainder_[r]->setText(QStringLiteral("0"));
        for (auto& column : quarters_)
            setShown(column[r], QStringLiteral("0"));
    }
}

void AmountBoxes::showCosts(const SectionCosts& costs)
{
    for (int r = 0; r < kCostRows; ++r) {
        const CostTypeRow& row = costs.rows[r];
        if (!row.present)
            continue;
        plan_[r]->setText(numberText(row.plan));
        for (int q = 0; q < 4; ++q)
            setShown(quarters_[q][r], numberText(row.quarters[q]));
        remainder_[r]->setText(
            ctx_.quarterValid() ? numberText(Remainder(row.plan, QuarterAmount(row.quarters, ctx_.K)))
                                : QStringLiteral("0"));
    }
    for (auto& column : quarters_)
        for (int r = 0; r < kRows - 1; ++r)
            column[r]->setEnabled(false);
}

void AmountBoxes::setSumRow()
{
    const auto sumColumn = [](const std::array<QLineEdit*, kRows>& column) {
        std::int64_t sum = 0;
        for (int r = 0; r < kRows - 1; ++r)
            sum += boxValue(column[r]);
        column[kRows - 1]->setText(numberText(sum));
    };
    sumColumn(plan_);
    for (auto& column : quarters_)
        sumColumn(column);
    // Remainders can exceed 32 bits, so they are added from their texts.
    std::int64_t rest = 0;
    for (int r = 0; r < kRows - 1; ++r)
        rest += core::ParseNumber(remainder_[r]->text()).value_or(0);
    remainder_[kRows - 1]->setText(numberText(rest));
}

void AmountBoxes::resetRemainderColours()
{
    for (QLineEdit* b : remainder_)
        setBack(b, infoBack());
}

void AmountBoxes::refreshRemainderColours()
{
    resetRemainderColours();
    bool anyNegative = false;
    for (int r = 0; r < kRows - 1; ++r)
        if (core::ParseNumber(remainder_[r]->text()).value_or(0) < 0) {
            setBack(remainder_[r], negativeColour());
            anyNegative = true;
        }
    if (anyNegative && core::ParseNumber(remainder_[kRows - 1]->text()).value_or(0) != 0)
        setBack(remainder_[kRows - 1], negativeColour());
}

void AmountBoxes::setEditable(bool on)
{
    for (int q = 1; q <= 4; ++q)
        for (int r = 1; r < kRows; ++r) {
            // A row without a plan has nothing to report.
            const bool open = on && q == ctx_.K && boxValue(txtCurR(r)) != 0;
            txtCurRu(q, r)->setEnabled(open);
        }
    if (!on)
        dropPendingLeaves();
}

QLineEdit* AmountBoxes::firstEnabledBox() const
{
    if (!ctx_.quarterValid())
        return nullptr;
    for (QLineEdit* b : quarters_[ctx_.K - 1])
        if (isOpen(b))
            return b;
    return nullptr;
}

std::int64_t AmountBoxes::SumCurrentQuarter() const
{
    if (!ctx_.quarterValid())
        return 0;
    std::int64_t sum = 0;
    for (int r = 0; r < kRows - 1; ++r) {
        const TypedAmount typed = ReadTypedAmount(quarters_[ctx_.K - 1][r]->text());
        if (!typed.ok())
            return 0;
        sum += typed.value;
    }
    return sum;
}

bool AmountBoxes::leaveStep(int row, std::int32_t* value)
{
    if (!ctx_.quarterValid() || row < 1 || row > kRows)
        return false;
    QLineEdit* box = txtCurRu(ctx_.K, row);
    const TypedAmount typed = ReadTypedAmount(box->text());
    if (!typed.ok()) {
        // The focus goes back without a leave step of the field it had
        // moved to: that field was never left by the user.
        inLeave_ = true;
        ctx_.messages.error(AmountMessage(typed.error));
        box->setText(box->property(kSavedText).toString());
        box->setFocus(Qt::OtherFocusReason);
        inLeave_ = false;
        emit valueRefused();
        return false;
    }
    box->setText(typed.text);
    if (value)
        *value = typed.value;
    remainder_[row - 1]->setText(numberText(Remainder(std::int32_t(boxValue(txtCurR(row))), typed.value)));
    setSumRow();
    refreshRemainderColours();
    emit valueAccepted();
    // The sum row and a cost type the section lacks have no node: nothing
    // to write.
    if (row < kRows &&
        StoreCostTypeAmount(ctx_.state.PosSrcList, ctx_.currentElement(), ctx_.G, row, ctx_.K, typed.value)) {
        // The later quarters show what was carried into them.
        for (int q = ctx_.K + 1; q <= 4; ++q)
            setShown(txtCurRu(q, row), numberText(typed.value));
        setSumRow();
    }
    return true;
}

void AmountBoxes::queueLeave(QLineEdit* box)
{
    const int row = rowOf(box);
    if (inLeave_ || row == 0 || quarterOf(box) != ctx_.K)
        return;
    // Not inside the focus change: a box shown there would fight the focus
    // and could swallow the click on "Отказ".
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, row, generation] {
        if (generation == generation_ && ctx_.editMode && !inLeave_)
            leaveStep(row);
    });
}

bool AmountBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        box->setProperty(kSavedText, box->text());
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            queueLeave(box);
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = rowOf(box);
        const int q = quarterOf(box);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int r = row + 1; r <= kRows; ++r)
                if (isOpen(txtCurRu(q, r))) {
                    txtCurRu(q, r)->setFocus(Qt::TabFocusReason);
                    return true;
                }
            emit leaveForward();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            ui::moveFocus(box, false);
            return true;
        }
        break;
    }
    default: break;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace report_entry
