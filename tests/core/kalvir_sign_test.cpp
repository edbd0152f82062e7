// The signing tool beside the program: it signs a structure file in place,
// and its check accepts that file and refuses any edit inside the root.

#include "fixtures.h"
#include "structure.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace core;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
};

ToolRun sign(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KALVIR_SIGN_PATH), args);
    ToolRun r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

} // namespace

TEST(KalvirSign, SignThenCheckAndAnyEditFails)
{
    testing_support::TempProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("Str2026.xml"));
    // Unsigned: the fixture's structure with an empty hash, in windows-1251.
    folder.write(QStringLiteral("Str2026.xml"),
                 xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") + fixtures::structureMarkup(), true));

    const ToolRun before = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_TRUE(before.out.contains(QStringLiteral("DIGEST MISMATCH")));

    const ToolRun signing = sign({path});
    ASSERT_EQ(signing.exitCode, 0) << signing.out.toStdString();
    xml::Document signedDoc;
    ASSERT_TRUE(signedDoc.loadFile(path));
    const QString hash = signedDoc.root().attr(QStringLiteral("hash"));
    EXPECT_TRUE(signing.out.contains(hash));
    EXPECT_EQ(hash.split(QLatin1Char('_')).size(), 3);
    EXPECT_TRUE(VerifyDocument(signedDoc)); // the program's own check agrees
    EXPECT_EQ(signedDoc.declaredEncoding().toLower(), QStringLiteral("windows-1251"));

    const ToolRun check = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out.trimmed(), path + QStringLiteral(": OK"));

    // One changed letter inside the root: the check fails, the file is kept.
    QByteArray bytes = folder.read(QStringLiteral("Str2026.xml"));
    const QByteArray from = xml::toCp1251(QStringLiteral("Функция 2"));
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, xml::toCp1251(QStringLiteral("Функция 3")));
    folder.write(QStringLiteral("Str2026.xml"), bytes);
    const ToolRun tampered = sign({QStringLiteral("--check"), path});
    EXPECT_EQ(tampered.exitCode, 1);
    EXPECT_EQ(tampered.out.trimmed(), path + QStringLiteral(": DIGEST MISMATCH"));
    EXPECT_EQ(folder.read(QStringLiteral("Str2026.xml")), bytes);
}
