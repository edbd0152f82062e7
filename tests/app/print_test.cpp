// "Към Excel" on the wired window: the question, then one workbook in the
// output folder, handed to the opener; the window as it was afterwards.

#include "wired_window.h"

#include "app_state.h"
#include "grid_data.h"
#include "report_tree.h"
#include "xlsx_reader.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QFileInfo>

#include <gtest/gtest.h>

using app_test::WiredWindow;

namespace {

// Only file names come back, without the folder, and subfolders are not entered. A test that needs
// the full path joins it with the output folder itself.
QStringList workbooks(const WiredWindow& f)
{
    return QDir(f.outputDir.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
}

// The order of the book's own list is kept, since the full-set test checks which sheet stands
// last.
QStringList sheetNames(const QJsonObject& book)
{
    QStringList names;
    for (const QJsonValue& v : book[QStringLiteral("sheetnames")].toArray())
        names << v.toString();
    return names;
}

// Every cell text of a sheet.
QStringList cellTexts(const QJsonObject& book, const QString& sheet)
{
    // The cells come in the order of their JSON keys, which is not reading order, so callers may
    // only ask whether a text is contained. A sheet that is not in the book gives an empty list
    // instead of an error.
    QStringList out;
    const QJsonObject cells = book[QStringLiteral("sheets")][sheet][QStringLiteral("cells")].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        out << it.value()[QStringLiteral("v")].toVariant().toString();
    return out;
}

// A flat snapshot of the grid, row after row. Two snapshots taken around a print show whether it
// changed a text.
QStringList gridTexts(const grid::GridData& g)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            out << g.text(r, c);
    return out;
}

} // namespace

TEST(ToExcel, CancelWritesNothing)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    // The answer has to be waiting before the click, because the question is asked and answered
    // inside it.
    f.messages().queue(ui::Answer::Cancel);
    f.w().cmdPrint->click();
    ASSERT_EQ(f.messages().shown().size(), 1);
    const ui::MessageBox& box = f.messages().shown().first();
    EXPECT_EQ(box.title, QStringLiteral("Изберете Вид на експорт към Excel"));
    EXPECT_EQ(box.buttons, ui::Buttons::YesNoCancel);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Желаете ли експорт на пълен комплект документи?")));
    // Cancel is checked at both ends: no file on the disk and nothing handed to the opener.
    EXPECT_TRUE(workbooks(f).isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(ToExcel, TheReportOnTheScreenIsOneWorkbookOfOneSheet)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    // The specification on the screen: its sheet is named and coded from
    // the structure file.
    f.chooseKind(mainwin::frmReports::Specifications);
    // Selecting a node only moves the selection. The click handler called after it is what brings
    // the specification onto the screen.
    f.w().selectTreeNode(f.w().tree().indexOf(QStringLiteral("/4#")));
    f.w().TreeObjects_Click();
    // No asks for the report on the screen alone, Yes for the full set, and Cancel for nothing.
    f.messages().queue(ui::Answer::No);
    f.w().cmdPrint->click();

    const QStringList files = workbooks(f);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Спецификация_-4")));
    // The opener must get the full path of the very file found in the folder, and get it once.
    EXPECT_EQ(f.opened, QStringList{QDir(f.outputDir.path()).filePath(files.first())});
    QString error;
    // With nothing opened, value(0) gives an empty path and the read fails with an error, where
    // first() would be out of range.
    const QJsonObject book = testing_support::readXlsx(f.opened.value(0), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(sheetNames(book), QStringList{QStringLiteral("Спец. -4")});
    EXPECT_TRUE(cellTexts(book, QStringLiteral("Спец. -4"))
                    .contains(QStringLiteral("Основен ремонт на мост над р. Искър при гр. Своге, път II-16")));
    // The report on the screen is the one printed: nothing else moved.
    EXPECT_EQ(f.w().reportKind(), mainwin::frmReports::Specifications);
    EXPECT_EQ(f.w().tree().selectedKey(), QStringLiteral("/4#"));
}

TEST(ToExcel, TheFullSetIsOneWorkbookAndTheWindowIsPutBack)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    f.w().show();
    // The user's report: the named distribution of section Б with the
    // objects of specification directories.
    f.chooseKind(mainwin::frmReports::NamedDistribution);
    // Changing the tab also has to move the section in the program's state. The assertion on
    // CurSection proves it did before anything is printed.
    f.w().tabReports->setCurrentIndex(2);
    f.w().chkSpesifications->setChecked(true);
    ASSERT_EQ(f.state().CurSection, 2);
    // Both snapshots are taken after the last choice and before the click, so they hold just what
    // the print has to restore.
    const QStringList shownBefore = gridTexts(f.grid(1));
    const int nodeBefore = f.w().tree().selected();

    f.messages().queue(ui::Answer::Yes);
    f.w().cmdPrint->click();

    const QStringList files = workbooks(f);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    ASSERT_EQ(f.opened.size(), 1);
    QString error;
    const QJsonObject book = testing_support::readXlsx(f.opened.first(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList names = sheetNames(book);
    // Each new sheet stands before the one written before it: the
    // financing plan of all sections, written first, is last.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), QStringLiteral("ФР-1"));
    EXPECT_TRUE(names.contains(QStringLiteral("ФР-2")));
    EXPECT_TRUE(names.contains(QStringLiteral("ФР-5")));
    // The three specifications that hold objects; the first holds none.
    EXPECT_EQ(names.filter(QStringLiteral("Спец. ")),
              (QStringList{QStringLiteral("Спец. -4"), QStringLiteral("Спец. -3"), QStringLiteral("Спец. -2")}));
    // A sheet written without its form heading would still be in the list of names, so the cells
    // of each one are searched for the annex mark.
    for (const QString& n : names)
        EXPECT_TRUE(cellTexts(book, n).join(QLatin1Char('\n')).contains(QStringLiteral("Приложение")))
            << n.toStdString();

    // The full set covers reports other than the one on the screen. Everything the user had chosen
    // is compared afterwards: report kind, section, tab, check boxes, tree node, path and grid.
    EXPECT_TRUE(f.w().isVisible());
    EXPECT_EQ(f.w().reportKind(), mainwin::frmReports::NamedDistribution);
    EXPECT_EQ(f.state().CurSection, 2);
    EXPECT_EQ(f.w().tabReports->currentIndex(), 2);
    EXPECT_TRUE(f.w().chkObjects->isChecked());
    EXPECT_TRUE(f.w().chkSums->isChecked());
    EXPECT_TRUE(f.w().chkSpesifications->isChecked());
    EXPECT_EQ(f.w().tree().selected(), nodeBefore);
    EXPECT_EQ(f.state().CurPath, QStringLiteral("/positions"));
    EXPECT_EQ(gridTexts(f.grid(1)), shownBefore);
}

TEST(ToExcel, TheSpecificationPrintedIsTheOneShownWhereverTheSelectionMoved)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    f.w().show();
    f.chooseKind(mainwin::frmReports::Specifications);
    // The user clicks the third specification, then presses Up: the
    // selection moves into the second one without a refresh.
    const std::vector<int> tops = f.w().tree().topNodes();
    // The third node is read by index below, so a shorter tree has to end the test here.
    ASSERT_GE(tops.size(), 3u);
    f.w().selectTreeNode(tops[2]);
    f.w().TreeObjects_Click();
    const QStringList shown = gridTexts(f.grid(2));
    QTest::keyClick(f.w().TreeObjects, Qt::Key_Up);
    // These two assertions set the scene: the selection is on the second specification while the
    // grid still shows the third. Without that gap the test could not tell which of the two the
    // print follows.
    ASSERT_TRUE(f.w().tree().selectedKey().startsWith(QStringLiteral("/2#")))
        << f.w().tree().selectedKey().toStdString();
    ASSERT_EQ(gridTexts(f.grid(2)), shown);

    f.messages().queue(ui::Answer::No);
    f.w().cmdPrint->click();
    ASSERT_EQ(f.opened.size(), 1) << f.messages().texts().join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(f.opened.first()).fileName().startsWith(QStringLiteral("Спецификация_-3_")));
    QString error;
    const QJsonObject book = testing_support::readXlsx(f.opened.first(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(sheetNames(book), QStringList{QStringLiteral("Спец. -3")});
    const QJsonObject sheet = book[QStringLiteral("sheets")][QStringLiteral("Спец. -3")].toObject();
    // The number of the specification shown goes into the annex mark: -3 gives "ФР-1-3", both in
    // the page header and in cell A1. Printing the selected one would give another number.
    EXPECT_EQ(sheet[QStringLiteral("page")][QStringLiteral("header")][QStringLiteral("r")].toString(),
              QStringLiteral("Приложение ФР-1-3"));
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    EXPECT_EQ(cells[QStringLiteral("A1")][QStringLiteral("v")].toString(), QStringLiteral("Приложение ФР-1-3"));
    EXPECT_EQ(cells[QStringLiteral("D7")][QStringLiteral("v")].toString(),
              QStringLiteral("СПЕЦИФИКАЦИЯ ЗА ПРИДОБИВАНЕ НА ОБОРУДВАНЕ И ТЕХНИКА ЗА 2026г."));
    // The body is the third one's too: the grid as shown, under it.
    QStringList printed;
    // Both sides are trimmed, so spaces around a name in the grid or the sheet do not count as a
    // difference.
    for (const QString& t : cellTexts(book, QStringLiteral("Спец. -3")))
        printed << t.trimmed();
    int names = 0;
    // The first and last grid rows are left out: with 6 rows, r runs from 1 to 4. Rows with no
    // name in column 1 are passed over.
    for (int r = 1; r < f.grid(2).rows() - 1; ++r) {
        const QString name = f.grid(2).text(r, 1).trimmed();
        if (name.isEmpty())
            continue;
        ++names;
        // A name may carry the frozen mark on paper that the grid text lacks, so either form is
        // accepted.
        EXPECT_TRUE(printed.contains(name) || printed.contains(name + QStringLiteral(" (замразен)")))
            << name.toStdString();
    }
    // Guards the loop above, which would pass without checking anything if the grid had no names.
    EXPECT_GT(names, 0);
    // Printing moved nothing.
    EXPECT_TRUE(f.w().tree().selectedKey().startsWith(QStringLiteral("/2#")));
    EXPECT_EQ(gridTexts(f.grid(2)), shown);
}
