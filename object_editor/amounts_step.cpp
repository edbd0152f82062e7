/*
 * Edits the amounts of one object: the general tab holds the amounts per cost type, and each
 * section tab holds that section's split beside its sources. Estimates, assimilated amounts,
 * splits and the project sum are written to element_ when their box is left, and the rows are then
 * shown again from the element; the import amount stays in its box until step3Fields hands it
 * over. acceptAmount screens what was typed before a handler writes it. Messages raised by leaving
 * a box wait in refused_ or pending_ for a zero timer, so that the focus change is over before a
 * dialog opens.
 */
#include "amounts_step.h"

#include "app_state.h"
#include "attribute_frame.h"
#include "editor_widgets.h"
#include "messages.h"
#include "numbers.h"
#include "records.h"
#include "sources_editor.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace names = core::names;

namespace object_editor {

namespace {
// Zero is tested as text throughout this step, so a blank box would pass for one with an amount.
// acceptAmount therefore turns a blank into this text before anything is stored or compared.
const QString kZero = QStringLiteral("0");

void MarkComputed(AmountBox* box) { ui::showAsComputed(box, box->palette().color(QPalette::ToolTipBase)); }

QLabel* SumLabel(QWidget* parent)
{
    // As the forms print it: the last letter is a Latin A.
    auto* l = new QLabel(QStringLiteral("СУМA"), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A frame of one array: the cost types down the left, the boxes beside.
QGroupBox* ArrayFrame(const QString& caption, const QString& name, AmountsStep::Boxes& boxes, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* g = new QGridLayout(frame);
    // Index 0 of the boxes stays unused: 1 to 4 are the cost types and 5 is their sum, which is
    // why most loops below stop at 4.
    for (int i = 1; i <= 5; ++i) {
        boxes[i] = new AmountBox(frame, i == 5 ? 0 : 9);
        boxes[i]->setFixedWidth(ui::twipsToPixels(1100, parent));
        g->addWidget(i == 5 ? SumLabel(frame) : new QLabel(texts::costTypeName(i), frame), i - 1, 0);
        g->addWidget(boxes[i], i - 1, 1);
        boxes[i]->setText(kZero);
    }
    MarkComputed(boxes[5]);
    return frame;
}
} // namespace

AmountsStep::AmountsStep(core::AppState& state, ui::Messages& messages, const AttributeFrame& attributes,
                         QWidget* parent)
    : QWidget(parent), state_(state), messages_(messages), attributes_(attributes)
{
    build();
}

void AmountsStep::build()
{
    setObjectName(QStringLiteral("TabStep3"));
    tabs_ = new QTabBar(this);
    for (const QString& t : {QStringLiteral("Раздели: Общо"), QStringLiteral("А"), QStringLiteral("Б"),
                             QStringLiteral("В"), QStringLiteral("Г")})
        tabs_->addTab(t);
    tabs_->setExpanding(false);
    stack_ = new QStackedWidget(this);

    // The general page.
    general_ = new QWidget(stack_);
    general_->setObjectName(QStringLiteral("frmStep3_0"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Включен в"), general_));
    for (int s = 1; s <= 4; ++s) {
        pages_[s] = new SectionBox(texts::sectionLetter(s), general_);
        pages_[s]->setObjectName(QStringLiteral("chkPage%1").arg(s));
        top->addWidget(pages_[s]);
    }
    pages_[4]->setEnabled(false);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Импортоемкост"), general_));
    import_ = new AmountBox(general_);
    import_->setObjectName(QStringLiteral("txtImportSuma"));
    import_->setFixedWidth(ui::twipsToPixels(900, this));
    import_->setText(kZero);
    top->addWidget(import_);

    auto* arrays = new QHBoxLayout;
    arrays->addWidget(ArrayFrame(QStringLiteral("Сметна стойност"), QStringLiteral("frmStep3_01"), total_, general_));
    arrays->addWidget(ArrayFrame(QStringLiteral("Усвоено до ") + QString::number(state_.WorkYear),
                                 QStringLiteral("frmStep3_02"), assim_, general_));
    arrays->addWidget(ArrayFrame(QStringLiteral("Зад.") + QString::number(state_.WorkYear) +
                                     QStringLiteral(" (А+Б+В+Г)"),
                                 QStringLiteral("frmStep3_03"), year_, general_));
    for (int i = 1; i <= 4; ++i)
        MarkComputed(year_[i]);

    investFrame_ = new QGroupBox(QStringLiteral("Финансови данни за инвестиционни проекти"), general_);
    investFrame_->setObjectName(QStringLiteral("fraInvestProjectData"));
    auto* investLayout = new QHBoxLayout(investFrame_);
    investLayout->addWidget(new QLabel(QStringLiteral("Обща сметна стойност на инвестиционния проект"), investFrame_));
    invest_ = new AmountBox(investFrame_);
    invest_->setObjectName(QStringLiteral("txtInvestSum"));
    invest_->setFixedWidth(ui::twipsToPixels(1100, this));
    invest_->setText(kZero);
    investLayout->addWidget(invest_);
    investFrame_->setEnabled(false);

    auto* gl = new QVBoxLayout(general_);
    gl->addLayout(top);
    gl->addLayout(arrays);
    gl->addWidget(investFrame_);
    gl->addStretch();

    // A section page: the split beside the sources.
    section_ = new QWidget(stack_);
    section_->setObjectName(QStringLiteral("frmStep3_1"));
    auto* splitFrame = new QGroupBox(QStringLiteral("Разпределение"), section_);
    splitFrame->setObjectName(QStringLiteral("frmStep3_11"));
    auto* sg = new QGridLayout(splitFrame);
    sg->addWidget(new QLabel(QStringLiteral("За раздела"), splitFrame), 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Остатък"), splitFrame), 0, 2);
    for (int i = 1; i <= 5; ++i) {
        split_[i] = new AmountBox(splitFrame);
        ost_[i] = new AmountBox(splitFrame);
        for (AmountBox* b : {split_[i], ost_[i]}) {
            b->setFixedWidth(ui::twipsToPixels(910, this));
            b->setText(kZero);
        }
        MarkComputed(ost_[i]);
        sg->addWidget(i == 5 ? SumLabel(splitFrame) : new QLabel(texts::costTypeName(i), splitFrame), i, 0);
        sg->addWidget(split_[i], i, 1);
        sg->addWidget(ost_[i], i, 2);
    }
    MarkComputed(split_[5]);
    sg->setRowStretch(6, 1);
    sources_ = new SourcesEditor(state_, messages_, section_);
    // The sources editor asks for the sum of the section through this call, so it gets the figure
    // shown at that moment; text that does not parse counts as 0.
    sources_->splitSum = [this] { return core::ParseNumber(split_[5]->text()).value_or(0); };
    auto* sl = new QHBoxLayout(section_);
    sl->addWidget(splitFrame);
    sl->addWidget(sources_, 1);

    blank_ = new QWidget(stack_);
    stack_->addWidget(general_);
    stack_->addWidget(section_);
    stack_->addWidget(blank_);
    stack_->setCurrentWidget(blank_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    layout->addWidget(stack_, 1);

    // Handlers.
    const auto emptyZero = [](AmountBox* box, bool select) {
        // A zero is cleared on entry so that typing starts in an empty box; if nothing is typed,
        // acceptAmount puts the zero back on leaving. The selection waits for the event loop,
        // because the mouse click that gave the focus would otherwise undo it.
        if (box->text() == kZero)
            box->clear();
        if (select)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    };
    for (int i = 1; i <= 4; ++i) {
        connect(total_[i], &AmountBox::entered, this, [=, this] { emptyZero(total_[i], true); });
        connect(assim_[i], &AmountBox::entered, this, [=, this] { emptyZero(assim_[i], true); });
        connect(split_[i], &AmountBox::entered, this, [=, this] { emptyZero(split_[i], true); });
        connect(total_[i], &AmountBox::left, this, [=, this] { estimateLeft(i); });
        connect(assim_[i], &AmountBox::left, this, [=, this] { assimilatedLeft(i); });
        connect(split_[i], &AmountBox::left, this, [=, this] { splitLeft(i); });
        for (AmountBox* b : {total_[i], assim_[i], split_[i]})
            b->installEventFilter(this);
    }
    connect(import_, &AmountBox::entered, this, [=, this] { emptyZero(import_, false); });
    connect(import_, &AmountBox::left, this, &AmountsStep::importLeft);
    import_->installEventFilter(this);
    connect(invest_, &AmountBox::left, this, &AmountsStep::investSumLeft);
    // textEdited fires for typing only, so the setText calls in FormStep3 do not count as edits.
    connect(invest_, &QLineEdit::textEdited, this, &AmountsStep::editedStep3);
    for (int s = 1; s <= 4; ++s) {
        pages_[s]->installEventFilter(this);
        connect(pages_[s], &QCheckBox::toggled, this, [=, this](bool ticked) { sectionToggled(s, ticked); });
        // Quarter amounts are recorded by the quarterly entry and shown
        // nowhere in the wizard: they are not dropped without a question.
        pages_[s]->allowUntick = [=, this] {
            // A section without quarter amounts is unticked without a question. Otherwise only Ok
            // lets the tick go, and Cancel is the preset answer.
            if (!SectionHasQuarterAmounts(element_, s))
                return true;
            return messages_.ask({texts::confirmEraseSection(s), QStringLiteral("Внимание"), ui::Icon::Exclamation,
                                  ui::Buttons::OkCancel, ui::Answer::Cancel}) == ui::Answer::Ok;
        };
    }
    connect(sources_, &SourcesEditor::edited, this, &AmountsStep::editedStep3);
    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        // The edit in progress is stored before the page changes. currentSection_ still names the
        // section being left, although the tab bar already reports the new one, so splitLeft
        // writes to the right section.
        flushEdits();
        TabClicked();
    });
}

void AmountsStep::setElement(xml::Node element)
{
    element_ = element;
    sources_->setElement(element);
}

bool AmountsStep::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on widgets only, which the cast relies on. Returning false lets the
    // box handle the key as well.
    if (event->type() == QEvent::KeyPress)
        ui::KeyDownNavigate(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return false;
}

QWidget* AmountsStep::shownPage() const { return stack_->currentWidget(); }

void AmountsStep::editedStep3()
{
    if (!quiet_)
        emit step3Edited();
}

void AmountsStep::showRows(const Boxes& boxes, const AmountRows::Row& values)
{
    for (int i = 1; i <= 5; ++i)
        boxes[i]->setText(core::NumberText(values[i]));
}

// Computes the rows from the element and overwrites the boxes with them. An amount that was typed
// but not yet written to the element is lost here, so handlers write first and refresh afterwards.
AmountRows AmountsStep::SumFieldsAll()
{
    const AmountRows rows = object_editor::SumFieldsAll(element_);
    showRows(total_, rows.estimate);
    showRows(assim_, rows.assimilated);
    showRows(year_, rows.annual);
    showRows(ost_, rows.remainder);
    return rows;
}

// On failure *year is left untouched, so callers test the result before they use the year.
bool AmountsStep::startYearKnown(int* year) const
{
    std::int32_t y = 0;
    if (core::ParseAmount(attributes_.txtYear1()->text(), false, &y) != core::AmountError::None)
        return false;
    *year = y;
    return true;
}

void AmountsStep::refreshSplit()
{
    AmountRows::Row split{};
    core::clsPos pos;
    const xml::Node group = SectionGroup(element_, currentSection_);
    for (const xml::Node& p : group.childElements(names::kPos))
        for (const xml::Node& s : p.childElements(names::kSrc)) {
            pos.LoadFromXMLNode(s);
            if (pos.ID >= 1 && pos.ID <= 4)
                split[pos.ID] = pos.Suma;
        }
    split[5] = 0;
    // Negative amounts show as 0 and do not lower the sum: 300, -50, 0 and 200 give 300, 0, 0, 200
    // and a sum of 500.
    for (int i = 1; i <= 4; ++i) {
        split[i] = std::max<std::int64_t>(split[i], 0);
        split[5] += split[i];
        // A cost type without an estimate cannot be split. The test reads the estimate boxes, so
        // SumFieldsAll must have filled them before.
        split_[i]->setEnabled(total_[i]->text() != kZero);
    }
    showRows(split_, split);
}

// Refills the step for the current tab from the element. The general tab settles which assimilated
// and split boxes are open; a section tab may first fill its split automatically and then shows
// the split and the sources. It also reports an edit through editedStep3, so callers need not do
// so.
void AmountsStep::FormStep3()
{
    currentSection_ = std::max(0, tabs_->currentIndex());
    emit helpChanged(texts::sectionHelp(currentSection_, state_.WorkYear), QColor(0, 0, 0));
    editedStep3();
    SumFieldsAll();
    // Section Г is not offered for new entries; an object that has it keeps
    // it until the user takes it out.
    pages_[4]->setEnabled(pages_[4]->isChecked());

    if (attributes_.chkInvProject()->isChecked()) {
        const xml::Node sum = element_.firstChildElement(names::kInvestProjectSum);
        invest_->setText(sum ? sum.text() : kZero);
        investFrame_->setEnabled(true);
    } else {
        invest_->setText(kZero);
        investFrame_->setEnabled(false);
    }

    int startYear = 0;
    const bool known = startYearKnown(&startYear);
    if (currentSection_ == 0) {
        // Amounts assimilated before the working year make sense only for an object that started
        // earlier. With a working year of 2010, a start in 2010 clears and closes them, a start in
        // 2009 opens the rows that have an estimate, and an unreadable start year closes them but
        // keeps the recorded amounts.
        for (int i = 1; i <= 4; ++i)
            assim_[i]->setEnabled(false);
        if (known && startYear >= state_.WorkYear)
            ClearAssimilated(element_);
        // Summed again because ClearAssimilated may have changed the element since the boxes were
        // filled.
        SumFieldsAll();
        for (int i = 1; i <= 4; ++i) {
            const bool hasEstimate = total_[i]->text() != kZero;
            split_[i]->setEnabled(hasEstimate);
            assim_[i]->setEnabled(hasEstimate && known && startYear < state_.WorkYear);
        }
        return;
    }

    for (int i = 1; i <= 4; ++i)
        split_[i]->setText(kZero);
    sources_->InitSourcesGrid();
    int ticked = 0;
    for (int s = 1; s <= 4; ++s)
        ticked += pages_[s]->isChecked() ? 1 : 0;
    // All three conditions must hold: the end year is the working year, something remains, and
    // exactly one section is ticked. With two ticked sections there would be no telling which of
    // them takes the remainder, so the split stays as recorded.
    const bool autoFill = attributes_.txtYear2()->text() == QString::number(state_.WorkYear) &&
                          ost_[5]->text() != kZero && ticked == 1;
    EnsureSectionContainers(element_, currentSection_);
    if (autoFill) {
        // The object's final year: its only section takes up what remains.
        const HeldQuarters held = ClearSplit(element_, currentSection_);
        // The sums are taken again between clearing and rebuilding, because the remainder to hand
        // out is that of the element with this section's split gone. What ClearSplit returned goes
        // on into RebuildSplit.
        const AmountRows rows = SumFieldsAll();
        RebuildSplit(element_, currentSection_, rows.remainder, held);
        SumFieldsAll();
    }
    // Comes before the sources are rebuilt, so that the sum they can ask for through splitSum
    // belongs to this section and not to the one shown before.
    refreshSplit();
    sources_->setSection(currentSection_);
    sources_->RebuildList();
}

void AmountsStep::TabClicked()
{
    // The blank page and the red notice are set first and simply remain when the chosen section is
    // not ticked. For the general tab or a ticked section, FormStep3 replaces the notice with its
    // own help text.
    stack_->setCurrentWidget(blank_);
    emit helpChanged(texts::sectionNotTicked(), QColor(255, 0, 0));
    const int tab = tabs_->currentIndex();
    if (tab == 0) {
        FormStep3();
        stack_->setCurrentWidget(general_);
        return;
    }
    if (tab >= 1 && tab <= 4 && pages_[tab]->isChecked()) {
        FormStep3();
        stack_->setCurrentWidget(section_);
    }
}

void AmountsStep::setSectionBoxesFromElement()
{
    // The element must be set before this runs: each box that changes fires toggled, and
    // sectionToggled then adds or removes that section in element_. With the previous object still
    // set, its sections would be altered.
    for (int s = 1; s <= 4; ++s)
        pages_[s]->setChecked(HasSection(element_, s));
}

void AmountsStep::untickAllSections()
{
    // This changes the data and not just the boxes: every box that was ticked removes its section
    // from the element through sectionToggled.
    for (int s = 1; s <= 4; ++s)
        pages_[s]->setChecked(false);
}

// Applies a tick to the element at once, whether it came from the user or from setChecked.
void AmountsStep::sectionToggled(int section, bool ticked)
{
    if (ticked)
        EnsureSection(element_, section);
    else
        RemoveSection(element_, section);
    // Once taken out, section Г cannot be ticked again by the user, because its box closes with
    // the untick.
    if (section == 4 && !ticked)
        pages_[4]->setEnabled(false);
    editedStep3();
}

void AmountsStep::normaliseForValidation(bool frozenOrFuture)
{
    // The changes below would otherwise be announced as edits by the user. The earlier value is
    // restored at the end instead of false, so that a caller that was already quiet stays so.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    if (import_->text().trimmed().isEmpty())
        import_->setText(kZero);
    if (frozenOrFuture) {
        import_->setText(kZero);
        import_->setEnabled(false);
        // setChecked removes a ticked section from the element through sectionToggled, so a frozen
        // or future object loses its sections here and not only their ticks. The sums are taken
        // again below for that reason.
        for (int s = 1; s <= 4; ++s) {
            pages_[s]->setChecked(false);
            pages_[s]->setEnabled(false);
        }
    } else {
        import_->setEnabled(true);
        for (int s = 1; s <= 3; ++s)
            pages_[s]->setEnabled(true);
        pages_[4]->setEnabled(pages_[4]->isChecked());
    }
    SumFieldsAll();
    quiet_ = wasQuiet;
}

Step3Fields AmountsStep::step3Fields(bool future, bool stop) const
{
    Step3Fields f;
    f.future = future;
    f.stop = stop;
    f.importSuma = import_->text();
    f.investSum = invest_->text();
    f.year1 = attributes_.txtYear1()->text();
    f.year2 = attributes_.txtYear2()->text();
    for (int s = 1; s <= 4; ++s)
        f.sectionTicked[s] = pages_[s]->isChecked();
    return f;
}

// Tells the delayed messages to stay away when the step is hidden or the focus went to the cancel
// button: there is no point in complaining about an entry that is being given up. Without a cancel
// button only visibility counts.
bool AmountsStep::userIsLeaving() const
{
    return !isVisible() || (cancel_ && QApplication::focusWidget() == cancel_);
}

// Gives the text to store: "0" for a blank, or the parsed number written out again. No value means
// refused, and the caller must then return without writing. For example, 12.5 typed over 300 is
// refused, the box shows 300 again and the message follows from the timer.
std::optional<QString> AmountsStep::acceptAmount(AmountBox* box)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return kZero;
    std::int32_t v = 0;
    if (core::ParseAmount(t, false, &v) == core::AmountError::None)
        return core::NumberText(v);
    // Whole leva only: a sign, a fraction, an exponent or letters are refused
    // at the field and the box shows its amount again.
    box->setText(box->enteredText().isEmpty() ? kZero : box->enteredText());
    refused_ = box;
    QTimer::singleShot(0, this, [this] {
        if (!userIsLeaving())
            showRefusal();
    });
    return std::nullopt;
}

bool AmountsStep::showRefusal()
{
    if (!refused_)
        return false;
    // refused_ is emptied before the message opens, because events keep running while it is up and
    // a second call would show it twice. The guarded pointer covers a box that is destroyed in the
    // meantime.
    const QPointer<AmountBox> box = refused_;
    refused_ = nullptr;
    messages_.ask({texts::badAmount(), QStringLiteral("Грешка"), ui::Icon::Critical, ui::Buttons::Ok, ui::Answer::Ok});
    if (box)
        box->refocusSelected();
    return true;
}

// Lists the cost types that have quarter amounts but would be left without an estimate. The new
// text stands in for the box of its own row, so the answer is the same whether or not that box has
// been updated yet.
QList<int> AmountsStep::costTypesToErase(int row, const QString& text) const
{
    QList<int> out;
    for (int k = 1; k <= 4; ++k) {
        const QString t = k == row ? text : total_[k]->text();
        if (t == kZero && CostTypeHasQuarterAmounts(element_, k))
            out << k;
    }
    return out;
}

// Stores one estimate and then goes through all four cost types, so one that was already at zero
// is removed too. Those in keep lose only their assimilated text in the box; their data stay in
// the element.
void AmountsStep::applyEstimate(int row, const QString& text, const QList<int>& keep)
{
    total_[row]->setText(text);
    SetEstimate(element_, row, text);
    int startYear = 0;
    const bool known = startYearKnown(&startYear);
    for (int k = 1; k <= 4; ++k) {
        if (total_[k]->text() != kZero) {
            assim_[k]->setEnabled(known && startYear < state_.WorkYear);
            continue;
        }
        // A cost type without an estimate leaves the object: its estimate,
        // its amount assimilated and its split in every section.
        assim_[k]->setEnabled(false);
        assim_[k]->setText(kZero);
        if (!keep.contains(k))
            RemoveCostType(element_, k);
    }
    editedStep3();
}

void AmountsStep::estimateLeft(int row)
{
    const auto text = acceptAmount(total_[row]);
    if (!text)
        return;
    const QList<int> erase = costTypesToErase(row, *text);
    // With no quarter amounts at stake, the estimate is stored at once and nothing is asked.
    if (erase.isEmpty()) {
        applyEstimate(row, *text, {});
        return;
    }
    // Asked outside the focus change that brought us here.
    const QString previous = core::NumberText(object_editor::SumFieldsAll(element_).estimate[row]);
    // The box already shows the new amount while the question waits, but the element keeps the old
    // one. That is why the amount to return to was read from the element.
    total_[row]->setText(*text);
    pending_ = PendingErase{row, *text, previous};
    QTimer::singleShot(0, this, [this] {
        if (!userIsLeaving())
            resolvePending();
    });
}

void AmountsStep::resolvePending()
{
    if (!pending_)
        return;
    const PendingErase p = *pending_;
    // Both the timer and flushEdits come here. Emptying pending_ before asking makes the question
    // appear once, whichever is first. The list is worked out again because the data may have
    // changed since the box was left.
    pending_.reset();
    const QList<int> erase = costTypesToErase(p.row, p.text);
    if (erase.isEmpty()) {
        applyEstimate(p.row, p.text, {});
        return;
    }
    const ui::Answer a = messages_.ask({texts::confirmEraseCostTypes(erase), QStringLiteral("Внимание"),
                                        ui::Icon::Exclamation, ui::Buttons::OkCancel, ui::Answer::Cancel});
    // Say row 2 goes from 500 to 0 and has quarter amounts: Ok stores 0 and removes the cost type,
    // Cancel brings back 500. If only another row, such as 3, is in the list, Cancel still stores
    // what was typed in row 2 and leaves the data of row 3 alone.
    if (a == ui::Answer::Ok)
        applyEstimate(p.row, p.text, {});
    else
        applyEstimate(p.row, erase.contains(p.row) ? p.previous : p.text, erase);
}

void AmountsStep::assimilatedLeft(int row)
{
    const auto text = acceptAmount(assim_[row]);
    if (!text)
        return;
    assim_[row]->setText(*text);
    SetAssimilated(element_, row, *text, total_[row]->text());
    editedStep3();
}

void AmountsStep::splitLeft(int row)
{
    const auto text = acceptAmount(split_[row]);
    if (!text)
        return;
    split_[row]->setText(*text);
    // The general tab has no split of its own, so there is nowhere to write the amount.
    if (currentSection_ < 1 || currentSection_ > 4)
        return;
    SetSplit(element_, currentSection_, row, *text);
    // A full refresh and not just editedStep3, because a changed split also shows in the yearly
    // amounts, the remainder and the sources.
    FormStep3();
}

void AmountsStep::importLeft()
{
    const auto text = acceptAmount(import_);
    if (!text)
        return;
    import_->setText(*text);
    editedStep3();
}

void AmountsStep::investSumLeft()
{
    const auto text = acceptAmount(invest_);
    if (!text)
        return;
    invest_->setText(*text);
    // Written at once, so that a refresh of the step shows what was typed.
    core::SetChildText(element_, names::kInvestProjectSum, *text);
    editedStep3();
}

// Stores the box that still has the focus, for actions that do not move the focus and so never
// fire its left signal. An estimate that raises a question has it asked right here by
// resolvePending, and the timer queued for it then finds nothing to do.
void AmountsStep::flushEdits()
{
    QWidget* focus = QApplication::focusWidget();
    for (int i = 1; i <= 4; ++i) {
        if (focus == total_[i])
            estimateLeft(i);
        else if (focus == assim_[i])
            assimilatedLeft(i);
        else if (focus == split_[i] && split_[i]->isVisible())
            splitLeft(i);
    }
    if (focus == import_)
        importLeft();
    else if (focus == invest_)
        investSumLeft();
    resolvePending();
}

} // namespace object_editor
