// The "Отчети" command: its refusals in their order, and what follows the
// window: the caller's save and refresh only after a change, with the
// entered quarter on disk.

#include "launcher.h"
#include "window_fixture.h"

#include "app_state.h"
#include "data_files.h"
#include "test_support.h"
#include "xml_tools.h"


using namespace report_entry;
using namespace window_fixture;

namespace {

// One refused call: razp goes into WorkRazp, part is the period loaded by the fixture, and text
// and title are what the message must carry. The strings are UTF-8 bytes and become QString only
// where they are compared.
struct RefusalCase {
    const char* razp;
    int part;
    const char* text;
    const char* title;
};

const char* const kTotal =
    "В режим *** ОБОБЩЕНИ ДАННИ *** не можете да актуализирате. Изберете инвеститор от списъка с инвеститори.";
const char* const kCommon = "В режим *** ДАННИ ЗА ВТОРОСТЕПЕНЕН РАЗПОРЕДИТЕЛ *** не можете да актуализирате. "
                            "Изберете инвеститор от списъка с инвеститори.";
const char* const kPlan = "Не сте избрали период за отчета";

class LauncherRefusal : public ::testing::TestWithParam<RefusalCase> {};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.razp << " in period " << c.part; }

} // namespace

TEST_P(LauncherRefusal, RefusesInOrderWithoutOpeningTheWindow)
{
    const RefusalCase& c = GetParam();
    core::AppState state;
    ui::ScriptedMessages messages;
    entry_fixture::load(state, c.part);
    state.WorkRazp = QString::fromUtf8(c.razp);
    // The flag and WorkRazp are set after the load, so the values chosen here are the ones the
    // command sees.
    state.DataChanged = true; // left from an earlier dialog: must not lead to a save
    int saves = 0;
    bool opened = false;
    // Should a window open after all, close it so that the test ends.
    QTimer guard;
    // A modal window would run its own event loop and block the command. The repeating timer fires
    // inside that loop, notes the window and closes it. When the command refuses at once, the
    // handler has nothing to close and opened stays false.
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (auto* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    guard.start(50);

    EXPECT_FALSE(cmdOtchetClick(state, messages, nullptr, [&saves] { ++saves; }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(saves, 0);
    // This must stop the test on a mismatch, because the lines below index the first message.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(messages.shown()[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons::Ok);
}

// The order shows in the pairs with period 0: "total" and "common" give their own message there,
// so that check comes before the one for the period. Only "mrrb" with period 0 reaches the
// missing-period text, which has another title but the same Critical icon.
INSTANTIATE_TEST_SUITE_P(Order, LauncherRefusal,
                         ::testing::Values(RefusalCase{"total", 0, kTotal, "Грешка"},
                                           RefusalCase{"total", 2, kTotal, "Грешка"},
                                           RefusalCase{"common", 0, kCommon, "Грешка"},
                                           RefusalCase{"common", 3, kCommon, "Грешка"},
                                           RefusalCase{"mrrb", 0, kPlan, "Внимание"}));

TEST(Launcher, WithoutAChangeNothingFollowsTheWindow)
{
    core::AppState state;
    ui::ScriptedMessages messages;
    entry_fixture::load(state, 2);
    state.DataChanged = true;
    const QString original = state.ElmDoc.rootMarkup();
    int saves = 0;
    bool opened = false;
    // The driver is queued before the command is called, since the call returns only after the
    // window has closed.
    whenOpen(&opened, [](frmOtchet& w) {
        w.lstObjects()->setCurrentRow(0);
        w.butEditClick();
        typeInto(w.amountBoxes()->txtCurRu(2, 1), QStringLiteral("900"));
        // Down leaves the box with 900 in it, and Esc then goes to whichever widget has the focus
        // by that time. The markup comparison below requires that nothing of the 900 remains in
        // the document.
        press(w.amountBoxes()->txtCurRu(2, 1), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        w.butExitClick();
    });
    // True means that the window ran, not that data changed: here it comes with no save and with
    // the old DataChanged flag cleared.
    EXPECT_TRUE(cmdOtchetClick(state, messages, nullptr, [&saves] { ++saves; }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(state.ElmDoc.rootMarkup(), original);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(Launcher, AfterAChangeTheCallerSavesAndTheQuarterIsOnDisk)
{
    testing_support::TempProgramFolder folder(false);
    testing_support::TestState t(folder.path());
    entry_fixture::load(t.state, 2);
    t.state.DataPath = folder.file(QStringLiteral("data_mrrb"));
    QDir().mkpath(t.state.DataPath);
    // A first save puts the unchanged data on disk, so the amounts read at the end can only come
    // from the save in the callback.
    ASSERT_TRUE(core::SaveDataFile(t.state));
    const QString path = t.state.DataFilePath(2026);

    QStringList shownPaths;
    bool opened = false;
    whenOpen(&opened, [](frmOtchet& w) {
        w.lstObjects()->setCurrentRow(0);
        w.butEditClick();
        enterObject1(w);
        w.butEnterClick();
        // The next object is open for editing: leave it with Esc.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        w.butExitClick();
    });
    EXPECT_TRUE(cmdOtchetClick(t.state, t.messages, nullptr, [&] {
        ASSERT_TRUE(core::SaveDataFile(t.state));
        shownPaths << t.state.CurPath;
    }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(t.messages.shown().isEmpty()) << t.messages.texts().join('\n').toStdString();
    // A single entry shows that the callback ran exactly once, with the current path still at the
    // root.
    EXPECT_EQ(shownPaths, QStringList({QStringLiteral("/positions")}));

    xml::Document disk;
    ASSERT_TRUE(disk.loadFile(path));
    EXPECT_EQ(disk.declaredEncoding().toLower(), QStringLiteral("windows-1251"));
    const xml::Node element = core::FindObject(disk, QStringLiteral("1"));
    // Entering 500 for quarter 2 leaves the 100 of quarter 1 alone and fills quarters 2 to 4. The
    // sources below follow the same rule with 300 and 207.
    EXPECT_EQ(quartersOf(element.selectSingle(QStringLiteral("group[@id='1']/pos/src[@id='1']"))),
              (Quarters{100, 500, 500, 500}));
    const QList<xml::Node> sources = element.select(QStringLiteral("group[@id='1']/raz/src"));
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(quartersOf(sources[0]), (Quarters{100, 300, 300, 300}));
    EXPECT_EQ(quartersOf(sources[1]), (Quarters{7, 207, 207, 207}));
    // The second object was left unchanged by Esc.
    EXPECT_EQ(quartersOf(core::FindObject(disk, QStringLiteral("2")).selectSingle(QStringLiteral("group/pos/src"))),
              (Quarters{0, 0, 0, 0}));
}
