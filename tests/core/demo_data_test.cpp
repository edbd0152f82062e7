// The shipped demo program folder is consistent: its structure files are
// signed and load, the configuration names its two sub-investors, and their
// data files refer only to what the structure files define. Every object
// passes the validation but the one object that the demo keeps to show the
// validation messages.

#include "app_state.h"
#include "data_files.h"
#include "records.h"
#include "structure.h"
#include "test_support.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

using testing_support::TempProgramFolder;
using testing_support::TestState;

// The object that is meant to fail the validation, and its lines.
const QString kFailingRazp = QStringLiteral("mrrb");
// The number counts only together with kFailingRazp. Object ids are checked for uniqueness within
// one data file, so the other sub-investor may have an object 15 of its own.
const int kFailingId = 15;
// Matched by position against the lines that isCorrect returns, each with contains(). The order,
// the number of entries and even the double space after "[15]" therefore have to follow the
// validation's output.
const QStringList kFailingPieces = {
    QStringLiteral("Обект [15] има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за "
                   "финансиране в група А"),
    QStringLiteral("Обект [15]  Не е въведена стойност за групи по ЕБК!"),
    QStringLiteral("Обект [15]  Не е въведена община, към която принадлежи обекта!!!"),
};
// The investment project whose card is left incomplete (its grid marker).
const QString kIncompleteCardRazp = QStringLiteral("sofia");
// CheckCardContent must return false for this object and true for every other investment project
// of both sub-investors, so completing this card in the demo data fails the test just as breaking
// another one does.
const int kIncompleteCardId = 12;

// Joins the shown messages into one line, so that a failed "no message" expectation prints what
// was shown.
QString text(const ui::ScriptedMessages& m) { return m.texts().join(QStringLiteral(" | ")); }

QString id(const xml::Node& n) { return n.attr(QStringLiteral("id")); }

std::string s(const QString& t) { return t.toStdString(); }

// Loads the working year's structure of the demo folder into the state.
void loadStructure(TestState& t, int year)
{
    // The year goes into the state as well as into the call, so the two cannot differ within a
    // test.
    t.state.WorkYear = year;
    core::LoadStructure(t.state, year);
}

QStringList razpIds(const xml::Document& config)
{
    QStringList ids;
    for (const xml::Node& r : config.select(QStringLiteral("/configuration/razpname")))
        ids << id(r);
    return ids;
}

// Returns void because the fatal ASSERT macros can only be used in a function without a result;
// the document comes back through the reference.
void loadConfig(xml::Document& config, const TempProgramFolder& folder)
{
    ASSERT_TRUE(config.loadFile(folder.file(QStringLiteral("kalvir.ini")))) << s(config.parseError().reason);
}

// The structure directory that a data file's dir chain names ("" = none):
// each step must be a child of the one before, from the top down.
xml::Node structureDir(const xml::Document& str, const QList<QString>& chain)
{
    // An empty chain returns the directories element itself, not a null node. With the chain 1, 12
    // the walk goes to the top dir 1 and then to its child 12; the chain 12 alone gives null,
    // because only direct children are looked at in each step.
    xml::Node at = str.selectSingle(QStringLiteral("/nomenclatures/directories"));
    for (const QString& step : chain) {
        xml::Node next;
        for (const xml::Node& d : at.childElements(QStringLiteral("dir")))
            if (id(d) == step)
                next = d;
        // A step without a matching child ends the walk with a null node, which callers test with
        // isNull().
        if (next.isNull())
            return {};
        at = next;
    }
    return at;
}

// Walks up from the object and prepends each id, so the result reads from the top down, as
// structureDir expects. The walk stops at the first parent that is not a dir, so objects under
// /positions/dir and under /positions/future give chains of the same form.
QList<QString> dirChain(const xml::Node& element)
{
    QList<QString> chain;
    for (xml::Node a = element.parent(); a && a.name() == QLatin1String("dir"); a = a.parent())
        chain.prepend(id(a));
    return chain;
}

TEST(DemoData, ShippedStructureFilesAreSigned)
{
    for (const QString& name : {QStringLiteral("Str.xml"), QStringLiteral("Str2026.xml"), QStringLiteral("Str2027.xml")}) {
        xml::Document doc;
        // Reads the files straight from the demo directory, not through a TempProgramFolder.
        // Loading is fatal on failure because the checks after it need the root.
        ASSERT_TRUE(doc.loadFile(QDir(testing_support::demoDir()).filePath(name))) << s(name);
        EXPECT_EQ(doc.root().name(), QStringLiteral("nomenclatures")) << s(name);
        EXPECT_EQ(doc.declaredEncoding().toLower(), QStringLiteral("windows-1251")) << s(name);
        EXPECT_TRUE(core::VerifyDocument(doc)) << s(name);
    }
}

TEST(DemoData, BothYearsLoadWithoutMessage)
{
    TempProgramFolder folder;
    TestState t(folder.path());
    loadStructure(t, 2026);
    // Loading returns nothing that is checked here, so an empty message list is the sign of
    // success. The list is not cleared during the test, so the later checks cover the earlier
    // steps too.
    EXPECT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));
    // Shows that the file of the year was taken, since the folder's plain Str.xml would not match
    // this ending.
    EXPECT_TRUE(t.state.StrFile.endsWith(QStringLiteral("Str2026.xml")));
    core::LoadPercents(t.state);
    EXPECT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));
    EXPECT_GT(t.state.PercentMin, 0);
    EXPECT_GT(t.state.PercentMuni, 0);

    // Exactly the four cost types 1..4, and an external source that exists.
    ASSERT_EQ(t.state.PosSrcList.size(), 4);
    // The order counts as well as the set: index 0 must hold id 1 and index 3 id 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(id(t.state.PosSrcList[i]), QString::number(i + 1));
    // The external source is named by an attribute of raz and not by a fixed id, so the attribute
    // has to match one of the listed sources.
    const QString external = t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/raz")).attr(QStringLiteral("externalid"));
    bool externalFound = false;
    for (const xml::Node& src : t.state.RazSrcList)
        externalFound = externalFound || id(src) == external;
    EXPECT_TRUE(externalFound) << s(external);
    // The ids and the version are kept as strings before the second load, which puts the other
    // year's structure into the same StrDoc.
    QSet<QString> dirs2026;
    for (const xml::Node& d : t.state.StrDoc.select(QStringLiteral("/nomenclatures/directories//dir")))
        dirs2026.insert(id(d));
    const QString version2026 = t.state.StrDoc.root().attr(QStringLiteral("version"));

    loadStructure(t, 2027);
    EXPECT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));
    EXPECT_TRUE(t.state.StrFile.endsWith(QStringLiteral("Str2027.xml")));
    core::LoadPercents(t.state);
    EXPECT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));

    // The next year keeps the classification and adds to it, so that the
    // move into it can be shown.
    EXPECT_NE(t.state.StrDoc.root().attr(QStringLiteral("version")), version2026);
    QSet<QString> dirs2027;
    for (const xml::Node& d : t.state.StrDoc.select(QStringLiteral("/nomenclatures/directories//dir")))
        dirs2027.insert(id(d));
    // The two checks together ask for a strict superset. The ids 1, 12 followed by 1, 12, 13 pass;
    // an unchanged set passes the first check and fails the second.
    EXPECT_TRUE(dirs2027.contains(dirs2026));
    EXPECT_GT(dirs2027.size(), dirs2026.size());
}

TEST(DemoData, StructureIdsFollowTheAuthoringRules)
{
    // Digits are needed because clsElement keeps Functions and Politics as numbers, and the data
    // file test turns them back into ids with QString::number. An id with a letter could not be
    // found that way.
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const QString& name : {QStringLiteral("Str.xml"), QStringLiteral("Str2026.xml"), QStringLiteral("Str2027.xml")}) {
        xml::Document str;
        ASSERT_TRUE(str.loadFile(QDir(testing_support::demoDir()).filePath(name)));
        SCOPED_TRACE(s(name));

        // dir ids: disjoint between the classification, the regions and the
        // strategies, unique in each; item ids: disjoint between the function
        // groups and the card structures. Digits only.
        QSet<QString> dirIds;
        // dirIds lives outside this loop, so a region that reuses the id 12 of a classification
        // directory fails just like a repeat within one tree. The "//dir" path takes in the
        // directories of every depth.
        for (const QString& tree : {QStringLiteral("directories"), QStringLiteral("region"), QStringLiteral("strategies")}) {
            const QList<xml::Node> dirs = str.select(QStringLiteral("/nomenclatures/") + tree + QStringLiteral("//dir"));
            // Without this check a missing or renamed tree would give an empty list and the loop
            // below would pass without checking anything.
            EXPECT_FALSE(dirs.isEmpty()) << s(tree);
            for (const xml::Node& d : dirs) {
                EXPECT_TRUE(digits.match(id(d)).hasMatch()) << s(tree) << " " << s(id(d));
                EXPECT_FALSE(dirIds.contains(id(d))) << s(tree) << " " << s(id(d));
                dirIds.insert(id(d));
            }
        }
        QSet<QString> itemIds;
        // The function groups and the three card trees share one set of ids, apart from dirIds: an
        // item may have the same number as a dir, but not as another item.
        for (const QString& tree : {QStringLiteral("funcgroups"), QStringLiteral("contentu"), QStringLiteral("contentb"),
                                   QStringLiteral("contento")}) {
            const QList<xml::Node> items = str.select(QStringLiteral("/nomenclatures/") + tree + QStringLiteral("//item"));
            EXPECT_FALSE(items.isEmpty()) << s(tree);
            for (const xml::Node& i : items) {
                EXPECT_TRUE(digits.match(id(i)).hasMatch()) << s(tree) << " " << s(id(i));
                EXPECT_FALSE(itemIds.contains(id(i))) << s(tree) << " " << s(id(i));
                itemIds.insert(id(i));
            }
            // Two levels: the card check looks at the second one.
            EXPECT_FALSE(str.select(QStringLiteral("/nomenclatures/") + tree + QStringLiteral("/item/item")).isEmpty());
        }

        // Every apendix chain runs down the classification from the top and
        // is named by one apendix only.
        QSet<QString> chains;
        const QList<xml::Node> apendixes = str.select(QStringLiteral("/nomenclatures/apendixes/apendix"));
        EXPECT_GE(apendixes.size(), 3);
        for (const xml::Node& apendix : apendixes) {
            EXPECT_FALSE(apendix.attr(QStringLiteral("code")).isEmpty());
            // The id of a dir inside an apendix is a whole chain joined with dashes, such as
            // "1-12", and not the id of a single directory.
            const QList<xml::Node> chainDirs = apendix.childElements(QStringLiteral("dir"));
            EXPECT_FALSE(chainDirs.isEmpty()) << s(id(apendix));
            for (const xml::Node& d : chainDirs) {
                // The set spans all apendixes of the file, so a chain listed twice is caught both
                // within one apendix and between two.
                EXPECT_FALSE(chains.contains(id(d))) << s(id(d));
                chains.insert(id(d));
                // "1-12" is split into 1 and 12 and followed from the top. A chain that skips a
                // level or names a directory under another parent gives a null node.
                EXPECT_FALSE(structureDir(str, id(d).split(QLatin1Char('-'))).isNull()) << s(id(d));
            }
        }

        // Sources: codes with a "-", type codes under their source's code.
        for (const xml::Node& src : str.select(QStringLiteral("/nomenclatures/raz/src"))) {
            const QString code = src.attr(QStringLiteral("code"));
            EXPECT_TRUE(code.contains(QLatin1Char('-'))) << s(code);
            // The dash added to the prefix matters: "01-100-01" belongs under "01-100", while
            // "01-1000" would pass a plain prefix test without belonging there.
            for (const xml::Node& type : src.childElements(QStringLiteral("type")))
                EXPECT_TRUE(type.attr(QStringLiteral("code")).startsWith(code + QLatin1Char('-'))) << s(code);
        }
    }
}

TEST(DemoData, ConfigurationNamesTheSubInvestors)
{
    TempProgramFolder folder;
    xml::Document config;
    loadConfig(config, folder);
    ASSERT_EQ(config.root().name(), QStringLiteral("configuration"));
    EXPECT_EQ(config.declaredEncoding().toLower(), QStringLiteral("windows-1251"));
    EXPECT_EQ(core::GetChildText(config.root(), QStringLiteral("workyear")), QStringLiteral("2026"));
    EXPECT_EQ(core::GetChildText(config.root(), QStringLiteral("workpart")), QStringLiteral("0"));
    EXPECT_EQ(core::GetChildText(config.root(), QStringLiteral("workreport")), QStringLiteral("0"));

    const QStringList ids = razpIds(config);
    ASSERT_EQ(ids.size(), 2);
    // The selected sub-investor must be one of the two listed, or the configuration would point at
    // an entry that does not exist.
    EXPECT_TRUE(ids.contains(core::GetChildText(config.root(), QStringLiteral("workrazp"))));

    // The id becomes part of a folder name, "data_" plus the id. The limit of 15 characters agrees
    // with IsValidRazpId, whose test accepts 15 and refuses 16.
    const QRegularExpression folderId(QStringLiteral("^[0-9a-z_]{1,15}$"));
    int municipalities = 0, withDetails = 0;
    for (const xml::Node& r : config.select(QStringLiteral("/configuration/razpname"))) {
        const QString rid = id(r);
        SCOPED_TRACE(s(rid));
        EXPECT_TRUE(folderId.match(rid).hasMatch());
        const QString name = r.text().trimmed();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_LE(name.size(), 50);
        EXPECT_FALSE(name.contains(QLatin1Char('*')));
        EXPECT_EQ(r.attr(QStringLiteral("temp")), QStringLiteral("0"));

        // The municipality flag agrees with the data file's root.
        xml::Document data;
        ASSERT_TRUE(data.loadFile(folder.file(QStringLiteral("data_") + rid + QStringLiteral("/Elm2026.xml"))));
        EXPECT_EQ(data.root().attr(QStringLiteral("muni")), r.attr(QStringLiteral("sort")));
        // The comparison adds 1 or 0, so the sum is the number of entries with sort "1".
        municipalities += r.attr(QStringLiteral("sort")) == QLatin1String("1");

        // The object counter is at least every object number used.
        bool ok = false;
        // The conversion flag is checked because toInt gives 0 for text that is no number. The
        // path below takes in future objects too: with an object 15 anywhere in the file, a workid
        // of 14 fails.
        const int workid = r.attr(QStringLiteral("workid")).toInt(&ok);
        ASSERT_TRUE(ok);
        for (const xml::Node& e : data.select(QStringLiteral("//element")))
            EXPECT_LE(id(e).toInt(), workid) << s(id(e));

        const QString details = r.attr(QStringLiteral("details"));
        // Only these two spellings are allowed, and this is settled first because the loop below
        // compares with "false" alone and would take any other word as true.
        ASSERT_TRUE(details == QLatin1String("true") || details == QLatin1String("false"));
        for (const QString& who : {QStringLiteral("Created"), QStringLiteral("FSU"), QStringLiteral("Account")})
            for (const QString& what : {QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("f")}) {
                // The name is put together from both loops, as in "pCreated" or "fAccount", nine
                // in all. Each attribute must be present either way: filled when details is
                // "true", empty when it is "false".
                const QString value = r.attr(what + who);
                ASSERT_TRUE(r.hasAttr(what + who));
                EXPECT_EQ(value.isEmpty(), details == QLatin1String("false")) << s(what + who);
                EXPECT_LE(value.size(), what == QLatin1String("p") ? 30 : 20) << s(what + who);
            }
        withDetails += details == QLatin1String("true");
    }
    // With two sub-investors, exactly one of each means that the demo shows both cases: with and
    // without the municipality flag, and with and without the details.
    EXPECT_EQ(municipalities, 1);
    EXPECT_EQ(withDetails, 1);
}

// Carries no state of its own; the parameter is the sub-investor's id, and each run builds a new
// folder and state.
class DemoSubInvestor : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoSubInvestor, DataFileIsConsistentWithTheStructure)
{
    const QString razp = QString::fromLatin1(GetParam());
    TempProgramFolder folder;
    TestState t(folder.path());
    loadStructure(t, 2026);
    ASSERT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));
    t.state.WorkRazp = razp;
    // DataFilePath takes only the year, so the sub-investor has to be in the state before the path
    // is asked for.
    t.state.DataPath = t.state.DataFolderFor(razp);
    const QString path = t.state.DataFilePath(2026);
    ASSERT_TRUE(QFileInfo(path).isFile()) << s(path);
    // The bytes are taken before the load and compared after it: opening a data file of the
    // current structure version must not rewrite it.
    const QByteArray before = folder.read(QStringLiteral("data_") + razp + QStringLiteral("/Elm2026.xml"));
    core::LoadDataFile(t.state, path);
    ASSERT_TRUE(t.messages.shown().isEmpty()) << s(text(t.messages));
    EXPECT_EQ(folder.read(QStringLiteral("data_") + razp + QStringLiteral("/Elm2026.xml")), before);

    const xml::Node root = t.state.ElmDoc.root();
    ASSERT_EQ(root.name(), QStringLiteral("positions"));
    EXPECT_EQ(t.state.ElmDoc.declaredEncoding().toLower(), QStringLiteral("windows-1251"));
    EXPECT_EQ(root.attr(QStringLiteral("version")), t.state.StrDoc.root().attr(QStringLiteral("version")));

    const QList<xml::Node> current = t.state.ElmDoc.select(QStringLiteral("/positions/dir//element"));
    const QList<xml::Node> future = t.state.ElmDoc.select(QStringLiteral("/positions/future//element"));
    // The two branches must add up to the total, so an object placed outside both, for instance
    // directly under the root, fails here instead of being passed over by the loop.
    EXPECT_EQ(t.state.ElmDoc.select(QStringLiteral("//element")).size(), current.size() + future.size());
    EXPECT_GE(current.size(), 12);
    EXPECT_GE(future.size(), 1);

    QSet<QString> ids;
    std::map<int, int> perSection;
    int failing = 0, projects = 0;
    for (const xml::Node& e : current + future) {
        const bool isFuture = future.contains(e);
        SCOPED_TRACE(s(razp + QStringLiteral(" object ") + id(e)));
        EXPECT_FALSE(ids.contains(id(e)));
        ids.insert(id(e));
        // Whether an object is a future one is told twice, by its branch and by its attribute, and
        // the two must agree.
        EXPECT_EQ(e.attr(QStringLiteral("future")), isFuture ? QStringLiteral("1") : QStringLiteral("0"));

        // Filed under a leaf whose chain repeats the classification.
        const xml::Node dir = structureDir(t.state.StrDoc, dirChain(e));
        ASSERT_FALSE(dir.isNull());
        // An object may be filed only under a directory without children. This also rules out an
        // empty chain, for which structureDir returns the directories element and not null.
        EXPECT_TRUE(dir.firstChildElement(QStringLiteral("dir")).isNull());
        EXPECT_EQ(dirChain(e).size(), 3);

        core::clsElement rec(t.state);
        rec.LoadFromXMLNode(e);
        EXPECT_EQ(rec.Future, isFuture ? 1 : 0);

        // Classifier references: the municipality with the chooser's text,
        // a function of the last level, a programme that exists.
        if (!rec.Region.isEmpty()) {
            // Only the second level is searched, so a region that names a top-level area and not a
            // municipality is not found. An empty Region is allowed and skipped.
            const xml::Node muni = t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/region/dir/dir") +
                                                               core::IdPredicate(rec.Region));
            ASSERT_FALSE(muni.isNull());
            // With the names "Област А" and "Община Б" the text is "Област А - общ.Община Б", with
            // no space after the dot.
            EXPECT_EQ(rec.RegionName, muni.parent().attr(QStringLiteral("name")) + QStringLiteral(" - общ.") +
                                          muni.attr(QStringLiteral("name")));
        }
        if (rec.Functions != 0) {
            EXPECT_FALSE(t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/funcgroups/item/item") +
                                                     core::IdPredicate(QString::number(rec.Functions)))
                             .isNull());
        }
        // Unlike Region and Functions, which may be unset, the programme is required for every
        // object, future ones included.
        EXPECT_NE(rec.Politics, 0);
        EXPECT_FALSE(t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/strategies/dir/dir") +
                                                 core::IdPredicate(QString::number(rec.Politics)))
                         .isNull());

        // Quarter amounts are cumulative: those reported never decrease.
        for (const xml::Node& src : e.select(QStringLiteral("group/*/src"))) {
            QList<int> q;
            for (const QString& a : {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")})
                q << src.attr(a).toInt();
            // Zeros at the end are taken as quarters not yet reported and dropped. 100, 250, 0, 0
            // becomes 100, 250 and passes; 100, 0, 250, 0 keeps its middle zero and fails, because
            // the amount falls from 100 to 0.
            while (!q.isEmpty() && q.last() == 0)
                q.removeLast();
            for (int k = 1; k < q.size(); ++k)
                EXPECT_LE(q[k - 1], q[k]);
        }

        // Investment projects: their card items belong to their value class.
        if (rec.InvestProject == 1) {
            ++projects;
            // The result is used below as the name of a card tree in the structure, so an empty
            // one would make the lookup path meaningless.
            const QString cls = core::PruningCardClass(rec.InvestProjectSum);
            ASSERT_FALSE(cls.isEmpty());
            const QList<xml::Node> card = e.select(QStringLiteral("card/item"));
            EXPECT_FALSE(card.isEmpty());
            for (const xml::Node& item : card)
                EXPECT_FALSE(t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/") + cls +
                                                         QStringLiteral("//item") + core::IdPredicate(id(item)))
                                 .isNull())
                    << s(id(item));
            const bool incomplete = razp == kIncompleteCardRazp && rec.ID == kIncompleteCardId;
            // Checked in both directions: the one incomplete card must be refused and all others
            // accepted.
            EXPECT_EQ(core::CheckCardContent(t.state, e, static_cast<double>(rec.Suma)), !incomplete);
        }

        // Future objects have no amounts by group and start after the working year. The continue
        // keeps them out of the section counts and of the validation.
        if (isFuture) {
            EXPECT_TRUE(e.select(QStringLiteral("group")).isEmpty());
            EXPECT_GT(rec.Year1, 2026);
            continue;
        }
        // A group without a numeric id counts under key 0, which then shows up in the size check
        // at the end.
        for (const xml::Node& g : e.select(QStringLiteral("group")))
            ++perSection[id(g).toInt()];

        const QString lines = rec.isCorrect(e);
        if (razp == kFailingRazp && rec.ID == kFailingId) {
            ++failing;
            // The validation returns one text with its lines parted by CR LF. Empty parts are
            // skipped so that a closing line break does not count as a line.
            const QStringList got = lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            // Fatal, because the loop below uses the same index for both lists.
            ASSERT_EQ(got.size(), kFailingPieces.size()) << s(lines);
            for (int i = 0; i < got.size(); ++i)
                EXPECT_TRUE(got[i].contains(kFailingPieces[i])) << s(got[i]);
        } else {
            EXPECT_EQ(lines, QString()) << s(lines);
        }
    }
    // Makes sure that the failing object was really met. If it were deleted, renumbered or moved
    // to the future branch, the loop alone would not notice.
    EXPECT_EQ(failing, razp == kFailingRazp ? 1 : 0);
    EXPECT_GE(projects, 1);
    // Objects in each of the sections А..Г, and in no other.
    for (int section = 1; section <= 4; ++section)
        EXPECT_GT(perSection[section], 0) << section;
    // Reading a missing section above adds it with the value 0, so keys 1 to 4 exist by now in any
    // case, and a size over 4 means a section outside that range.
    EXPECT_EQ(perSection.size(), 4u);
}

// These are the ids from the configuration. Another sub-investor has to be added here, to the list
// in the test below and to the count in the configuration test.
INSTANTIATE_TEST_SUITE_P(Demo, DemoSubInvestor, ::testing::Values("mrrb", "sofia"));

// The totals run over both data files together, so it does not matter which sub-investor holds the
// frozen object or the one marked sip. Future objects are not counted.
TEST(DemoData, OneFrozenOneSipAndExternalFinancing)
{
    TempProgramFolder folder;
    TestState t(folder.path());
    loadStructure(t, 2026);
    const QString external = t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/raz")).attr(QStringLiteral("externalid"));
    int frozen = 0, sip = 0, externallyFinanced = 0;
    for (const QString& razp : {QStringLiteral("mrrb"), QStringLiteral("sofia")}) {
        xml::Document data;
        ASSERT_TRUE(data.loadFile(folder.file(QStringLiteral("data_") + razp + QStringLiteral("/Elm2026.xml"))));
        for (const xml::Node& e : data.select(QStringLiteral("/positions/dir//element"))) {
            if (e.attr(QStringLiteral("stop")) == QLatin1String("1")) {
                ++frozen;
                // A frozen object must carry no amounts, so it may not have a single group.
                EXPECT_TRUE(e.select(QStringLiteral("group")).isEmpty()) << s(id(e));
            }
            sip += e.attr(QStringLiteral("sip")) == QLatin1String("1");
            // Counts objects and not sources: an object with several external sources still adds
            // 1.
            externallyFinanced +=
                !e.select(QStringLiteral("group/raz/src") + core::IdPredicate(external)).isEmpty();
        }
    }
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(sip, 1);
    EXPECT_GE(externallyFinanced, 2);
}

} // namespace
