// The one check every stored attachment name passes before it is joined to
// a folder, whoever calls it: the card, the table and the package import.

#include "app_state.h"
#include "attachment_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace core;

namespace {

// Names that must never be joined to the folder.
const QStringList& hostileNames()
{
    // Built once and shared by later calls. The name with the zero character is given its length,
    // 3, because without it the conversion would stop at the zero and leave a plain "a", which is
    // no test of control characters.
    static const QStringList names = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("."),
        QStringLiteral(".."),
        QStringLiteral("../x"),
        QStringLiteral("../../x.sh"),
        QStringLiteral("../../victim.txt"),
        QStringLiteral("sub/../../x"),
        QStringLiteral("x/.."),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("a/b"),
        QStringLiteral("a/b.doc"),
        QStringLiteral("..\\x"),
        QStringLiteral("..\\..\\x"),
        QStringLiteral("..\\..\\x.doc"),
        QStringLiteral("C:\\x"),
        QStringLiteral("C:x"),
        // The writers' temporary suffix: a document under it would pass for
        // a leftover and be cleared.
        QStringLiteral(".Ab3dE9.kalvir-tmp"),
        QStringLiteral("report.kalvir-tmp"),
        QStringLiteral(".plan.undo7.KALVIR-TMP"),
        QStringLiteral("s1_1_7_x\\nY"), // a line break as stored: "\" and "n"
        QStringLiteral("a\nb"),
        QStringLiteral("a\tb"),
        QStringLiteral("tab\there"),
        QString::fromUtf16(u"a\u0000b", 3),
        QStringLiteral("\x7f"),
        QString::fromUtf16(u"a\u0085b"),
    };
    return names;
}

} // namespace

TEST(AttachmentNames, HostileNamesAreRefused)
{
    QTemporaryDir dir;
    for (const QString& name : hostileNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(IsSafeAttachmentName(name));
        // The folder exists, so a refusal here can come only from the name.
        const AttachmentPath p = CheckedAttachmentPath(dir.path(), name);
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.problem, NameProblem::BadName);
        // A caller that forgets to look at ok() still gets no path it could open.
        EXPECT_TRUE(p.path.isEmpty());
    }
}

TEST(AttachmentNames, RefusedCharacters)
{
    // The values sit on the edges of the refused ranges: 0x1f is the last of the low control
    // characters, 0x7f is DEL, and 0x80 and 0x9f are the two ends of the upper control block. The
    // next loop takes 0xa0, one past that end, which must be accepted.
    for (const char16_t u : {u'/', u'\\', u':', u'\0', u'\n', u'\x1f', u'\x7f', u'\x80', u'\x9f'}) {
        // Traced as a number, since several of these characters have no visible form: 0x1f shows
        // as 31.
        SCOPED_TRACE(int(u));
        EXPECT_TRUE(IsRefusedNameCharacter(QChar(u)));
    }
    // Characters that Windows refuses but the check leaves to the title.
    for (const char16_t u : {u'a', u' ', u'.', u'_', u'*', u'?', u'"', u'<', u'>', u'|', u'я', u'\xa0'}) {
        SCOPED_TRACE(int(u));
        EXPECT_FALSE(IsRefusedNameCharacter(QChar(u)));
    }
}

TEST(AttachmentNames, PlainNamesResolveDirectlyInsideTheFolder)
{
    QTemporaryDir dir;
    // Near misses of the refused names: "..a" begins with two dots but is not the parent folder,
    // and "a.kalvir-tmp.doc" holds the temporary suffix in the middle, where it does not count.
    // Spaces and Cyrillic letters are allowed as well.
    for (const QString& name : {QStringLiteral("sofia_12_101_a_b.doc"), QStringLiteral("..a"),
                                QStringLiteral("отчет 2026.xls"), QStringLiteral("a b.doc"),
                                QStringLiteral("a.kalvir-tmp.doc")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(IsSafeAttachmentName(name));
        const AttachmentPath p = CheckedAttachmentPath(dir.path(), name);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p.path, QDir(dir.path()).filePath(name));
    }
}

TEST(AttachmentNames, WithoutAFolderEveryNameIsRefused)
{
    // The name is a plain one, so the empty folder alone causes the refusal, and it is reported as
    // BadName too.
    const AttachmentPath p = CheckedAttachmentPath(QString(), QStringLiteral("a.doc"));
    EXPECT_EQ(p.problem, NameProblem::BadName);
    EXPECT_TRUE(p.path.isEmpty());
}

TEST(AttachmentNames, SymbolicLinkInTheFolderIsRefused)
{
    QTemporaryDir dir;
    ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(QDir(dir.path()).filePath("link.doc")).constData()), 0);
    // The target of this link does not exist. An existence check that follows links would report
    // no file here, so the link itself has to be looked at.
    ASSERT_EQ(::symlink("/nonexistent", QFile::encodeName(QDir(dir.path()).filePath("dangling.doc")).constData()), 0);
    for (const char* name : {"link.doc", "dangling.doc"}) {
        SCOPED_TRACE(name);
        const AttachmentPath p = CheckedAttachmentPath(dir.path(), QString::fromLatin1(name));
        // Both names are well formed, so the reason must be Link and not BadName; the two give the
        // user different texts.
        EXPECT_EQ(p.problem, NameProblem::Link);
        EXPECT_TRUE(p.path.isEmpty());
    }
}

TEST(AttachmentNames, RefusalTexts)
{
    EXPECT_EQ(RefusalText(QStringLiteral("../x"), NameProblem::BadName),
              QStringLiteral("Невалидно име на прикачен файл: ../x"));
    EXPECT_EQ(RefusalText(QStringLiteral("a.doc"), NameProblem::Link),
              QStringLiteral("Прикаченият файл е символна връзка и не се използва: a.doc"));
}

TEST(AttachmentNames, ForExportFolderIsInTheProgramFolder)
{
    AppState state;
    state.AppDir = QStringLiteral("/opt/kalvir");
    // Only the joined string is compared; the folder need not exist on the test machine.
    EXPECT_EQ(ForExportFolder(state), QStringLiteral("/opt/kalvir/forexport"));
}
