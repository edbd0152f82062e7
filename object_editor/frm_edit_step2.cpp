/*
 * Edits the attributes of one existing object in a single dialog, without a working copy: element_
 * is the live node in ElmDoc, and only save() writes to it. load() finds the object by
 * CurObjectID, reads it into record_ and fills the attribute frame; later changes stay in the
 * frame, except the future tick, which goes straight into record_. ValidateStep2() rebuilds
 * errors_ from the frame, and save() runs it again before writing. DataChanged carries the outcome
 * to the caller.
 */
#include "frm_edit_step2.h"

#include "app_state.h"
#include "attribute_frame.h"
#include "messages.h"
#include "numbers.h"
#include "step_validation.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_tools.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace object_editor {

frmEditStep2::frmEditStep2(core::AppState& state, ui::Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), record_(state)
{
    setObjectName(QStringLiteral("frmEditStep2"));
    ui::setDrawnSize(this, 7230, 6750);
    setWindowTitle(texts::wizardCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    attributes_ = new AttributeFrame(state_, messages_, AttributeFrame::Mode::ReportEditor, this);
    cmdSave_ = ui::plainButton(QStringLiteral("Запис"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel_ = ui::plainButton(QStringLiteral("Отказ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdSave_, cmdCancel_})
        b->setMinimumWidth(ui::twipsToPixels(975, this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave_);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);

    auto* frame = new QGroupBox(QStringLiteral("Информация за попълване"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    lblhelp_ = new QLabel(QStringLiteral("        ") + texts::attributeHelp(), frame);
    lblhelp_->setObjectName(QStringLiteral("lblhelp"));
    lblhelp_->setWordWrap(true);
    lblhelp_->setAlignment(Qt::AlignCenter);
    cmdVerify_ = new QToolButton(frame);
    cmdVerify_->setObjectName(QStringLiteral("cmdVerify"));
    cmdVerify_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdVerify_->setToolTip(QStringLiteral("Проверка за грешки"));
    cmdVerify_->setAccessibleName(cmdVerify_->toolTip());
    cmdHelp_ = new QToolButton(frame);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdHelp_->setToolTip(QStringLiteral("Помощна информация за въвеждане"));
    cmdHelp_->setAccessibleName(cmdHelp_->toolTip());
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(lblhelp_, 1);
    fl->addWidget(cmdVerify_, 0, Qt::AlignBottom);
    fl->addWidget(cmdHelp_, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(attributes_, 1);
    layout->addLayout(buttons);
    layout->addWidget(frame);
    // The designed size, or more where the fonts need it: the layout keeps
    // its own minimum.
    resize(sizeHint().expandedTo(QSize(ui::twipsToPixels(7230, this), ui::twipsToPixels(6750, this))));

    connect(cmdSave_, &QPushButton::clicked, this, &frmEditStep2::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmEditStep2::cancel);
    connect(cmdVerify_, &QToolButton::clicked, this, &frmEditStep2::verify);
    connect(cmdHelp_, &QToolButton::clicked, this, &frmEditStep2::help);
    // The frame may signal while load() is still filling it, so the handlers wait for loaded_;
    // load() validates once itself when the fill is done.
    for (auto signal : {&AttributeFrame::nameChanged, &AttributeFrame::functionsChanged,
                        &AttributeFrame::programsChanged, &AttributeFrame::year2Changed})
        connect(attributes_, signal, this, [this] {
            if (loaded_)
                validateAndEnable();
        });
    // A change of start year or region refreshes errors_ and stepValid_ but leaves the save button
    // as it is. The button's state is therefore no proof that the fields are valid, which is why
    // save() validates again.
    for (auto signal : {&AttributeFrame::year1Changed, &AttributeFrame::regionChanged})
        connect(attributes_, signal, this, [this] {
            if (loaded_)
                stepValid_ = ValidateStep2();
        });
    connect(attributes_, &AttributeFrame::futureToggled, this, [this](bool ticked) { record_.Future = ticked ? 1 : 0; });
}

// Loads on first use, and the dialog does not open when the object is missing. A caller that has
// already run load() gets the same loaded state here, not a second read.
int frmEditStep2::exec()
{
    if (!loaded_ && !load())
        return QDialog::Rejected;
    return QDialog::exec();
}

bool frmEditStep2::load()
{
    if (loaded_)
        return true;
    // The record is reset before anything can fail, then filled from the element. loaded_ stays
    // false on both failure paths, so the change handlers remain quiet.
    record_.Initialize();
    element_ = core::FindObject(state_.ElmDoc, state_.CurObjectID);
    if (element_.isNull()) {
        state_.DataChanged = false;
        messages_.error(QStringLiteral("Не сте избрали обект/проект за актуализация. Първо се позиционирайте върху "
                                       "съответния ред в таблицата."));
        return false;
    }
    record_.LoadFromXMLNode(element_);
    const QString failure = attributes_->fill(record_);
    if (!failure.isEmpty()) {
        // Nothing has been written into the element yet.
        state_.DataChanged = false;
        // endProgram does not return here: it ends in ui::ProgramEnd. DataChanged has to be
        // cleared before the call, and loaded_ is reached only after a successful fill.
        messages_.endProgram(texts::step2LoadError() + failure);
    }
    loaded_ = true;
    validateAndEnable();
    return true;
}

// Replaces errors_ on each run instead of adding to it, so repeated checks do not pile up
// messages.
bool frmEditStep2::ValidateStep2()
{
    errors_ = CheckStep2(attributes_->step2Fields(), state_.WorkYear);
    return errors_.isEmpty();
}

void frmEditStep2::validateAndEnable()
{
    stepValid_ = ValidateStep2();
    cmdSave_->setEnabled(stepValid_);
}

// Returns false with the dialog still open when the check fails. Otherwise the order matters: the
// frame is read into the record, the record is written into ElmDoc, and only then are DataChanged
// set and the dialog closed.
bool frmEditStep2::save()
{
    if (!ValidateStep2()) {
        messages_.error(CollectedText(errors_));
        return false;
    }
    // The amounts are not edited here: the import share and the project's
    // total keep what was loaded.
    attributes_->readInto(record_);
    // The id comes from the object that was opened; if that text is not a whole number, the id
    // already in the record is kept.
    record_.ID = core::ToInt32Or(state_.CurObjectID, record_.ID);
    record_.SavetoXMLNode(element_);
    state_.DataChanged = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

void frmEditStep2::cancel()
{
    if (messages_.ask({texts::confirmExit(), QStringLiteral("Внимание"), ui::Icon::Exclamation, ui::Buttons::OkCancel,
                       ui::Answer::Ok}) != ui::Answer::Ok)
        return;
    state_.DataChanged = false;
    // Closes through done() because reject() is overridden to do nothing.
    QDialog::done(QDialog::Rejected);
}

// A window manager's close is refused as an event and turned into the same question as the cancel
// button; only a confirmed answer closes the dialog.
void frmEditStep2::closeEvent(QCloseEvent* event)
{
    event->ignore();
    cancel();
}

// Shows the result of the check without saving. The first character of the collected text is
// dropped here, while save() shows the text whole. A clean result also enables the save button,
// which may still be disabled from an earlier check.
void frmEditStep2::verify()
{
    if (!ValidateStep2()) {
        messages_.error(CollectedText(errors_).mid(1), QStringLiteral("Проверка на данните"));
        return;
    }
    messages_.info(texts::dataCorrect(), QStringLiteral("Проверка"));
    cmdSave_->setEnabled(true);
}

void frmEditStep2::help() { messages_.info(texts::helpBox(2, false), texts::helpBoxTitle()); }

} // namespace object_editor
