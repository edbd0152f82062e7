// An undo that cannot put a kept copy back: the copy is named, stays the
// only old copy while the program runs, whatever another process writes
// beside it, and the journal stays for the next start.

#include "file_rollback.h"
#include "import_journal.h"
#include "safe_writer.h"
#include "temporary_names.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QByteArray readAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FileRollback, AKeptCopyThatCannotGoBackIsNamedAndStays)
{
    testing_support::TempProgramFolder folder;
    const QString data = folder.file(QStringLiteral("data_mrrb/Elm2026.xml"));
    const QByteArray old = readAll(data);
    ASSERT_GT(old.size(), 1000);
    core::ImportJournal journal(folder.path());
    QStringList kept, failed;
    {
        investors::FileRollback rollback(folder.path(), &journal);
        ASSERT_TRUE(rollback.remember(data));
        ASSERT_TRUE(io::writeFileAtomically(data, "new data").ok());
        // Something no rename replaces now stands in the data file's place.
        ASSERT_TRUE(QFile::remove(data));
        folder.write(QStringLiteral("data_mrrb/Elm2026.xml/inside"), "in the way");
        failed = rollback.undo(&kept);
    }
    EXPECT_EQ(failed, QStringList{data});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(io::isTemporaryName(QFileInfo(kept.first()).fileName()));
    EXPECT_EQ(readAll(kept.first()), old);
    EXPECT_TRUE(QFileInfo::exists(core::ImportJournalPath(folder.path())));

    // Another program signs a file in the same folder: its write's clean-up
    // leaves the held copy alone.
    QFile::copy(folder.file(QStringLiteral("Str2026.xml")), folder.file(QStringLiteral("data_mrrb/Str2026.xml")));
    QProcess sign;
    sign.start(QStringLiteral(KALVIR_SIGN_PATH), {folder.file(QStringLiteral("data_mrrb/Str2026.xml"))});
    ASSERT_TRUE(sign.waitForFinished(30000));
    ASSERT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();
    EXPECT_EQ(readAll(kept.first()), old);
    ASSERT_TRUE(io::writeFileAtomically(folder.file(QStringLiteral("data_mrrb/other.xml")), "a write").ok());
    EXPECT_EQ(readAll(kept.first()), old);
    io::releaseTemporaryName(kept.first());
}
