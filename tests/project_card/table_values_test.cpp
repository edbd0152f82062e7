// The four values of the evaluation table: their checks, and the in-cell
// editor that stores them.

#include "card_fixture.h"
#include "frm_table.h"
#include "grade_values.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// The tests compare whole message texts, so one changed character in the wording or in the quoted
// field name makes them fail.
const QString kSchedule = QStringLiteral("Не сте въвели стойност за полето 'Изчислен времеви график'");
const QString kBudget = QStringLiteral("Не сте въвели положителна целочислена стойност за полето 'Изчислен бюджет'");
const QString kRisk18 = QStringLiteral(
    "Не сте въвели коректна стойност за процент за полето 'Оценка на риска на продължителността'");
const QString kRisk19 =
    QStringLiteral("Не сте въвели коректна стойност за процент за полето 'Оценка на риска на бюджета на проекта'");

} // namespace

// Each case gets its own message list and its own copy of the typed text, so a result cannot leak
// from one row into the next.
TEST(GradeValues, ChecksOfEachValue)
{
    // The rows of item 18 show that the cut comes before the range check: "1000" becomes "100" and
    // passes, while "101" already has three characters, stays as it is and is refused for being
    // above 100. For item 13, "3000000000" is refused because it is beyond the signed 32-bit
    // maximum of 2147483647.
    const struct {
        const char* item;
        QString typed;
        bool ok;
        // ValidateGradeValue changes its argument in place, and only on success: "  14 м. " comes
        // back trimmed as "14 м.", while the refused four blanks come back as four blanks.
        QString kept; // what stays (stored when ok)
        // Counted because one refusal can show more than one box: an empty percentage gives two,
        // both with the same text.
        int messages;
        QString message;
    } cases[] = {
        {"12", QStringLiteral("30 мес."), true, QStringLiteral("30 мес."), 0, {}},
        {"12", QStringLiteral("  14 м. "), true, QStringLiteral("14 м."), 0, {}},
        {"12", QStringLiteral("    "), false, QStringLiteral("    "), 1, kSchedule},
        {"12", QString(81, QLatin1Char('a')), false, QString(81, QLatin1Char('a')), 1, kSchedule},
        {"13", QStringLiteral("0"), false, QStringLiteral("0"), 1, kBudget},
        {"13", QStringLiteral("00"), false, QStringLiteral("00"), 1, kBudget},
        {"13", QStringLiteral("0.3"), false, QStringLiteral("0.3"), 1, kBudget},
        {"13", QStringLiteral("abc"), false, QStringLiteral("abc"), 1, kBudget},
        {"13", QString(), false, QString(), 1, kBudget},
        {"13", QStringLiteral("1e3"), false, QStringLiteral("1e3"), 1, kBudget},
        {"13", QStringLiteral("3000000000"), false, QStringLiteral("3000000000"), 1, kBudget},
        {"13", QStringLiteral("-5"), true, QStringLiteral("-5"), 0, {}},
        {"13", QStringLiteral("12,6"), true, QStringLiteral("12,6"), 0, {}},
        {"13", QStringLiteral(" 948000 "), true, QStringLiteral("948000"), 0, {}},
        {"18", QStringLiteral("1000"), true, QStringLiteral("100"), 0, {}},
        {"18", QStringLiteral("50"), true, QStringLiteral("50"), 0, {}},
        {"18", QStringLiteral("101"), false, QStringLiteral("101"), 1, kRisk18},
        {"18", QStringLiteral("-1"), false, QStringLiteral("-1"), 1, kRisk18},
        {"18", QStringLiteral("abc"), false, QStringLiteral("abc"), 1, kRisk18},
        {"18", QString(), false, QString(), 2, kRisk18},
        {"19", QStringLiteral("5,5"), true, QStringLiteral("5,5"), 0, {}},
        {"19", QStringLiteral("x"), false, QStringLiteral("x"), 1, kRisk19},
    };
    for (const auto& c : cases) {
        // Names the item and the typed text in each failure, since all cases share the same check
        // lines.
        SCOPED_TRACE(std::string(c.item) + " '" + c.typed.toStdString() + "'");
        ui::ScriptedMessages msg;
        QString text = c.typed;
        EXPECT_EQ(ValidateGradeValue(msg, QString::fromLatin1(c.item), text), c.ok);
        EXPECT_EQ(text, c.kept);
        // A wrong count ends the whole test here, so the cases after it do not run; the checks
        // above let the loop go on.
        ASSERT_EQ(msg.shown().size(), c.messages);
        for (const ui::MessageBox& box : msg.shown()) {
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.title, QStringLiteral("Грешка"));
            EXPECT_EQ(box.icon, ui::Icon::Critical);
        }
    }
}

// Grade row 10 is item 18. The value is followed from the editor to the cell, and after the save
// to the file on disk.
TEST(GradeValues, PercentEditorStoresTheCutValue)
{
    CardFixture f;
    auto table = f.openTable("12");
    table->StartGradeEdit(10);
    // isVisibleTo asks whether the editor would show if the table did, so the check also holds
    // while the window itself is not on screen.
    EXPECT_TRUE(table->txtEdit->isVisibleTo(table.get()));
    EXPECT_EQ(table->txtEdit->text(), QStringLiteral("0"));
    // Nine characters let "1000" into the box whole, so it is FinishGradeEdit that shortens it to
    // "100", not the box.
    EXPECT_EQ(table->txtEdit->maxLength(), 9);
    table->txtEdit->setText("1000");
    EXPECT_TRUE(table->FinishGradeEdit());
    EXPECT_FALSE(table->txtEdit->isVisibleTo(table.get()));
    EXPECT_TRUE(table->txtEdit->text().isEmpty());
    // The percent sign belongs to the cell alone; the stored attribute checked below holds the
    // bare "100".
    EXPECT_EQ(table->CellText(TableGrid::Grade, 10, 3), QStringLiteral("100 %"));
    table->cmdSave->click();
    EXPECT_EQ(f.diskElement("12").selectSingle("table/item[@id='18']").attr("value"), QStringLiteral("100"));
}

// Grade row 5 is item 13, which already has a value in this data, so a refusal can be told from a
// value that was overwritten or cleared.
TEST(GradeValues, RefusedValueKeepsTheEditorAndStoresNothing)
{
    CardFixture f("mrrb");
    auto table = f.openTable("1");
    table->StartGradeEdit(5);
    EXPECT_EQ(table->txtEdit->text(), QStringLiteral("15300000"));
    table->txtEdit->setText("0.3");
    EXPECT_FALSE(table->FinishGradeEdit());
    EXPECT_EQ(f.msg.texts(), QStringList{kBudget});
    EXPECT_TRUE(table->txtEdit->isVisibleTo(table.get()));
    EXPECT_EQ(table->txtEdit->text(), QStringLiteral("0.3"));
    // Read from the document in memory, where an accepted edit would already show before any save.
    EXPECT_EQ(f.element("1").selectSingle("table/item[@id='13']").attr("value"), QStringLiteral("15300000"));
    // "Запис" checks the open editor first and writes nothing while it holds a refused value.
    const QByteArray before = f.diskBytes();
    table->cmdSave->click();
    EXPECT_EQ(f.diskBytes(), before);
    // The refused save must not end the window with the Saved result, because the editor is still
    // waiting for a correct value.
    EXPECT_NE(table->result(), frmTable::Saved);
    // "Изход" always works: the edit is dropped.
    table->cmdExit->click();
    EXPECT_EQ(table->result(), frmTable::Exited);
    EXPECT_EQ(f.element("1").selectSingle("table/item[@id='13']").attr("value"), QStringLiteral("15300000"));
}

// Rows 4 and 5 are items 12 and 13. A double click in column 3 of these rows opens the editor
// instead of toggling an answer.
TEST(GradeValues, ScheduleAndBudgetShowAsTyped)
{
    CardFixture f;
    auto table = f.openTable("12");
    table->GradeDoubleClick(4, 3);
    // The outer blanks go and the inner one stays, so cell and attribute both hold "14 мес".
    table->txtEdit->setText(" 14 мес ");
    EXPECT_TRUE(table->FinishGradeEdit());
    table->GradeDoubleClick(5, 3);
    table->txtEdit->setText("-5");
    EXPECT_TRUE(table->FinishGradeEdit());
    EXPECT_EQ(table->CellText(TableGrid::Grade, 4, 3), QStringLiteral("14 мес"));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 5, 3), QStringLiteral("-5"));
    // An item keeps its typed value in the "value" attribute and its yes/no answer in the element
    // text, so the two are checked apart.
    const xml::Node t = f.element("12").firstChildElement("table");
    EXPECT_EQ(t.selectSingle("item[@id='12']").attr("value"), QStringLiteral("14 мес"));
    EXPECT_EQ(t.selectSingle("item[@id='13']").attr("value"), QStringLiteral("-5"));
    // Editing does not touch the answer.
    EXPECT_TRUE(t.selectSingle("item[@id='13']").text().isEmpty());
}
