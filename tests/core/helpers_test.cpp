/*
 * Fixes the exact results of small helpers for text, ids and files, mostly at the edges of their
 * ranges. The tests share no state; those that touch the disk work in a temporary folder of their
 * own. The copy test also hands in a scripted message object, which supplies the user's answer and
 * records what was asked.
 */
#include "helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace core;

TEST(Helpers, CountOccurrences)
{
    EXPECT_EQ(CountOccurrences(QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"), QStringLiteral("/")), 3);
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times. The next case shows that
    // letter case counts.
    EXPECT_EQ(CountOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(CountOccurrences(QStringLiteral("aAa"), QStringLiteral("A")), 1);
    EXPECT_EQ(CountOccurrences(QString(), QStringLiteral("/")), 0);
}

TEST(Helpers, ExcelColumnNames)
{
    // The letters count from 1 to 26 with no zero, so Z is followed by AA and ZZ (26 * 26 + 26 =
    // 702) by AAA. XFD is 24 * 676 + 6 * 26 + 4 = 16384.
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(ExcelColumnName(n), QString::fromLatin1(name)) << n;
}

TEST(Helpers, Transliteration)
{
    // Capitals and small letters both give small Latin ones, and a space gives nothing. Letters
    // outside the Bulgarian alphabet, such as ы and Э, come back unchanged. Different letters may
    // share a result, as ъ and ю do, so the text cannot be turned back.
    const std::pair<QChar, const char*> cases[] = {
        {u'Щ', "sht"}, {u'Я', "ia"}, {u'я', "ia"}, {u'ж', "j"}, {u'Й', "j"}, {u'ъ', "u"},
        {u'ь', "y"},   {u'ю', "u"},  {u'7', "7"},  {u' ', ""},  {u'x', "x"}, {u'ы', "ы"}, {u'Э', "Э"}};
    for (const auto& [c, latin] : cases)
        EXPECT_EQ(TranslitChar(c), QString::fromUtf8(latin)) << latin;
    QString id;
    for (const QChar c : QStringLiteral("Щастие Ябълка"))
        id += TranslitChar(c);
    EXPECT_EQ(id, QStringLiteral("shtastieiabulka"));
}

TEST(Helpers, ZeroIfEmptyAndIds)
{
    EXPECT_EQ(ZeroIfEmpty(QString()), QStringLiteral("0"));
    EXPECT_EQ(ZeroIfEmpty(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(ZeroIfEmpty(QStringLiteral("x")), QStringLiteral("x"));
    // The last id has 15 characters, the longest allowed; the list below has one of 16.
    for (const char* ok : {"mrrb", "data_1", "common", "system", "a23456789012345"})
        EXPECT_TRUE(IsValidRazpId(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"", "..", "a/b", "A", "a.b", "a b", "a234567890123456", "я"})
        EXPECT_FALSE(IsValidRazpId(QString::fromUtf8(bad))) << bad;
}

TEST(Helpers, FileExistsMeansAnOrdinaryVisibleFile)
{
    testing_support::TempProgramFolder f(false);
    f.write(QStringLiteral("a.xml"), "x");
    f.write(QStringLiteral(".hidden.xml"), "x");
    EXPECT_TRUE(FileExists(f.file(QStringLiteral("a.xml"))));
    EXPECT_FALSE(FileExists(f.file(QStringLiteral(".hidden.xml"))));
    EXPECT_FALSE(FileExists(f.path()));
    EXPECT_FALSE(FileExists(f.file(QStringLiteral("none.xml"))));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(Helpers, CopyFileWithPrompt)
{
    testing_support::TempProgramFolder f(false);
    ui::ScriptedMessages msg;
    const QString src = f.file(QStringLiteral("src.bin")), dst = f.file(QStringLiteral("dst.bin"));
    // 20481 bytes with a marked first and last one, so a copy that is cut short or shifted differs
    // from its source.
    QByteArray big(2 * 10240 + 1, 'x');
    big[0] = 'A';
    big[big.size() - 1] = 'Z';
    f.write(QStringLiteral("src.bin"), big);

    EXPECT_FALSE(CopyFileWithPrompt(msg, f.file(QStringLiteral("missing")), dst, true));
    EXPECT_TRUE(CopyFileWithPrompt(msg, src, dst, true)); // target missing: no question
    EXPECT_TRUE(msg.shown().isEmpty());
    EXPECT_EQ(f.read(QStringLiteral("dst.bin")), big);

    f.write(QStringLiteral("dst.bin"), "keep");
    // The answer is queued before the call that asks for it. After Cancel the target must keep its
    // old content.
    msg.queue(ui::Answer::Cancel);
    EXPECT_FALSE(CopyFileWithPrompt(msg, src, dst, true));
    ASSERT_EQ(msg.shown().size(), 1);
    EXPECT_EQ(msg.shown()[0].text,
              QStringLiteral("Файлът ") + dst + QStringLiteral(" съществува на указаната дестинация. Потвърдете презапис!"));
    EXPECT_EQ(msg.shown()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(f.read(QStringLiteral("dst.bin")), QByteArray("keep"));

    msg.clear();
    EXPECT_TRUE(CopyFileWithPrompt(msg, src, dst, false)); // never asks
    EXPECT_TRUE(msg.shown().isEmpty());
    EXPECT_EQ(f.read(QStringLiteral("dst.bin")), big);

    f.write(QStringLiteral("empty.bin"), QByteArray());
    f.write(QStringLiteral("dst.bin"), "keep");
    // An empty source counts as a failure and must be noticed before the target is overwritten.
    EXPECT_FALSE(CopyFileWithPrompt(msg, f.file(QStringLiteral("empty.bin")), dst, false));
    EXPECT_EQ(f.read(QStringLiteral("dst.bin")), QByteArray("keep"));
}
