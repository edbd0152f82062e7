/*
 * Covers the structure file from its digest to the lookups made in it. The CalcHash tests fix the
 * digest and check that signing and verifying agree on the root's markup. The StructureFiles tests
 * write files into a temporary program folder, call LoadStructure and inspect the state, the
 * messages shown and the ProgramEnd exception that ends the program. Others load a ready structure
 * into the state and query percentages, required card items and source names from it.
 */
#include "fixtures.h"
#include "structure.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::TempProgramFolder;
using testing_support::TestState;

// These digests are a fixed contract: a signed file carries its digest with it, so a change to the
// mixing rules would make existing files fail verification. Even an empty text has a full
// three-part digest.
TEST(CalcHash, KnownAnswers)
{
    // Worked out by hand from the three mixing rules.
    EXPECT_EQ(CalcHash(QString()), QStringLiteral("0_5381_625341585"));
    EXPECT_EQ(CalcHash(QStringLiteral("A")), QStringLiteral("65_166875_-1463905691"));
    EXPECT_EQ(CalcHash(QStringLiteral("Обект №1")), QStringLiteral("5368_-5211829_-1351238692"));
    EXPECT_EQ(CalcHash(QStringLiteral("<r a=\"1\"/>")), QStringLiteral("2939_852769320_-2082607587"));
    // A character windows-1251 lacks counts as "?".
    EXPECT_EQ(CalcHash(QStringLiteral("Ω")), CalcHash(QStringLiteral("?")));
}

TEST(CalcHash, LargeTextsDigestWithoutFault)
{
    // About 12.6 million characters, enough to drive running sums far beyond 32 bits. The result
    // must still have its three parts, separated by two underscores, and still react to one
    // character less.
    const QString big(12 * 1024 * 1024, QChar(u'Я'));
    const QString h = CalcHash(big);
    EXPECT_EQ(h.count(QLatin1Char('_')), 2);
    EXPECT_NE(h, CalcHash(big.left(big.size() - 1)));
}

// The signed markup comes from one serialisation with the digest put in
// its place: it is the signed root's own markup, whatever the root's other
// attributes hold and wherever `hash` stands among them.
TEST(CalcHash, SignedRootMarkupIsTheMarkupOfTheSignedRoot)
{
    // Each root is a trap for finding the digest's place by text search: no hash yet, an old hash
    // beside a value that contains hash="", a value containing " hash=" with no such attribute, an
    // element itself named hash, and a root without content.
    const QString roots[] = {
        QStringLiteral("<positions version='1'><dir id='1'/></positions>"),
        QStringLiteral("<positions hash='old' a='x hash=&quot;&quot; y' b='&gt;'><e hash=''/></positions>"),
        QStringLiteral("<positions a=' hash=' b='1'>текст Ω</positions>"),
        QStringLiteral("<hash x='1' hash='2'/>"),
        QStringLiteral("<positions/>"),
    };
    for (const QString& text : roots) {
        xml::Document doc;
        ASSERT_TRUE(doc.loadText(text));
        // Signing changes doc in place: its root carries the digest afterwards, which is why the
        // returned markup can be compared with doc's own.
        const QString markup = SignedRootMarkup(doc);
        EXPECT_EQ(markup, doc.rootMarkup()) << text.toStdString();
        EXPECT_TRUE(VerifyDocument(doc)) << text.toStdString();
        xml::Document again;
        // SignDocument needs a fresh copy, as doc has already been altered. Both ways of signing
        // must reach the same digest.
        ASSERT_TRUE(again.loadText(text));
        EXPECT_EQ(SignDocument(again), doc.root().attr(QStringLiteral("hash"))) << text.toStdString();
    }
}

TEST(CalcHash, EverySingleByteEditInsideTheRootFails)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadBytes(fixtures::signedStructureFile()));
    ASSERT_TRUE(VerifyDocument(doc));
    const QString markup = doc.rootMarkup();
    // Change each character of the root's markup in turn (skipping the
    // digest's own value and edits that don't parse).
    const int hashAt = markup.indexOf(QStringLiteral("hash=\""));
    int tried = 0;
    // Positions are sampled in steps of seven, since each try parses and digests the whole markup
    // again.
    for (int i = 0; i < markup.size(); i += 7) {
        // Skips 40 characters from the start of the attribute: six for hash=" and 34 for the
        // digest behind it.
        if (i >= hashAt && i < hashAt + 40)
            continue;
        QString edited = markup;
        const QChar c = edited[i];
        // A digit moves to the next one, with 9 going to 8, а becomes б and other letters become
        // Ж. Everything else stays as it is and is dropped by the comparison below, so punctuation
        // is not edited.
        edited[i] = c.isDigit() ? QChar(c == u'9' ? u'8' : c.unicode() + 1) : c == u'а' ? u'б' : c.isLetter() ? QChar(u'Ж') : c;
        if (edited == markup)
            continue;
        xml::Document changed;
        // Changing a letter in only one of a pair of tags, for example, breaks the markup; such
        // edits are caught by the parser and say nothing about the digest.
        if (!changed.loadText(edited))
            continue;
        if (changed.rootMarkup() == markup)
            continue; // an edit the serialiser normalises away is no edit
        ++tried;
        EXPECT_FALSE(VerifyDocument(changed)) << "edit at " << i;
    }
    // Without this minimum the test would also pass if every edit had been skipped.
    EXPECT_GT(tried, 50);
}

namespace {
// The order of the members matters: they are initialised as declared, and the state takes its path
// from the folder.
struct StructureFiles : ::testing::Test {
    TempProgramFolder folder{false};
    TestState t{folder.path()};
};
} // namespace

TEST_F(StructureFiles, TamperTable)
{
    const QByteArray good = fixtures::signedStructureFile();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected; // message piece; nullptr: starts normally
    };
    QByteArray renamed = good;
    // The search is done on windows-1251 bytes, the encoding of the file. Only the last character
    // of the name changes, so the file still parses and the digest alone can reveal the edit.
    renamed.replace(xml::toCp1251(QStringLiteral("Дейност 12")), xml::toCp1251(QStringLiteral("Дейност 1Я")));
    QByteArray noHash;
    {
        // Parses the good file, drops the attribute and serialises it again, which leaves a
        // well-formed document without a digest. That must count as changed, not as unsigned and
        // acceptable.
        xml::Document d;
        d.loadBytes(good);
        d.root().removeAttr(QStringLiteral("hash"));
        noHash = d.toBytes();
    }
    QByteArray version = good;
    version.replace("version=\"2026.1\"", "version=\"2026.2\"");
    QByteArray comment = good;
    // The comment goes between the XML declaration and the root. The digest covers the root's
    // markup only, so this file has to load normally.
    comment.replace("?>\n", "?>\n<!-- разпространено с програмата -->\n");
    const Case cases[] = {
        {"letter of a name", renamed, " е бил променен неоторизирано!"},
        {"hash removed", noHash, " е бил променен неоторизирано!"},
        {"root version", version, " е бил променен неоторизирано!"},
        {"comment before root", comment, nullptr},
        {"truncated", good.left(good.size() / 2), " е повреден!"},
    };
    for (const Case& c : cases) {
        // QByteArray::replace does nothing when its pattern is absent. A variant equal to the good
        // file would test nothing, so this catches a fixture that has drifted.
        ASSERT_NE(c.bytes, good) << c.what;
        folder.write(QStringLiteral("Str2026.xml"), c.bytes);
        t.messages.clear();
        bool ended = false;
        // LoadStructure reports a bad file with one message and then leaves through ProgramEnd, so
        // nothing after the call runs in that case.
        try {
            LoadStructure(t.state, 2026);
        } catch (const ui::ProgramEnd&) {
            ended = true;
        }
        if (!c.expected) {
            EXPECT_FALSE(ended) << c.what;
            EXPECT_TRUE(t.messages.shown().isEmpty()) << c.what;
            EXPECT_EQ(t.state.RazSrcList.size(), 3);
            EXPECT_EQ(t.state.PosSrcList.size(), 4);
            EXPECT_EQ(t.state.CurPath, QStringLiteral("/positions"));
            // StrDoc holds the file as it was: its digest is back in place.
            EXPECT_TRUE(VerifyDocument(t.state.StrDoc));
        } else {
            EXPECT_TRUE(ended) << c.what;
            ASSERT_EQ(t.messages.shown().size(), 1) << c.what;
            EXPECT_TRUE(t.messages.shown()[0].text.startsWith(QStringLiteral("Структурният файл ") +
                                                                folder.file(QStringLiteral("Str2026.xml"))));
            EXPECT_TRUE(t.messages.shown()[0].text.contains(QString::fromUtf8(c.expected))) << c.what;
            EXPECT_EQ(t.messages.shown()[0].title, QStringLiteral("Грешка"));
        }
    }
}

TEST_F(StructureFiles, TheLoadedStructureBringsItsListsAndExternalSourceBeforeTheHook)
{
    folder.write(QStringLiteral("Str2026.xml"), fixtures::signedStructureFile());
    // A leftover value, so the checks below can tell a refreshed ID from one that was never
    // touched.
    t.state.ExternalSrcID = QStringLiteral("stale");
    struct Seen {
        QString external;
        qsizetype sources = -1, costTypes = -1;
    } seen;
    // Copies what is visible at the moment of the call. The -1 defaults would remain if the hook
    // never ran, and the values would be old or empty if it ran before the lists were filled.
    t.state.onStructureLoaded = [&] {
        seen = {t.state.ExternalSrcID, t.state.RazSrcList.size(), t.state.PosSrcList.size()};
    };
    LoadStructure(t.state, 2026);
    // The tree rebuilt by the hook sees the new structure whole.
    EXPECT_EQ(seen.external, QStringLiteral("3"));
    EXPECT_EQ(seen.sources, 3);
    EXPECT_EQ(seen.costTypes, 4);
    EXPECT_EQ(t.state.ExternalSrcID, QStringLiteral("3"));

    // A structure put into StrDoc otherwise: nothing of the old one stays.
    ASSERT_TRUE(t.state.StrDoc.loadText(QStringLiteral("<nomenclatures><raz/><pos/></nomenclatures>")));
    // The lists and the external source are cached copies of StrDoc, so code that replaces the
    // document directly must call this or go on using the old values.
    CacheStructureLists(t.state);
    EXPECT_TRUE(t.state.RazSrcList.isEmpty());
    EXPECT_TRUE(t.state.PosSrcList.isEmpty());
    EXPECT_TRUE(t.state.ExternalSrcID.isEmpty());
}

TEST_F(StructureFiles, MissingYearFallsBackToTheStandardFileAndBothMissingEnds)
{
    // The folder holds neither Str2026.xml nor Str.xml at this point, so there is nothing to fall
    // back on and the program ends after a single message.
    bool ended = false;
    try {
        LoadStructure(t.state, 2026);
    } catch (const ui::ProgramEnd&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(t.messages.texts(), QStringList{QStringLiteral(
                                      "Не е намерен файл за структура на ЕБК за 2026г. или стандартна номенклатура!")});

    t.messages.clear();
    // The version "std" identifies this file below, proving that the standard structure is the one
    // in StrDoc.
    folder.write(QStringLiteral("Str.xml"), fixtures::signedStructureFile(QStringLiteral("std")));
    LoadStructure(t.state, 2026);
    ASSERT_EQ(t.messages.shown().size(), 1);
    EXPECT_TRUE(t.messages.shown()[0].text.startsWith(QStringLiteral("Не е намерен файл за структура на ЕБК за 2026г.\n")));
    EXPECT_TRUE(t.messages.shown()[0].text.endsWith(QStringLiteral("\n\nЩе бъде заредена стандартна номенклатура ЕБК?")));
    // The text is worded as a question but there is only an Ok button, and loading goes on without
    // a choice.
    EXPECT_EQ(t.messages.shown()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(t.state.StrFile, folder.file(QStringLiteral("Str.xml")));
    EXPECT_EQ(t.state.StrDoc.root().attr(QStringLiteral("version")), QStringLiteral("std"));
}

TEST_F(StructureFiles, PercentsAndTheirMessage)
{
    fixtures::loadStructure(t.state);
    LoadPercents(t.state);
    EXPECT_EQ(t.state.PercentMin, 30);
    EXPECT_EQ(t.state.PercentMuni, 50);
    EXPECT_TRUE(t.messages.shown().isEmpty());
    t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/percent/muni")).remove();
    // A value the structure does not contain, so an overwrite by 0 or by the former 50 would be
    // noticed.
    t.state.PercentMuni = 11;
    LoadPercents(t.state);
    EXPECT_EQ(t.state.PercentMuni, 11);
    EXPECT_EQ(t.messages.texts(),
              QStringList{QStringLiteral("Не е открита информация за Процентите за раздел В за година - 2026. Моля "
                                         "свържете се с дистрибутора на програмата. ")});
}

TEST_F(StructureFiles, CardContentByValueClass)
{
    fixtures::loadStructure(t.state);
    xml::Document data;
    // The project has items 101 and 301 but lacks 201 and 302, so the lowest class is complete and
    // the two higher ones are not.
    ASSERT_TRUE(data.loadText(QStringLiteral("<positions><element investproject='1'><card><item id='101'/><item id='301' file='1'/></card></element>"
                                             "<element investproject='0'/></positions>")));
    const xml::Node project = data.selectSingle(QStringLiteral("//element[@investproject='1']"));
    // The upper bound belongs to the lower class: 100000 still passes, and half a unit more asks
    // for contentb.
    EXPECT_TRUE(CheckCardContent(t.state, project, 100000));      // contentu: 101 present
    EXPECT_FALSE(CheckCardContent(t.state, project, 100000.5));   // contentb: 201 missing
    EXPECT_TRUE(CheckCardContent(t.state, project, 1000000));     // no class at exactly a million
    EXPECT_FALSE(CheckCardContent(t.state, project, 1000000.5));  // contento: 302 missing
    project.firstChildElement(QStringLiteral("card")).appendElement(QStringLiteral("item")).setAttr(QStringLiteral("id"), QStringLiteral("302"));
    EXPECT_TRUE(CheckCardContent(t.state, project, 1000000.5));   // a file item counts too
    // An object that is no investment project needs no card, whatever its value.
    EXPECT_TRUE(CheckCardContent(t.state, data.selectSingle(QStringLiteral("//element[@investproject='0']")), 5e6));
}

TEST_F(StructureFiles, SourceInfoTable)
{
    fixtures::loadStructure(t.state);
    struct Case {
        const char *src, *type, *name, *typeName, *typeCode, *srcCode;
    };
    const Case cases[] = {
        {"1", "1", "Републикански бюджет", "Субсидия", "01", "100"},
        {"1", "7", "Републикански бюджет", "7", "7", "100"},
        {"2", "свободен текст", "Собствени средства", "свободен текст", "свободен текст", "200"},
        {"3", "", "Външни заеми", "", "", "???"},
        {"99", "5", "99", "5", "keep", "keep"},
    };
    for (const Case& c : cases) {
        // The codes start as "keep" to show which calls leave them untouched.
        QString name, typeName, typeCode = QStringLiteral("keep"), srcCode = QStringLiteral("keep");
        GetSourceInfo(t.state, QString::fromUtf8(c.src), QString::fromUtf8(c.type), name, typeName, typeCode, srcCode);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.src;
        EXPECT_EQ(typeName, QString::fromUtf8(c.typeName)) << c.src;
        EXPECT_EQ(typeCode, QString::fromUtf8(c.typeCode)) << c.src;
        EXPECT_EQ(srcCode, QString::fromUtf8(c.srcCode)) << c.src;
    }
}

TEST_F(StructureFiles, ABadMinimumLeavesBothPercentagesAndShowsOneMessage)
{
    struct Case {
        const char* what;
        QString min; // "<none>": the element is missing
    };
    const Case cases[] = {{"missing", QStringLiteral("<none>")}, {"empty", QString()},
                          {"letters", QStringLiteral("abc")},    {"beyond 16 bits", QStringLiteral("40000")},
                          {"below 16 bits", QStringLiteral("-40000")}};
    for (const Case& c : cases) {
        // Reloaded for each case, because the previous one removed or rewrote the minimum.
        fixtures::loadStructure(t.state);
        xml::Node min = t.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/percent/min"));
        // The marker removes the element, while an empty string keeps it with empty text. Both
        // must fail alike, as must letters and ±40000, which do not fit 16 bits.
        if (c.min == QLatin1String("<none>"))
            min.remove();
        else
            min.setText(c.min);
        // Values that differ from the file's 30 and 50, so a partial update would show.
        t.state.PercentMin = 7;
        t.state.PercentMuni = 11;
        t.messages.clear();
        LoadPercents(t.state);
        EXPECT_EQ(t.state.PercentMin, 7) << c.what;
        EXPECT_EQ(t.state.PercentMuni, 11) << c.what; // muni (50 in the file) is not read after a bad min
        EXPECT_EQ(t.messages.texts(),
                  QStringList{QStringLiteral("Не е открита информация за Процентите за раздел В за година - 2026. Моля "
                                             "свържете се с дистрибутора на програмата. ")})
            << c.what;
    }
}
