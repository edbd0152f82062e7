// frmOtchet driven by its keys and buttons on the entry fixture: listing,
// entering a quarter with its carry-forward, the sum checks of "Запис",
// the undo, typed amounts and the activation that runs once.

#include "window_fixture.h"

#include "amount_rules.h"
#include "widget_tools.h"

#include <QStyle>
#include <QScreen>
#include <QStyleOption>

using namespace report_entry;
using namespace window_fixture;

namespace {
QStringList listLines(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
// Reads the palette's disabled group, whatever state the box is in, because boxes outside edit
// mode are mostly disabled. A colour set just for enabled boxes does not show up here.
QColor base(QLineEdit* box) { return box->palette().color(QPalette::Disabled, QPalette::Base); }
// The background an enabled box is drawn on.
QColor drawnBase(QLineEdit* box) { return box->palette().color(QPalette::Active, QPalette::Base); }

// The room a text box gives its text: inside its frame, text margins and the
// two pixels a box keeps beside the text.
int textRoom(const QLineEdit* box)
{
    // The width comes from the style itself, so it follows the platform's frame. A box without a
    // frame gets line width 0. The text margins and then 2 pixels on both sides, 4 in all, are
    // taken off what remains.
    QStyleOptionFrame o;
    o.initFrom(box);
    o.rect = box->rect();
    o.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box).marginsRemoved(box->textMargins()).width() -
           2 * 2;
}
} // namespace

// Opens the window in quarter II and checks what activation alone sets up, then walks to a section
// with one object and to one with none.
TEST_F(EntryWindowTest, ActivationCaptionsListsAndMarksTheWorkingQuarter)
{
    // Set before opening to show that activation clears the flag, so that later it stands for
    // edits made in this window.
    state.DataChanged = true;
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("МРРБ Данни за отчет период 2026 тримесечие 2"));
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(window->TabGroups()->currentIndex(), 0);
    EXPECT_EQ(listLines(window->lstObjects()),
              QStringList({QStringLiteral("[1] Училище „Христо Ботев“"), QStringLiteral("[2] Път [II-19]")}));
    // No line is selected by the activation. The tests that need an object select one themselves.
    EXPECT_EQ(window->lstObjects()->currentRow(), -1);
    EXPECT_TRUE(boxes()->quarterLabel(2)->font().bold());
    EXPECT_FALSE(boxes()->quarterLabel(1)->font().bold());
    // The working quarter's column is white even in browse mode, while the first quarter's box has
    // another background.
    EXPECT_EQ(base(box(1)), QColor(255, 255, 255));
    EXPECT_NE(base(boxes()->txtCurRu(1, 1)), QColor(255, 255, 255));
    EXPECT_TRUE(window->butEdit()->isEnabled());
    EXPECT_FALSE(window->butEnter()->isEnabled());
    EXPECT_FALSE(window->butClear()->isEnabled());

    window->TabGroups()->setCurrentIndex(1);
    EXPECT_EQ(listLines(window->lstObjects()), QStringList({QStringLiteral("[1] Училище „Христо Ботев“")}));
    // Tab index 2 is section 3, which no object of the fixture has. Amounts must then read 0, not
    // stay blank or keep the values of another section.
    window->TabGroups()->setCurrentIndex(2);
    EXPECT_TRUE(listLines(window->lstObjects()).isEmpty());
    for (int r = 1; r <= AmountBoxes::kRows; ++r) {
        EXPECT_EQ(boxes()->txtCurR(r)->text(), QStringLiteral("0"));
        EXPECT_EQ(boxes()->txtCurOst(r)->text(), QStringLiteral("0"));
        for (int q = 1; q <= 4; ++q)
            EXPECT_EQ(boxes()->txtCurRu(q, r)->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(grid()->rowCount(), 0);
    // With no object to edit, the button's handler must leave the window in browse mode.
    window->butEditClick();
    EXPECT_FALSE(window->inEditMode());
}

// The quarters are cumulative: the remainder is the plan less the working quarter's amount alone,
// 1000 - 200 = 800, without taking off the 100 of quarter I. Row 5 adds up the cost types: plan
// 1000 + 500 + 0 = 1500, quarter II 200 + 0 + 7 = 207.
TEST_F(EntryWindowTest, SelectingAnObjectShowsItsAmountsSumsAndSources)
{
    open();
    selectLine(0);
    EXPECT_EQ(state.CurObjectID, QStringLiteral("1"));
    EXPECT_EQ(boxes()->txtCurR(1)->text(), QStringLiteral("1000"));
    EXPECT_EQ(boxes()->txtCurRu(1, 1)->text(), QStringLiteral("100"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("200"));
    EXPECT_EQ(boxes()->txtCurOst(1)->text(), QStringLiteral("800"));
    EXPECT_EQ(boxes()->txtCurR(5)->text(), QStringLiteral("1500"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("207"));
    // ППР: plan 0, amount 7, so its remainder is negative and coloured.
    EXPECT_EQ(boxes()->txtCurOst(3)->text(), QStringLiteral("-7"));
    EXPECT_EQ(base(boxes()->txtCurOst(3)), AmountBoxes::negativeColour());
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->item(0, 0)->text(), QStringLiteral("900"));
    EXPECT_EQ(grid()->item(0, 1)->text(), QStringLiteral("Републикански бюджет / Субсидия"));
    // Grid column 0 is the plan, column 1 the source's name, and quarter q stands in column q + 1,
    // so quarter II is column 3.
    EXPECT_EQ(grid()->item(1, 3)->text(), QStringLiteral("7"));
}

// Edit mode turns the window round: the list, the tabs, edit and exit are locked, and save and
// undo open. While it lasts, the object being edited cannot be changed from the list or the tabs.
TEST_F(EntryWindowTest, EditModeOpensOnlyTheWorkingQuarterOfRowsWithAPlan)
{
    open();
    edit(0);
    ASSERT_TRUE(window->inEditMode());
    EXPECT_TRUE(box(1)->isEnabled());
    EXPECT_TRUE(box(2)->isEnabled());
    EXPECT_FALSE(box(3)->isEnabled()); // plan 0, though it holds an amount
    EXPECT_FALSE(box(4)->isEnabled()); // the section has no Др.
    EXPECT_TRUE(box(5)->isReadOnly()); // the sum row is only shown
    EXPECT_EQ(box(5)->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(boxes()->txtCurRu(1, 1)->isEnabled());
    EXPECT_FALSE(window->lstObjects()->isEnabled());
    EXPECT_FALSE(window->TabGroups()->isEnabled());
    EXPECT_FALSE(window->butEdit()->isEnabled());
    EXPECT_FALSE(window->butExit()->isEnabled());
    EXPECT_TRUE(window->butEnter()->isEnabled());
    EXPECT_TRUE(window->butClear()->isEnabled());
    // Editing starts in the first box that takes input, here row 1.
    EXPECT_EQ(focused(), box(1));
}

// Follows two objects through entry and save. For object 1 the cost types come to 500 + 0 + 7 =
// 507 and the sources to 300 + 207 = 507, so the sum check passes and save goes on to the next
// line.
TEST_F(EntryWindowTest, AQuartersAmountsAreWrittenWithCarryForwardAndSaveMovesOn)
{
    open();
    edit(0);
    enterObject1();
    EXPECT_EQ(focused(), window->butEnter());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(quartersOf(pos("1", 1, "1")), (Quarters{100, 500, 500, 500}));
    EXPECT_EQ(quartersOf(raz("1", 1, 1)), (Quarters{100, 300, 300, 300}));
    EXPECT_EQ(quartersOf(raz("1", 1, 2)), (Quarters{7, 207, 207, 207}));
    // Plan 1000 less the new cumulative amount 500.
    EXPECT_EQ(boxes()->txtCurOst(1)->text(), QStringLiteral("500"));
    // The later quarters show the carried amounts.
    EXPECT_EQ(boxes()->txtCurRu(4, 1)->text(), QStringLiteral("500"));
    EXPECT_EQ(boxes()->txtCurRu(1, 1)->text(), QStringLiteral("100"));
    EXPECT_EQ(boxes()->txtCurRu(3, 5)->text(), QStringLiteral("507"));
    EXPECT_EQ(grid()->item(0, 4)->text(), QStringLiteral("300"));

    window->butEnterClick();
    // Lets the work queued by the save run before the selection and the focus are checked.
    settle();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(state.DataChanged);
    // Not the last line: on to the next object, editing again.
    EXPECT_EQ(window->lstObjects()->currentRow(), 1);
    EXPECT_TRUE(window->inEditMode());
    EXPECT_EQ(state.CurObjectID, QStringLiteral("2"));
    // ППР is the one cost type with a plan in object 2, so the first open box is in row 3.
    EXPECT_EQ(focused(), box(3));

    // Object 2 has one source: its cell takes the cost types' sum itself.
    typeInto(box(3), QStringLiteral("400"));
    press(box(3), Qt::Key_Down);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), QStringLiteral("400"));
    press(editor(), Qt::Key_Return);
    EXPECT_EQ(focused(), window->butEnter());
    press(window->butEnter(), Qt::Key_Return); // Enter on the focused "Запис"
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    // The last line: browse mode, the line still selected.
    EXPECT_FALSE(window->inEditMode());
    EXPECT_EQ(window->lstObjects()->currentRow(), 1);
    EXPECT_EQ(quartersOf(pos("2", 1, "3")), (Quarters{0, 400, 400, 400}));
    EXPECT_EQ(quartersOf(raz("2", 1, 1)), (Quarters{0, 400, 400, 400}));
    // Earlier edits stay.
    EXPECT_EQ(quartersOf(pos("1", 1, "1")), (Quarters{100, 500, 500, 500}));
}

TEST_F(EntryWindowTest, FirstQuarterCopiesIntoAllFourQuarters)
{
    // Must be set before opening, because the working quarter is marked on activation.
    state.WorkPart = 1;
    open();
    edit(1);
    typeInto(box(3), QStringLiteral("120"));
    press(box(3), Qt::Key_Down);
    press(editor(), Qt::Key_Return);
    window->butEnterClick();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(quartersOf(pos("2", 1, "3")), (Quarters{120, 120, 120, 120}));
    EXPECT_EQ(quartersOf(raz("2", 1, 1)), (Quarters{120, 120, 120, 120}));
}

// Enter and Down both move forward and Up moves back. Locked rows are skipped: from row 2 the next
// stop is the grid, as row 3 has plan 0 and row 4 is not in the section.
TEST_F(EntryWindowTest, UpAndDownMoveAlongTheFieldsAndIntoTheGrid)
{
    open();
    edit(0);
    press(box(1), Qt::Key_Return);
    EXPECT_EQ(focused(), box(2));
    press(box(2), Qt::Key_Up);
    EXPECT_EQ(focused(), box(1));
    press(box(1), Qt::Key_Down);
    press(box(2), Qt::Key_Down);
    ASSERT_EQ(focused(), editor());
    EXPECT_EQ(grid()->currentRow(), 0);
    // Column 3 holds quarter II, the working quarter, and is where the cell editor opens.
    EXPECT_EQ(grid()->currentColumn(), 3);
    press(editor(), Qt::Key_Down);
    EXPECT_EQ(grid()->currentRow(), 1);
    press(editor(), Qt::Key_Up);
    EXPECT_EQ(grid()->currentRow(), 0);
    // Up on the first source row leaves the grid for the previous field.
    press(editor(), Qt::Key_Up);
    EXPECT_EQ(focused(), box(2));
    // Clicking a cell outside the working quarter opens nothing.
    editor()->hide();
    // Column 2 is quarter I, so selecting it must not bring the editor up. The editor is hidden
    // first so that a leftover one cannot be mistaken for a new one.
    grid()->setCurrentCell(1, 2);
    settle();
    EXPECT_FALSE(editor()->isVisible());
}

// With no source rows there is no grid cell to enter, so Down from the last open box goes straight
// to save. The save then fails, as 400 of cost types stands against 0 of sources, and undo brings
// the document back.
TEST_F(EntryWindowTest, WithoutSourcesDownLeadsToSaveAndWritesNothing)
{
    for (xml::Node src : object("2").select(QStringLiteral("group/raz/src")))
        src.remove();
    // Taken after the sources are removed, so it is the state that undo must return to.
    const QString before = state.ElmDoc.rootMarkup();
    open();
    edit(1);
    typeInto(box(3), QStringLiteral("400"));
    press(box(3), Qt::Key_Down);
    EXPECT_EQ(focused(), window->butEnter());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(grid()->rowCount(), 0);
    window->butEnterClick();
    EXPECT_EQ(messages.texts(), QStringList({SumsDifferMessage()}));
    window->butClearClick();
    EXPECT_EQ(state.ElmDoc.rootMarkup(), before);
}

// Exceeding the plan is shown by colour and is not refused: 1000 - 1200 = -200.
TEST_F(EntryWindowTest, NegativeRemaindersAreColouredUntilCorrected)
{
    open();
    edit(0);
    typeInto(box(1), QStringLiteral("1200"));
    press(box(1), Qt::Key_Down);
    EXPECT_EQ(boxes()->txtCurOst(1)->text(), QStringLiteral("-200"));
    EXPECT_EQ(base(boxes()->txtCurOst(1)), AmountBoxes::negativeColour());
    // The total is marked although 1500 - (1200 + 0 + 7) = 293 is positive: a negative row above
    // is enough to colour it. ППР with its -7 is such a row as well.
    EXPECT_EQ(base(boxes()->txtCurOst(5)), AmountBoxes::negativeColour());
    EXPECT_TRUE(messages.shown().isEmpty()); // beyond the plan is accepted
    typeInto(box(1), QStringLiteral("1000"));
    press(box(1), Qt::Key_Down);
    // A remainder of exactly 0 is not negative and loses the colour.
    EXPECT_EQ(boxes()->txtCurOst(1)->text(), QStringLiteral("0"));
    EXPECT_NE(base(boxes()->txtCurOst(1)), AmountBoxes::negativeColour());
}

// Entering edit mode and moving to another object both set the boxes up again, and either step
// could reset the backgrounds. The colour is therefore checked after each of them.
TEST_F(EntryWindowTest, NegativeRemaindersStayColouredInEditModeAndOnTheNextObject)
{
    // Object 1's ППР has no plan but an amount: remainder -7. Object 2's
    // ППР is given more than its plan of 400: remainder -100.
    for (const char* a : {"a2", "a3", "a4"})
        pos("2", 1, "3").setAttr(QString::fromLatin1(a), QStringLiteral("500"));
    open();
    selectLine(0);
    ASSERT_EQ(boxes()->txtCurOst(3)->text(), QStringLiteral("-7"));
    EXPECT_EQ(base(boxes()->txtCurOst(3)), AmountBoxes::negativeColour());
    window->butEditClick();
    settle();
    ASSERT_TRUE(window->inEditMode());
    EXPECT_EQ(base(boxes()->txtCurOst(3)), AmountBoxes::negativeColour());
    // The object's total remainder is 1500 - 207 = 1293, yet it is coloured because of the -7 in
    // ППР.
    EXPECT_EQ(base(boxes()->txtCurOst(5)), AmountBoxes::negativeColour());
    EXPECT_NE(base(boxes()->txtCurOst(1)), AmountBoxes::negativeColour());

    enterObject1();
    window->butEnterClick();
    settle();
    ASSERT_EQ(state.CurObjectID, QStringLiteral("2"));
    ASSERT_TRUE(window->inEditMode());
    EXPECT_EQ(boxes()->txtCurOst(3)->text(), QStringLiteral("-100"));
    EXPECT_EQ(base(boxes()->txtCurOst(3)), AmountBoxes::negativeColour());
    EXPECT_EQ(base(boxes()->txtCurOst(5)), AmountBoxes::negativeColour());
}

// The computed boxes are the plans, the remainders and the sum row of all four quarters. Being
// enabled keeps their text in the normal colour, so read-only and the missing focus are what keep
// typing out.
TEST_F(EntryWindowTest, ComputedValuesAreReadOnlyInTheNormalTextColour)
{
    open();
    selectLine(0);
    std::vector<QLineEdit*> computed;
    for (int r = 1; r <= AmountBoxes::kRows; ++r) {
        computed.push_back(boxes()->txtCurR(r));
        computed.push_back(boxes()->txtCurOst(r));
    }
    for (int q = 1; q <= 4; ++q)
        computed.push_back(boxes()->txtCurRu(q, AmountBoxes::kRows));
    // Run once in each mode, because switching modes enables and disables boxes and must leave
    // these alone.
    const auto check = [&](const char* mode) {
        for (QLineEdit* b : computed) {
            // Enabled, so drawn in the normal text colour, yet never typed into.
            EXPECT_TRUE(b->isEnabled()) << mode << " " << b->objectName().toStdString();
            EXPECT_TRUE(b->isReadOnly()) << mode << " " << b->objectName().toStdString();
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(b->palette().color(QPalette::Active, QPalette::Text),
                      window->palette().color(QPalette::Active, QPalette::Text));
        }
    };
    check("browse");
    // The colours stay: the plan on the button face, the remainders on the
    // info colour or, when negative, their own.
    EXPECT_EQ(drawnBase(boxes()->txtCurR(1)), window->palette().color(QPalette::Button));
    EXPECT_EQ(drawnBase(boxes()->txtCurOst(1)), window->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(drawnBase(boxes()->txtCurOst(3)), AmountBoxes::negativeColour());
    EXPECT_EQ(drawnBase(boxes()->txtCurRu(2, AmountBoxes::kRows)), window->palette().color(QPalette::ToolTipBase));
    window->butEditClick();
    settle();
    check("edit");
}

// Measures text against the room inside the frame, so a change of font, margins or column width
// that cuts off digits fails here. The extremes are sums of the largest entry, 999999999: four
// cost types give 3999999996, and twice that entry with a minus gives -1999999998.
TEST_F(EntryWindowTest, EveryAmountBoxShowsItsWholeValueInTheFontInUse)
{
    open();
    std::vector<QLineEdit*> all;
    for (int r = 1; r <= AmountBoxes::kRows; ++r) {
        all.push_back(boxes()->txtCurR(r));
        all.push_back(boxes()->txtCurOst(r));
        for (int q = 1; q <= 4; ++q)
            all.push_back(boxes()->txtCurRu(q, r));
    }
    // Nine typed digits with a minus, the demo's eight-digit amounts, and a
    // remainder or sum of nine-digit amounts.
    for (const QString& value :
         {QStringLiteral("-999999999"), QStringLiteral("12345678"), QStringLiteral("-11925678"),
          QStringLiteral("-1999999998"), QStringLiteral("3999999996")})
        for (QLineEdit* b : all)
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(value), textRoom(b))
                << b->objectName().toStdString() << " " << value.toStdString();
}

// Object 5 has 70 under cost type 9, which the structure lacks, and 30 under type 1. Loading
// reports type 9 and leaves its amount out, so the sum row shows 30 and not 100.
TEST_F(EntryWindowTest, AnUnknownCostTypeIsReportedWhenTheObjectLoads)
{
    open();
    window->TabGroups()->setCurrentIndex(3);
    ASSERT_EQ(listLines(window->lstObjects()), QStringList({QStringLiteral("[5] Непознат разход")}));
    selectLine(0);
    // Fatal on purpose: the lines below index the first message, which must exist.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Разпределение на разход 9 ")));
    EXPECT_EQ(boxes()->txtCurR(1)->text(), QStringLiteral("30"));
    EXPECT_EQ(boxes()->txtCurR(5)->text(), QStringLiteral("30"));
}

// ----------------------------------------------------------- typed amounts

namespace {
struct TypedBoxCase {
    const char* text;
    bool accepted;
};
class TypedBox : public EntryWindowTest, public ::testing::WithParamInterface<TypedBoxCase> {};
// GoogleTest finds this overload through the type's namespace and prints the text of the case
// instead of its raw bytes.
void PrintTo(const TypedBoxCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
} // namespace

// An accepted text is stored trimmed. A refused one raises a single message, the box goes back to
// the stored 200 and keeps the focus, and save stays closed until a valid value is entered.
TEST_P(TypedBox, RefusedTextsComeBackWithAMessageAndWriteNothing)
{
    const TypedBoxCase& c = GetParam();
    open();
    edit(0);
    // Taken in edit mode before anything is typed, so the later comparison covers just the refused
    // entry.
    const QString before = state.ElmDoc.rootMarkup();
    typeInto(box(1), QString::fromUtf8(c.text));
    press(box(1), Qt::Key_Down);
    if (c.accepted) {
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_EQ(pos("1", 1, "1").attr(QStringLiteral("a2")), QString::fromUtf8(c.text).trimmed());
        return;
    }
    ASSERT_EQ(messages.shown().size(), 1) << c.text;
    const ui::MessageBox& shown = messages.shown()[0];
    // The expected text comes from the same rule functions, so this checks that the message
    // matches the error found for this input, not its wording.
    EXPECT_EQ(shown.text, AmountMessage(ReadTypedAmount(QString::fromUtf8(c.text)).error));
    EXPECT_EQ(shown.title, QStringLiteral("Грешка"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("200"));
    EXPECT_EQ(focused(), box(1));
    EXPECT_FALSE(window->butEnter()->isEnabled());
    EXPECT_EQ(state.ElmDoc.rootMarkup(), before);
    // "Отказ" still works, and a valid value opens "Запис" again.
    EXPECT_TRUE(window->butClear()->isEnabled());
    typeInto(box(1), QStringLiteral("250"));
    press(box(1), Qt::Key_Down);
    EXPECT_TRUE(window->butEnter()->isEnabled());
    EXPECT_EQ(pos("1", 1, "1").attr(QStringLiteral("a2")), QStringLiteral("250"));
}

// Amounts are plain whole numbers of at least 0. Signs, exponents, separators, a space inside the
// digits and an empty box are refused. Spaces around the number are allowed, and 999999999 is the
// largest value that fits in nine characters.
INSTANTIATE_TEST_SUITE_P(Table, TypedBox,
                         ::testing::Values(TypedBoxCase{"abc", false}, TypedBoxCase{"", false},
                                           TypedBoxCase{"9e99", false}, TypedBoxCase{"1e10", false},
                                           TypedBoxCase{"-5", false}, TypedBoxCase{"12,5", false},
                                           TypedBoxCase{"12.5", false}, TypedBoxCase{"1 000", false},
                                           TypedBoxCase{"&H10", false}, TypedBoxCase{" 42 ", true},
                                           TypedBoxCase{"999999999", true}));

TEST_F(EntryWindowTest, BoxesKeepNineCharactersAndShowTrimmedValues)
{
    open();
    edit(0);
    typeInto(box(1), QStringLiteral("1234567890"));
    // The tenth key is dropped, so the last 0 of 1234567890 is missing.
    EXPECT_EQ(box(1)->text(), QStringLiteral("123456789"));
    typeInto(box(1), QStringLiteral(" 42 "));
    press(box(1), Qt::Key_Down);
    EXPECT_EQ(box(1)->text(), QStringLiteral("42"));
}

// A bad cell is caught twice: on leaving it, with the general message, and again on save, with a
// message naming the row. Neither writes to the document, so the source keeps its 200.
TEST_F(EntryWindowTest, ARefusedCellKeepsTheDocumentAndSaveNamesItsRow)
{
    open();
    edit(0);
    typeInto(box(1), QStringLiteral("500"));
    press(box(1), Qt::Key_Down);
    press(box(2), Qt::Key_Down);
    const QString before = state.ElmDoc.rootMarkup();
    typeInto(editor(), QStringLiteral("x"));
    press(editor(), Qt::Key_Down);
    EXPECT_EQ(messages.texts(), QStringList({NumericFieldMessage()}));
    EXPECT_EQ(state.ElmDoc.rootMarkup(), before);
    EXPECT_EQ(raz("1", 1, 1).attr(QStringLiteral("a2")), QStringLiteral("200"));

    // Cleared so that the next comparison sees just what the save reports.
    messages.clear();
    window->butEnterClick();
    settle();
    // Rows are counted from 1 in the message and from 0 in the grid, so row 1 here is grid row 0,
    // where the editor is opened again.
    EXPECT_EQ(messages.texts(), QStringList({BadSourceRowMessage(1)}));
    EXPECT_TRUE(window->inEditMode());
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(focused(), editor());
    EXPECT_EQ(state.ElmDoc.rootMarkup(), before);
}

// -------------------------------------------------- sum checks of "Запис"

namespace {
// One way for a save to fail: what is typed and which message must follow. The message is a
// function without arguments, called when the test compares it.
struct FailedSave {
    const char* name;
    const char* smr;     // СМР of object 1, quarter II
    const char* source1; // the two sources' cells
    const char* source2;
    QString (*message)();
};
// BadSourceRowMessage takes a row number and does not fit the table's function pointer, so these
// two wrappers fix the row.
QString rowOneMessage() { return BadSourceRowMessage(1); }
QString rowTwoMessage() { return BadSourceRowMessage(2); }
class SaveCheck : public EntryWindowTest, public ::testing::WithParamInterface<FailedSave> {};
void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }
} // namespace

// Types the three values, reaches save by keyboard and expects exactly one message with edit mode
// kept. Undo must then restore the document and clear the flag that the edits had set.
TEST_P(SaveCheck, AFailedCheckStaysInEditModeAndOtkazLeavesNothingToSave)
{
    const FailedSave& c = GetParam();
    const QString original = state.ElmDoc.rootMarkup();
    open();
    edit(0);
    typeInto(box(1), QString::fromUtf8(c.smr));
    press(box(1), Qt::Key_Down);
    press(box(2), Qt::Key_Down);
    typeInto(editor(), QString::fromUtf8(c.source1));
    // Enter goes on to the next row even when the cell's text is bad, so the second source can be
    // filled in every case.
    press(editor(), Qt::Key_Return);
    typeInto(editor(), QString::fromUtf8(c.source2));
    press(editor(), Qt::Key_Return);
    ASSERT_EQ(focused(), window->butEnter());
    messages.clear(); // a refused cell was reported on leaving it

    window->butEnterClick();
    settle();
    EXPECT_EQ(messages.texts(), QStringList({c.message()})) << c.name;
    EXPECT_EQ(messages.shown().value(0).title, QStringLiteral("Грешка"));
    EXPECT_EQ(messages.shown().value(0).icon, ui::Icon::Critical);
    EXPECT_TRUE(window->inEditMode());
    EXPECT_TRUE(window->butEnter()->isEnabled());
    EXPECT_TRUE(window->butClear()->isEnabled());
    EXPECT_FALSE(window->lstObjects()->isEnabled());
    EXPECT_EQ(window->lstObjects()->currentRow(), 0);
    // The failed save does not take back the cost type already written, so the data still counts
    // as changed until undo.
    EXPECT_TRUE(state.DataChanged);

    window->butClearClick();
    EXPECT_EQ(state.ElmDoc.rootMarkup(), original);
    EXPECT_FALSE(state.DataChanged) << "the caller would save undone edits";
}

// ППР's locked 7 counts in the sum, so the sources must reach 500 + 0 + 7 = 507. In the second
// case 300 + 200 equals the typed 500 but misses that 7. The cells -300 and 807 add up to 507, as
// do 5e2 and 7 if read as numbers, so these cases show that the form of a cell is refused even
// where the sum would fit.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveCheck,
    ::testing::Values(FailedSave{"sums differ", "500", "300", "100", &SumsDifferMessage},
                      FailedSave{"sums differ by the locked row", "500", "300", "200", &SumsDifferMessage},
                      FailedSave{"letters in a cell", "500", "x", "207", &rowOneMessage},
                      FailedSave{"empty cell", "500", "300", "", &rowTwoMessage},
                      FailedSave{"negative cell", "500", "-300", "807", &rowOneMessage},
                      FailedSave{"exponent in a cell", "500", "5e2", "7", &rowOneMessage}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, so "sums differ" becomes "sums_differ".
        // The cast is needed because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// setText changes the box without leaving it, so no check has run when save is called. Save must
// check the boxes itself and stop there: one message, the stored 0 back in the box, and nothing
// reported about the sources.
TEST_F(EntryWindowTest, ARefusedBoxStopsSaveBeforeTheSources)
{
    open();
    edit(0);
    box(2)->setText(QStringLiteral("abc")); // as if pasted without leaving
    window->butEnterClick();
    EXPECT_EQ(messages.texts(), QStringList({NumericFieldMessage()}));
    EXPECT_FALSE(window->butEnter()->isEnabled());
    EXPECT_EQ(box(2)->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->inEditMode());
}

// ------------------------------------------------------------------ undo

namespace {
// The three ways to drop an edit. They must restore the same document, but the close box also
// closes the window.
enum class UndoWay { Button, Escape, CloseBox };
class Undo : public EntryWindowTest, public ::testing::WithParamInterface<UndoWay> {};
void PrintTo(UndoWay way, std::ostream* os)
{
    *os << (way == UndoWay::Button ? "button" : way == UndoWay::Escape ? "Esc" : "close box");
}
} // namespace

// Changes both cost types and sources before undoing, so the carried quarters and the grid's
// values have to come back too.
TEST_P(Undo, RestoresTheDocumentExactly)
{
    const QString original = state.ElmDoc.rootMarkup();
    // The bytes are compared besides the markup, so a difference in the written file is caught as
    // well.
    const QByteArray originalBytes = state.ElmDoc.toBytes();
    open();
    edit(0);
    enterObject1();
    typeInto(box(2), QStringLiteral("40"));
    // Up leaves the box just as Down does, which gets the 40 written before the undo.
    press(box(2), Qt::Key_Up);
    ASSERT_NE(state.ElmDoc.rootMarkup(), original);

    switch (GetParam()) {
    case UndoWay::Button: QTest::mouseClick(window->butClear(), Qt::LeftButton); break;
    case UndoWay::Escape: QTest::keyClick(focused(), Qt::Key_Escape); break;
    case UndoWay::CloseBox: window->close(); break;
    }
    settle();
    EXPECT_EQ(state.ElmDoc.rootMarkup(), original);
    EXPECT_EQ(state.ElmDoc.toBytes(), originalBytes);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_FALSE(window->inEditMode());
    // The remaining checks concern a window still on screen, so the closed one stops here.
    if (GetParam() == UndoWay::CloseBox) {
        EXPECT_FALSE(window->isVisible());
        return;
    }
    EXPECT_TRUE(window->isVisible());
    // The object is shown again from the restored document.
    EXPECT_EQ(box(1)->text(), QStringLiteral("200"));
    EXPECT_EQ(grid()->item(0, 3)->text(), QStringLiteral("200"));
    EXPECT_EQ(window->lstObjects()->currentRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, Undo, ::testing::Values(UndoWay::Button, UndoWay::Escape, UndoWay::CloseBox));

// Leaving a box with bad text normally brings a message and puts the focus back. When the user
// leaves it for the undo button, that must not happen, or the click would be lost to a message
// about text being thrown away.
TEST_F(EntryWindowTest, OtkazWorksWhileABoxHoldsBadText)
{
    const QString original = state.ElmDoc.rootMarkup();
    open();
    edit(0);
    typeInto(box(1), QStringLiteral("abc"));
    // Press and release apart, with the work queued between them run, as
    // a real click gives it the time.
    QTest::mousePress(window->butClear(), Qt::LeftButton);
    settle();
    QTest::mouseRelease(window->butClear(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_FALSE(window->inEditMode());
    EXPECT_EQ(state.ElmDoc.rootMarkup(), original);
    EXPECT_EQ(box(1)->text(), QStringLiteral("200"));
}

// Saving an object moves the point that undo returns to. Esc drops the 5 typed for object 2 but
// keeps object 1's amounts, and the flag stays set because those still have to be saved by the
// caller.
TEST_F(EntryWindowTest, UndoAfterASavedObjectKeepsThatObjectsEdits)
{
    open();
    edit(0);
    enterObject1();
    window->butEnterClick();
    const QString afterSave = state.ElmDoc.rootMarkup();
    typeInto(box(3), QStringLiteral("5"));
    press(box(3), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(state.ElmDoc.rootMarkup(), afterSave);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(quartersOf(pos("1", 1, "1")), (Quarters{100, 500, 500, 500}));
}

// A QDialog closes on Esc by default, so this checks that the window does not let the key through
// when there is nothing to undo.
TEST_F(EntryWindowTest, EscInBrowseModeDoesNothing)
{
    open();
    selectLine(0);
    QTest::keyClick(window->lstObjects(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// ------------------------------------------------------------ activation

TEST_F(EntryWindowTest, ActivationRunsOnceSoAMessageKeepsEditModeAndTheFlag)
{
    open();
    edit(0);
    typeInto(box(1), QStringLiteral("500"));
    press(box(1), Qt::Key_Down);
    window->butEnterClick(); // fails: the sources still add up to 207
    ASSERT_TRUE(state.DataChanged);
    ASSERT_TRUE(window->inEditMode());
    // The window is shown and activated again, as after a message box.
    window->hide();
    // Showing the window again must not repeat the first activation, which would clear the flag,
    // drop the selection and leave edit mode.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
    EXPECT_TRUE(window->inEditMode());
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(window->lstObjects()->currentRow(), 0);
    EXPECT_EQ(quartersOf(pos("1", 1, "1")), (Quarters{100, 500, 500, 500}));
}

// Exit is ignored while an object is being edited, even when its handler is called directly. After
// undo it closes the window as accepted.
TEST_F(EntryWindowTest, ExitClosesOnlyInBrowseMode)
{
    open();
    edit(0);
    window->butExitClick();
    EXPECT_TRUE(window->isVisible());
    window->butClearClick();
    window->butExitClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(EntryWindowTest, TheWindowOpensWideEnoughForItsCaption)
{
    // Set before opening, since the caption and the opening width are fixed then.
    state.WorkRazpName = QStringLiteral("Министерство на регионалното развитие и благоустройството (МРРБ)");
    open();
    QFont bold = window->font();
    bold.setBold(true);
    // Measured in bold as an allowance for a title bar font wider than the window's own. The
    // screen's available width is the upper limit.
    EXPECT_GT(window->width(), QFontMetrics(bold).horizontalAdvance(window->windowTitle()));
    EXPECT_LE(window->width(), window->screen()->availableGeometry().width());
}

TEST_F(EntryWindowTest, TheWindowKeepsItsMinimumSize)
{
    open();
    window->resize(100, 100);
    settle();
    // The limits are in twips, 1440 to the inch, so at 96 dpi they come to 446 by 465 pixels, well
    // above the 100 asked for.
    EXPECT_GE(window->width(), ui::twipsToPixels(6690, window.get()));
    EXPECT_GE(window->height(), ui::twipsToPixels(6975, window.get()));
}

