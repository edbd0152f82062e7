// The signing tool beside the program: it signs a structure file in place,
// and its check accepts that file and refuses any edit inside the root.

#include "fixtures.h"
#include "structure.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

using namespace core;

namespace {

// An exitCode of -1 means that the tool did not start, did not end in time or crashed. It differs
// from the codes 0, 1 and 2 that the tests expect, so such a run fails them.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun sign(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KALVIR_SIGN_PATH), args);
    ToolRun r;
    // Waits at most 30 seconds, so a tool that hangs fails its test instead of stopping the whole
    // run.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    // The two streams stay apart because the tests check which one the tool writes to: results and
    // requested help on the standard output, refusals on the error output.
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

void writeUnsigned(const testing_support::TempProgramFolder& folder, const QString& name)
{
    folder.write(name, xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") +
                                         fixtures::structureMarkup(),
                                     true));
}

} // namespace

TEST(KalvirSign, SignThenCheckAndAnyEditFails)
{
    testing_support::TempProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("Str2026.xml"));
    // Unsigned: the fixture's structure with an empty hash, in windows-1251.
    folder.write(QStringLiteral("Str2026.xml"),
                 xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") + fixtures::structureMarkup(), true));

    // An empty hash is treated like a wrong one: a mismatch with exit code 1, not an error of the
    // command line.
    const ToolRun before = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_TRUE(before.out.contains(QStringLiteral("DIGEST MISMATCH")));

    const ToolRun signing = sign({path});
    ASSERT_EQ(signing.exitCode, 0) << signing.out.toStdString();
    xml::Document signedDoc;
    ASSERT_TRUE(signedDoc.loadFile(path));
    const QString hash = signedDoc.root().attr(QStringLiteral("hash"));
    EXPECT_TRUE(signing.out.contains(hash));
    // The hash has three parts joined by underscores.
    EXPECT_EQ(hash.split(QLatin1Char('_')).size(), 3);
    EXPECT_TRUE(VerifyDocument(signedDoc)); // the program's own check agrees
    EXPECT_EQ(signedDoc.declaredEncoding().toLower(), QStringLiteral("windows-1251"));

    const ToolRun check = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0);
    // The comparison covers the whole output, so the check prints exactly one line for one file.
    EXPECT_EQ(check.out.trimmed(), path + QStringLiteral(": OK"));

    // One changed letter inside the root: the check fails, the file is kept.
    QByteArray bytes = folder.read(QStringLiteral("Str2026.xml"));
    const QByteArray from = xml::toCp1251(QStringLiteral("Функция 2"));
    // The search text is converted to the file's encoding first. Without this assertion a text
    // that is not found would leave the bytes unchanged, and the check would rightly accept them.
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, xml::toCp1251(QStringLiteral("Функция 3")));
    folder.write(QStringLiteral("Str2026.xml"), bytes);
    const ToolRun tampered = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(tampered.exitCode, 1);
    EXPECT_EQ(tampered.out.trimmed(), path + QStringLiteral(": DIGEST MISMATCH"));
    // The check only reports and never rewrites, even when the digest is wrong.
    EXPECT_EQ(folder.read(QStringLiteral("Str2026.xml")), bytes);
}

TEST(KalvirSign, AWrongCommandLineTouchesNoFileAndPrintsTheUsage)
{
    testing_support::TempProgramFolder folder(false);
    writeUnsigned(folder, QStringLiteral("Str2026.xml"));
    writeUnsigned(folder, QStringLiteral("Str2027.xml"));
    const QString a = folder.file(QStringLiteral("Str2026.xml"));
    const QString b = folder.file(QStringLiteral("Str2027.xml"));
    // One copy serves for both files, since both are written from the same markup.
    const QByteArray before = folder.read(QStringLiteral("Str2026.xml"));
    // Code 2 stands for a command line that is wrong in itself, code 1 for one whose file cannot
    // be used. In the last case the files after the missing one must stay unsigned too, so all
    // names have to be checked before the first write.
    const struct Case {
        const char* what;
        QStringList args;
        int exitCode;
    } cases[] = {
        {"no argument", {}, 2},
        {"--check without a file", {QStringLiteral("--check")}, 2},
        {"an unknown option", {QStringLiteral("--force"), a}, 2},
        {"a short unknown option", {QStringLiteral("-c"), a}, 2},
        {"--check after a file", {a, QStringLiteral("--check")}, 2},
        {"--check twice", {QStringLiteral("--check"), QStringLiteral("--check"), a}, 2},
        {"--help with a file", {QStringLiteral("--help"), a}, 2},
        // The mistyped option: a word that is no file stops the whole run.
        {"check without its dashes", {QStringLiteral("check"), a}, 1},
        {"a missing file before a real one", {folder.file(QStringLiteral("none.xml")), a, b}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = sign(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: kalvir-sign"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Str2026.xml")), before);
        EXPECT_EQ(folder.read(QStringLiteral("Str2027.xml")), before);
    }
    // Lists hidden files as well, so a temporary file left behind by the tool would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Str2026.xml", "Str2027.xml"}));

    for (const char* help : {"--help", "-h"}) {
        // Help asked for on its own is a success and goes to the standard output, while the same
        // option with a file is refused above with code 2.
        const ToolRun run = sign({QString::fromLatin1(help)});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: kalvir-sign [--check] FILE..."))) << help;
    }
    EXPECT_EQ(folder.read(QStringLiteral("Str2026.xml")), before);
}

TEST(KalvirSign, ALinkStaysALinkWithItsTargetSignedAndAFifoIsRefused)
{
    testing_support::TempProgramFolder folder(false);
    writeUnsigned(folder, QStringLiteral("real/Str2026.xml"));
    const QString target = folder.file(QStringLiteral("real/Str2026.xml"));
    const QString link = folder.file(QStringLiteral("Str2026.xml"));
    // The link's text is relative and is resolved from the folder that holds the link, not from
    // the working directory.
    ASSERT_EQ(::symlink("real/Str2026.xml", QFile::encodeName(link).constData()), 0);
    const ToolRun signing = sign({link});
    ASSERT_EQ(signing.exitCode, 0) << signing.err.toStdString();
    // Replacing the file at the given path by a new one would turn the link into an ordinary file
    // and leave the target unsigned; these checks rule out both.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(sign({QStringLiteral("--check"), target}).exitCode, 0);
    EXPECT_EQ(sign({QStringLiteral("--check"), link}).exitCode, 0);
    // Only the link itself is listed here, as directories are not asked for, so nothing was left
    // beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Str2026.xml"});

    // A FIFO is no file to sign: refused at once, nothing written (the
    // tool's run is bounded by the helper's wait).
    const QString fifo = folder.file(QStringLiteral("Str2027.xml"));
    // Opening a FIFO for reading blocks until a writer comes, so the tool has to look at the kind
    // of file first. If it hung, the helper would return -1 and the exit code check would fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ToolRun refused = sign({fifo});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("nothing was signed"))) << refused.err.toStdString();
    EXPECT_TRUE(QFileInfo(fifo).exists());
    // The FIFO must still be there as a FIFO, not replaced by an ordinary file under its name.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}
