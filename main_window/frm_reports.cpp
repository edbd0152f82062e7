// The main window's controls, their layout and their wiring.

#include "frm_reports.h"

#include "program_folder.h"

#include "app_state.h"
#include "emblem.h"
#include "grid_model.h"
#include "grid_view.h"
#include "messages.h"
#include "progress_window.h"
#include "splash_window.h"
#include "widget_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mainwin {

namespace {

// Design sizes of the window's controls, in twips.
constexpr int kMargin = 120;
constexpr int kTreeWidth = 2652;
constexpr int kGroupsHeight = 1572;
constexpr int kPeriodHeight = 735;
constexpr int kCommandsHeight = 735;
constexpr int kMinWidth = 9696;
constexpr int kMinHeight = 6900;

QPushButton* commandButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = ui::plainButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QComboBox* dropDownList(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

// The period frame's lists stand out on the tooltip colour; a disabled
// list keeps the greyed look of its kind.
void tooltipColoured(QComboBox* combo)
{
    QPalette p = combo->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor back = p.color(group, QPalette::ToolTipBase);
        const QColor text = p.color(group, QPalette::ToolTipText);
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Button, back);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
    }
    combo->setPalette(p);
}

} // namespace

frmReports::frmReports(core::AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), fills_(std::make_unique<ReportFills>())
{
    setObjectName(QStringLiteral("frmReports"));
    // Drawn to its minimum size, which must fit; its normal size shrinks to
    // the screen when it is shown.
    ui::setDrawnSize(this, kMinWidth, kMinHeight);
    setWindowIcon(ProgramIcon());
    createControls();
    layOutControls();
    connectControls();
    setMinimumSize(ui::twipsToPixels(kMinWidth, this), ui::twipsToPixels(kMinHeight, this));
    resize(ui::twipsToPixels(11685, this), ui::twipsToPixels(7215, this));
}

frmReports::~frmReports()
{
    state_.onStructureLoaded = nullptr; // it calls into this window
    delete splash_;
    delete progress_;
}

void frmReports::createControls()
{
    TreeObjects = new QTreeWidget(this);
    TreeObjects->setObjectName(QStringLiteral("TreeObjects"));
    TreeObjects->setHeaderHidden(true);
    TreeObjects->setColumnCount(1);
    TreeObjects->setRootIsDecorated(true);
    TreeObjects->setUniformRowHeights(true);
    // Long directory names scroll sideways rather than being cut.
    TreeObjects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeObjects->header()->setStretchLastSection(false);
    TreeObjects->installEventFilter(this);

    frmGroups = new QGroupBox(this);
    frmGroups->setObjectName(QStringLiteral("frmGroups"));
    cboReports = dropDownList(QStringLiteral("cboReports"), frmGroups);
    chkObjects = new QCheckBox(QStringLiteral("Позиции"), frmGroups);
    chkObjects->setObjectName(QStringLiteral("chkObjects"));
    chkObjects->setChecked(true);
    chkSums = new QCheckBox(QStringLiteral("Раздели"), frmGroups);
    chkSums->setObjectName(QStringLiteral("chkSums"));
    chkSums->setChecked(true);
    chkSums->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    chkSpesifications = new QCheckBox(QStringLiteral("Детайли спесификации"), frmGroups);
    chkSpesifications->setObjectName(QStringLiteral("chkSpesifications"));
    chkFixed = new QCheckBox(QStringLiteral("Заключване на колони"), frmGroups);
    chkFixed->setObjectName(QStringLiteral("chkFixed"));

    frmPeriod = new QGroupBox(this);
    frmPeriod->setObjectName(QStringLiteral("frmPeriod"));
    cmbRazp = dropDownList(QStringLiteral("cmbRazp"), frmPeriod);
    tooltipColoured(cmbRazp);
    cmdRazp = new QToolButton(frmPeriod);
    cmdRazp->setObjectName(QStringLiteral("cmdRazp"));
    cmdRazp->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdRazp->setToolTip(QStringLiteral("Номенклатура Подинвеститори"));
    cmdRazp->setAccessibleName(cmdRazp->toolTip()); // a picture button: a name for screen readers
    cmbPeriod = dropDownList(QStringLiteral("cmbPeriod"), frmPeriod);
    tooltipColoured(cmbPeriod);
    cmbPart = dropDownList(QStringLiteral("cmbPart"), frmPeriod);
    tooltipColoured(cmbPart);
    cmdOtchet = commandButton(QStringLiteral("cmdOtchet"), QStringLiteral("Отчети"), frmPeriod);

    tabReports = new QTabBar(this);
    tabReports->setObjectName(QStringLiteral("tabReports"));
    for (const char* caption : {"Общо", "А", "Б", "В", "Г"})
        tabReports->addTab(QString::fromUtf8(caption));
    tabReports->setExpanding(false);
    cmdSort = commandButton(QStringLiteral("cmdSort"), QStringLiteral("Сортиране"), this);
    {
        QPalette p = cmdSort->palette();
        p.setColor(QPalette::Button, p.color(QPalette::Mid));
        cmdSort->setPalette(p);
    }

    const char* gridNames[] = {"grdRaz", "grdPos", "grdApendix"};
    grid::GridView** views[] = {&grdRaz, &grdPos, &grdApendix};
    for (int i = 0; i < 3; ++i) {
        models_[i] = new grid::GridModel(this);
        *views[i] = new grid::GridView(this);
        (*views[i])->setObjectName(QString::fromLatin1(gridNames[i]));
        (*views[i])->setModel(models_[i]);
    }
    grdPos->hide(); // hidden at first, as designed

    frmCommands = new QGroupBox(this);
    frmCommands->setObjectName(QStringLiteral("frmCommands"));
    cmdAdd = commandButton(QStringLiteral("cmdAdd"), QStringLiteral("Нов обект"), frmCommands);
    cmdEdit = commandButton(QStringLiteral("cmdEdit"), QStringLiteral("Редактира"), frmCommands);
    cmdDel = commandButton(QStringLiteral("cmdDel"), QStringLiteral("Изтрива"), frmCommands);
    cmdPrint = commandButton(QStringLiteral("cmdPrint"), QStringLiteral("Към Excel"), frmCommands);
    cmdExport = commandButton(QStringLiteral("cmdExport"), QStringLiteral("Пакет"), frmCommands);
    cmdCard = commandButton(QStringLiteral("cmdCard"), QStringLiteral("Идент. Карта"), frmCommands);
    CmdFuture = commandButton(QStringLiteral("CmdFuture"), QStringLiteral("Предстоящи обекти"), frmCommands);
    cmdExit = commandButton(QStringLiteral("cmdExit"), QStringLiteral("Изход"), frmCommands);
}

void frmReports::layOutControls()
{
    const auto px = [this](int twips) { return ui::twipsToPixels(twips, this); };
    const int m = px(kMargin);
    const int g = px(kMargin / 2);

    // The report-kind frame: the selector over the four boxes.
    auto* groups = new QGridLayout(frmGroups);
    groups->setContentsMargins(m, px(180), m, m);
    groups->setVerticalSpacing(px(45));
    groups->addWidget(cboReports, 0, 0, 1, 2);
    groups->addWidget(chkObjects, 1, 0);
    groups->addWidget(chkSums, 1, 1, Qt::AlignRight);
    groups->addWidget(chkSpesifications, 2, 0, 1, 2);
    groups->addWidget(chkFixed, 3, 0, 1, 2);
    frmGroups->setFixedHeight(px(kGroupsHeight));

    // The period frame packs its controls from the right edge; the
    // sub-investor list takes the width that is left.
    auto* period = new QHBoxLayout(frmPeriod);
    period->setContentsMargins(m, px(180), m, px(150));
    period->setSpacing(g);
    cmbRazp->setMinimumWidth(px(900));
    period->addWidget(cmbRazp, 1);
    cmdRazp->setFixedSize(px(372), px(312));
    period->addWidget(cmdRazp);
    period->addSpacing(g);
    // The design widths, widened where the font needs more for the texts.
    cmbPeriod->setMinimumWidth(px(1335));
    cmbPeriod->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    period->addWidget(cmbPeriod);
    cmbPart->setMinimumWidth(px(1695));
    cmbPart->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    period->addWidget(cmbPart);
    period->addSpacing(g);
    cmdOtchet->setFixedSize(qMax(px(1365), cmdOtchet->sizeHint().width()), px(312));
    period->addWidget(cmdOtchet);
    frmPeriod->setFixedHeight(px(kPeriodHeight));

    // The tab strip with the sort button at its right end, the grids below.
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(tabReports, 0, Qt::AlignBottom);
    tabRow->addStretch(1);
    cmdSort->setFixedSize(qMax(px(1365), cmdSort->sizeHint().width()), px(312));
    tabRow->addWidget(cmdSort, 0, Qt::AlignVCenter);
    auto* gridPage = new QFrame(this);
    gridPage->setObjectName(QStringLiteral("tabPage"));
    gridPage->setFrameShape(QFrame::StyledPanel);
    auto* grids = new QVBoxLayout(gridPage);
    grids->setContentsMargins(m, m, m, m);
    grids->addWidget(grdRaz);
    grids->addWidget(grdPos);
    grids->addWidget(grdApendix);
    auto* right = new QVBoxLayout;
    right->setSpacing(g);
    right->addWidget(frmPeriod);
    auto* strip = new QVBoxLayout;
    strip->setSpacing(0);
    strip->addLayout(tabRow);
    strip->addWidget(gridPage, 1);
    right->addLayout(strip, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(g);
    fitLeftColumn();
    left->addWidget(TreeObjects, 1);
    left->addWidget(frmGroups);

    auto* top = new QHBoxLayout;
    top->setSpacing(m);
    top->addLayout(left);
    top->addLayout(right, 1);

    // The command frame: buttons in their design order, "Изход" at the
    // right edge.
    auto* commands = new QHBoxLayout(frmCommands);
    commands->setContentsMargins(px(96), px(180), px(96), px(150));
    commands->setSpacing(px(50));
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel, cmdPrint, cmdExport, cmdCard, CmdFuture}) {
        b->setFixedHeight(px(375));
        // Never narrower than its text: where the screen bounds the scale,
        // the window keeps its buttons readable and scrolls instead.
        b->setMinimumWidth(qMax(px(700), b->sizeHint().width()));
        b->setMaximumWidth(qMax(px(b == CmdFuture ? 1695 : 1250), b->sizeHint().width()));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        commands->addWidget(b, 1);
    }
    commands->addStretch(0);
    cmdExit->setFixedSize(qMax(px(1250), cmdExit->sizeHint().width()), px(375));
    commands->addWidget(cmdExit);
    frmCommands->setFixedHeight(px(kCommandsHeight));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(m, m, m, m);
    outer->setSpacing(g);
    outer->addLayout(top, 1);
    outer->addWidget(frmCommands);
}

void frmReports::fitLeftColumn()
{
    // The tree and the report-kind frame share the design width, or the
    // width the font needs for the selector and the boxes.
    int width = ui::twipsToPixels(kTreeWidth, this);
    const QFontMetrics fm(cboReports->font());
    for (int i = 0; i < cboReports->count(); ++i)
        width = qMax(width, fm.horizontalAdvance(cboReports->itemText(i)) + ui::twipsToPixels(900, this));
    width = qMax(width, frmGroups->minimumSizeHint().width());
    TreeObjects->setFixedWidth(width);
    frmGroups->setFixedWidth(width);
}

void frmReports::connectHook(QPushButton* button, std::function<void()> frmReportsHooks::*hook)
{
    connect(button, &QPushButton::clicked, this, [this, hook] {
        if (const auto& h = hooks.*hook)
            runGuarded(h);
    });
}

void frmReports::connectControls()
{
    connect(TreeObjects, &QTreeWidget::itemClicked, this, [this] { runGuarded([this] { TreeObjects_Click(); }); });
    connect(TreeObjects, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onTreeCurrentChanged(current); });
    connect(tabReports, &QTabBar::currentChanged, this, [this] { runGuarded([this] { tabReports_Click(); }); });
    // `activated` also reports the user's choice of the item already shown,
    // which runs the same Click; the program's own selections call the
    // handlers explicitly.
    connect(cboReports, &QComboBox::activated, this, [this] { runGuarded([this] { cboReports_Click(); }); });
    connect(cmbRazp, &QComboBox::activated, this, [this] { runGuarded([this] { cmbRazp_Click(); }); });
    connect(cmbPeriod, &QComboBox::activated, this, [this] { runGuarded([this] { cmbPeriod_Click(); }); });
    connect(cmbPart, &QComboBox::activated, this, [this] { runGuarded([this] { cmbPart_Click(); }); });
    // A change of value by the program also refreshes, as the full set of
    // documents relies on.
    for (QCheckBox* box : {chkObjects, chkSums, chkSpesifications})
        connect(box, &QCheckBox::toggled, this, [this] { runGuarded([this] { checkBoxClicked(); }); });
    connect(chkFixed, &QCheckBox::toggled, this, [this] { chkFixed_Click(); });

    for (grid::GridView* v : {grdRaz, grdPos, grdApendix}) {
        connect(v, &grid::GridView::rowActivated, this, [this] { runGuarded([this] { cmdEdit_Click(); }); });
    }
    connect(grdRaz, &grid::GridView::headerDoubleClicked, this, [this] { FitColumns(0); });
    connect(grdPos, &grid::GridView::headerDoubleClicked, this, [this] { FitColumns(1); });
    connect(grdApendix, &grid::GridView::headerDoubleClicked, this, [this] { FitColumns(2); });

    connectHook(cmdAdd, &frmReportsHooks::cmdAdd);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEdit_Click(); }); });
    connectHook(cmdDel, &frmReportsHooks::cmdDel);
    connectHook(cmdCard, &frmReportsHooks::cmdCard);
    connectHook(CmdFuture, &frmReportsHooks::CmdFuture);
    connect(cmdSort, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdSort_Click(); }); });
    connectHook(cmdPrint, &frmReportsHooks::cmdPrint);
    connectHook(cmdExport, &frmReportsHooks::cmdExport);
    connectHook(cmdOtchet, &frmReportsHooks::cmdOtchet);
    connect(cmdRazp, &QToolButton::clicked, this, [this] {
        // The register moves this selection when it deletes the working
        // sub-investor.
        state_.RazpListIndex = cmbRazp->currentIndex();
        if (hooks.cmdRazp)
            runGuarded(hooks.cmdRazp);
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
}

void frmReports::cmdEdit_Click()
{
    if (hooks.cmdEdit)
        hooks.cmdEdit();
}

void frmReports::setFills(std::unique_ptr<ReportFills> fills)
{
    fills_ = fills ? std::move(fills) : std::make_unique<ReportFills>();
}

frmProgress& frmReports::progress()
{
    if (!progress_)
        progress_ = new frmProgress(nullptr);
    return *progress_;
}

grid::GridModel& frmReports::gridModel(int grid) const { return *models_[qBound(0, grid, 2)]; }

grid::GridView& frmReports::gridView(int grid) const
{
    grid::GridView* const views[] = {grdRaz, grdPos, grdApendix};
    return *views[qBound(0, grid, 2)];
}

int frmReports::reportKind() const { return cboReports->currentIndex(); }

ReportContext frmReports::context()
{
    return ReportContext{state_,
                         tree_,
                         reportKind(),
                         chkObjects->isChecked(),
                         chkSums->isChecked(),
                         chkSpesifications->isChecked(),
                         chkFixed->isChecked(),
                         AutoFitColumns,
                         ObjectRowCount,
                         HasObjects};
}

bool frmReports::runGuarded(const std::function<void()>& work)
{
    if (ended_)
        return false;
    try {
        work();
        return true;
    } catch (const ui::ProgramEnd&) {
        // The message has been shown; nothing more is saved. Leaving every
        // event loop also ends a modal dialog that is still open.
        ended_ = true;
        if (progress_)
            progress_->hide();
        if (splash_)
            splash_->hide();
        hide();
        emit programEnded();
        // Only a running event loop can be left; outside one (a test) the
        // call would make the next loop return at once.
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(1);
        return false;
    }
}

bool frmReports::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the tree shows the selected node's report; the arrow keys
    // only move the selection.
    if (watched == TreeObjects && event->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            runGuarded([this] { TreeObjects_Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mainwin
