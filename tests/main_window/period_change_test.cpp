// The change of working year and period from the two selectors, and the
// sort command.

#include "window_fixture.h"

#include "app_state.h"
#include "safe_writer.h"
#include "xml_tools.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

using mainwin_test::WindowFixture;

namespace {

// Started and activated, as the user sees it: activation fills the selectors.
bool startShown(WindowFixture& f)
{
    // A failed start is handed back to the caller, whose ASSERT_TRUE then stops the test before it
    // touches a window that is not ready.
    if (!f.start())
        return false;
    f.window->Form_Activate();
    return true;
}

// Chooses a year as a user would. The index counts from the year before the working one: with 2026
// as the working year, 0 is 2025, 1 is 2026 and 2 is 2027.
void chooseYear(WindowFixture& f, int index)
{
    f.window->cmbPeriod->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so without this line the change of year would
    // not start.
    emit f.window->cmbPeriod->activated(index);
}

// Reads the version from the file on disk and not from the loaded state. A file that cannot be
// parsed gives a marker text, so a failed comparison shows the cause.
QString version(const QString& path)
{
    xml::Document d;
    return d.loadFile(path) ? d.root().attr(QStringLiteral("version")) : QStringLiteral("<unreadable>");
}

// Names of the backup files in the data folder of the starting sub-investor, listed anew at each
// call.
QStringList backups(const WindowFixture& f)
{
    return QDir(f.folder.file(QStringLiteral("data_mrrb"))).entryList({QStringLiteral("Backup*.xml")});
}

} // namespace

// A finished change brings in the structure of the new year as well as its number, so after Cancel
// the structure version and the source list are checked along with the year and the selector.
TEST(ChangePeriod, LaterYearCancelPutsEverythingBack)
{
    WindowFixture f;
    ASSERT_TRUE(startShown(f));
    f.messages().queue(ui::Answer::Cancel);
    chooseYear(f, 2);
    EXPECT_EQ(f.state().WorkYear, 2026);
    EXPECT_EQ(f.window->cmbPeriod->currentIndex(), 1);
    EXPECT_EQ(f.state().StrDoc.root().attr(QStringLiteral("version")), QStringLiteral("2026.1"));
    EXPECT_EQ(f.state().RazSrcList.size(), 6);
    // Cancel must leave no trace on disk either, not even an empty file for 2027.
    EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("data_mrrb/Elm2027.xml"))));
    ASSERT_EQ(f.texts().size(), 1);
    EXPECT_TRUE(f.texts()[0].startsWith(QStringLiteral("Избрали сте период с година > от текущата!")));
}

// Goes from 2026 to 2027, back, and to 2027 again. The selector is refilled around the new working
// year after each change, so the same index means another year at each step.
TEST(ChangePeriod, LaterYearEmptyThenLoadOrTransfer)
{
    WindowFixture f;
    ASSERT_TRUE(startShown(f));
    // No: an empty file with the new structure's version.
    f.messages().queue(ui::Answer::No);
    chooseYear(f, 2);
    EXPECT_EQ(f.state().WorkYear, 2027);
    EXPECT_EQ(version(f.folder.file(QStringLiteral("data_mrrb/Elm2027.xml"))), QStringLiteral("2027.1"));
    EXPECT_TRUE(f.state().ElmDoc.select(QStringLiteral("//element")).isEmpty());
    EXPECT_EQ(f.configOnDisk(QStringLiteral("workyear")), QStringLiteral("2027"));
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral("актуален годишен план 2027")));
    // Index 1 now shows 2027, which makes index 0 the way back to 2026 below.
    EXPECT_EQ(f.window->cmbPeriod->itemText(1), QStringLiteral("2027 година"));

    // Back to 2026: the existing file is offered and loaded.
    f.messages().clear();
    f.messages().queue(ui::Answer::Yes);
    chooseYear(f, 0);
    EXPECT_EQ(f.state().WorkYear, 2026);
    // Objects below a future element are left out: the file holds 17 in all, and 15 of them are
    // current.
    EXPECT_EQ(f.state().ElmDoc.select(QStringLiteral("/positions//element[not(ancestor::future)]")).size(), 15);

    // To 2027 again, generating it from 2026 ('Годишен план'): the earlier
    // empty 2027 file is backed up first.
    f.messages().clear();
    f.messages().queue(ui::Answer::No);  // M1: generate
    f.messages().queue(ui::Answer::Yes); // M2: transfer
    f.messages().queue(ui::Answer::No);  // M3: 'Годишен план'
    chooseYear(f, 2);
    // Exactly three questions show that the queued answers were used one for one, in the order in
    // which they were queued.
    ASSERT_EQ(f.texts().size(), 3);
    EXPECT_EQ(f.state().WorkYear, 2027);
    EXPECT_EQ(backups(f).size(), 1);
    xml::Document y2027;
    ASSERT_TRUE(y2027.loadFile(f.folder.file(QStringLiteral("data_mrrb/Elm2027.xml"))));
    EXPECT_TRUE(y2027.select(QStringLiteral("//group")).isEmpty());
    // toInt gives 0 for a missing or non-numeric year2, so such an object would fail the
    // comparison instead of slipping through.
    for (const xml::Node& e : y2027.select(QStringLiteral("//element")))
        EXPECT_GE(core::GetChildText(e, QStringLiteral("year2")).toInt(), 2027);
    // Without this check the loop above would also pass on a file with no objects.
    EXPECT_FALSE(y2027.select(QStringLiteral("//element")).isEmpty());
    // The working year's own file is left as it was.
    EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml")),
              testing_support::TempProgramFolder(true).read(QStringLiteral("data_mrrb/Elm2026.xml")));
}

// The later year's file is backed up before it is replaced, so a failure at that step must stop
// the whole change: the file keeps its bytes, and the year and the structure stay at 2026.
TEST(ChangePeriod, AFailedBackupLeavesTheLaterYearAndTheWorkingYear)
{
    WindowFixture f;
    // The file has to exist already, or there would be nothing to back up. Its keep attribute sets
    // it apart from a newly made empty file.
    f.folder.write(QStringLiteral("data_mrrb/Elm2027.xml"),
                   "<?xml version='1.0' encoding='windows-1251'?><positions version='2027.1' keep='1'></positions>");
    ASSERT_TRUE(startShown(f));
    const QByteArray before = f.folder.read(QStringLiteral("data_mrrb/Elm2027.xml"));
    f.messages().queue(ui::Answer::No);  // M1: generate
    f.messages().queue(ui::Answer::No);  // M2: empty
    // The fault is set on the class and not on an object of this fixture, so only the change of
    // year may run before it is cleared; left in place, it could reach the writes of later tests.
    io::AtomicFile::injectFault(0, ENOSPC);
    chooseYear(f, 2);
    io::AtomicFile::clearFault();
    EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Elm2027.xml")), before);
    EXPECT_EQ(f.state().WorkYear, 2026);
    EXPECT_EQ(f.state().StrDoc.root().attr(QStringLiteral("version")), QStringLiteral("2026.1"));
    EXPECT_TRUE(f.texts().last().startsWith(QStringLiteral("Дискът е пълен!")));
}

// An earlier year asks nothing, so no answer is queued. The change goes through after two notices
// and ends with a file on disk that holds no objects.
TEST(ChangePeriod, EarlierYearIsLoadedNeverGenerated)
{
    WindowFixture f;
    ASSERT_TRUE(startShown(f));
    chooseYear(f, 0);
    ASSERT_EQ(f.texts().size(), 2); // no Str2025.xml: the standard file, then the earlier-year notice
    EXPECT_TRUE(f.texts()[0].startsWith(QStringLiteral("Не е намерен файл за структура на ЕБК за 2025г.")));
    EXPECT_EQ(f.texts()[1], QStringLiteral("Избрали сте период с година < от текущата!Ще бъде зареден файлът с данните за  2025 година."));
    EXPECT_EQ(f.state().WorkYear, 2025);
    EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("data_mrrb/Elm2025.xml"))).isFile());
    EXPECT_TRUE(f.state().ElmDoc.select(QStringLiteral("//element")).isEmpty());
}

// Part 0 and year index 1 are the period already in use. The bytes of the configuration are
// compared, since a needless save would be the likeliest trace of a change that was not skipped.
TEST(ChangePeriod, ChoosingTheWorkingPeriodAgainDoesNothing)
{
    WindowFixture f;
    ASSERT_TRUE(startShown(f));
    const QByteArray config = f.folder.read(QStringLiteral("kalvir.ini"));
    emit f.window->cmbPart->activated(0);
    emit f.window->cmbPeriod->activated(1);
    EXPECT_TRUE(f.texts().isEmpty());
    EXPECT_EQ(f.folder.read(QStringLiteral("kalvir.ini")), config);
}

// Sorting rewrites the order of the data but must not lose or add objects, and it is refused while
// the specifications report is chosen.
TEST(SortCommand, SortsTheDataAndRefusesOnSpecifications)
{
    WindowFixture f;
    ASSERT_TRUE(startShown(f));
    f.window->cmdSort->click();
    EXPECT_TRUE(f.texts().isEmpty());
    // The 17 are the 15 current and 2 future objects of the file.
    EXPECT_EQ(f.state().ElmDoc.select(QStringLiteral("//element")).size(), 17);
    // No file with $Elm in its name may remain in the folder once the sort has finished.
    EXPECT_TRUE(f.listing().filter(QStringLiteral("$Elm")).isEmpty());

    f.window->cboReports->setCurrentIndex(2);
    // The handler is called directly, because setting the index in code does not emit the signal
    // of a user's choice.
    f.window->cboReports_Click();
    const QByteArray data = f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    f.window->cmdSort->click();
    ASSERT_EQ(f.texts().size(), 1);
    EXPECT_TRUE(f.texts()[0].startsWith(QStringLiteral("Операция сортиране можете да извършите само при")));
    EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), data);
}
