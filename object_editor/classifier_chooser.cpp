/*
 * Lets the user pick a last-level entry from a classifier tree and hands its id and display text
 * to an editor's box. Constants per kind supply the captions, the XML path and the element name,
 * so one dialog class serves the three trees. The constructor builds the tree from StrDoc and
 * marks the earlier choice. The confirm button and a double click both end in confirm(), which
 * refuses branches, otherwise fills the target box and then keeps the id in AppState, where the
 * next chooser of that kind looks first.
 */
#include "classifier_chooser.h"

#include "app_state.h"
#include "classifier_tree.h"
#include "editor_widgets.h"
#include "messages.h"
#include "widget_tools.h"
#include "xml_names.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace names = core::names;

namespace object_editor {

namespace {

struct KindInfo {
    const char* caption;
    int widthTwips, heightTwips;
    const char* rootText;
    const char* container;
    const char* entry;
    const char* refusal;
};

const KindInfo& Info(ChooserKind kind)
{
    static const KindInfo region{"Избор на регион", 4995, 4035, "Общини", "/nomenclatures/region", "dir",
                                 "Изберете регион от последно ниво на класификатора"};
    static const KindInfo function{"Избор на фунция и група", 5010, 3930, "Функции и групи",
                                   "/nomenclatures/funcgroups", "item", "Изберете последно ниво на класификатора"};
    static const KindInfo politics{"Избор на Политики и Програми", 4995, 4050, "Политики и програми",
                                   "/nomenclatures/strategies", "dir", "Изберете последно ниво на класификатора"};
    switch (kind) {
    case ChooserKind::Region: return region;
    case ChooserKind::Function: return function;
    default: return politics;
    }
}

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

ChooserDialog::ChooserDialog(core::AppState& state, ui::Messages& messages, ChooserKind kind, ChooserTargets targets,
                             QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), kind_(kind), targets_(targets)
{
    const KindInfo& info = Info(kind);
    setWindowTitle(U(info.caption));
    // The sizes are in twips, 1440 to the inch: 4995 twips are 333 pixels at 96 dpi.
    ui::setDrawnSize(this, info.widthTwips, info.heightTwips);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(info.widthTwips, this), ui::twipsToPixels(info.heightTwips, this));

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeObjects"));
    tree_->setHeaderHidden(true);
    cmdOK_ = ui::plainButton(QStringLiteral("Потвърди"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdEscape_ = ui::plainButton(QStringLiteral("Отказ"), this);
    cmdEscape_->setObjectName(QStringLiteral("cmdEscape"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addStretch();
    buttons->addWidget(cmdEscape_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);

    // Load: the tree of the classifier, read from StrDoc only.
    QTreeWidgetItem* root = AddTreeRoot(tree_, U(info.rootText));
    // With a null container no nodes are added and the root stays alone in the tree, which
    // confirm() refuses as a choice.
    AddClassifierNodes(root, state_.StrDoc.selectSingle(U(info.container)), U(info.entry));
    root->setExpanded(true);
    // Comes after the root was opened, because preselect() closes the nodes it passes and may
    // close the root again.
    preselect(idToPreselect());

    // Both signals are needed to undo the disabling in confirm(): clicking the node that is
    // already current changes no current item, so only itemClicked reports it, while keyboard
    // moves arrive as currentItemChanged.
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { cmdOK_->setEnabled(true); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { cmdOK_->setEnabled(true); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        tree_->setCurrentItem(item);
        confirm();
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cmdEscape_, &QPushButton::clicked, this, &QDialog::reject);
}

ClassifierBox* ChooserDialog::target() const
{
    return state_.ChooserTarget == 1 ? targets_.editor : targets_.wizard;
}

// The id remembered in the state wins over the tag in the target box. A region has no such
// fallback: with an empty CurRegionID the root is preselected.
QString ChooserDialog::idToPreselect() const
{
    switch (kind_) {
    case ChooserKind::Region: return state_.CurRegionID;
    case ChooserKind::Function:
        if (!state_.LastFunctionID.isEmpty())
            return state_.LastFunctionID;
        return target() ? target()->tag() : QString();
    case ChooserKind::Politics:
        if (!state_.CurPoliticsID.isEmpty())
            return state_.CurPoliticsID;
        return target() ? target()->tag() : QString();
    }
    return {};
}

void ChooserDialog::preselect(const QString& id)
{
    // The node of exactly that id (function codes in any letter case); an
    // empty id stands for the root.
    const Qt::CaseSensitivity cs = kind_ == ChooserKind::Function ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QList<QTreeWidgetItem*> items = PreorderItems(tree_);
    for (int i = 0; i < items.size(); ++i) {
        QTreeWidgetItem* item = items[i];
        item->setSelected(false);
        const bool isRoot = i == 0;
        const bool match = id.isEmpty() ? isRoot : (!isRoot && QString::compare(ItemId(item), id, cs) == 0);
        if (match) {
            tree_->setCurrentItem(item);
            item->setSelected(true);
            item->setExpanded(true);
            // Ancestors of the match were closed earlier in this loop; scrolling to the item makes
            // Qt open its collapsed parents again. Nodes after the match are not visited and keep
            // their state.
            tree_->scrollToItem(item);
            return;
        }
        item->setExpanded(false);
    }
    // No node has the id: the loop has closed them all, the root too, and with no current item
    // confirm() refuses until the user picks one.
    tree_->setCurrentItem(nullptr);
}

// A region B below A gives "A - общ.B", taken from the tree itself; the other kinds look the id up
// in StrDoc again and give "A - B".
QString ChooserDialog::displayText(const QTreeWidgetItem* item) const
{
    if (kind_ == ChooserKind::Region)
        return (item->parent() ? item->parent()->text(0) : QString()) + QStringLiteral(" - общ.") + item->text(0);
    // The first entry of that id anywhere in the classifier names the
    // choice, with its parent's name in front.
    const KindInfo& info = Info(kind_);
    const xml::Node container = state_.StrDoc.selectSingle(U(info.container));
    const QString id = ItemId(item);
    for (const xml::Node& e : container.select(QStringLiteral(".//") + U(info.entry)))
        if (e.attr(names::kId) == id)
            return e.parent().attr(names::kName) + QStringLiteral(" - ") + e.attr(names::kName);
    return item->text(0);
}

bool ChooserDialog::confirm()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (item && !item->isSelected())
        item = tree_->selectedItems().isEmpty() ? nullptr : tree_->selectedItems().first();
    // Only an entry of the last level is a choice; the root of an empty
    // classifier is none either.
    if (!item || item->childCount() > 0 || !item->parent()) {
        cmdOK_->setEnabled(false);
        messages_.ask({U(Info(kind_).refusal), QStringLiteral("Внимание!"), ui::Icon::Exclamation, ui::Buttons::Ok,
                       ui::Answer::Ok});
        return false;
    }
    const QString id = ItemId(item);
    // The box reports a change at once, so slots connected directly to it run before the state
    // below takes the new id.
    if (ClassifierBox* box = target())
        box->setChoice(id, displayText(item));
    switch (kind_) {
    case ChooserKind::Region: state_.CurRegionID = id; break;
    case ChooserKind::Function: state_.LastFunctionID = id; break;
    case ChooserKind::Politics: state_.CurPoliticsID = id; break;
    }
    accept();
    return true;
}

} // namespace object_editor
