// The window on the shipped demo data: what it lists for each section, and
// an entered quarter undone back to the very bytes of the file.

#include "window_fixture.h"

#include "data_files.h"
#include "records.h"
#include "structure.h"
#include "test_support.h"

using namespace report_entry;
using namespace window_fixture;

namespace {

// Each test gets its own temporary program folder and state, so an edit made in one test cannot
// reach another.
class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so a missing structure
        // file is reported here and not as an empty list later.
        ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Str2026.xml"))));
        core::AppState& s = t.state;
        s.WorkRazp = QStringLiteral("mrrb");
        s.WorkRazpName = QStringLiteral("МРРБ");
        // DataPath is derived from WorkRazp, and DataFilePath is called after it is set, so these
        // assignments come before the loading.
        s.DataPath = s.DataFolderFor(s.WorkRazp);
        core::LoadStructure(s, 2026);
        core::LoadDataFile(s, s.DataFilePath(2026));
        ASSERT_TRUE(t.messages.shown().isEmpty()) << t.messages.texts().join('\n').toStdString();
        s.WorkPart = 2;
        s.CurPath.clear(); // as after a refresh forced by the main window
    }

    // Declared before t, whose initializer takes folder.path(). Members are built in declaration
    // order and destroyed in reverse, so the folder outlives the state.
    testing_support::TempProgramFolder folder;
    testing_support::TestState t{folder.path()};
};

} // namespace

TEST_F(DemoWindow, ListsEverySectionsObjectsButNoFrozenOrFutureOne)
{
    frmOtchet window(t.state, t.messages);
    window.show();
    settle();
    int listed = 0;
    for (int tab = 0; tab < 4; ++tab) {
        window.TabGroups()->setCurrentIndex(tab);
        QStringList expected;
        // Every element of the section outside positions/future, in order.
        for (const xml::Node& g : t.state.ElmDoc.select(QStringLiteral("/positions/*[name()!='future']//element/group[@id='%1']").arg(tab + 1))) {
            // The query yields group nodes, so the listed object is the parent. Group ids start at
            // 1: tab 0 is compared with the groups of id 1.
            const xml::Node e = g.parent();
            if (e.attr(QStringLiteral("stop")) != QLatin1String("1"))
                expected << QStringLiteral("[%1] %2").arg(e.attr(QStringLiteral("id")), e.firstChildElement(QStringLiteral("name")).text());
        }
        QStringList shown;
        for (int i = 0; i < window.lstObjects()->count(); ++i)
            shown << window.lstObjects()->item(i)->text();
        EXPECT_EQ(shown, expected) << "tab " << tab;
        listed += shown.size();
    }
    // Two empty lists would compare equal on all four tabs, so at least one object must have been
    // listed.
    EXPECT_GT(listed, 0);
}

TEST_F(DemoWindow, AnEnteredQuarterIsUndoneToTheSameBytes)
{
    const QByteArray bytes = t.state.ElmDoc.toBytes();
    frmOtchet window(t.state, t.messages);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();
    window.TabGroups()->setCurrentIndex(1);
    ASSERT_GT(window.lstObjects()->count(), 0);
    window.lstObjects()->setCurrentRow(0);
    window.butEditClick();
    QLineEdit* first = window.amountBoxes()->firstEnabledBox();
    ASSERT_NE(first, nullptr);
    typeInto(first, QStringLiteral("12345"));
    press(first, Qt::Key_Down);
    // Shows that the entry really changed the document. Without it, the comparison after Esc would
    // also pass if nothing had been written.
    ASSERT_NE(t.state.ElmDoc.toBytes(), bytes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(t.state.ElmDoc.toBytes(), bytes);
    EXPECT_FALSE(t.state.DataChanged);
}
