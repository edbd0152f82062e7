/*
 * Tests the operations that rework a whole yearly data file: sorting it by the directory
 * classification, merging several members' files into one, and carrying it over to a new year,
 * plus the directory keys and chains these rest on. Each test gets its own temporary program
 * folder and application state. The sort and merge tests put files on disk first, then run the
 * operation against the current folder and compare the saved file, the document in memory and the
 * messages shown. The transfer and directory tests load markup straight into a document and check
 * it there. The current folder decides where a sort or merge writes, so a merge test switches
 * folder after its members' files are in place.
 */
#include "data_files.h"
#include "fixtures.h"
#include "safe_writer.h"
#include "structure.h"
#include "synthetic_data.h"
#include "test_support.h"
#include "whole_file_ops.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace core;

namespace {

// The folder is declared before the state because the state is built from its path; members are
// destroyed in reverse order, so the folder also outlives the state that points into it.
struct WholeFile : ::testing::Test {
    testing_support::TempProgramFolder folder{false};
    testing_support::TestState t{folder.path()};
    void SetUp() override
    {
        fixtures::loadStructure(t.state);
        useFolder(QStringLiteral("mrrb"));
    }
    // The write fault is static and would leak into the next test. Clearing it here also covers a
    // test that a failed ASSERT leaves early, before its own clearFault.
    void TearDown() override { io::AtomicFile::clearFault(); }
    // Makes one member current: its id, its data path and the directory on disk must change
    // together. No document is loaded or cleared, so ElmDoc still holds whatever the test put
    // there before.
    void useFolder(const QString& id)
    {
        t.state.WorkRazp = id;
        t.state.DataPath = t.state.DataFolderFor(id);
        QDir().mkpath(t.state.DataPath);
    }
    // Writes the member's 2026 file in the encoding its declaration names. The body is appended
    // after the declaration, not passed through arg, so percent signs in it are left alone. The
    // member's folder need not be the current one.
    void writeData(const QString& id, const QString& body)
    {
        folder.write(QStringLiteral("data_%1/Elm2026.xml").arg(id),
                     xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>") + body));
    }
    // Reads the document in memory, not the file. The order of the list matters: tests compare it
    // to prove where objects ended up, and a missing or doubled object shows up as well.
    QStringList ids(const QString& xpath) const
    {
        QStringList out;
        for (const xml::Node& n : t.state.ElmDoc.select(xpath))
            out << n.attr(QStringLiteral("id"));
        return out;
    }
};

// The number goes into both the id and the name, so an object can be recognised by either. The
// extra markup is inserted last and becomes children after the name. Callers then fill several
// objects with one multi-argument arg call, which does not rescan inserted text for markers.
QString obj(int id, const QString& extra = QString())
{
    return QStringLiteral("<element id='%1'><name>Обект %1</name>%2</element>").arg(id).arg(extra);
}

} // namespace

TEST_F(WholeFile, ObjectSetDirCreatesOnlyTheMissingSteps)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><dir id='1'><dir id='13'/></dir></positions>")));
    // Directory 1 exists and is reused; only 12 is new. It is appended after 13, so creating a
    // step does not sort the siblings.
    const xml::Node d = ObjectSetDir(doc, QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"));
    EXPECT_EQ(d.attr(QStringLiteral("id")), QStringLiteral("12"));
    EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<positions><dir id=\"1\"><dir id=\"13\"/><dir id=\"12\"/></dir></positions>"));
    // The bare root key has no steps, so it yields the root element itself and adds nothing.
    EXPECT_EQ(ObjectSetDir(doc, QStringLiteral("/positions")), doc.root());
}

TEST_F(WholeFile, SortFollowsTheClassificationAndLosesNothing)
{
    // The input has directory 1 twice, on both sides of 77, and 2 ahead of 1. Sorted, chain 1/12
    // collects objects 2 and 4 from both copies, 13 gives 5, 2/21 gives 1, and 77 comes last with
    // 3. Object 6 has the same chain as 2 and 4 but lies under future, so it must not join them.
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
    // The two copies of directory 1 have become one, and 77 is kept along with its object.
    EXPECT_EQ(ids(QStringLiteral("/positions/dir")), (QStringList{"1", "2", "77"}));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), QStringList{"6"});
    EXPECT_EQ(t.state.ElmDoc.root().attr(QStringLiteral("muni")), QStringLiteral("0"));
    const QByteArray once = folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    // Sorting a sorted file must give the same bytes, so a repeated sort never shuffles objects or
    // rewrites formatting.
    ASSERT_TRUE(SortDataFile(t.state));
    EXPECT_EQ(folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), once);
    // Hidden files are listed too, so a temporary file left behind by the save would fail this
    // check.
    EXPECT_EQ(QDir(t.state.DataPath).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Elm2026.xml")});
}

TEST_F(WholeFile, AFailedSortSaveChangesNeitherFileNorDocument)
{
    // Directory 2 stands before 1, so a sort that worked would have to change the file. With
    // sorted input, the unchanged checks below would pass without proving anything.
    writeData(QStringLiteral("mrrb"), QStringLiteral("<positions version='2026.1'><dir id='2'><dir id='21'>%1</dir></dir>"
                                                     "<dir id='1'><dir id='12'>%2</dir></dir></positions>")
                                          .arg(obj(1), obj(2)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    const QByteArray before = folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    const QString markup = t.state.ElmDoc.rootMarkup();
    // Armed only once the file is written and loaded, so that the failure falls on the save made
    // by the sort. ENOSPC is the system's error for a full disk, and it must reach the user as the
    // disk-full message with the file's path.
    io::AtomicFile::injectFault(10, ENOSPC);
    EXPECT_FALSE(SortDataFile(t.state));
    io::AtomicFile::clearFault();
    EXPECT_EQ(folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), before);
    // The document must also be as before: if it stayed sorted while the file did not, the two
    // would disagree after a failed save.
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(), markup);
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("Дискът е пълен!\n") + t.state.DataFilePath(2026)});
}

TEST_F(WholeFile, ConsolidationMergesMembersInOrderAndSkipsWhatItMust)
{
    // Six entries, each with its own fate: a and b are merged, c is left out by temp='1' although
    // it has a file, d has no file, e is cut off, and the last id would climb out of the program
    // folder. Only the last two earn a message.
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
    // The merged file goes to the current folder, so the switch comes after the members' files are
    // written and before the merge runs.
    useFolder(QStringLiteral("total"));

    QStringList captions;
    int lastValue = 0;
    Progress progress;
    progress.begin = [&](const QString& c, int, int max) { captions << c; EXPECT_EQ(max, 6); };
    progress.step = [&](int v) { lastValue = v; };
    // A damaged member and a refused id do not make the merge fail; it still returns true and
    // writes what the others give.
    ASSERT_TRUE(RegenerateConsolidated(t.state, progress));
    // The merged tree is released once written: the file is what is shown.
    EXPECT_TRUE(t.state.ScratchDoc.isEmpty());
    // Progress begins only for members that are really merged, so the four others have no caption.
    EXPECT_EQ(captions, (QStringList{"Обработка данни Първи 2026г.", "Обработка данни Втори 2026г."}));
    EXPECT_EQ(lastValue, 6);
    // The damaged member and the refused id are both told, in member order.
    EXPECT_EQ(t.messages.texts(),
              (QStringList{QStringLiteral("Грешка във файл с данни за инвеститор Повреден 2026г."),
                           QStringLiteral("Инвеститор Лош е с недопустим идентификатор \"../x\"; данните му за 2026г. "
                                          "не са включени в обединителния файл.")}));

    xml::Document total;
    ASSERT_TRUE(total.loadFile(t.state.DataFilePath(2026)));
    QStringList names;
    for (const xml::Node& e : total.select(QStringLiteral("//element")))
        names << e.attr(QStringLiteral("id")) + QLatin1Char(':') + GetChildText(e, QStringLiteral("name"));
    // Objects are renumbered from 1, and the name keeps the origin as member and old id, with a
    // trailing space. Members 10 and 11 of a become 1 and 2, and 5 and 6 of b become 3 and 4.
    // Object 12 under directory 77 and object 13 in the future list are left out here, although a
    // sort keeps such objects.
    EXPECT_EQ(names, (QStringList{"1:Обект 10 (Първи #10) ", "2:Обект 11 (Първи #11) ", "3:Обект 5 (Втори #5) ",
                                  "4:Обект 6 (Втори #6) "}));
    EXPECT_EQ(folder.read(QStringLiteral("data_a/Elm2026.xml")), memberA); // members are only read
}

// The members' files are read ahead of the merge; what the user sees must
// not show it. Each case is the configuration's members in order: G a good
// member of about a thousand objects, D a member whose file is cut off, R
// one whose file is well-formed but no data file, I a refused id, M a
// member without a file, T one outside the consolidation. The messages and
// the progress come in member order, interleaved as the members are met,
// and the file is the one the good members alone give.
TEST_F(WholeFile, ConsolidationAmongBadMembersTellsInOrderAndWritesWhatTheGoodOnesGive)
{
    ASSERT_TRUE(t.state.StrDoc.loadFile(synthetic::DemoStructurePath()));
    CacheStructureLists(t.state);
    const QByteArray good = xml::toCp1251(synthetic::SyntheticDataFile(t.state.StrDoc, 1000), true);
    // Guards the test's own premise: the file has to be large for reading ahead to matter, and
    // half of it, used for the D members, must end well inside the data.
    ASSERT_GT(good.size(), 500000);
    useFolder(QStringLiteral("total"));

    for (const QString kinds : {QStringLiteral("GDGIGMG"), QStringLiteral("DIRGGMG"), QStringLiteral("GGTRID"),
                                QStringLiteral("IDIDGG"), QStringLiteral("DRIM")}) {
        SCOPED_TRACE(kinds.toStdString());
        QString config, goodConfig;
        QStringList expected;
        for (int i = 0; i < kinds.size(); ++i) {
            const QChar k = kinds[i];
            const QString name = QStringLiteral("Член %1").arg(i);
            const QString id = k == QLatin1Char('I') ? QStringLiteral("../m%1").arg(i) : QStringLiteral("m%1").arg(i);
            const QString entry = QStringLiteral("<razpname id='%1' temp='%2'>%3</razpname>")
                                      .arg(id, k == QLatin1Char('T') ? QStringLiteral("1") : QStringLiteral("0"), name);
            config += entry;
            // Each good member's file a little different from the others'.
            const QByteArray file = k == QLatin1Char('G') || k == QLatin1Char('T')
                                        ? xml::toCp1251(synthetic::SyntheticDataFile(t.state.StrDoc, 1000 + 37 * i), true)
                                    : k == QLatin1Char('D') ? good.left(good.size() / 2)
                                    : k == QLatin1Char('R') ? QByteArray("<configuration/>")
                                                            : QByteArray();
            // All cases share one folder, so a file from the case before must go. Member 3 is D in
            // IDIDGG and M in DRIM; without the removal, its cut-off file would still be there and
            // bring a message that is not expected.
            if (!file.isEmpty())
                folder.write(QStringLiteral("data_m%1/Elm2026.xml").arg(i), file);
            else
                QFile::remove(folder.file(QStringLiteral("data_m%1/Elm2026.xml").arg(i)));
            // Good entries are copied with their original ids and names, since the names end up in
            // the merged objects and the two outputs are compared byte for byte. M and T add
            // nothing to the expected list: they are passed over silently.
            if (k == QLatin1Char('G')) {
                goodConfig += entry;
                expected << QStringLiteral("begin Обработка данни %1 2026г.").arg(name) << QStringLiteral("end");
            } else if (k == QLatin1Char('D') || k == QLatin1Char('R')) {
                expected << QStringLiteral("Грешка във файл с данни за инвеститор %1 2026г.").arg(name);
            } else if (k == QLatin1Char('I')) {
                expected << QStringLiteral("Инвеститор %1 е с недопустим идентификатор \"%2\"; данните му за 2026г. не "
                                           "са включени в обединителния файл.")
                                .arg(name, id);
            }
        }

        // What was shown, messages and progress, in the order it was shown.
        const auto run = [&](const QString& members, QStringList& seen) {
            t.messages.clear();
            t.state.ConfigDoc.loadText(QStringLiteral("<configuration>") + members + QStringLiteral("</configuration>"));
            qsizetype told = 0;
            const auto catchUp = [&] {
                const QStringList texts = t.messages.texts();
                for (; told < texts.size(); ++told)
                    seen << texts[told];
            };
            int value = 0;
            Progress progress;
            progress.begin = [&](const QString& c, int, int) {
                catchUp();
                seen << QStringLiteral("begin ") + c;
                value = 1;
            };
            // Steps must rise one at a time, and the first after a begin is 2. The counter is
            // reset by begin, so each member has its own progress.
            progress.step = [&](int v) { EXPECT_EQ(v, ++value); };
            progress.end = [&] { seen << QStringLiteral("end"); };
            // EXPECT rather than ASSERT, as the lambda returns a value and ASSERT needs a void
            // function. True is expected even for DRIM, which has no good member.
            EXPECT_TRUE(RegenerateConsolidated(t.state, progress));
            catchUp();
            return folder.read(QStringLiteral("data_total/Elm2026.xml"));
        };
        QStringList seen, goodSeen;
        const QByteArray written = run(config, seen);
        EXPECT_EQ(seen, expected);
        const QByteArray fromGood = run(goodConfig, goodSeen);
        EXPECT_EQ(written, fromGood);
        xml::Document total;
        ASSERT_TRUE(total.loadBytes(written));
        // Equality of the two runs alone would not show that anything was merged, so the objects
        // are counted too. GDGIGMG gives 4 * 1000 + 37 * (0 + 2 + 4 + 6) = 4444. DRIM gives 0, so
        // a file left over from the case before would not pass.
        EXPECT_EQ(total.select(QStringLiteral("//element")).size(),
                  1000 * kinds.count(QLatin1Char('G')) + [&] {
                      int extra = 0;
                      for (int i = 0; i < kinds.size(); ++i)
                          extra += kinds[i] == QLatin1Char('G') ? 37 * i : 0;
                      return extra;
                  }());
    }
}

TEST_F(WholeFile, TransferInBothModes)
{
    // The numbers are chosen so that each way of carrying gives a different sum. For source 1 the
    // a4 attributes add 30 + 1 and the element texts add 50 + 2, on top of 100 already in the
    // total. Source 2 is absent from the total, and the raz amount of 57 must not be counted.
    const QString amounts = QStringLiteral(
        "<year1>2025</year1><year2>2028</year2>"
        "<total><pos><src id='1' assimilate='100'>1000</src></pos></total>"
        "<group id='1'><pos><src id='1' a4='30'>50</src><src id='2' a4='5'>7</src></pos><raz><src id='1'>57</src></raz></group>"
        "<group id='2'><pos><src id='1' a4='1'>2</src></pos></group>");
    // The years decide each object's fate for 2027: object 1 runs on to 2028, 2 ended in 2026 and
    // is dropped, 3 starts in 2027 itself, and 4 starts only in 2029.
    const QString data = QStringLiteral(
        "<positions version='2026.1'><dir id='1'><dir id='12'>%1%2</dir></dir>"
        "<future><dir id='1'><dir id='13'>%3%4</dir></dir></future></positions>")
        .arg(obj(1, amounts), obj(2, QStringLiteral("<year1>2020</year1><year2>2026</year2>")),
             obj(3, QStringLiteral("<year1>2027</year1><year2>2029</year2>")),
             obj(4, QStringLiteral("<year1>2029</year1><year2>2030</year2>")));

    // 'Годишен план': quarter IV amounts carried, future objects stay.
    t.state.ElmDoc.loadText(data);
    ASSERT_TRUE(TransferToNewYear(t.state, 2027, false));
    EXPECT_EQ(ids(QStringLiteral("//element")), (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(t.state.ElmDoc.select(QStringLiteral("//group")).isEmpty());
    // 100 + 30 + 1 = 131: the a4 amounts of both groups are summed before the groups are removed.
    EXPECT_EQ(t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='1']")).attr(QStringLiteral("assimilate")),
              QStringLiteral("131"));
    const xml::Node added = t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='2']"));
    // A source missing from the total is created with amount 0, and its assimilated part is the 5
    // from a4.
    EXPECT_EQ(added.text(), QStringLiteral("0"));
    EXPECT_EQ(added.attr(QStringLiteral("assimilate")), QStringLiteral("5"));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), (QStringList{"3", "4"}));

    // 'Проектобюджет': the year's task carried; future objects whose start
    // has come move under the same directory chain.
    t.state.ElmDoc.loadText(data);
    // The data is loaded anew because the transfer changes the document in place. This time the
    // element texts are carried: 100 + 50 + 2 = 152.
    ASSERT_TRUE(TransferToNewYear(t.state, 2027, true));
    EXPECT_EQ(t.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='1']/total/pos/src[@id='1']")).attr(QStringLiteral("assimilate")),
              QStringLiteral("152"));
    const xml::Node moved = t.state.ElmDoc.selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='13']/element[@id='3']"));
    ASSERT_FALSE(moved.isNull());
    // A moved object is also marked future='0', so its own attribute agrees with its new place
    // outside the future list.
    EXPECT_EQ(moved.attr(QStringLiteral("future")), QStringLiteral("0"));
    EXPECT_EQ(ids(QStringLiteral("/positions/future//element")), QStringList{"4"});

    // The whole future list emptied: its chain is gone.
    t.state.ElmDoc.loadText(data);
    // For 2030 objects 1 and 3 have ended, in 2028 and 2029. Object 4 ends in 2030 itself, so it
    // is kept, and having started it leaves the future list. No empty directories may remain
    // there.
    ASSERT_TRUE(TransferToNewYear(t.state, 2030, true));
    EXPECT_TRUE(t.state.ElmDoc.select(QStringLiteral("/positions/future//dir")).isEmpty());
    EXPECT_EQ(ids(QStringLiteral("//element")), (QStringList{"4"}));
}

namespace {

// The structure of the fixture with its directories replaced.
void useDirectories(core::AppState& state, const QString& dirs)
{
    // Cuts from the opening tag up to, but not including, the closing one, so the closing tag of
    // the fixture completes the new list. An ASSERT failing here leaves only this helper, and the
    // calling test runs on.
    QString markup = fixtures::structureMarkup();
    const int from = markup.indexOf(QStringLiteral("<directories"));
    const int to = markup.indexOf(QStringLiteral("</directories>"));
    markup.replace(from, to - from, QStringLiteral("<directories name='ЕБК' version='2026'>") + dirs);
    ASSERT_TRUE(state.StrDoc.loadText(markup));
}

// Takes the document as a parameter, so a test can check a file read back from disk apart from the
// one in memory.
QStringList idsIn(const xml::Document& doc, const QString& xpath)
{
    QStringList out;
    for (const xml::Node& n : doc.select(xpath))
        out << n.attr(QStringLiteral("id"));
    return out;
}

} // namespace

TEST_F(WholeFile, SortKeepsObjectsThatNoPlainDirectoryChainLeadsTo)
{
    // Each object but the first lies where a walk over plain directory chains would miss it: 2 in
    // a group, 3 under Dir, which XML treats as a different name from dir, 4 in a directory
    // without an id, 5 directly under the root, and 6 in a future directory with no second level.
    writeData(QStringLiteral("mrrb"),
              QStringLiteral("<positions version='2026.1'>"
                             "<dir id='1'><dir id='12'>%1</dir><group>%2</group></dir>"
                             "<Dir id='2'>%3</Dir>"
                             "<dir>%4</dir>"
                             "%5"
                             "<future><dir id='1'>%6</dir></future>"
                             "</positions>")
                  .arg(obj(1), obj(2), obj(3), obj(4), obj(5), obj(6)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    ASSERT_TRUE(SortDataFile(t.state));
    // The saved file is parsed again, since an object lost in saving would not be noticed in
    // memory.
    xml::Document disk;
    ASSERT_TRUE(disk.loadFile(t.state.DataFilePath(2026)));
    // The root's own object first, then the classification, then the rest
    // under their own paths, in the order first seen; the future list last.
    EXPECT_EQ(idsIn(disk, QStringLiteral("//element")), (QStringList{"5", "1", "2", "3", "4", "6"}));
    EXPECT_EQ(idsIn(disk, QStringLiteral("/positions/dir[@id='1']/group/element")), QStringList{"2"});
    EXPECT_EQ(idsIn(disk, QStringLiteral("/positions/Dir[@id='2']/element")), QStringList{"3"});
    EXPECT_EQ(idsIn(disk, QStringLiteral("/positions/dir[not(@id)]/element")), QStringList{"4"});
    EXPECT_EQ(idsIn(disk, QStringLiteral("/positions/future/dir/element")), QStringList{"6"});
    EXPECT_TRUE(t.messages.shown().isEmpty());
}

TEST_F(WholeFile, ADirectoryListedTwiceInTheStructureBringsItsObjectsOnce)
{
    // The chain 1/12 occurs twice in the structure. Taking its objects at each occurrence would
    // give 1, 2, 1, 2.
    useDirectories(t.state, QStringLiteral("<dir id='1' name='А'><dir id='12' name='Б'/></dir>"
                                           "<dir id='1' name='А'><dir id='12' name='Б'/></dir>"));
    writeData(QStringLiteral("mrrb"),
              QStringLiteral("<positions version='2026.1'><dir id='1'><dir id='12'>%1%2</dir></dir></positions>")
                  .arg(obj(1), obj(2)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    ASSERT_TRUE(SortDataFile(t.state));
    EXPECT_EQ(ids(QStringLiteral("//element")), (QStringList{"1", "2"}));

    // The consolidation likewise.
    t.state.ConfigDoc.loadText(QStringLiteral("<configuration><razpname id='a' temp='0'>Първи</razpname></configuration>"));
    writeData(QStringLiteral("a"), QStringLiteral("<positions><dir id='1'><dir id='12'>%1</dir></dir></positions>").arg(obj(10)));
    useFolder(QStringLiteral("total"));
    ASSERT_TRUE(RegenerateConsolidated(t.state));
    xml::Document total;
    ASSERT_TRUE(total.loadFile(t.state.DataFilePath(2026)));
    EXPECT_EQ(idsIn(total, QStringLiteral("//element")), QStringList{"1"});
}

TEST_F(WholeFile, DirectoryIdsWithSlashesAndQuotesKeepTheirPlace)
{
    // These ids contain the characters that delimit a key: a slash splits steps, a bracket ends a
    // condition, and quotes end a literal. The third holds both kinds of quote, so no single XPath
    // 1.0 literal can hold it and it has to be put together with concat.
    const QString a = QStringLiteral("a/b"), b = QStringLiteral("x'y]"), c = QStringLiteral("q\"'z");
    useDirectories(t.state, QStringLiteral("<dir id='a/b' name='1'><dir id=\"x'y]\" name='2'/></dir>"
                                           "<dir id='q&quot;&apos;z' name='3'/>"));
    // The file lists the directories in the opposite order to the structure, so the sort must
    // match these ids to move them. Object 2 under a/b then comes first and object 1 second.
    writeData(QStringLiteral("mrrb"),
              QStringLiteral("<positions version='2026.1'><dir id='q&quot;&apos;z'>%1</dir>"
                             "<dir id='a/b'><dir id=\"x'y]\">%2</dir></dir></positions>")
                  .arg(obj(1), obj(2)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    ASSERT_TRUE(SortDataFile(t.state));
    const xml::Node first = t.state.ElmDoc.root().firstChildElement();
    EXPECT_EQ(first.attr(QStringLiteral("id")), a);
    EXPECT_EQ(first.firstChildElement().attr(QStringLiteral("id")), b);
    EXPECT_EQ(first.firstChildElement().firstChildElement().attr(QStringLiteral("id")), QStringLiteral("2"));
    EXPECT_EQ(first.nextSiblingElement().attr(QStringLiteral("id")), c);
    EXPECT_EQ(first.nextSiblingElement().firstChildElement().attr(QStringLiteral("id")), QStringLiteral("1"));
    // Exactly three directories: an id that failed to match would have left a second copy of its
    // directory.
    EXPECT_EQ(t.state.ElmDoc.select(QStringLiteral("//dir")).size(), 3);

    // The consolidation finds them too.
    t.state.ConfigDoc.loadText(QStringLiteral("<configuration><razpname id='a' temp='0'>Първи</razpname></configuration>"));
    writeData(QStringLiteral("a"), QStringLiteral("<positions><dir id='a/b'><dir id=\"x'y]\">%1</dir></dir></positions>").arg(obj(10)));
    useFolder(QStringLiteral("total"));
    ASSERT_TRUE(RegenerateConsolidated(t.state));
    xml::Document total;
    ASSERT_TRUE(total.loadFile(t.state.DataFilePath(2026)));
    EXPECT_EQ(total.select(QStringLiteral("/positions/dir[@id='a/b']/dir[@id=\"x'y]\"]/element")).size(), 1);
}

TEST_F(WholeFile, TreeKeysMadeByIdStepReadBackExactly)
{
    // Runs from no steps at all, which is the root key, through ids with delimiters, up to one
    // step with an empty id. That last one must come back as a single id, not as an empty chain.
    const QList<QStringList> chains = {{},
                                       {QStringLiteral("1")},
                                       {QStringLiteral("1"), QStringLiteral("12")},
                                       {QStringLiteral("a/b")},
                                       {QStringLiteral("x'y")},
                                       {QStringLiteral("q\"'z"), QStringLiteral("''")},
                                       {QStringLiteral("]")},
                                       {QString()}};
    for (const QStringList& chain : chains) {
        QString key = QStringLiteral("/positions");
        for (const QString& id : chain)
            key += QLatin1Char('/') + IdStep(QStringLiteral("dir"), id);
        const auto back = TreeKeyIds(key);
        ASSERT_TRUE(back.has_value()) << key.toStdString();
        EXPECT_EQ(*back, chain) << key.toStdString();

        xml::Document doc;
        ASSERT_TRUE(doc.loadText(QStringLiteral("<positions/>")));
        const xml::Node d = ObjectSetDir(doc, key);
        ASSERT_FALSE(d.isNull()) << key.toStdString();
        // One string serves both as a tree key and as an XPath query, so the query must find the
        // very node that was created from the key.
        EXPECT_EQ(doc.selectSingle(key), d) << key.toStdString(); // the key selects what was made
    }
    // Each key breaks one rule: no text, a trailing slash, another root, an unclosed bracket, a
    // step other than dir, an id without quotes, text after the last step, and a concat without
    // its closing parenthesis.
    for (const QString& bad : {QString(), QStringLiteral("/positions/"), QStringLiteral("/future/dir[@id='1']"),
                               QStringLiteral("/positions/dir[@id='1'"), QStringLiteral("/positions/group[@id='1']"),
                               QStringLiteral("/positions/dir[@id=1]"), QStringLiteral("/positions/dir[@id='1']x"),
                               QStringLiteral("/positions/dir[@id=concat('a',\"'\"]")}) {
        EXPECT_FALSE(TreeKeyIds(bad).has_value()) << bad.toStdString();
        xml::Document doc;
        ASSERT_TRUE(doc.loadText(QStringLiteral("<positions/>")));
        EXPECT_TRUE(ObjectSetDir(doc, bad).isNull()) << bad.toStdString();
        // A bad key must be refused before anything is created, so that no part of a chain is left
        // in the document.
        EXPECT_EQ(doc.rootMarkup(), QStringLiteral("<positions/>")) << bad.toStdString();
    }
}

TEST_F(WholeFile, PositionsSetDirCreatesTheFutureListFirstAndOnlyOnce)
{
    ASSERT_TRUE(t.state.ElmDoc.loadText(QStringLiteral("<positions><dir id='2'/></positions>")));
    const xml::Node d = PositionsSetDir(t.state, QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"));
    // The future element goes in before the new chain is appended, so it lands between the
    // existing directory 2 and the new directory 1.
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(),
              QStringLiteral("<positions><dir id=\"2\"/><future/><dir id=\"1\"><dir id=\"12\"/></dir></positions>"));
    EXPECT_EQ(d.attr(QStringLiteral("id")), QStringLiteral("12"));
    // The form that takes a list of ids finds the existing directory, and a second call does not
    // add another future element.
    EXPECT_EQ(PositionsSetDir(t.state, QStringList{QStringLiteral("2")}),
              t.state.ElmDoc.selectSingle(QStringLiteral("/positions/dir[@id='2']")));
    EXPECT_EQ(t.state.ElmDoc.select(QStringLiteral("/positions/future")).size(), 1);
}

TEST_F(WholeFile, PositionsSetDirBuildsAFutureObjectsChainUnderFuture)
{
    ASSERT_TRUE(t.state.ElmDoc.loadText(QStringLiteral("<positions><dir id='1'/></positions>")));
    const QStringList ids{QStringLiteral("1"), QStringLiteral("12")};
    // Directory 1 already exists at the top level, but with the last argument true the chain has
    // to be made separately under future, leaving the top-level one untouched.
    const xml::Node d = PositionsSetDir(t.state, ids, true);
    const QString built = QStringLiteral(
        "<positions><dir id=\"1\"/><future><dir id=\"1\"><dir id=\"12\"/></dir></future></positions>");
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(), built);
    EXPECT_EQ(d, t.state.ElmDoc.selectSingle(QStringLiteral("/positions/future/dir[@id='1']/dir[@id='12']")));
    // Found again, nothing added.
    EXPECT_EQ(PositionsSetDir(t.state, ids, true), d);
    EXPECT_EQ(t.state.ElmDoc.rootMarkup(), built);
}

TEST_F(WholeFile, AnApostropheInTheStructureVersionDoesNotStopTheSort)
{
    // An apostrophe would end a single-quoted literal early if the version were pasted into one
    // unescaped.
    t.state.StrDoc.root().setAttr(QStringLiteral("version"), QStringLiteral("2026'1"));
    writeData(QStringLiteral("mrrb"), QStringLiteral("<positions version='2026.1'><dir id='1'><dir id='12'>%1</dir></dir></positions>").arg(obj(1)));
    LoadDataFile(t.state, t.state.DataFilePath(2026));
    ASSERT_TRUE(SortDataFile(t.state));
    EXPECT_TRUE(t.messages.shown().isEmpty());
    EXPECT_EQ(ids(QStringLiteral("//element")), QStringList{"1"});
}

TEST_F(WholeFile, TransferStopsBeforeAnAssimilatedAmountLeavesThirtyTwoBits)
{
    struct Case {
        const char* what;
        QString assimilate;
        int a4;
        bool ok;
        QString written;
    };
    // The sum is the old assimilated value plus a4, and the limit is 2147483647: 2147483000 + 647
    // just fits, and 648 is one too many. 3000000000 is refused even with 0 to add, and
    // -2147483648 - 1 falls off the lower end. Text that is no number counts as 0, so abc with 5
    // gives 5.
    const Case cases[] = {
        {"exactly the largest", QStringLiteral("2147483000"), 647, true, QStringLiteral("2147483647")},
        {"one above", QStringLiteral("2147483000"), 648, false, QString()},
        {"already beyond 32 bits", QStringLiteral("3000000000"), 0, false, QString()},
        {"below the range", QStringLiteral("-2147483648"), -1, false, QString()},
        {"not a number counts as 0", QStringLiteral("abc"), 5, true, QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        t.messages.clear();
        ASSERT_TRUE(t.state.ElmDoc.loadText(
            QStringLiteral("<positions><dir id='1'><dir id='12'>"
                           "<element id='3'><year1>2025</year1><year2>2028</year2>"
                           "<total><pos><src id='1' assimilate='%1'>5</src></pos></total>"
                           "<group id='1'><pos><src id='1' a4='%2'>0</src></pos></group></element>"
                           "</dir></dir></positions>")
                .arg(c.assimilate)
                .arg(c.a4)));
        EXPECT_EQ(TransferToNewYear(t.state, 2027, false), c.ok) << c.what;
        const QString after = t.state.ElmDoc.selectSingle(QStringLiteral("//total/pos/src")).attr(QStringLiteral("assimilate"));
        if (c.ok) {
            EXPECT_EQ(after, c.written) << c.what;
            EXPECT_TRUE(t.messages.shown().isEmpty()) << c.what;
        } else {
            // On refusal the attribute keeps its old text.
            EXPECT_EQ(after, c.assimilate) << c.what; // never written wrapped or as 0
            // ASSERT, because the next check indexes the first message and must not run on an
            // empty list.
            ASSERT_EQ(t.messages.shown().size(), 1) << c.what;
            EXPECT_TRUE(t.messages.shown()[0].text.startsWith(
                QStringLiteral("Прехвърлянето на данните е прекратено: усвоеното по обект [3] за вид разход 1 ")))
                << c.what;
        }
    }
    // Holds after the successful cases too: the transfer alters the document in memory and leaves
    // writing the new year's file to its caller.
    EXPECT_FALSE(QFileInfo::exists(t.state.DataFilePath(2027)));
}
