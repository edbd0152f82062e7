/*
 * Builds the group box with an object's descriptive data and carries that data both ways between
 * the widgets and a core::clsElement. fill() writes a record into the widgets and readInto()
 * collects it back, while step2Fields() hands the raw texts over for checking. The classifier
 * boxes hold an id in their tag beside the text on show, and it is the id that goes back into the
 * record for functions and politics. The mode given to the constructor decides which fields can be
 * edited and which chooser target is used. Edits are passed on as signals, and fill() sets them
 * off too, since it changes the same widgets.
 */
#include "attribute_frame.h"

#include "app_state.h"
#include "classifier_chooser.h"
#include "editor_widgets.h"
#include "numbers.h"
#include "records.h"
#include "texts.h"
#include "widget_tools.h"
#include "xml_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace names = core::names;

namespace object_editor {

// The position in this list is what a record stores: fill() uses Realize as the combo index and
// readInto() writes the index back, so 2 means "II тримесечие" and 0 the empty entry. Reordering
// or inserting items would change the meaning of saved records.
QStringList ReadyItems()
{
    return {QString(), QStringLiteral("I тримесечие"), QStringLiteral("II тримесечие"), QStringLiteral("III тримесечие"),
            QStringLiteral("IV тримесечие")};
}

// Unlike the quarters, a stage is stored as its text, and fill() looks the text up here. The order
// may change freely, but renaming an entry means that records with the old text no longer match.
QStringList StageItems()
{
    return {QString(), QStringLiteral("ИП"), QStringLiteral("ТП"), QStringLiteral("РП"), QStringLiteral("ПП")};
}

namespace {
QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The captions of the left column; the two long ones wrap to the width
// of the others rather than widening the window.
QLabel* FieldLabel(const QString& text, QWidget* parent, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    // The minimum width is measured from one of the unwrapped captions of the same column, plus 4
    // pixels, so a wrapped caption does not shrink below it. If that caption is reworded in the
    // constructor, the text measured here has to follow.
    if (wrap) {
        l->setWordWrap(true);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Функции и групи по ЕБК")) + 4);
    }
    return l;
}

// The visible text is only "...", so the accessible name is what tells a screen reader which
// classifier the button opens.
QPushButton* ChooserButton(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* b = ui::plainButton(QStringLiteral("..."), parent);
    b->setObjectName(name);
    b->setAccessibleName(accessibleName);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    b->setFont(f);
    // A twip is 1/1440 inch, so 495 twips come to 33 pixels at 96 dpi.
    b->setFixedWidth(ui::twipsToPixels(495, parent));
    return b;
}

// The file keeps line breaks of the notes as the two characters "\n".
QString NotesToText(const QString& stored) { return QString(stored).replace(QStringLiteral("\\n"), QStringLiteral("\n")); }
// Inverse of NotesToText() for the line breaks, which keeps the notes on one line in the record.
// Blank space and empty lines at either end are dropped first.
QString TextToNotes(const QString& text)
{
    QString t = text.trimmed();
    // The pair must go before the single line feed; otherwise "a\r\nb" would keep a stray carriage
    // return in front of the stored mark.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return t;
}

// The display text "<group> - <function>" of a function group; nullopt when
// this year's structure file has no such item.
std::optional<QString> FunctionText(const core::AppState& state, const QString& id)
{
    // Items are searched at any depth below funcgroups and the first match wins. The group's name
    // comes from the direct parent of the item, so an item must sit immediately inside its group.
    const xml::Node groups = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/funcgroups"));
    for (const xml::Node& item : groups.select(QStringLiteral(".//item")))
        if (item.attr(names::kId) == id)
            return item.parent().attr(names::kName) + QStringLiteral(" - ") + item.attr(names::kName);
    return std::nullopt;
}

// Same lookup as FunctionText(), but over the dir nodes of the strategies: the text is "<parent
// name> - <dir name>", and nullopt means that no dir has this id.
std::optional<QString> PoliticsText(const core::AppState& state, const QString& id)
{
    const xml::Node strategies = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/strategies"));
    for (const xml::Node& dir : strategies.select(QStringLiteral(".//dir")))
        if (dir.attr(names::kId) == id)
            return dir.parent().attr(names::kName) + QStringLiteral(" - ") + dir.attr(names::kName);
    return std::nullopt;
}
} // namespace

// Creates the widgets, lays them out, sets the focus chain and connects the signals, in that
// order. The wizard mode leaves count, years and the two check boxes for frozen and future objects
// open to editing; in the other mode they only show their values.
AttributeFrame::AttributeFrame(core::AppState& state, ui::Messages& messages, Mode mode, QWidget* parent)
    : QGroupBox(QStringLiteral("Данни за обекта"), parent), state_(state), messages_(messages), mode_(mode)
{
    setObjectName(QStringLiteral("frmStep2"));
    const bool wizard = mode == Mode::Wizard;

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtCount_ = new QLineEdit(QStringLiteral("1"), this);
    txtCount_->setObjectName(QStringLiteral("txtCount"));
    // Nine digits reach at most 999,999,999, which fits the 32-bit count that readInto() parses.
    LimitTypedLength(txtCount_, 9);
    txtYear1_ = new QLineEdit(this);
    txtYear1_->setObjectName(QStringLiteral("txtYear1"));
    // Four digits keep a year at 9999 or less, well inside the 16-bit fields of the record.
    LimitTypedLength(txtYear1_, 4);
    txtYear2_ = new QLineEdit(this);
    txtYear2_->setObjectName(QStringLiteral("txtYear2"));
    LimitTypedLength(txtYear2_, 4);
    for (QLineEdit* e : {txtCount_, txtYear1_, txtYear2_}) {
        e->setFixedWidth(ui::twipsToPixels(e == txtCount_ ? 900 : 620, this));
        if (!wizard)
            ui::showAsReadOnly(e);
    }
    chkStop_ = new QCheckBox(QStringLiteral("Замразен"), this);
    chkStop_->setObjectName(QStringLiteral("chkStop"));
    chkStop_->setLayoutDirection(Qt::RightToLeft);
    chkStop_->setEnabled(wizard);
    ChkInvProject_ = new QCheckBox(QStringLiteral("Инвестиционен проект"), this);
    ChkInvProject_->setObjectName(QStringLiteral("ChkInvProject"));
    ChkInvProject_->setLayoutDirection(Qt::RightToLeft);
    {
        QFont f = ChkInvProject_->font();
        f.setBold(true);
        ChkInvProject_->setFont(f);
    }
    // One line in both editors: Enter moves on to the next field instead of
    // putting a line break into the supplier's name.
    txtSupplier_ = new QLineEdit(this);
    txtSupplier_->setObjectName(QStringLiteral("txtSupplier"));
    txtFounds_ = new QLineEdit(this);
    txtFounds_->setObjectName(QStringLiteral("txtFounds"));
    cboStage_ = new QComboBox(this);
    cboStage_->setObjectName(QStringLiteral("cboStage"));
    cboStage_->addItems(StageItems());
    // Has no text of its own; its caption is a separate bold label placed to its left in the grid.
    // The same goes for chkSIP_.
    ChkFuture_ = new QCheckBox(this);
    ChkFuture_->setObjectName(QStringLiteral("ChkFuture"));
    ChkFuture_->setEnabled(wizard);
    cboReady_ = new QComboBox(this);
    cboReady_->setObjectName(QStringLiteral("cboReady"));
    cboReady_->addItems(ReadyItems());
    chkSIP_ = new QCheckBox(this);
    chkSIP_->setObjectName(QStringLiteral("chkSIP"));
    TxtRegion_ = new ClassifierBox(this);
    TxtRegion_->setObjectName(QStringLiteral("TxtRegion"));
    CmdRegion_ = ChooserButton(QStringLiteral("CmdRegion"), QStringLiteral("Избор на община"), this);
    txtFunctions_ = new ClassifierBox(this);
    txtFunctions_->setObjectName(QStringLiteral("txtFunctions"));
    // The tag is the chosen id as text, and "0" stands for no choice. readInto() also falls back
    // to 0 when a tag is not a number.
    txtFunctions_->setTag(QStringLiteral("0"));
    cmdFunctions_ = ChooserButton(QStringLiteral("cmdFunctions"), QStringLiteral("Избор на функция и група по ЕБК"), this);
    txtPrograms_ = new ClassifierBox(this);
    txtPrograms_->setObjectName(QStringLiteral("txtPrograms"));
    txtPrograms_->setTag(QStringLiteral("0"));
    cmdPrograms_ = ChooserButton(QStringLiteral("cmdPrograms"), QStringLiteral("Избор на политика и програма"), this);
    edtDescription_ = new QPlainTextEdit(this);
    edtDescription_->setObjectName(QStringLiteral("edtDescription"));
    // Tab leaves the notes like any other field instead of inserting a tab character.
    edtDescription_->setTabChangesFocus(true);
    edtDescription_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtDescription_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtDescription_->setFixedHeight(ui::twipsToPixels(900, this));

    // Seven columns: captions in column 0, fields from column 1 on, and the chooser buttons and
    // small boxes at the right in column 6. Spare width goes to column 1.
    auto* g = new QGridLayout(this);
    int row = 0;
    g->addWidget(FieldLabel(QStringLiteral("Име на обект/проект"), this), row, 0);
    g->addWidget(txtName_, row, 1, 1, 6);
    ++row;
    auto* countLabel = FieldLabel(QStringLiteral("Количество или м2 разгъната площ за сгради и земя"), this, true);
    g->addWidget(countLabel, row, 0);
    auto* counts = new QHBoxLayout;
    counts->addWidget(txtCount_);
    counts->addSpacing(8);
    counts->addWidget(new QLabel(QStringLiteral("Нач."), this));
    counts->addWidget(txtYear1_);
    counts->addWidget(new QLabel(QStringLiteral("Край"), this));
    counts->addWidget(txtYear2_);
    counts->addStretch();
    counts->addWidget(chkStop_);
    g->addLayout(counts, row, 1, 1, 6);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Изпълнител/доставчик"), this), row, 0);
    g->addWidget(txtSupplier_, row, 1, 1, 3);
    g->addWidget(ChkInvProject_, row, 4, 1, 3, Qt::AlignRight);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Въведени фондове"), this), row, 0);
    g->addWidget(txtFounds_, row, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Проектна готовност"), this), row, 4, 1, 2, Qt::AlignRight);
    g->addWidget(cboStage_, row, 6);
    ++row;
    auto* readyLabel = FieldLabel(QStringLiteral("Срок за усвояване на разхода през годината"), this, true);
    g->addWidget(readyLabel, row, 0);
    g->addWidget(cboReady_, row, 1, 1, 2);
    g->addWidget(BoldLabel(QStringLiteral("ПРЕДСТОЯЩ ОБЕКТ"), this), row, 4, 1, 2, Qt::AlignRight);
    g->addWidget(ChkFuture_, row, 6);
    ++row;
    g->addWidget(BoldLabel(QStringLiteral("ПРЕДЛОЖЕНИЕ ЗА СИП"), this), row, 4, 1, 2, Qt::AlignRight);
    g->addWidget(chkSIP_, row, 6);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Община "), this), row, 0);
    g->addWidget(TxtRegion_, row, 1, 1, 5);
    g->addWidget(CmdRegion_, row, 6);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Функции и групи по ЕБК"), this), row, 0);
    g->addWidget(txtFunctions_, row, 1, 1, 5);
    g->addWidget(cmdFunctions_, row, 6);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Политики и програми"), this), row, 0);
    g->addWidget(txtPrograms_, row, 1, 1, 5);
    g->addWidget(cmdPrograms_, row, 6);
    ++row;
    g->addWidget(FieldLabel(QStringLiteral("Забележки"), this), row, 0, Qt::AlignTop);
    g->addWidget(edtDescription_, row, 1, 1, 6);
    g->setColumnStretch(1, 1);

    // The focus chain is the field order of Enter/Down/Up.
    QWidget* order[] = {txtName_, txtCount_,  txtYear1_,   txtYear2_,     chkStop_,      txtSupplier_,
                        ChkInvProject_, txtFounds_, cboStage_, cboReady_, ChkFuture_, chkSIP_,
                        CmdRegion_, cmdFunctions_, cmdPrograms_, edtDescription_};
    // setTabOrder() links only two widgets at a time, so the chain has to be built pair by pair
    // from the front.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // textChanged and toggled fire for changes made by code as well as by the user, so listeners
    // also hear from fill().
    connect(txtName_, &QLineEdit::textChanged, this, &AttributeFrame::nameChanged);
    connect(txtYear1_, &QLineEdit::textChanged, this, &AttributeFrame::year1Changed);
    connect(txtYear2_, &QLineEdit::textChanged, this, &AttributeFrame::year2Changed);
    connect(TxtRegion_, &ClassifierBox::changed, this, &AttributeFrame::regionChanged);
    connect(txtFunctions_, &ClassifierBox::changed, this, &AttributeFrame::functionsChanged);
    connect(txtPrograms_, &ClassifierBox::changed, this, &AttributeFrame::programsChanged);
    connect(ChkFuture_, &QCheckBox::toggled, this, &AttributeFrame::futureToggled);
    connect(chkStop_, &QCheckBox::toggled, this, &AttributeFrame::stopToggled);
    connect(ChkInvProject_, &QCheckBox::toggled, this, &AttributeFrame::invProjectToggled);
    if (wizard) {
        // A frozen object is not financed this year: no SIP proposal and no
        // quarter of completion while it stays frozen.
        connect(chkStop_, &QCheckBox::toggled, this, [this](bool ticked) {
            // Unticking only enables the two fields again; the values cleared here do not come
            // back.
            if (ticked) {
                chkSIP_->setChecked(false);
                cboReady_->setCurrentIndex(0);
            }
            chkSIP_->setEnabled(!ticked);
            cboReady_->setEnabled(!ticked);
        });
        // The combo boxes are not in this list, so Up and Down keep changing their selected item.
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(txtName_), static_cast<QWidget*>(txtCount_),
                           static_cast<QWidget*>(txtYear1_), static_cast<QWidget*>(txtYear2_),
                           static_cast<QWidget*>(chkStop_), static_cast<QWidget*>(txtSupplier_)})
            w->installEventFilter(this);
    }
    connect(CmdRegion_, &QPushButton::clicked, this, [this] { openChooser(0); });
    connect(cmdFunctions_, &QPushButton::clicked, this, [this] { openChooser(1); });
    connect(cmdPrograms_, &QPushButton::clicked, this, [this] { openChooser(2); });
}

bool AttributeFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The field still gets its key after the focus moved on.
    if (event->type() == QEvent::KeyPress)
        ui::KeyDownNavigate(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return false;
}

// kind is 0 for the region, 1 for the functions and anything else for the politics. The box is
// entered in just one of the two targets, matching the value put into ChooserTarget.
void AttributeFrame::openChooser(int kind)
{
    const bool editor = mode_ == Mode::ReportEditor;
    state_.ChooserTarget = editor ? 1 : 0;
    ChooserTargets targets;
    ClassifierBox* box = kind == 0 ? TxtRegion_ : kind == 1 ? txtFunctions_ : txtPrograms_;
    (editor ? targets.editor : targets.wizard) = box;
    const ChooserKind k = kind == 0 ? ChooserKind::Region : kind == 1 ? ChooserKind::Function : ChooserKind::Politics;
    ChooserDialog dialog(state_, messages_, k, targets, window());
    // exec() blocks until the dialog closes, so the local targets outlive its use. chooserClosed
    // follows whether or not a choice was made.
    dialog.exec();
    emit chooserClosed();
}

// Returns an empty string on success, or the message about a function id absent from the structure
// file. Such an id does not stop the filling: the remaining fields are still set.
QString AttributeFrame::fill(const core::clsElement& r)
{
    QString failure;
    txtName_->setText(r.Name);
    txtCount_->setText(QString::number(r.Count));
    txtYear1_->setText(QString::number(r.Year1));
    txtYear2_->setText(QString::number(r.Year2));
    txtFounds_->setText(r.Founds);
    // A preset region that holds only for a record without one: further down, a record with a
    // region name replaces it.
    if (state_.sSort)
        TxtRegion_->setChoice(state_.sRegi2, state_.sRegi1);
    edtDescription_->setPlainText(NotesToText(r.Descr));
    // Comes before the quarter and the SIP box because in the wizard ticking it clears both; set
    // afterwards, it would wipe the values just filled in.
    chkStop_->setChecked(r.StopObject == QLatin1String("1"));
    // A stage not in the list gives index -1, which leaves the combo without a selection, and
    // readInto() then reads an empty stage.
    cboStage_->setCurrentIndex(StageItems().indexOf(r.Stage));
    txtSupplier_->setText(r.Supplier);
    cboReady_->setCurrentIndex(r.Realize);
    chkSIP_->setChecked(r.SIP == QLatin1String("1"));
    ChkInvProject_->setChecked(r.InvestProject == 1);
    txtPrograms_->setTag(QString::number(r.Politics));
    txtFunctions_->setTag(QString::number(r.Functions));
    if (r.Functions > 0) {
        const QString id = QString::number(r.Functions);
        if (const auto text = FunctionText(state_, id))
            txtFunctions_->setText(*text);
        else {
            txtFunctions_->setText(QString());
            failure = texts::missingFunction(id);
        }
    }
    // A politics id that is not found is not reported, unlike a function id.
    if (r.Politics > 0) {
        if (const auto text = PoliticsText(state_, QString::number(r.Politics)))
            txtPrograms_->setText(*text);
    }
    ChkFuture_->setChecked(r.Future != 0);
    // The region shown and the current region id in the shared state are set together, so both
    // refer to the same record.
    if (!r.RegionName.isEmpty()) {
        TxtRegion_->setChoice(r.Region, r.RegionName);
        state_.CurRegionID = r.Region;
    }
    if (r.Politics > 0)
        state_.CurPoliticsID = QString::number(r.Politics);
    return failure;
}

// Overwrites only the fields that this frame shows; whatever else the record holds is left as it
// was.
void AttributeFrame::readInto(core::clsElement& r) const
{
    r.Name = txtName_->text().trimmed();
    r.Year1 = static_cast<std::int16_t>(YearValue(txtYear1_->text()));
    r.Year2 = static_cast<std::int16_t>(YearValue(txtYear2_->text()));
    r.Descr = TextToNotes(edtDescription_->toPlainText());
    std::int32_t count = 0;
    // A count that does not parse leaves the record's earlier count in place instead of storing 0.
    if (core::ParseAmount(txtCount_->text(), false, &count) == core::AmountError::None)
        r.Count = count;
    r.StopObject = chkStop_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.Supplier = txtSupplier_->text().trimmed();
    // A combo without a selection reports -1, which is stored as 0, the empty entry.
    r.Realize = static_cast<std::int16_t>(std::max(0, cboReady_->currentIndex()));
    r.SIP = chkSIP_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.Stage = cboStage_->currentText().trimmed();
    r.Founds = txtFounds_->text().trimmed();
    r.Region = TxtRegion_->tag().trimmed();
    r.RegionName = TxtRegion_->text().trimmed();
    r.Future = ChkFuture_->isChecked() ? 1 : 0;
    r.Functions = core::ToInt32Or(txtFunctions_->tag(), 0);
    r.Politics = core::ToInt32Or(txtPrograms_->tag(), 0);
    r.InvestProject = ChkInvProject_->isChecked() ? 1 : 0;
}

// The texts are passed on exactly as typed, neither trimmed nor parsed, so the checks see the
// input itself and not the values readInto() would make of it.
Step2Fields AttributeFrame::step2Fields() const
{
    Step2Fields f;
    f.name = txtName_->text();
    f.count = txtCount_->text();
    f.year1 = txtYear1_->text();
    f.year2 = txtYear2_->text();
    f.future = ChkFuture_->isChecked();
    f.functionsTag = txtFunctions_->tag();
    return f;
}

} // namespace object_editor
