// "Към Excel" against a fake main window: the question, the single report,
// the full set with its order, the restoring of the window's state on
// every path, and the one file written.

#include "fake_host.h"
#include "print_dispatch.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace forms_test;
using excel_forms::CheckBox;
using excel_forms::PrintOutcome;

namespace {

// Runs cmdPrint_Click against a fake window with a queued answer to its question, then checks the
// outcome, the messages, the files in the output folder and the state the window is left in. Tests
// that care about restoring take a windowState() before the command and compare it with one taken
// after. The output goes to a folder under the fixture's temporary path, and the opener only
// records the paths it is given. The answer must be queued before the command starts, which run()
// sees to. Workbooks that were saved are read back from disk, so the checks cover the written file
// as well as the returned outcome.
class Dispatch : public ::testing::Test {
protected:
    Dispatch() : host(fx)
    {
        out.setFolder(QDir(fx.tempPath()).filePath("out"));
        out.setOpener([this](const QString& path) {
            opened.append(path);
            return true;
        });
    }

    struct WindowState {
        int kind, section, tab, node;
        bool objects, sums, specs;
        // The defaulted comparison covers every field, so a field added here is checked by all the
        // restoring tests at once.
        bool operator==(const WindowState&) const = default;
    };
    // The values are matched to the fields by position: section comes from the application state,
    // tab from the host. Reordering the fields without this list would swap them silently, as four
    // of them are plain ints.
    WindowState windowState() const
    {
        return {host.reportKind(),
                fx_state().CurSection,
                host.section,
                host.tree().selected(),
                host.checkBox(CheckBox::Objects),
                host.checkBox(CheckBox::Sums),
                host.checkBox(CheckBox::Spesifications)};
    }
    // The cast lets windowState() stay const; the state is handed out read-only, so nothing can be
    // changed through it.
    const core::AppState& fx_state() const { return const_cast<FormsFixture&>(fx).state(); }

    // Hidden files are listed too, so a leftover with a hidden name would also fail the checks. A
    // folder that was never created gives an empty list.
    QStringList files() const { return QDir(out.folder()).entryList(QDir::Files | QDir::Hidden); }

    PrintOutcome run(ui::Answer answer)
    {
        fx.messages().queue(answer);
        return excel_forms::cmdPrint_Click(host, fx.state(), out);
    }

    // The user's own view before the command: named distribution of the
    // section Б, a directory selected, the sums cleared.
    void userView()
    {
        host.setReportKind(1);
        // The section is kept twice, in the state and as the host's tab, and windowState()
        // compares both, so both are set to 2.
        fx.state().CurSection = 2;
        host.setSection(2);
        host.selectByKey("/positions/dir[@id='1']");
        host.setCheckBox(CheckBox::Sums, false);
        host.setCheckBox(CheckBox::Spesifications, false);
    }

    // Declared before host, whose constructor receives it.
    FormsFixture fx;
    FakeHost host;
    workbook::WorkbookOutput out;
    QStringList opened;
};

TEST_F(Dispatch, QuestionBox)
{
    // Cancel is enough here: the box is shown before the answer is acted on.
    run(ui::Answer::Cancel);
    ASSERT_EQ(fx.messages().shown().size(), 1);
    const ui::MessageBox& box = fx.messages().shown().first();
    EXPECT_EQ(box.title, "Изберете Вид на експорт към Excel");
    EXPECT_EQ(box.buttons, ui::Buttons::YesNoCancel);
    // With No as the default, a plain Enter exports the report on screen and not the full set.
    EXPECT_EQ(box.defaultAnswer, ui::Answer::No);
    EXPECT_EQ(box.icon, ui::Icon::Question);
    EXPECT_EQ(box.text,
              "Желаете ли експорт на пълен комплект документи?\n\nНатиснете [YES] за експорт на пълен комплект "
              "документи необходими за подаване на План / корекция 2014 в Дрестан, [NO] за експорт само на данните "
              "от работната таблица (която е визуализирана на екрана),  или [CANCEL] за отказ");
    // The period wording depends on the index: index 2 with "II тримесечие" gives "Отчет II
    // тримесечие 2014", while the box above reads "План / корекция 2014".
    EXPECT_TRUE(excel_forms::FullSetQuestionText(2, "II тримесечие", 2014)
                    .contains("подаване на Отчет II тримесечие 2014 в Дрестан"));
}

TEST_F(Dispatch, CancelChangesNothing)
{
    userView();
    const WindowState before = windowState();
    // Equal window states alone would not reveal a change that was made and then undone; the
    // refresh counter does.
    const int refreshes = host.refreshes;
    const PrintOutcome o = run(ui::Answer::Cancel);
    EXPECT_EQ(o.choice, PrintOutcome::Choice::Cancelled);
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(host.refreshes, refreshes);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(host.waitCursor);
}

TEST_F(Dispatch, SingleSpecificationReport)
{
    host.setReportKind(2);
    host.selectByKey("/1#");
    const WindowState before = windowState();
    const PrintOutcome o = run(ui::Answer::No);
    EXPECT_EQ(o.choice, PrintOutcome::Choice::CurrentReport);
    EXPECT_EQ(o.printed, QStringList{"Спец. О"});
    ASSERT_TRUE(o.output.saved()) << o.output.error.toStdString();
    // The name is built from the report, year, period and WorkRazp; with WorkRazp "total" the full
    // set's name ends in "total" where this one ends in "r7".
    EXPECT_EQ(QFileInfo(o.output.path).fileName(), "Спецификация_О_2014_P0_r7.xlsx");
    EXPECT_EQ(files(), QStringList{"Спецификация_О_2014_P0_r7.xlsx"});
    EXPECT_EQ(opened, QStringList{o.output.path});
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(host.redrawOff, 0);
    // A single report is printed with the window left on show, unlike the full set.
    EXPECT_EQ(host.printedWhileVisible, QStringList{"visible"});

    QString error;
    const QJsonObject book = testing_support::readXlsx(o.output.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(book["sheetnames"].toArray().size(), 1);
    const QJsonObject sheet = book["sheets"]["Спец. О"].toObject();
    EXPECT_EQ(sheet["page"]["header"]["r"].toString(), "Приложение ФР-1О");
    EXPECT_EQ(sheet["cells"]["A1"]["v"].toString(), "Приложение ФР-1О");
    EXPECT_EQ(sheet["cells"]["A17"]["v"].toInt(), 11);
}

TEST_F(Dispatch, LimitedEditionHidesTheWindowForASingleReport)
{
    // This program name alone makes the single report hide the window while it prints; afterwards
    // it must be visible again.
    fx.state().ExeName = "ovs";
    run(ui::Answer::No);
    EXPECT_EQ(host.printedWhileVisible, QStringList{"hidden"});
    EXPECT_TRUE(host.visible);
    fx.state().ExeName = "kalvir";
    // The host's record grows over both runs, so the first entry is dropped before the second.
    host.printedWhileVisible.clear();
    run(ui::Answer::No);
    EXPECT_EQ(host.printedWhileVisible, QStringList{"visible"});
}

TEST_F(Dispatch, FullSetOrderAndContents)
{
    userView();
    const WindowState before = windowState();
    const PrintOutcome o = run(ui::Answer::Yes);
    EXPECT_EQ(o.choice, PrintOutcome::Choice::FullSet);
    // The all-sections reports come first, then ФР-5 and the specification, then the plan and
    // distribution of section А and of section Б. Sections without data are left out.
    EXPECT_EQ(o.printed, (QStringList{"ФР-1", "ФР-2", "ФР-5", "Спец. О", "ФР-1 А", "ФР-2 А", "ФР-1 Б", "ФР-2 Б"}));
    EXPECT_TRUE(o.failed.isEmpty());
    EXPECT_EQ(windowState(), before);
    EXPECT_TRUE(host.visible);
    EXPECT_FALSE(host.waitCursor);
    for (const QString& v : host.printedWhileVisible)
        EXPECT_EQ(v, "hidden");
    ASSERT_EQ(files(), QStringList{"Комплект_2014_P0_r7.xlsx"});
    EXPECT_EQ(opened.size(), 1);

    QString error;
    const QJsonObject book = testing_support::readXlsx(o.output.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    for (const QJsonValue& v : book["sheetnames"].toArray())
        names << v.toString();
    EXPECT_EQ(names, (QStringList{"ФР-2 Б", "ФР-1 Б", "ФР-2 А", "ФР-1 А", "Спец. О", "ФР-5", "ФР-2", "ФР-1"}));
    // The sheet printed last stands first in the book and is the active one.
    EXPECT_EQ(book["active"].toString(), "ФР-2 Б");
    EXPECT_TRUE(book["problems"].toArray().isEmpty());

    // The all-sections plan has sums only; the section sheets list objects.
    const QJsonObject fr1 = book["sheets"]["ФР-1"]["cells"].toObject();
    EXPECT_EQ(fr1["A16"]["v"].toString(), "Всички раздели");
    // Object numbers are written as numbers and captions as text, so a numeric value in column A
    // would mean an object row. Rows 16 to 59 are searched.
    for (int row = 16; row < 60; ++row) {
        const QJsonObject a = fr1[QStringLiteral("A%1").arg(row)].toObject();
        // openpyxl types an empty styled cell "n" too: only a value counts.
        EXPECT_FALSE(a["v"].isDouble()) << "an object row in the all-sections plan at " << row;
    }
    const QJsonObject fr1a = book["sheets"]["ФР-1 А"]["cells"].toObject();
    EXPECT_EQ(fr1a["A16"]["v"].toString(), "Разходи, извършени през 2013г., но неразплатени към 31.12.2013г.");
    EXPECT_EQ(fr1a["A18"]["v"].toInt(), 11);
    EXPECT_EQ(fr1a["A18"]["t"].toString(), "n");
}

TEST_F(Dispatch, FullSetInTheConsolidatedView)
{
    fx.state().WorkRazp = "total";
    const PrintOutcome o = run(ui::Answer::Yes);
    // The consolidated view leaves out ФР-5 and the specification; compare the eight sheets of the
    // ordinary set.
    EXPECT_EQ(o.printed, (QStringList{"ФР-1", "ФР-2", "ФР-1 А", "ФР-2 А", "ФР-1 Б", "ФР-2 Б"}));
    EXPECT_EQ(QFileInfo(o.output.path).fileName(), "Комплект_2014_P0_total.xlsx");
}

TEST_F(Dispatch, SectionWithoutObjectsGivesNoSheet)
{
    // Section 3 is В. The all-sections reports, ФР-5 and the specification do not depend on which
    // section has data, so they still appear.
    host.sectionsWithData = {3};
    const PrintOutcome o = run(ui::Answer::Yes);
    EXPECT_EQ(o.printed, (QStringList{"ФР-1", "ФР-2", "ФР-5", "Спец. О", "ФР-1 В", "ФР-2 В"}));
}

TEST_F(Dispatch, FullSetWithoutDataWritesNoFile)
{
    host.sectionsWithData = {4}; // section Г is never printed on its own
    // Moves the data to the other specification, so "Спец. П" is printed in place of "Спец. О".
    host.specificationWithData = 1;
    const PrintOutcome o = run(ui::Answer::Yes);
    // The all-sections reports still show section Г's sums.
    EXPECT_EQ(o.printed, (QStringList{"ФР-1", "ФР-2", "ФР-5", "Спец. П"}));
    // The specification setting stays at 1, yet with no section holding data nothing at all is
    // printed, the specification included.
    host.sectionsWithData.clear();
    const PrintOutcome none = run(ui::Answer::Yes);
    EXPECT_TRUE(none.printed.isEmpty());
    // The one file is that of the first run; the empty run adds none and reports it with a
    // message.
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(fx.messages().texts().last(), "Няма данни за експорт");
}

TEST_F(Dispatch, FailingFormDropsOnlyItsSheet)
{
    userView();
    const WindowState before = windowState();
    host.failingKind = 3; // ФР-5
    const PrintOutcome o = run(ui::Answer::Yes);
    EXPECT_EQ(o.failed, QStringList{"ФР-5"});
    // Eight forms make the full set of this view, so one failure leaves seven.
    EXPECT_EQ(o.printed.size(), 7);
    EXPECT_FALSE(o.printed.contains("ФР-5"));
    EXPECT_EQ(windowState(), before);
    EXPECT_TRUE(host.visible);
    const QStringList texts = fx.messages().texts();
    ASSERT_EQ(texts.size(), 3); // the question, the form's error, the summary
    EXPECT_TRUE(texts[1].startsWith(
        "Грешка при създаване на обект Електронна таблица Excell при генериране на външни източници!"));
    EXPECT_EQ(texts[2], "Следните форми не са включени в комплекта поради грешка: ФР-5");
    ASSERT_TRUE(o.output.saved());
    QString error;
    const QJsonObject book = testing_support::readXlsx(o.output.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(book["sheetnames"].toArray().size(), 7);
    EXPECT_FALSE(book["sheets"].toObject().contains("ФР-5"));
}

TEST_F(Dispatch, ErrorInARefreshStillRestoresTheWindow)
{
    userView();
    const WindowState before = windowState();
    host.throwOnTreeClick = 5; // somewhere in the middle of the full set
    fx.messages().queue(ui::Answer::Yes);
    // The exception is passed on to the caller, but only after kind, section, node and boxes are
    // back and the window is shown again.
    EXPECT_THROW(excel_forms::cmdPrint_Click(host, fx.state(), out), std::runtime_error);
    EXPECT_EQ(windowState(), before);
    EXPECT_TRUE(host.visible);
    EXPECT_FALSE(host.waitCursor);
    EXPECT_EQ(host.redrawOff, 0);
    EXPECT_TRUE(files().isEmpty()); // nothing half-done is written
}

TEST_F(Dispatch, FileThatCannotBeWrittenIsNeverASuccess)
{
    // The output folder's place is taken by a file: the folder cannot be
    // made, whoever runs the test.
    const QString blocked = QDir(fx.tempPath()).filePath("blocked");
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    out.setFolder(blocked + "/Калвир");
    const PrintOutcome o = run(ui::Answer::No);
    // printed names the forms that were built, not what reached the disk. Success has to be read
    // from output.saved().
    EXPECT_EQ(o.printed, QStringList{"ФР-1"});
    EXPECT_FALSE(o.output.saved());
    EXPECT_TRUE(opened.isEmpty());
    // Two boxes: the question and then the error. The file is not opened after a failed save.
    ASSERT_EQ(fx.messages().shown().size(), 2);
    EXPECT_EQ(fx.messages().shown().last().icon, ui::Icon::Critical);
    EXPECT_EQ(fx.messages().shown().last().title, "Грешка");
    EXPECT_FALSE(fx.messages().shown().last().text.isEmpty());
}

} // namespace
