// The forms over the real report fills and the shipped demo data: ФР-1
// copied from grdRaz as the fills leave it, and "Към Excel" for the full
// set through a window made of the fills, read back with openpyxl.

#ifdef KALVIR_HAVE_REPORT_GRIDS

#include "configuration.h"
#include "data_files.h"
#include "form_run.h"
#include "form_sheet.h"
#include "print_dispatch.h"
#include "print_host.h"
#include "report_fills.h"
#include "report_tree.h"
#include "structure.h"
#include "xlsx_reader.h"

#include <QDir>
#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace forms_test;
using excel_forms::CheckBox;

namespace {

// The demo program folder loaded as the start-up loads it.
struct Demo {
    // Declared before t, whose initializer takes the folder's path; members are built in the order
    // they are declared.
    testing_support::TempProgramFolder folder;
    testing_support::TestState t{folder.path()};

    // Loads in dependent steps: the configuration first, then year and part, then the structure
    // and percents of that year. WorkRazp must be set before DataFolderFor is asked for its
    // folder, and DataPath is filled before the data file is located and read.
    Demo()
    {
        core::AppState& s = t.state;
        core::LoadConfiguration(s);
        s.WorkYear = 2026;
        s.WorkPart = 0;
        core::LoadStructure(s, 2026);
        core::LoadPercents(s);
        s.WorkRazp = QStringLiteral("mrrb");
        s.DataPath = s.DataFolderFor(s.WorkRazp);
        core::LoadDataFile(s, s.DataFilePath(2026));
        s.VersionText = QStringLiteral("1.0.0");
    }
};

// The main window reduced to what "Към Excel" drives, over the real fills.
class GridsHost : public excel_forms::PrintHost {
public:
    // The three grids get one layout and share one fill state. The tree must exist before CurPath
    // can take its selected key, and that key then drives the first fill, so a new host already
    // shows a filled report.
    explicit GridsHost(core::AppState& state) : state_(state)
    {
        const report_grids::LayoutOptions layout;
        report_grids::InitGrdRaz(raz_, state_, layout, fill_);
        report_grids::InitGrdPos(pos_, state_, layout, fill_);
        report_grids::InitGrdApendix(apendix_, state_, layout, fill_);
        buildTree();
        state_.CurPath = tree_.selectedKey();
        showReport(state_.CurPath);
    }

    int reportKind() const override { return kind_; }
    // Setting the kind already shown does nothing. A real change rebuilds the tree and selects its
    // first node, so the earlier selection is lost: whoever restores a view has to set the kind
    // before the node.
    void setReportKind(int kind) override
    {
        if (kind == kind_)
            return;
        kind_ = kind;
        buildTree();
        showReport(tree_.selectedKey());
    }
    void setSection(int) override {}
    bool checkBox(CheckBox b) const override
    {
        // Any box other than Objects and Sums is answered with the specifications option;
        // setCheckBox uses the same mapping, so the two have to change together.
        return b == CheckBox::Objects ? options_.objects : b == CheckBox::Sums ? options_.sums : options_.specifications;
    }
    void setCheckBox(CheckBox b, bool on) override
    {
        bool& v = b == CheckBox::Objects ? options_.objects : b == CheckBox::Sums ? options_.sums : options_.specifications;
        if (v == on)
            return;
        v = on;
        // Refills at CurPath, the node on show, and not at the tree's selection, which may have
        // moved without a click.
        showReport(state_.CurPath);
    }
    const core::ReportTree& tree() const override { return tree_; }
    // Moves the selection only. The grids and CurPath keep the old node until treeClick.
    void selectTreeNode(int index) override { tree_.select(index); }
    void treeClick() override
    {
        // A click on the node already on show causes no refill.
        if (tree_.selectedKey() != state_.CurPath)
            showReport(tree_.selectedKey());
    }
    // Kinds other than 1 and 2 all read grdRaz, so a form of kind 3 gets the same grid as kind 0.
    const grid::GridData& grid(int kind) const override { return kind == 1 ? pos_ : kind == 2 ? apendix_ : raz_; }
    void setGridRedraw(int, bool) override {}
    bool isVisible() const override { return visible_; }
    void setVisible(bool v) override { visible_ = v; }
    void setWaitCursor(bool) override {}
    excel_forms::ProgressSink& progress() override { return progress_; }
    int periodIndex() const override { return 0; }
    QString periodText() const override { return QStringLiteral("План / корекция"); }

    int refreshes = 0;

private:
    // Kind 2 has its own tree; the other kinds share the object tree. An empty tree is left
    // without a selection.
    void buildTree()
    {
        tree_ = kind_ == 2 ? core::BuildApendixTree(state_.StrDoc) : core::BuildObjectTree(state_.StrDoc, QString());
        if (tree_.size() > 0)
            tree_.select(0);
    }
    // Refills the grids for one path. The refresh returns the path that becomes CurPath, which
    // need not be taken as the one asked for, and the shared fill state is then carried over into
    // the application state.
    void showReport(const QString& path)
    {
        ++refreshes;
        report_grids::RefreshRequest request;
        request.kind = static_cast<report_grids::ReportKind>(kind_);
        request.path = path;
        // Points into this host's own tree_, so buildTree has to run before the refill whenever
        // the kind changes.
        request.apendixTree = kind_ == 2 ? &tree_ : nullptr;
        request.options = options_;
        state_.CurPath = report_grids::RefreshReportGrids({raz_, pos_, apendix_}, state_, request, fill_);
        report_grids::ApplyFillState(fill_, state_);
    }

    // Held by reference: the state has to outlive the host, which is why the tests declare Demo
    // first.
    core::AppState& state_;
    int kind_ = 0;
    report_grids::ReportOptions options_;
    core::ReportTree tree_;
    grid::GridData raz_, pos_, apendix_;
    report_grids::GridFillState fill_;
    excel_forms::NullProgress progress_;
    bool visible_ = true;
};

TEST(DemoForms, FinancingPlanCopiesTheFilledGrid)
{
    Demo demo;
    ASSERT_TRUE(demo.t.messages.shown().isEmpty()) << demo.t.messages.texts().join(" | ").toStdString();
    GridsHost host(demo.t.state);
    // A reference to the host's own grid, so it shows the refilled rows after the check box below
    // is set.
    const grid::GridData& g = host.grid(0);
    ASSERT_GT(g.rows(), 3);
    // The frozen and the SIP object of the demo stand in specification
    // directories: list their objects.
    host.setCheckBox(CheckBox::Spesifications, true);

    excel_forms::PrintSession session;
    excel_forms::NullProgress progress;
    const auto r = excel_forms::PrintFinancingPlanToExcel(session, {demo.t.state, g, progress});
    ASSERT_TRUE(r.ok);
    const workbook::Sheet& s = session.book().sheet(0);
    int objects = 0;
    // Row 0 and the last grid row are not compared. Grid row 1 lands on sheet row 16, so grid row
    // 4 is expected on sheet row 19.
    for (int row = 1; row <= g.rows() - 2; ++row) {
        const QString id = g.text(row, 0).trimmed();
        const int sheetRow = 16 + row - 1;
        if (excel_forms::IsObjectId(id)) {
            ++objects;
            EXPECT_TRUE(isNumber(s, sheetRow, 1)) << sheetRow;
            EXPECT_EQ(text(s, sheetRow, 1), id);
            // Only the beginning is compared, because the form may append a mark such as "
            // (замразен)" to the name.
            EXPECT_TRUE(text(s, sheetRow, 2).startsWith(g.text(row, 1).trimmed())) << sheetRow;
            EXPECT_TRUE(merges(s).contains(QStringLiteral("B%1:C%1").arg(sheetRow)));
        } else if (id != "#") {
            // A row that is neither an object nor a "#" specification summary is a caption, and
            // captions are bold.
            EXPECT_TRUE(s.format(sheetRow, 1).bold) << sheetRow;
        }
    }
    EXPECT_GT(objects, 0);
    // The demo marks one object frozen and one SIP (the grid's colours).
    bool frozen = false, sip = false;
    for (int row = 16; row <= s.lastRow(); ++row) {
        frozen = frozen || text(s, row, 2).endsWith(" (замразен)");
        sip = sip || (isNumber(s, row, 4) && number(s, row, 4) == 1 && row > 15);
    }
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(sip);
    // The named signature block: the demo's working entry has its contacts.
    const xml::Node entry = demo.t.state.ConfigDoc.selectSingle("/configuration/razpname[@id='mrrb']");
    // The copied rows number g.rows() - 2 and start at 16; the block starts five rows after the
    // first free one. With 12 grid rows the data fill rows 16 to 25 and the block starts at 31.
    const int firstBlockRow = 16 + g.rows() - 2 + 5;
    EXPECT_EQ(text(s, firstBlockRow, 2), "Изготвил:   " + entry.attr("pCreated"));

    workbook::WorkbookOutput out;
    out.setFolder(demo.folder.file("out"));
    // Replaces the opener, so that no spreadsheet program is started by the test.
    out.setOpener([](const QString&) { return true; });
    const workbook::OutputResult written = session.finish(out, "ФР-1", demo.t.messages);
    ASSERT_TRUE(written.saved()) << written.error.toStdString();
    QString error;
    const QJsonObject book = testing_support::readXlsx(written.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(book["problems"].toArray().isEmpty());
    const QJsonObject cells = book["sheets"]["ФР-1"]["cells"].toObject();
    EXPECT_EQ(cells["A1"]["v"].toString(), "Приложение № ФР-1");
    // A caption stands in grid column 1 but is written to column A of the sheet.
    EXPECT_EQ(cells["A16"]["v"].toString(), g.text(1, 1));
}

TEST(DemoForms, FullSetOnTheDemoData)
{
    Demo demo;
    GridsHost host(demo.t.state);
    workbook::WorkbookOutput out;
    out.setFolder(demo.folder.file("out"));
    QStringList opened;
    out.setOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    const int kindBefore = host.reportKind();
    const QString pathBefore = demo.t.state.CurPath;
    // The answer has to be queued before the command runs, since the command asks its question
    // straight away.
    demo.t.messages.queue(ui::Answer::Yes);
    const excel_forms::PrintOutcome o = excel_forms::cmdPrint_Click(host, demo.t.state, out);
    EXPECT_TRUE(o.failed.isEmpty()) << o.failed.join(", ").toStdString();
    ASSERT_TRUE(o.output.saved()) << o.output.error.toStdString();
    // The whole set is one workbook, so one file is opened however many sheets it has.
    EXPECT_EQ(opened.size(), 1);
    // The full set switches kinds, nodes and boxes on this host; from here on the checks show that
    // each is back at its starting value.
    EXPECT_EQ(host.reportKind(), kindBefore);
    EXPECT_EQ(demo.t.state.CurPath, pathBefore);
    EXPECT_EQ(demo.t.state.CurSection, 0);
    EXPECT_TRUE(host.checkBox(CheckBox::Objects));
    EXPECT_TRUE(host.checkBox(CheckBox::Sums));
    EXPECT_FALSE(host.checkBox(CheckBox::Spesifications));

    QString error;
    const QJsonObject book = testing_support::readXlsx(o.output.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(book["problems"].toArray().isEmpty());
    QStringList names;
    for (const QJsonValue& v : book["sheetnames"].toArray())
        names << v.toString();
    QStringList reversed = o.printed;
    // The sheets stand in the reverse of the printing order: ФР-1 is printed first and ends up
    // last.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(names, reversed);
    EXPECT_EQ(names.last(), "ФР-1");
    EXPECT_TRUE(names.contains("ФР-5"));
    EXPECT_TRUE(names.contains("ФР-1 А"));
    for (const QString& n : names) {
        const QString a1 = book["sheets"][n]["cells"]["A1"]["v"].toString();
        EXPECT_TRUE(a1.startsWith("Приложение")) << n.toStdString();
    }
}

} // namespace

#endif
