#include "data_files.h"
#include "fixtures.h"
#include "safe_writer.h"
#include "test_support.h"
#include "whole_file_ops.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace core;

namespace {

struct WholeFile : ::testing::Test {
    testing_support::TempProgramFolder folder{false};
    testing_support::TestState t{folder.path()};
    void SetUp() override
    {
        fixtures::loadStructure(t.state);
        useFolder(QStringLiteral("mrrb"));
    }
    void TearDown() override { io::AtomicFile::clearFault(); }
    void useFolder(const QString& id)
    {
        t.state.WorkRazp = id;
        t.state.DataPath = t.state.DataFolderFor(id);
        QDir().mkpath(t.state.DataPath);
    }
    void writeData(const QString& id, const QString& body)
    {
        folder.write(QStringLiteral("data_%1/Elm2026.xml").arg(id),
                     xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") + body));
    }
    QStringList ids(const QString& xpath) const
    {
        QStringList out;
        for (const xml::Node& n : t.state.ElmDoc.select(xpath))
            out << n.attr(QStringLiteral("id"));
        return out;
    }
};

QString obj(int id, const QString& extra = QString())
{
    return QStringLiteral("<element id='%1'><name>Обект %1</name>%2</element>").arg(id).arg(extra);
}

} // namespace

TEST_F(WholeFile, ObjectSetDirCreatesOnlyTheMissingSteps)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><dir id='1'><dir id='13'/></dir></positions>")));
    const xml::Node d = ObjectSetDir(doc, QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"));
    EXPECT_EQ(d.attr(QStringLiteral("id")), QStringLiteral("12"));
    EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<positions><dir id=\"1\"><dir id=\"13\"/><dir id=\"12\"/></dir></positions>"));
    EXPECT_EQ(ObjectSetDir(doc, QStringLiteral("/positions")), doc.root());
}

TEST_F(WholeFile, SortFollowsTheClassificationAndLosesNothing)
{
    writeData(QStringLiteral("mrrb"),
              QStringLiteral("<positions version='2026.1' muni='0'>"
                             "<dir id='2'><dir id='21'>%1</dir></dir>"
                             "<dir id='1'><dir id='12'>%2</dir></dir>"
                             "<dir id='77'>%3</dir>"
                             "<dir id='1'><dir id='12'>%4</dir><dir id='13'>%5</dir></dir>"
                             "<future><dir id='1'><dir id='12'>%6</dir></dir></future>"
                             "</positions>")
                  .arg(obj(1), obj(2), obj(3), obj(4), obj(5), obj(6)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    ASSERT_TRUE(SortDataFile(t.state));
    EXPECT_EQ(ids(QStringLiteral("/positions//element[not(ancestor::future)]")),
              (QStringList{"2", "4", "5", "1", "3"}));
    EXPECT_EQ(ids(QStringLiteral("/positions/dir")), (QStringList{"1", "2", "77"}));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), QStringList{"6"});
    EXPECT_EQ(t.state.ElmDoc.root().attr(QStringLiteral("muni")), QStringLiteral("0"));
    const QByteArray once = folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    ASSERT_TRUE(SortDataFile(t.state));
    EXPECT_EQ(folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), once);
    EXPECT_EQ(QDir(t.state.DataPath).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Elm2026.xml")});
}

TEST_F(WholeFile, AFailedSortSaveChangesNeitherFileNorDocument)
{
    writeData(QStringLiteral("mrrb"), QStringLiteral("<positions version='2026.1'><dir id='2'><dir id='21'>%1</dir></dir>"
                                                     "<dir id='1'><dir id='12'>%2</dir></dir></positions>")
                                          .arg(obj(1), obj(2)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    const QByteArray before = folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    const QString markup = t.state.ElmDoc.rootMarkup();
    io::AtomicFile::injectFault(10, ENOSPC);
    EXPECT_FALSE(SortDataFile(t.state));
    io::AtomicFile::clearFault();
    EXPECT_EQ(folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), before);
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(), markup);
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("Дискът е пълен!\n") + t.state.DataFilePath(2026)});
}

TEST_F(WholeFile, ConsolidationMergesMembersInOrderAndSkipsWhatItMust)
{
    t.state.ConfigDoc.loadText(QStringLiteral(
        "<configuration><razpname id='a' temp='0'>Първи</razpname><razpname id='b' temp='0'>Втори</razpname>"
        "<razpname id='c' temp='1'>Извън</razpname><razpname id='d' temp='0'>Без файл</razpname>"
        "<razpname id='e' temp='0'>Повреден</razpname><razpname id='../x' temp='0'>Лош</razpname></configuration>"));
    writeData(QStringLiteral("a"), QStringLiteral("<positions><dir id='1'><dir id='12'>%1%2</dir></dir><dir id='77'>%3</dir>"
                                                  "<future><dir id='1'><dir id='12'>%4</dir></dir></future></positions>")
                                       .arg(obj(10), obj(11), obj(12), obj(13)));
    writeData(QStringLiteral("b"), QStringLiteral("<positions><dir id='1'><dir id='12'>%1</dir></dir><dir id='2'><dir id='21'>%2</dir></dir></positions>")
                                       .arg(obj(5), obj(6)));
    writeData(QStringLiteral("c"), QStringLiteral("<positions><dir id='1'><dir id='12'>%1</dir></dir></positions>").arg(obj(99)));
    folder.write(QStringLiteral("data_e/Elm2026.xml"), "<positions");
    const QByteArray memberA = folder.read(QStringLiteral("data_a/Elm2026.xml"));
    useFolder(QStringLiteral("total"));

    QStringList captions;
    int lastValue = 0;
    Progress progress;
    progress.begin = [&](const QString& c, int, int max) { captions << c; EXPECT_EQ(max, 6); };
    progress.step = [&](int v) { lastValue = v; };
    ASSERT_TRUE(RegenerateConsolidated(t.state, progress));
    EXPECT_EQ(captions, (QStringList{"Обработка данни Първи 2026г.", "Обработка данни Втори 2026г."}));
    EXPECT_EQ(lastValue, 6);
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("Грешка във файл с данни за инвеститор Повреден 2026г.")});

    xml::Document total;
    ASSERT_TRUE(total.loadFile(t.state.DataFilePath(2026)));
    QStringList names;
    for (const xml::Node& e : total.select(QStringLiteral("//element")))
        names << e.attr(QStringLiteral("id")) + QLatin1Char(':') + GetChildText(e, QStringLiteral("name"));
    EXPECT_EQ(names, (QStringList{"1:Обект 10 (Първи #10) ", "2:Обект 11 (Първи #11) ", "3:Обект 5 (Втори #5) ",
                                  "4:Обект 6 (Втори #6) "}));
    EXPECT_EQ(folder.read(QStringLiteral("data_a/Elm2026.xml")), memberA); // members are only read
}

TEST_F(WholeFile, TransferInBothModes)
{
    const QString amounts = QStringLiteral(
        "<year1>2025</year1><year2>2028</year2>"
        "<total><pos><src id='1' assimilate='100'>1000</src></pos></total>"
        "<group id='1'><pos><src id='1' a4='30'>50</src><src id='2' a4='5'>7</src></pos><raz><src id='1'>57</src></raz></group>"
        "<group id='2'><pos><src id='1' a4='1'>2</src></pos></group>");
    const QString data = QStringLiteral(
        "<positions version='2026.1'><dir id='1'><dir id='12'>%1%2</dir></dir>"
        "<future><dir id='1'><dir id='13'>%3%4</dir></dir></future></positions>")
        .arg(obj(1, amounts), obj(2, QStringLiteral("<year1>2020</year1><year2>2026</year2>")),
             obj(3, QStringLiteral("<year1>2027</year1><year2>2029</year2>")),
             obj(4, QStringLiteral("<year1>2029</year1><year2>2030</year2>")));

    // 'Годишен план': quarter IV amounts carried, future objects stay.
    t.state.ElmDoc.loadText(data);
    TransferToNewYear(t.state, 2027, false);
    EXPECT_EQ(ids(QStringLiteral("//element")), (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(t.state.ElmDoc.select(QStringLiteral("//group")).isEmpty());
    EXPECT_EQ(t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='1']")).attr(QStringLiteral("assimilate")),
              QStringLiteral("131"));
    const xml::Node added = t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='2']"));
    EXPECT_EQ(added.text(), QStringLiteral("0"));
    EXPECT_EQ(added.attr(QStringLiteral("assimilate")), QStringLiteral("5"));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), (QStringList{"3", "4"}));

    // 'Проектобюджет': the year's task carried; future objects whose start
    // has come move under the same directory chain.
    t.state.ElmDoc.loadText(data);
    TransferToNewYear(t.state, 2027, true);
    EXPECT_EQ(t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='1']")).attr(QStringLiteral("assimilate")),
              QStringLiteral("152"));
    const xml::Node moved = t.state.ElmDoc.selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='13']/element[@id='3']"));
    ASSERT_FALSE(moved.isNull());
    EXPECT_EQ(moved.attr(QStringLiteral("future")), QStringLiteral("0"));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), QStringList{"4"});

    // The whole future list emptied: its chain is gone.
    t.state.ElmDoc.loadText(data);
    TransferToNewYear(t.state, 2030, true);
    EXPECT_TRUE(t.state.ElmDoc.select(QStringLiteral("/positions/future//dir")).isEmpty());
    EXPECT_EQ(ids(QStringLiteral("//element")), (QStringList{"4"}));
}
