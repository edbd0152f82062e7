// Saving a workbook where the user finds it: fresh names, never over an
// existing file, nothing left behind on failure, then the opener.

#include "workbook_output.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace workbook;

namespace {

// A book with a single sheet, which is therefore the active one; the save test reads that name
// back.
Workbook smallBook(int rows = 3)
{
    Workbook b;
    Sheet& s = b.insertSheetBeforeActive(QStringLiteral("ФР-1"));
    for (int r = 1; r <= rows; ++r) {
        s.setCellText(r, 1, QString::number(r));
        s.setText(r, 2, QStringLiteral("Обект %1 в Дрестан").arg(r));
    }
    return b;
}

// Every entry of the folder, hidden ones included.
QStringList entries(const QString& folder)
{
    // Sorted by name, since the tests compare the whole list in order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Notes each path it is asked to open and returns answer, so a test can play a desktop that fails.
// The function from fn() keeps a pointer to this object, which must stay in place for as long as
// the WorkbookOutput may call it.
struct RecordingOpener {
    QStringList opened;
    bool answer = true;
    WorkbookOutput::Opener fn()
    {
        return [this](const QString& path) {
            opened.append(path);
            return answer;
        };
    }
};

} // namespace

TEST(OutputFileName, Sanitised)
{
    // Characters not fit for a file name become underscores, and so does a leading dot; outer
    // blanks and trailing dots are dropped. "../../etc/passwd" thus loses its slashes and its
    // first dot, but the dots inside stay. ".." has nothing left and gets the default name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ФР-1_2014_r7"), QStringLiteral("ФР-1_2014_r7")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        {QStringLiteral("  ФР-2 Б  "), QStringLiteral("ФР-2 Б")},
        {QStringLiteral("име..."), QStringLiteral("име")},
        {QStringLiteral(".скрит"), QStringLiteral("_скрит")},
        {QStringLiteral("ред\nред\tред"), QStringLiteral("ред_ред_ред")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_._.._etc_passwd")},
        {QStringLiteral(".."), QStringLiteral("Калвир")},
        {QString(), QStringLiteral("Калвир")},
        {QStringLiteral("   "), QStringLiteral("Калвир")},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WorkbookOutput::sanitizeFileName(in), out) << in.toStdString();

    // Cut to 200 bytes of UTF-8, never inside a letter.
    const QString longName = WorkbookOutput::sanitizeFileName(QString(300, QChar(u'Ж')));
    // The letter takes two bytes in UTF-8, so 200 bytes hold exactly 100 of them.
    EXPECT_EQ(longName, QString(100, QChar(u'Ж')));
    // One byte for the "a" and 99 letters make 199. A hundredth letter would end at byte 201, so
    // it is left out whole.
    EXPECT_EQ(WorkbookOutput::sanitizeFileName(QStringLiteral("a") + QString(300, QChar(u'Ж'))).toUtf8().size(), 199);
}

TEST(OutputFileName, FromFormYearAndSubInvestor)
{
    EXPECT_EQ(WorkbookOutput::baseName({QStringLiteral("ФР-1"), QStringLiteral("2014"), QStringLiteral("r7")}),
              QStringLiteral("ФР-1_2014_r7"));
    // An empty part leaves no doubled underscore, and a slash inside a part is replaced as in any
    // other name.
    EXPECT_EQ(WorkbookOutput::baseName({QStringLiteral("ФР-2 Б"), QString(), QStringLiteral("r/7")}),
              QStringLiteral("ФР-2 Б_r_7"));
    EXPECT_EQ(WorkbookOutput::baseName({}), QStringLiteral("Калвир"));
}

TEST(OutputFolder, DefaultIsTheDocumentsSubfolder)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(docs.isEmpty());
    EXPECT_EQ(WorkbookOutput::defaultFolder(), docs + QStringLiteral("/Калвир"));
    EXPECT_EQ(WorkbookOutput().folder(), docs + QStringLiteral("/Калвир"));
    // Without a GUI application the default opener starts nothing.
    EXPECT_FALSE(WorkbookOutput::openWithDesktop(QStringLiteral("/nonexistent.xlsx")));
}

TEST(Output, WritesIntoANewFolderAndOpensOnce)
{
    QTemporaryDir root;
    // Neither of the two levels exists yet, so the save has to create both.
    const QString folder = root.filePath(QStringLiteral("Документи/Калвир"));
    RecordingOpener opener;
    WorkbookOutput out;
    out.setFolder(folder);
    out.setOpener(opener.fn());

    const OutputResult r = out.saveAndOpen(smallBook(), WorkbookOutput::baseName({QStringLiteral("ФР-1"), QStringLiteral("2014"), QStringLiteral("r7")}));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    EXPECT_EQ(r.status, OutputResult::Status::Opened);
    // The base name comes without an extension; the save adds .xlsx.
    EXPECT_EQ(r.path, folder + QStringLiteral("/ФР-1_2014_r7.xlsx"));
    EXPECT_EQ(opener.opened, QStringList{r.path});
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("ФР-1_2014_r7.xlsx")}) << "no temporary file stays";

    QString why;
    // Reads the file back from disk, which shows that it is a real workbook and not just a file of
    // the right name. why stays empty when the reading succeeds.
    const QJsonObject data = testing_support::readXlsx(r.path, &why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_EQ(data[QStringLiteral("active")].toString(), QStringLiteral("ФР-1"));
}

TEST(Output, NeverOverwritesAnExistingFile)
{
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("ФР-1_2014.xlsx"));
    {
        // The inner block closes the file, so its bytes are on disk before the saves start.
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own file");
    }
    RecordingOpener opener;
    WorkbookOutput out;
    out.setFolder(dir.path());
    out.setOpener(opener.fn());

    // Both saves ask for the same name. The first finds it taken and uses (2); the next finds both
    // taken and uses (3).
    const OutputResult second = out.saveAndOpen(smallBook(), QStringLiteral("ФР-1_2014"));
    const OutputResult third = out.saveAndOpen(smallBook(), QStringLiteral("ФР-1_2014"));
    ASSERT_TRUE(second.saved()) << second.error.toStdString();
    ASSERT_TRUE(third.saved()) << third.error.toStdString();
    EXPECT_EQ(second.path, dir.filePath(QStringLiteral("ФР-1_2014 (2).xlsx")));
    EXPECT_EQ(third.path, dir.filePath(QStringLiteral("ФР-1_2014 (3).xlsx")));
    EXPECT_EQ(opener.opened, (QStringList{second.path, third.path}));

    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the user's own file"));
    EXPECT_EQ(entries(dir.path()).size(), 3);
}

// Saving and opening are judged apart: when the opener returns false the result is NotOpened, but
// saved() holds and the path is given, so the user can still be told where the file is.
TEST(Output, AFailedOpenStillGivesThePath)
{
    QTemporaryDir dir;
    RecordingOpener opener;
    opener.answer = false;
    WorkbookOutput out;
    out.setFolder(dir.path());
    out.setOpener(opener.fn());
    const OutputResult r = out.saveAndOpen(smallBook(), QStringLiteral("ФР-5"));
    EXPECT_TRUE(r.saved());
    EXPECT_EQ(r.status, OutputResult::Status::NotOpened);
    EXPECT_TRUE(QFile::exists(r.path));
    EXPECT_EQ(opener.opened, QStringList{r.path});
}

TEST(Output, SaveAloneDoesNotOpen)
{
    QTemporaryDir dir;
    RecordingOpener opener;
    WorkbookOutput out;
    out.setFolder(dir.path());
    out.setOpener(opener.fn());
    // The opener is set, but save() does not call it and reports NotOpened, the same status as
    // after a failed opening.
    const OutputResult r = out.save(smallBook(), QStringLiteral("ФР-1"));
    EXPECT_EQ(r.status, OutputResult::Status::NotOpened);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(Output, FolderThatCannotBeCreated)
{
    QTemporaryDir dir;
    // A file stands where a folder would have to be: refused also for root.
    const QString blocker = dir.filePath(QStringLiteral("файл"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    RecordingOpener opener;
    WorkbookOutput out;
    // The parent of the wanted folder is a plain file, so creating the folder fails whatever
    // rights the process has.
    out.setFolder(blocker + QStringLiteral("/Калвир"));
    out.setOpener(opener.fn());
    const OutputResult r = out.saveAndOpen(smallBook(), QStringLiteral("ФР-1"));
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.status, OutputResult::Status::Failed);
    EXPECT_TRUE(r.path.isEmpty());
    EXPECT_TRUE(r.error.contains(QStringLiteral("Калвир"))) << r.error.toStdString();
    EXPECT_TRUE(opener.opened.isEmpty());
    // Only the blocking file is there: the failed save put nothing beside it.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("файл")});
}

TEST(Output, NoSheetsNoFile)
{
    QTemporaryDir dir;
    RecordingOpener opener;
    WorkbookOutput out;
    out.setFolder(dir.path());
    out.setOpener(opener.fn());
    // A workbook without sheets is refused with an error text, before anything stays in the folder
    // or the opener is called.
    const OutputResult r = out.saveAndOpen(Workbook(), QStringLiteral("ФР-1"));
    EXPECT_FALSE(r.saved());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(Output, NoticesTravelWithTheResult)
{
    QTemporaryDir dir;
    WorkbookOutput out;
    out.setFolder(dir.path());
    out.setOpener([](const QString&) { return true; });
    Workbook b = smallBook();
    // 40000 letters are more than the 32767 characters a cell of an .xlsx file may hold. The save
    // still succeeds, and the single notice names the cell: row 5, column 2 is B5.
    b.sheet(0).setText(5, 2, QString(40000, QChar(u'я')));
    const OutputResult r = out.saveAndOpen(b, QStringLiteral("ФР-1"));
    ASSERT_TRUE(r.saved());
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_TRUE(r.notices[0].contains(QStringLiteral("B5")));
}

// A full disk, made real: the child process may write files of at most a
// few kilobytes (RLIMIT_FSIZE), so every write past that fails with EFBIG.
// The save must fail with a clear error, open nothing and leave nothing.
namespace {

// Texts that do not compress, so that the file is far larger than the limit.
Workbook incompressibleBook()
{
    Workbook b;
    Sheet& s = b.addSheet(QStringLiteral("ФР-1"));
    // The fixed start makes each call build the same book, which the disk-full test needs to
    // compare a limited save with an unlimited one.
    quint32 x = 12345;
    for (int r = 1; r <= 2000; ++r) {
        QString t;
        for (int i = 0; i < 30; ++i) {
            // The product wraps at 32 bits, which is well defined for an unsigned type and part of
            // the generator.
            x = x * 1664525u + 1013904223u;
            // Takes the upper bits, as the low bits of such a generator repeat after few steps.
            // The result is one of the 32 letters from А to Я. 60000 letters at 5 bits each are
            // about 37500 bytes even when packed perfectly, well over the limit of 8192.
            t += QChar(u'А' + (x >> 16) % 32);
        }
        s.setText(r, 1, t);
        s.setNumber(r, 2, double(x));
    }
    return b;
}

[[noreturn]] void saveWithTinyFileLimit(const QString& folder)
{
    // By default this signal ends the process at the first write past the limit. Ignored, it lets
    // the write return an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // Lowers the hard limit too. It holds for the whole process, so this function belongs in the
    // child of a death test and not in the test process itself.
    limit.rlim_cur = limit.rlim_max = 8192;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool opened = false;
    WorkbookOutput out;
    out.setFolder(folder);
    // Notes the call and returns true in one expression.
    out.setOpener([&](const QString&) { return opened = true; });
    const OutputResult r = out.saveAndOpen(incompressibleBook(), QStringLiteral("ФР-1"));
    // A clear failure has all three: not saved, no path, and a message that starts with the words
    // for a failed write.
    const bool clear = !r.saved() && r.path.isEmpty() && r.error.startsWith(QStringLiteral("Грешка при запис на файл"));
    std::fprintf(stderr, "error: %s\n", r.error.toLocal8Bit().constData());
    // Exit code 0 means the save failed as it should and nothing was opened. _Exit skips
    // destructors and exit handlers; the message is out already, because stderr is not buffered.
    std::_Exit(clear && !opened ? 0 : 1);
}

} // namespace

// A folder the user may not write into. CI runs as root, who may write
// anywhere, so the child gives up root first.
[[noreturn]] void saveAsAnotherUser(const QString& folder)
{
    // The group goes first: once the user is no longer root, the process may not change its group.
    // When not started as root, the test of geteuid skips both calls.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "error: could not drop root\n");
        // A code of its own, so that this is not mistaken for a save that behaved wrongly, which
        // gives 1.
        std::_Exit(2);
    }
    bool opened = false;
    WorkbookOutput out;
    out.setFolder(folder);
    out.setOpener([&](const QString&) { return opened = true; });
    const OutputResult r = out.saveAndOpen(smallBook(), QStringLiteral("ФР-1"));
    const bool clear = !r.saved() && r.path.isEmpty() && r.error.startsWith(QStringLiteral("Грешка при запис на файл"));
    std::fprintf(stderr, "error: %s\n", r.error.toLocal8Bit().constData());
    std::_Exit(clear && !opened ? 0 : 1);
}

TEST(OutputDeathTest, ReadOnlyFolderIsAnErrorAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Калвир"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // QTemporaryDir gives rights to its owner only, so another user could not even reach the
    // folder inside. Opening the outer one leaves the missing write permission of the inner one as
    // the reason for the failure.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    EXPECT_EXIT(saveAsAnotherUser(folder), ::testing::ExitedWithCode(0), "error: ");
    EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(QLatin1Char(' ')).toStdString();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(OutputDeathTest, DiskFullIsAnErrorAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Needs exit code 0 as well as "error: " on stderr, which the child prints before it leaves.
    EXPECT_EXIT(saveWithTinyFileLimit(folder), ::testing::ExitedWithCode(0), "error: ");
    EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(QLatin1Char(' ')).toStdString();

    // Without the limit the same workbook is written, and it is larger than
    // the limit: the limit is what failed the save.
    WorkbookOutput out;
    out.setFolder(folder);
    // The limit was set in the child alone, so this process can write the whole file.
    const OutputResult r = out.save(incompressibleBook(), QStringLiteral("ФР-1"));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    EXPECT_GT(QFileInfo(r.path).size(), 8192);
}

TEST(Output, WhatAKilledSaveLeftIsClearedByTheNextOne)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Калвир"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A killed save leaves its file under the writers' temporary form; a
    // look-alike of the user's stays.
    for (const char* name : {".Ab3dE9.kalvir-tmp", ".notes.kalvir-tmp"}) {
        // Both names start with a dot and share the ending, and differ only in the middle part, so
        // the clearing cannot go by the ending alone.
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    WorkbookOutput out;
    out.setFolder(folder);
    const OutputResult r = out.save(smallBook(), QStringLiteral("ФР-1"));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    // The first leftover is gone and the second is still there. The exact list also shows that
    // this save left no temporary file of its own; the dot sorts before the letters.
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral(".notes.kalvir-tmp"), QStringLiteral("ФР-1.xlsx")}));
}
