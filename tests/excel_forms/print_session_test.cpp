// The print session: sheets in front of one another, a failed form taken
// out, one new file that never replaces another, and the messages of a
// file that cannot be written or opened.

#include "forms_fixture.h"
#include "print_session.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace forms_test;
using excel_forms::PrintSession;

namespace {

class Session : public ::testing::Test {
protected:
    Session()
    {
        out.setFolder(QDir(fx.tempPath()).filePath("Калвир"));
        out.setOpener([this](const QString& path) {
            opened.append(path);
            return openerWorks;
        });
    }
    QStringList files() const { return QDir(out.folder()).entryList(QDir::Files | QDir::Hidden); }

    FormsFixture fx;
    workbook::WorkbookOutput out;
    QStringList opened;
    bool openerWorks = true;
};

TEST_F(Session, SheetsStandInReverseOrderOfWriting)
{
    PrintSession session;
    for (const char* name : {"F1", "F2", "F3"})
        session.openSheet(name).setText(1, 1, name);
    const workbook::OutputResult r = session.finish(out, "Комплект", fx.messages());
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    EXPECT_EQ(opened, QStringList{r.path});
    EXPECT_TRUE(fx.messages().shown().isEmpty());
    QString error;
    const QJsonObject book = testing_support::readXlsx(r.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(book["sheetnames"].toArray(), (QJsonArray{"F3", "F2", "F1"}));
    EXPECT_EQ(book["active"].toString(), "F3");
}

TEST_F(Session, DiscardedSheetLeavesTheOthers)
{
    PrintSession session;
    session.openSheet("ФР-1");
    const workbook::Sheet& failed = session.openSheet("ФР-2");
    session.discardSheet(failed);
    session.openSheet("ФР-5");
    EXPECT_EQ(session.book().sheetNames(), (QStringList{"ФР-5", "ФР-1"}));
    EXPECT_EQ(session.book().activeSheetIndex(), 0);
}

TEST_F(Session, SheetNamesAreUnique)
{
    PrintSession session;
    session.openSheet("Спец. а");
    session.openSheet("Спец. А"); // the same name to a spreadsheet
    session.openSheet("Спец. [1]/2");
    EXPECT_EQ(session.book().sheetNames(), (QStringList{"Спец. _1__2", "Спец. А (2)", "Спец. а"}));
}

TEST_F(Session, ExistingFileIsNeverReplaced)
{
    QDir().mkpath(out.folder());
    const QString taken = QDir(out.folder()).filePath("ФР-1_2014_P0_r7.xlsx");
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own file");
    f.close();

    PrintSession session;
    session.openSheet("ФР-1").setNumber(1, 1, 5);
    const workbook::OutputResult r = session.finish(out, "ФР-1_2014_P0_r7", fx.messages());
    ASSERT_TRUE(r.saved());
    EXPECT_EQ(QFileInfo(r.path).fileName(), "ФР-1_2014_P0_r7 (2).xlsx");
    QFile old(taken);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the user's own file");
    EXPECT_EQ(files().size(), 2);
}

TEST_F(Session, FolderThatCannotBeMadeGivesAnErrorAndNoFile)
{
    const QString blocked = QDir(fx.tempPath()).filePath("blocked");
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    out.setFolder(blocked + "/Калвир");
    PrintSession session;
    session.openSheet("ФР-1");
    const workbook::OutputResult r = session.finish(out, "ФР-1", fx.messages());
    EXPECT_FALSE(r.saved());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(fx.messages().shown().size(), 1);
    EXPECT_EQ(fx.messages().shown().first().title, "Грешка");
    EXPECT_EQ(fx.messages().shown().first().icon, ui::Icon::Critical);
    EXPECT_EQ(fx.messages().shown().first().text, r.error);
    EXPECT_EQ(QDir(fx.tempPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"blocked"});
}

TEST_F(Session, FileNothingCanOpenIsReportedWithItsPath)
{
    openerWorks = false;
    PrintSession session;
    session.openSheet("ФР-1");
    const workbook::OutputResult r = session.finish(out, "ФР-1", fx.messages());
    ASSERT_TRUE(r.saved());
    EXPECT_TRUE(QFileInfo::exists(r.path));
    ASSERT_EQ(fx.messages().shown().size(), 1);
    EXPECT_EQ(fx.messages().shown().first().title, "Внимание");
    EXPECT_TRUE(fx.messages().shown().first().text.contains(QDir::toNativeSeparators(r.path)));
}

TEST_F(Session, EmptySessionWritesNothing)
{
    PrintSession session;
    const workbook::OutputResult r = session.finish(out, "ФР-1", fx.messages());
    EXPECT_FALSE(r.saved());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(fx.messages().shown().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out.folder()) && !files().isEmpty());
}

} // namespace
