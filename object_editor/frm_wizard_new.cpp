/*
 * Leads through the three steps of creating or editing an object: classification, attributes,
 * amounts. load() puts a copy of the object, or a new element with a reserved number, into work_;
 * the steps edit that copy, the controls and record_, and saveElement() commits the result to
 * ElmDoc. ValidateStep() appends to the shared errors_, so its callers clear the list first. The
 * save button reflects the last check that ran, which may cover one step, so save() runs
 * ValidateAll() itself. The current step is kept in AppState, and DataChanged tells the caller
 * whether an object was saved.
 */
#include "frm_wizard_new.h"

#include "amounts_step.h"
#include "app_state.h"
#include "attribute_frame.h"
#include "classifier_tree.h"
#include "editor_widgets.h"
#include "element_storage.h"
#include "messages.h"
#include "numbers.h"
#include "sources_editor.h"
#include "step_validation.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace names = core::names;

namespace object_editor {

namespace {
QPushButton* Button(const QString& text, const QString& name, int widthTwips, QWidget* parent)
{
    auto* b = ui::plainButton(text, parent);
    b->setObjectName(name);
    b->setMinimumWidth(ui::twipsToPixels(widthTwips, parent));
    return b;
}

QToolButton* PictureButton(QStyle::StandardPixmap pixmap, const QString& tip, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(pixmap));
    b->setToolTip(tip);
    b->setAccessibleName(tip); // a picture only: a name for screen readers
    return b;
}
} // namespace

FrmWizardNew::FrmWizardNew(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), record_(state)
{
    build();
}

void FrmWizardNew::build()
{
    setObjectName(QStringLiteral("FrmWizardNew"));
    ui::setDrawnSize(this, 7230, 6975);
    setWindowTitle(texts::wizardCaption());
    // No close box; a window manager's close still goes to "Отказ".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    TreeObjects_ = new QTreeWidget(this);
    TreeObjects_->setObjectName(QStringLiteral("TreeObjects"));
    TreeObjects_->setHeaderHidden(true);
    // The attribute page comes first because the amounts page is built with a reference to it.
    attributes_ = new AttributeFrame(state_, messages_, AttributeFrame::Mode::Wizard, this);
    amounts_ = new AmountsStep(state_, messages_, *attributes_, this);
    steps_ = new QStackedWidget(this);
    steps_->addWidget(TreeObjects_);
    steps_->addWidget(attributes_);
    steps_->addWidget(amounts_);

    cmdSave_ = Button(QStringLiteral("Запис"), QStringLiteral("cmdSave"), 975, this);
    cmdSave_->setEnabled(false);
    cmdPrev_ = Button(QStringLiteral("<"), QStringLiteral("cmdPrev"), 495, this);
    cmdPrev_->setAccessibleName(QStringLiteral("Предишна стъпка"));
    cmdPrev_->setEnabled(false);
    cmdNext_ = Button(QStringLiteral(">"), QStringLiteral("cmdNext"), 495, this);
    cmdNext_->setAccessibleName(QStringLiteral("Следваща стъпка"));
    cmdNext_->setEnabled(false);
    cmdCancel_ = Button(QStringLiteral("Отказ"), QStringLiteral("cmdCancel"), 975, this);
    l1_ = new StepLabel(QStringLiteral("[1]"), this);
    l2_ = new StepLabel(QStringLiteral("[2]"), this);
    l3_ = new StepLabel(QStringLiteral("[3]"), this);
    l1_->setObjectName(QStringLiteral("l1"));
    l2_->setObjectName(QStringLiteral("l2"));
    l3_->setObjectName(QStringLiteral("l3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave_);
    buttons->addStretch();
    buttons->addWidget(cmdPrev_);
    buttons->addWidget(l1_);
    buttons->addWidget(l2_);
    buttons->addWidget(l3_);
    buttons->addWidget(cmdNext_);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);

    auto* helpFrame = new QGroupBox(QStringLiteral("Информация за попълване"), this);
    helpFrame->setObjectName(QStringLiteral("frmHelp"));
    lbHelp_ = new QLabel(helpFrame);
    lbHelp_->setObjectName(QStringLiteral("lbHelp"));
    lbHelp_->setWordWrap(true);
    lbHelp_->setMinimumHeight(ui::twipsToPixels(912, this));
    lbHelp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdVerify_ = PictureButton(QStyle::SP_DialogApplyButton, QStringLiteral("Проверка за грешки"),
                               QStringLiteral("cmdVerify"), helpFrame);
    cmdHelp_ = PictureButton(QStyle::SP_MessageBoxQuestion, QStringLiteral("Помощна информация за въвеждане"),
                             QStringLiteral("cmdHelp"), helpFrame);
    auto* hl = new QHBoxLayout(helpFrame);
    hl->addWidget(lbHelp_, 1);
    auto* picks = new QHBoxLayout;
    picks->addWidget(cmdVerify_);
    picks->addWidget(cmdHelp_);
    hl->addLayout(picks);
    hl->setAlignment(picks, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps_, 1);
    layout->addLayout(buttons);
    layout->addWidget(helpFrame);

    amounts_->setCancelButton(cmdCancel_);
    // The designed size, or more where the fonts need it: the layout keeps
    // its own minimum.
    resize(sizeHint().expandedTo(QSize(ui::twipsToPixels(7230, this), ui::twipsToPixels(6975, this))));

    connect(cmdSave_, &QPushButton::clicked, this, &FrmWizardNew::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmWizardNew::cancel);
    connect(cmdNext_, &QPushButton::clicked, this, &FrmWizardNew::next);
    connect(cmdPrev_, &QPushButton::clicked, this, &FrmWizardNew::previous);
    connect(cmdVerify_, &QToolButton::clicked, this, &FrmWizardNew::verify);
    connect(cmdHelp_, &QToolButton::clicked, this, &FrmWizardNew::help);
    // The step labels jump to any step directly, from 1 to 3 for example, without a check on the
    // way. Pending amount edits are flushed before the page changes, as in next() and previous().
    connect(l1_, &StepLabel::clicked, this, [this] {
        amounts_->flushEdits();
        showStep(1);
    });
    connect(l2_, &StepLabel::clicked, this, [this] {
        amounts_->flushEdits();
        showStep(2);
    });
    connect(l3_, &StepLabel::clicked, this, [this] {
        amounts_->flushEdits();
        showStep(3);
    });
    connect(TreeObjects_, &QTreeWidget::currentItemChanged, this, &FrmWizardNew::nodeClicked);

    connect(attributes_, &AttributeFrame::nameChanged, this, [this] { revalidate(2); });
    connect(attributes_, &AttributeFrame::year1Changed, this, [this] { revalidate(2); });
    // The end year also matters to the amounts, so step 3 is checked too. Each revalidate() clears
    // errors_, so after this handler the list and the save button reflect step 3; step 2 keeps its
    // result in its own label.
    connect(attributes_, &AttributeFrame::year2Changed, this, [this] {
        revalidate(2);
        revalidate(3);
    });
    for (auto signal : {&AttributeFrame::regionChanged, &AttributeFrame::functionsChanged,
                        &AttributeFrame::programsChanged})
        connect(attributes_, signal, this, [this] { revalidate(2); });
    // The tick is written into the working element at once, while most other attributes wait in
    // the frame until saveElement().
    connect(attributes_, &AttributeFrame::invProjectToggled, this, [this](bool ticked) {
        core::SetAttr(workElement(), names::kInvestProject, ticked ? QStringLiteral("1") : QStringLiteral("0"));
        revalidate(2);
    });
    // Kept in record_ right away because the step 3 check reads record_.Future, not the checkbox.
    connect(attributes_, &AttributeFrame::futureToggled, this, [this](bool ticked) { record_.Future = ticked ? 1 : 0; });
    connect(attributes_, &AttributeFrame::stopToggled, this, [this](bool ticked) {
        if (ticked)
            amounts_->untickAllSections();
    });
    connect(attributes_, &AttributeFrame::chooserClosed, this, [this] {
        errors_.clear();
        ValidateStep(2);
    });
    connect(amounts_, &AmountsStep::step3Edited, this, [this] { revalidate(3); });
    // The amounts page may colour the help text; showStep() sets it back to black.
    connect(amounts_, &AmountsStep::helpChanged, this, [this](const QString& text, const QColor& color) {
        QPalette p = lbHelp_->palette();
        p.setColor(QPalette::WindowText, color);
        lbHelp_->setPalette(p);
        lbHelp_->setText(text);
    });
}

// The working document holds a single element under its root. It is created in
// loadOrCreateElement(), so there is nothing to return before that.
xml::Node FrmWizardNew::workElement() const { return work_.root().firstChildElement(names::kElement); }

StepLabel* FrmWizardNew::indicator(int step) const { return step == 1 ? l1_ : step == 2 ? l2_ : l3_; }

int FrmWizardNew::step() const { return state_.WizardStep; }

int FrmWizardNew::exec()
{
    if (!loaded_ && !load())
        return QDialog::Rejected;
    return QDialog::exec();
}

// Runs once; a second run would append another copy to work_. The tree has to be filled before
// anything is selected in it, and the element has to be in place before steps 2 and 3 are formed.
// On failure loaded_ stays false and exec() does not open the window.
bool FrmWizardNew::load()
{
    if (loaded_)
        return true;
    // 1: the classification tree and the source lists.
    TreeObjects_->clear();
    QTreeWidgetItem* root = AddTreeRoot(TreeObjects_, QStringLiteral("Класификатор"));
    AddClassifierNodes(root, state_.StrDoc.selectSingle(QStringLiteral("/nomenclatures/directories")),
                       names::kDir);
    root->setExpanded(true);
    amounts_->sources()->InitSourcesGrid();
    amounts_->sources()->FillFinSources();
    errors_.clear();
    state_.DataChanged = false;

    if (!loadOrCreateElement())
        return false;
    // From here on the change handlers act. The preselection made for a new object in
    // loadOrCreateElement() came earlier and was ignored by nodeClicked(), while the selection
    // below is checked by it.
    loaded_ = true;
    // A new object starts at the classification, a stopped one at its attributes, and any other
    // existing object at its amounts.
    state_.WizardStep = original_.isNull() ? 1 : record_.StopObject == QLatin1String("1") ? 2 : 3;
    // An object's own directory (the same node for a future object).
    if (original_ && !ClassificationIds(original_).isEmpty())
        SelectTreeNode(TreeObjects_, ClassificationKey(ClassificationIds(original_)));
    formStep2();
    amounts_->FormStep3();
    ValidateAll();
    // Shown last, since the caption reads the name field and step 3 reads the source amounts, both
    // filled above.
    showStep(state_.WizardStep);
    return true;
}

// An empty CurObjectID means a new object. In both cases the amounts page is given the element
// inside work_, never the one in ElmDoc, which is what makes a cancel possible without undoing
// anything.
bool FrmWizardNew::loadOrCreateElement()
{
    work_.createRoot(QStringLiteral("work"));
    if (!state_.CurObjectID.isEmpty()) {
        original_ = core::FindObject(state_.ElmDoc, state_.CurObjectID);
        if (original_.isNull()) {
            // The row shown no longer names an object of the data.
            messages_.error(QStringLiteral("Не сте избрали обект/проект за актуализация. Първо се позиционирайте "
                                           "върху съответния ред в таблицата."));
            return false;
        }
        record_.LoadFromXMLNode(original_);
        work_.root().appendCopy(original_);
        amounts_->setElement(workElement());
        // The field has to show the loaded share because saveElement() reads it back from there.
        amounts_->txtImportSuma()->setText(QString::number(record_.ImportSuma));
        return true;
    }
    record_.Initialize();
    // The raised number is in ConfigDoc from this moment, and cancel() does not lower it. A
    // cancelled new object can therefore leave a gap in the numbers.
    const std::optional<QString> id = ReserveObjectId(state_);
    if (!id) {
        // Nothing has changed yet: no object, no raised number.
        messages_.endProgram(texts::noObjectNumber());
    }
    // saveElement() takes the id from CurObjectID, so the new number has to be stored there as
    // well as in the element.
    state_.CurObjectID = *id;
    xml::Node element = work_.root().appendElement(names::kElement);
    element.setAttr(names::kId, *id);
    amounts_->setElement(element);
    SelectTreeNode(TreeObjects_, PreselectionKey(state_.CurPath));
    return true;
}

void FrmWizardNew::formStep2()
{
    const QString failure = attributes_->fill(record_);
    if (!failure.isEmpty()) {
        // The edits live in the window's copy: ElmDoc is as it was.
        state_.DataChanged = false;
        messages_.endProgram(texts::step2LoadError() + failure);
    }
    amounts_->setSectionBoxesFromElement();
    stepValid_ = ValidateStep(2);
}

// Checks one step and returns whether it passed. Its messages are added to errors_, and both the
// step's label and the save button are set from this step alone.
bool FrmWizardNew::ValidateStep(int step)
{
    QStringList messages;
    if (step == 1) {
        const QTreeWidgetItem* item = TreeObjects_->currentItem();
        messages = CheckStep1(item != nullptr, item && item->childCount() > 0);
    } else if (step == 2) {
        messages = CheckStep2(attributes_->step2Fields(), state_.WorkYear);
    } else {
        // A step-3 run changes boxes, which may ask for step 3 again: the
        // inner request is the same run.
        if (validating3_)
            return lastStep3_;
        validating3_ = true;
        const bool stop = attributes_->chkStop()->isChecked();
        // Has to come before step3Fields(), because it may change the boxes whose state is read
        // there.
        amounts_->normaliseForValidation(stop || record_.Future == 1);
        messages = CheckStep3(amounts_->step3Fields(record_.Future == 1, stop), workElement(), state_.WorkYear);
        validating3_ = false;
        lastStep3_ = messages.isEmpty();
    }
    errors_ += messages;
    const bool ok = messages.isEmpty();
    indicator(step)->setValid(ok);
    cmdSave_->setEnabled(ok);
    return ok;
}

// Stops at the first step that fails: if step 2 has errors, step 3 is not run, errors_ holds only
// the messages of step 2, and the label of step 3 keeps its earlier state.
bool FrmWizardNew::ValidateAll()
{
    errors_.clear();
    bool ok = ValidateStep(1);
    if (ok)
        ok = ValidateStep(2);
    if (ok)
        ok = ValidateStep(3);
    stepValid_ = ok;
    cmdSave_->setEnabled(ok);
    return ok;
}

// The usual way in for change handlers. Before loading has finished it does nothing, since the
// element and the fields may not be complete yet.
void FrmWizardNew::revalidate(int step)
{
    if (!loaded_)
        return;
    errors_.clear();
    stepValid_ = ValidateStep(step);
}

void FrmWizardNew::nodeClicked()
{
    if (!loaded_)
        return;
    errors_.clear();
    const bool ok = ValidateStep(1);
    const QTreeWidgetItem* item = TreeObjects_->currentItem();
    // Enter moves on only from a valid choice without children. On a directory that has
    // subdirectories the button loses its default state, so Enter does not leave the tree.
    cmdNext_->setDefault(ok && item && item->childCount() == 0);
}

// Switches page, caption, help text and buttons together. A step outside 1 to 3 is clamped, so 0
// shows step 1 and 4 shows step 3. Moving to a step does not require the others to be valid.
void FrmWizardNew::showStep(int step)
{
    state_.WizardStep = std::clamp(step, 1, 3);
    step = state_.WizardStep;
    setWindowTitle(texts::stepCaption(step, attributes_->txtName()->text(), state_.WorkRazpName));
    QPalette p = lbHelp_->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    lbHelp_->setPalette(p);
    lbHelp_->setText(texts::stepHelp(step, state_.WorkYear));
    for (int s = 1; s <= 3; ++s)
        indicator(s)->setCurrent(s == step);
    cmdPrev_->setEnabled(step != 1);
    cmdNext_->setEnabled(step != 3);
    if (step != 1)
        cmdNext_->setDefault(false);
    // Only the classification is checked on being shown. Steps 2 and 3 keep the result of their
    // last check until an edit, a verify or a save runs a new one.
    if (step == 1) {
        steps_->setCurrentWidget(TreeObjects_);
        errors_.clear();
        stepValid_ = ValidateStep(1);
        TreeObjects_->setFocus();
    } else if (step == 2) {
        steps_->setCurrentWidget(attributes_);
        attributes_->txtName()->setFocus();
    } else {
        steps_->setCurrentWidget(amounts_);
        // The sources total is computed afresh on entry, before the current tab is brought up to
        // date.
        amounts_->sources()->txtRazSum()->setText(core::NumberText(amounts_->sources()->CalculateSrc()));
        amounts_->TabClicked();
    }
}

void FrmWizardNew::next()
{
    // A click cannot reach a disabled button, but a direct call can; it is held to the same rule.
    if (!cmdNext_->isEnabled())
        return;
    amounts_->flushEdits();
    showStep(std::min(state_.WizardStep + 1, 3));
}

void FrmWizardNew::previous()
{
    if (!cmdPrev_->isEnabled())
        return;
    amounts_->flushEdits();
    showStep(std::max(state_.WizardStep - 1, 1));
}

bool FrmWizardNew::refusedAmountShown() { return amounts_->showRefusal(); }

// Flushing comes first so that an amount still being typed is judged too. A refused amount or any
// message leaves the window open and ElmDoc unchanged. DataChanged is set only after the element
// has been committed.
bool FrmWizardNew::save()
{
    amounts_->flushEdits();
    if (refusedAmountShown())
        return false;
    ValidateAll();
    if (!errors_.isEmpty()) {
        messages_.error(CollectedText(errors_));
        return false;
    }
    saveElement();
    state_.DataChanged = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

// Called once all steps are valid. The record is written into the working copy before the commit,
// because CommitElement() copies that element as it stands; anything set later would not reach
// ElmDoc.
void FrmWizardNew::saveElement()
{
    // The directory comes from the tree selection, not from where the object was stored, so a new
    // selection moves it on commit.
    const QStringList ids = ItemIdPath(TreeObjects_->currentItem());
    const bool future = attributes_->chkFuture()->isChecked();
    attributes_->readInto(record_);
    record_.ID = core::ToInt32Or(state_.CurObjectID, 0);
    // A field that cannot be read as an amount leaves the value the record already had.
    std::int32_t value = 0;
    if (core::ParseAmount(amounts_->txtImportSuma()->text(), true, &value) == core::AmountError::None)
        record_.ImportSuma = value;
    value = 0;
    if (core::ParseAmount(amounts_->txtInvestSum()->text(), true, &value) == core::AmountError::None)
        record_.InvestProjectSum = value;
    record_.SavetoXMLNode(workElement());
    // original_ now names the stored node, for a new object too.
    original_ = CommitElement(state_, workElement(), original_, ids, future);
}

void FrmWizardNew::cancel()
{
    if (messages_.ask({texts::confirmExit(), QStringLiteral("Внимание"), ui::Icon::Exclamation, ui::Buttons::OkCancel,
                       ui::Answer::Ok}) == ui::Answer::Ok) {
        // The copy is dropped; ElmDoc never saw the edits.
        state_.DataChanged = false;
        QDialog::done(QDialog::Rejected);
        return;
    }
    // After a refused cancel the work goes on, so an amount left half typed when the button was
    // pressed is taken over now.
    amounts_->flushEdits();
}

// Esc arrives here and gets the same question as the button. cancel() closes through done(), so it
// does not come back to this method.
void FrmWizardNew::reject() { cancel(); }

void FrmWizardNew::closeEvent(QCloseEvent* event)
{
    // The event is refused in any case; if the user confirms, cancel() closes the window itself.
    event->ignore();
    cancel();
}

// Runs the same flush, refusal and checks as save(), but commits nothing.
void FrmWizardNew::verify()
{
    amounts_->flushEdits();
    if (refusedAmountShown())
        return;
    ValidateAll();
    QString text = CollectedText(errors_);
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    // The region check is reported only here and does not stop a save. Its text goes on a new line
    // after the other messages, or stands alone when there are none.
    const QString region = RegionCheck(attributes_->txtRegion()->tag());
    if (!region.isEmpty())
        text = text.isEmpty() ? region : text + QLatin1Char('\n') + region;
    if (!text.isEmpty())
        messages_.error(text, QStringLiteral("Проверка на данните"));
    else
        messages_.info(texts::dataCorrect(), QStringLiteral("Проверка"));
}

void FrmWizardNew::help()
{
    // Tab 0 of the amounts page gets the general help of the step, and the later tabs get the
    // variant for sections.
    const bool sectionTab = amounts_->tabs()->currentIndex() > 0;
    messages_.info(texts::helpBox(state_.WizardStep, sectionTab), texts::helpBoxTitle());
}

} // namespace object_editor
