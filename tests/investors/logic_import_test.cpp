// The import of a package: the round trip, the table of hostile packages
// (each refused with nothing changed on disk), the attachments, and an
// import that fails half-way leaving every file as it was.

#include "investor_fixture.h"

#include "attachment_names.h"
#include "configuration.h"
#include "import_journal.h"
#include "program_folder.h"
#include "package_import.h"
#include "packages.h"
#include "razp_entries.h"
#include "records.h"
#include "safe_writer.h"
#include "temporary_names.h"
#include "structure.h"
#include "xml_tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace investors;
using fixture::readFile;
using fixture::snapshot;
using fixture::writeFile;

namespace {

// A package of mrrb, exported by the program itself into a folder outside
// the program folder, to be imported into sofia.
class PackageImport : public fixture::DemoProgram {
protected:
    // The base set-up runs first because it loads the state whose configuration is changed here.
    // The 40 is set before the export, so the package carries it, while sofia stands at 17. An
    // import into sofia therefore has a counter to raise, and the tests below count on both
    // numbers.
    void SetUp() override
    {
        fixture::DemoProgram::SetUp();
        // The exporter has given more object numbers than sofia has.
        RazpEntryById(state.ConfigDoc, QStringLiteral("mrrb")).setAttr(QStringLiteral("workid"), QStringLiteral("40"));
        // The package lies one level down inside outside, not at its top. A name such as
        // ../../victim.txt, taken from the package's forexport folder, thus lands on a real file
        // in outside, which the snapshots also cover.
        packageDir = QDir(outside.path()).filePath(QStringLiteral("package"));
        QDir().mkpath(packageDir);
        package = exportPackageOf(QStringLiteral("mrrb"), packageDir);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // package path. The texts shown by the export are printed as the reason.
        ASSERT_FALSE(package.isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        // The export may have shown boxes of its own. They are dropped so that the tests can take
        // at(0) as the first box of the import.
        msgs.clear();
    }

    // With `accept`, OK to the confirmation and to replacing the data file.
    ImportOutcome importInto(const QString& id, const QString& path, bool accept = true)
    {
        // Tests that script a Cancel or count the questions themselves pass false, otherwise two
        // OKs would stand in the queue behind their own answers.
        if (accept) {
            msgs.queue(ui::Answer::Ok);
            msgs.queue(ui::Answer::Ok);
        }
        // The name in the request is the entry's text in the configuration in memory, so a
        // sub-investor added there by a test, and not yet on disk, can be imported into as well.
        const xml::Node entry = RazpEntryById(state.ConfigDoc, id);
        return ImportPackage(state, msgs, {path, id, entry.text()});
    }
    // A package beside the good one, with these bytes.
    QString writePackage(const QString& name, const QByteArray& bytes)
    {
        // The file must stand in packageDir, because the attachments are looked for in the
        // forexport folder beside the package that is imported.
        const QString path = QDir(packageDir).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // Runs the same import on a copy of the program folder and returns the
    // sizes of these files there afterwards: what the import writes.
    QList<qint64> twinImport(const QString& path, const QString& id, const QStringList& files)
    {
        // The copy is deleted when the function returns, so only the sizes leave it. The import
        // cannot be measured on the real folder, since it would change the very state the caller
        // wants to test afterwards.
        QTemporaryDir twinDir;
        testing_support::copyFolder(folder.path(), twinDir.path());
        testing_support::TestState twin(twinDir.path());
        // The twin loads its configuration from disk, but the tests change theirs in memory, such
        // as the raised 40 or an added entry. Without this copy the twin could lack the target
        // sub-investor, or write a configuration of another size than the import being measured.
        twin.state.ConfigDoc.copyFrom(state.ConfigDoc);
        twin.messages.queue(ui::Answer::Ok);
        twin.messages.queue(ui::Answer::Ok);
        // The function returns a value, and gtest's ASSERT macros work only in functions returning
        // void, so a failed twin is reported but the sizes are still read. A missing file gives
        // the size 0.
        EXPECT_EQ(ImportPackage(twin.state, twin.messages, {path, id, QStringLiteral("twin")}), ImportOutcome::Imported);
        QList<qint64> sizes;
        for (const QString& f : files)
            sizes << QFileInfo(QDir(twinDir.path()).filePath(f)).size();
        return sizes;
    }
    // Joins both folders into one snapshot, so that a single comparison shows a change in the
    // program folder or around the package. The prefix keeps equal relative paths apart: forexport
    // in the program folder and outside/package/forexport are two entries.
    fixture::Snapshot everything() const
    {
        fixture::Snapshot s = snapshot(folder.path());
        const fixture::Snapshot o = snapshot(outside.path());
        for (auto it = o.begin(); it != o.end(); ++it)
            s.insert(QStringLiteral("outside/") + it.key(), it.value());
        return s;
    }

    QTemporaryDir outside;
    QString packageDir;
    QString package;
};

// The objects of a data file or package by id; future objects, which never
// travel, left out.
QMap<QString, QString> elementsById(const xml::Document& doc)
{
    // The map is ordered by id, so two files compare as equal whatever the order of their objects.
    // The value is the whole markup, so a change in an attribute or a nested node shows. When an
    // id occurs twice, only the last object stays.
    QMap<QString, QString> out;
    for (const xml::Node& e : doc.select(QStringLiteral("//element[not(ancestor::future)]")))
        out.insert(e.attr(QStringLiteral("id")), e.markup());
    return out;
}

} // namespace

// Compares three files: the package, the file stored for sofia and the exporter's own file. The
// stored objects must equal the package's to the letter, but against the exporter's file only the
// ids are compared, so a difference in markup made by the export does not fail the test.
TEST_F(PackageImport, RoundTripIntoAnotherSubInvestorKeepsEveryObject)
{
    ASSERT_EQ(importInto(QStringLiteral("sofia"), package), ImportOutcome::Imported)
        << msgs.texts().join(QLatin1Char('\n')).toStdString();

    xml::Document exported, stored, source;
    ASSERT_TRUE(exported.loadFile(package));
    ASSERT_TRUE(stored.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    ASSERT_TRUE(source.loadFile(file(QStringLiteral("data_mrrb/Elm2026.xml"))));
    // Two empty maps are equal, so without this check the comparisons below would also pass if
    // nothing had been stored.
    EXPECT_FALSE(elementsById(stored).isEmpty());
    EXPECT_EQ(elementsById(stored), elementsById(exported));
    EXPECT_EQ(elementsById(stored).keys(), elementsById(source).keys());
    // The directories stand as they stood in the exporter's file.
    EXPECT_EQ(stored.select(QStringLiteral("//dir")).size(),
              source.select(QStringLiteral("//dir[not(ancestor::future)]")).size());
    EXPECT_TRUE(stored.select(QStringLiteral("//future")).isEmpty());

    // The stored root keeps the exporter's identity, not the package's counters.
    const xml::Node root = stored.root();
    EXPECT_EQ(root.name(), QStringLiteral("positions"));
    EXPECT_EQ(root.attr("razpid"), QStringLiteral("mrrb"));
    EXPECT_EQ(root.attr("razpname"), RazpEntryById(state.ConfigDoc, "mrrb").text());
    EXPECT_FALSE(root.attr("version").isEmpty());
    for (const char* gone : {"hash", "workid", "workpart", "workperiod"})
        EXPECT_FALSE(root.hasAttr(QString::fromLatin1(gone))) << gone;

    // The counter is raised and already on disk.
    EXPECT_EQ(RazpEntryById(state.ConfigDoc, "sofia").attr("workid"), QStringLiteral("40"));
    // The entry is read again from the file into its own document. The check on the line above
    // sees only memory and would pass even if the raised counter had never been saved. onDisk is
    // the holder of the parsed file, so it is declared ahead of the node taken from it.
    xml::Document onDisk;
    EXPECT_EQ(entryOnDisk(QStringLiteral("sofia"), onDisk).attr("workid"), QStringLiteral("40"));

    // The replaced file was backed up, byte for byte.
    const QString backup = file(QStringLiteral("data_sofia/Backup5.3.2026_9.05.xml"));
    // The file in the program folder has been replaced by now, so the backup is compared with the
    // untouched demo folder. The name spells out a date and a time, so the check holds only while
    // the test state gives the import that same moment.
    EXPECT_EQ(readFile(backup), readFile(testing_support::demoDir() + QStringLiteral("/data_sofia/Elm2026.xml")));

    // The working data (mrrb) are untouched.
    EXPECT_FALSE(state.DataChanged);
    // The target is sofia while mrrb is being worked on. Were the import to take over the working
    // data here, WorkPart would become -1 and DataChanged true, as the next test expects for the
    // working sub-investor.
    EXPECT_EQ(state.WorkPart, 0);

    // The order of the boxes is part of the check: first the confirmation, which names the
    // exporter, year and kind of package, then the question about the existing file. The second
    // has Cancel as its default, so a hasty Enter keeps the old data.
    const QString confirmation = msgs.texts().at(0);
    EXPECT_EQ(confirmation, QStringLiteral("Файлът е бил генериран като файл с данни за \n\tинвеститор: ") +
                                RazpEntryById(state.ConfigDoc, "mrrb").text() +
                                QStringLiteral("\n\tгодина: 2026\n\tвид на пакета: Инвестиционен план\nПотвърдете "
                                               "импорт на пакета в папката на избрания инвеститор \"Столична "
                                               "община\", като данни за 2026г."));
    EXPECT_TRUE(msgs.texts().at(1).startsWith(QStringLiteral("Има наличен файл с данни за инвеститор Столична община\n -> ")));
    EXPECT_EQ(msgs.shown().at(1).defaultAnswer, ui::Answer::Cancel);
}

// The other half of the round trip: when the target is the sub-investor and year now open, the
// document in memory must follow the file on disk. Otherwise the program would go on working with
// the old data and could save them over the imported ones.
TEST_F(PackageImport, IntoTheWorkingSubInvestorAndYearReplacesTheWorkingData)
{
    setWorking(QStringLiteral("sofia"));
    // Cleared by hand after the switch, so that a true value afterwards can only come from the
    // import.
    state.DataChanged = false;
    ASSERT_EQ(importInto(QStringLiteral("sofia"), package), ImportOutcome::Imported);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_EQ(state.WorkPart, -1);
    xml::Document exported;
    ASSERT_TRUE(exported.loadFile(package));
    EXPECT_EQ(elementsById(state.ElmDoc), elementsById(exported));
    xml::Document stored;
    stored.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml")));
    // The objects alone could match while the roots differ, so the whole markup in memory is
    // compared with the stored file.
    EXPECT_EQ(state.ElmDoc.rootMarkup(), stored.rootMarkup());
}

// The counter only ever rises here: the package brings 40 and sofia has 90, so 90 stays. The
// second half cancels at each of the two questions in turn and expects the disk as it was.
TEST_F(PackageImport, ALowerCounterLeavesTheEntryAndCancelLeavesEverything)
{
    RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).setAttr(QStringLiteral("workid"), QStringLiteral("90"));
    // The 90 is set in memory only. If the import saved the configuration although nothing was to
    // be raised, the 90 would reach the file and its bytes would differ from these.
    const QByteArray config = readFile(state.ConfigPath());
    ASSERT_EQ(importInto(QStringLiteral("sofia"), package), ImportOutcome::Imported);
    EXPECT_EQ(RazpEntryById(state.ConfigDoc, "sofia").attr("workid"), QStringLiteral("90"));
    EXPECT_EQ(readFile(state.ConfigPath()), config);

    const fixture::Snapshot before = everything();
    // With cancelAt 0 the queue holds just Cancel, which meets the confirmation. With 1 it holds
    // OK and then Cancel, so the confirmation passes and the overwrite question is refused. The
    // import above has left a data file in place, so that second question does come.
    for (int cancelAt : {0, 1}) { // the confirmation, then the overwrite question
        msgs.clear();
        for (int i = 0; i < cancelAt; ++i)
            msgs.queue(ui::Answer::Ok);
        msgs.queue(ui::Answer::Cancel);
        EXPECT_EQ(importInto(QStringLiteral("sofia"), package, false), ImportOutcome::Cancelled);
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
    }
}

TEST_F(PackageImport, MediumTermProgrammeIsAccepted)
{
    // The package is signed again after the change, so that it is the value 5 that gets judged and
    // not a broken digest. Together with the refused 6 in the table of the next test this fixes
    // the upper end of the range.
    const QString path = writePackage(QStringLiteral("five.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
                                          d.root().setAttr(QStringLiteral("workpart"), QStringLiteral("5"));
                                      }));
    // Cancelling is enough: the confirmation comes after the checks, so its text already shows
    // that 5 was let through.
    msgs.queue(ui::Answer::Cancel);
    EXPECT_EQ(importInto(QStringLiteral("sofia"), path, false), ImportOutcome::Cancelled);
    EXPECT_TRUE(msgs.texts().first().contains(QStringLiteral("вид на пакета: Средносрочна инвестиционна програма")));
}

// Each package in the table must be stopped before any question is put, with exactly one error
// box, and with the disk, the configuration and the working data as they were. The cases are made
// in two ways: changed without a new digest, to test the digest, or signed again, to get past it
// and reach the check behind it.
TEST_F(PackageImport, HostilePackagesAreRefusedWithNothingChanged)
{
    const QByteArray good = readFile(package);
    // Changes one attribute of the root and signs the result. Without the new signature these
    // cases would all stop at the digest, and the checks of the single attributes would never be
    // reached.
    const auto attr = [&](const char* name, const char* value) {
        return fixture::resign(good, [=](xml::Document& d) {
            d.root().setAttr(QString::fromLatin1(name), QString::fromLatin1(value));
        });
    };
    QByteArray changedAmount = good;
    // The byte before the first closing src tag is the last digit of an amount. A 7 becomes 0 and
    // a 0 becomes 1, so the byte differs in either case while the markup stays well formed. The
    // assertion also keeps at - 1 from falling before the start.
    const int at = changedAmount.indexOf("</src>");
    ASSERT_GT(at, 0);
    changedAmount[at - 1] = changedAmount[at - 1] == '0' ? '1' : '0';
    QByteArray swapped = good;
    // For an XML reader the two orders mean the same, so only a digest taken over the text itself
    // can tell them apart. The search text relies on the 40 from SetUp and on the order in which
    // the export writes attributes. A replace that finds nothing changes nothing, hence the
    // assertion that follows.
    swapped.replace("workpart=\"0\" workid=\"40\"", "workid=\"40\" workpart=\"0\"");
    ASSERT_NE(swapped, good);
    // Changed after signing: not signed again.
    const auto unsigned_ = [&](const std::function<void(xml::Node)>& change) {
        // The package is parsed afresh on each call, so the changes do not add up. The old digest
        // stays in the root unless the change itself touches it.
        xml::Document d;
        d.loadBytes(good);
        change(d.root());
        return fixture::packageBytes(d.rootMarkup());
    };
    const QByteArray noHash = unsigned_([](xml::Node r) { r.removeAttr(QStringLiteral("hash")); });
    const QByteArray wrongHash = unsigned_([](xml::Node r) { r.setAttr(QStringLiteral("hash"), QStringLiteral("1_2_3")); });

    const QString digest = QStringLiteral("Идентификаторът на пакета не отговаря на съдържанието. Възможно е файлът да "
                                          "е бил променян след генерацията. Импорта е прекратен!");
    const QString total = QStringLiteral("Пакета е генериран като ***ОБОБЩЕНИ ДАННИ**** Не можете да импортвате "
                                         "обобщени данни към инвеститор!");
    const QString badAttribute = QStringLiteral("Грешен атрибут във файла с данни ");
    const QString badFormat = QStringLiteral("Грешен формат на файла с данни за импорт ");
    const QString parseError = QStringLiteral("Грешка във файла с данни за импорт ");

    // Its length is used to cut the declaration off the good package, so it must match the
    // exported one byte for byte. A declaration of another length would leave a torn package, and
    // the case would be refused for the wrong reason.
    const QByteArray decl = "<?xml version='1.0' encoding='windows-1251'?>";
    // The wrong years 1e03, -123 and a blank before 201 are four characters long, so a check of
    // the length alone would let them pass. The nested entities grow tenfold a step: d stands for
    // 10,000 letters and is used eight times, 80,000 in all. The binary case gives its length of
    // 8, because a zero byte inside it would otherwise end the array early.
    const struct Case {
        const char* what;
        QByteArray bytes;
        QString message; // begins the box's text; the path follows where the text has one
        // True where the box names the file. The path must then follow the message at once, so the
        // test also proves that the right file is named.
        bool withPath;
    } cases[] = {
        {"one changed digit", changedAmount, digest, false},
        {"two attributes swapped", swapped, digest, false},
        {"a wrong digest", wrongHash, digest, false},
        {"no digest at all", noHash, digest, false},
        {"consolidated id", attr("razpid", "total"), total, false},
        {"consolidated id in capitals", attr("razpid", "TOTAL"), total, false},
        {"an all root with another id",
         fixture::resign(decl + "<all razpid='x' hash=''>" + good.mid(decl.size()) + "</all>", [](xml::Document&) {}),
         badFormat, true},
        {"another root", fixture::resign(decl + "<other hash=''/>", [](xml::Document&) {}), badFormat, true},
        {"workperiod of two digits", attr("workperiod", "14"), badAttribute, true},
        {"workperiod of five digits", attr("workperiod", "20145"), badAttribute, true},
        {"workperiod with an exponent", attr("workperiod", "1e03"), badAttribute, true},
        {"workperiod with a sign", attr("workperiod", "-123"), badAttribute, true},
        {"workperiod with a blank", attr("workperiod", " 201"), badAttribute, true},
        {"workpart 6", attr("workpart", "6"), badAttribute, true},
        {"workpart -1", attr("workpart", "-1"), badAttribute, true},
        {"workpart 10", attr("workpart", "10"), badAttribute, true},
        {"workid text", attr("workid", "abc"), badAttribute, true},
        {"workid with an exponent", attr("workid", "1e99"), badAttribute, true},
        {"workid negative", attr("workid", "-5"), badAttribute, true},
        {"workid at the 32-bit limit", attr("workid", "2147483647"), badAttribute, true},
        {"a document type with an external entity",
         decl + "<!DOCTYPE positions [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + good.mid(decl.size()).replace(
                    "</positions>", "<descr>&x;</descr></positions>"),
         parseError, true},
        {"a billion laughs",
         decl + "<!DOCTYPE positions [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                "<positions hash=''>&d;&d;&d;&d;&d;&d;&d;&d;</positions>",
         parseError, true},
        {"a huge text node", decl + "<positions hash=''><descr>" + QByteArray(11 * 1024 * 1024, 'x') +
                                  "</descr></positions>",
         parseError, true},
        {"a truncated file", good.left(good.size() / 2), parseError, true},
        {"a text file", "Това не е пакет, а писмо.", badFormat, true},
        {"an empty file", QByteArray(), badFormat, true},
        {"a binary file", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), badFormat, true},
    };

    const fixture::Snapshot before = everything();
    // The two documents in memory are kept as text as well, because the snapshots see only the
    // disk. A refused package that had already raised the counter in memory would otherwise go
    // unnoticed until the next save.
    const QString config = state.ConfigDoc.rootMarkup();
    const QString working = state.ElmDoc.rootMarkup();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(packageDir).filePath(QStringLiteral("hostile%1.xml").arg(n++));
        writeFile(path, c.bytes);
        // Taken after the package is written, so the package itself does not count as a change.
        // The snapshot from before the loop serves for the second comparison, once the file is
        // removed again.
        const fixture::Snapshot withPackage = everything();
        msgs.clear();
        EXPECT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Refused);
        // One box means that no confirmation was shown before the refusal. It is an ASSERT because
        // the lines below take the first box and would read past the end of an empty list.
        ASSERT_EQ(msgs.shown().size(), 1) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        const QString text = msgs.texts().first();
        EXPECT_TRUE(text.startsWith(c.withPath ? c.message + path : c.message)) << text.left(200).toStdString();
        EXPECT_EQ(msgs.shown().first().title, QStringLiteral("Грешка"));
        EXPECT_EQ(fixture::differences(everything(), withPackage), QStringList());
        EXPECT_EQ(state.ConfigDoc.rootMarkup(), config);
        EXPECT_EQ(state.ElmDoc.rootMarkup(), working);
        QFile::remove(path);
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
    }
}

// Both sides of the digest turn the two Chinese characters and the ő into question marks, so it
// matches although it cannot tell them apart. The stored text must still hold the real characters,
// which shows that the loss stays within the digest and does not reach the data.
TEST_F(PackageImport, AUtf8PackageWithCharactersOutsideWindows1251IsKeptWhole)
{
    // Signed over its markup (a character windows-1251 lacks counts as "?"),
    // then written as UTF-8 text.
    xml::Document doc;
    ASSERT_TRUE(doc.loadFile(package));
    xml::Node(doc.selectSingle(QStringLiteral("//element/name"))).setText(QStringLiteral("Мост над Дунав – 漢字 ő"));
    core::SignDocument(doc);
    // The bytes and the declared encoding must agree. UTF-8 bytes under a windows-1251 declaration
    // would be read as other letters, and the digest would fail.
    const QString path = writePackage(QStringLiteral("utf8.xml"),
                                      "<?xml version='1.0' encoding='UTF-8'?>" + doc.rootMarkup().toUtf8());
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported)
        << msgs.texts().join(QLatin1Char('\n')).toStdString();
    xml::Document stored;
    ASSERT_TRUE(stored.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    EXPECT_EQ(stored.selectSingle(QStringLiteral("//element/name")).text(), QStringLiteral("Мост над Дунав – 漢字 ő"));
}

TEST_F(PackageImport, UntrustedContentIsStoredAsItCame)
{
    // The digest says nothing of the content: amounts beyond 32 bits and
    // duplicate ids are stored, and the records read them without harm.
    const QString path = writePackage(QStringLiteral("odd.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        const QList<xml::Node> elements = d.select(QStringLiteral("//element"));
        // 99999999999 is above 4294967295, the largest unsigned 32-bit number, so a reader using
        // 32-bit integers cannot hold it. The file must keep the text as it came.
        xml::Node(elements.at(0).selectSingle(QStringLiteral("total/pos/src"))).setText(QStringLiteral("99999999999"));
        xml::Node(elements.at(1)).setAttr(QStringLiteral("id"), elements.at(0).attr(QStringLiteral("id")));
    }));
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported);
    xml::Document stored;
    ASSERT_TRUE(stored.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    core::clsElement record(state);
    // The call has no result to compare: the test is that loading such an amount comes to an end
    // without a crash. What was stored is then checked on the file's own text.
    record.LoadFromXMLNode(stored.selectSingle(QStringLiteral("//element")));
    EXPECT_EQ(stored.selectSingle(QStringLiteral("//element/total/pos/src")).text(), QStringLiteral("99999999999"));
}

// The size is one byte over the limit, so the test marks the exact border. No snapshot is compared
// here, because a snapshot holds the bytes of each file and would read the whole of this one.
TEST_F(PackageImport, AFileTooLargeIsNotRead)
{
    const QString path = QDir(packageDir).filePath(QStringLiteral("huge.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxPackageBytes + 1)); // sparse: no disk used
    f.close();
    EXPECT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Refused);
    EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("Грешка във файла с данни за импорт ") + path));
}

// The package is the good one in the loop, so only the target id can be the cause of the refusal.
// The ids cover a path upwards, the id kept for consolidated data, an empty one, a separator and
// capitals. They must be stopped early, since the id becomes part of the name of the data folder.
TEST_F(PackageImport, NoFileAndAnInvalidTargetAreRefused)
{
    const fixture::Snapshot before = everything();
    EXPECT_EQ(ImportPackage(state, msgs, {QString(), QStringLiteral("sofia"), QStringLiteral("С")}), ImportOutcome::Refused);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Не сте избрали файл за импорт"));
    for (const char* id : {"../victim", "total", "", "a/b", "UPPER"}) {
        msgs.clear();
        EXPECT_EQ(ImportPackage(state, msgs, {package, QString::fromLatin1(id), QStringLiteral("X")}),
                  ImportOutcome::Refused)
            << id;
        EXPECT_EQ(msgs.texts().last(), core::RefusedRazpIdText(QString::fromLatin1(id)));
    }
    EXPECT_EQ(fixture::differences(everything(), before), QStringList());
}

// An import with refused attachments still succeeds: the data are stored, the good documents are
// copied, and each refused one gives a warning. The files prepared first are those a bad name
// would read or overwrite, so that a mistake shows as a changed or extra file.
TEST_F(PackageImport, AttachmentNamesNeverLeaveForexport)
{
    // Files a traversing name would reach, at the source and at the target.
    writeFile(QDir(outside.path()).filePath(QStringLiteral("victim.txt")), "secret beside the package");
    writeFile(QDir(outside.path()).filePath(QStringLiteral("secret.doc")), "outside secret");
    const QString source = QDir(packageDir).filePath(QStringLiteral("forexport"));
    writeFile(QDir(source).filePath(QStringLiteral("s1_10_1_ok.doc")), "legitimate document");
    writeFile(QDir(source).filePath(QStringLiteral("table_doc.pdf")), "table document");
    writeFile(QDir(source).filePath(QStringLiteral("empty.doc")), QByteArray());
    QFile::setPermissions(QDir(source).filePath(QStringLiteral("s1_10_1_ok.doc")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    // The name link.doc is harmless in itself and passes as a plain file name. Only a look at the
    // entry shows that it leads out of the package folder, so the check of names is not enough at
    // the source.
    ASSERT_EQ(::symlink(QFile::encodeName(QDir(outside.path()).filePath("secret.doc")).constData(),
                        QFile::encodeName(QDir(source).filePath("link.doc")).constData()),
              0);
    // A link at the destination that points outside the program folder.
    const QString forexport = file(QStringLiteral("forexport"));
    // The same at the target: writing to dest-link.doc by following the link would replace the
    // file outside. The content "must stay" is covered by the snapshot of outside.
    QDir().mkpath(forexport);
    writeFile(QDir(outside.path()).filePath(QStringLiteral("target-of-link.doc")), "must stay");
    ASSERT_EQ(::symlink(QFile::encodeName(QDir(outside.path()).filePath("target-of-link.doc")).constData(),
                        QFile::encodeName(QDir(forexport).filePath("dest-link.doc")).constData()),
              0);
    writeFile(QDir(source).filePath(QStringLiteral("dest-link.doc")), "would overwrite through the link");

    // Fifteen names in four groups: paths in Unix and Windows form, names that are empty, blank or
    // only dots, names with a backslash or a tab, and plain names whose file is a link, empty or
    // absent. The number matters, because the warnings are counted against it at the end.
    const QStringList hostile = {QStringLiteral("../../victim.txt"), QStringLiteral("..\\..\\x.doc"),
                                 QStringLiteral("/etc/passwd"),      QStringLiteral("C:\\x"),
                                 QStringLiteral("a/b.doc"),          QStringLiteral(".."),
                                 QStringLiteral("."),                QString(),
                                 QStringLiteral("   "),              QStringLiteral("s1_1_7_x\\nY"),
                                 QStringLiteral("tab\there"),        QStringLiteral("link.doc"),
                                 QStringLiteral("dest-link.doc"),    QStringLiteral("empty.doc"),
                                 QStringLiteral("missing.doc")};
    const QString path = writePackage(QStringLiteral("attachments.xml"), fixture::resign(readFile(package), [&](xml::Document& d) {
        xml::Node element = d.selectSingle(QStringLiteral("//element[@id='10']"));
        xml::Node card = core::AppendElement(element, QStringLiteral("card"), QString());
        core::AppendElement(card, QStringLiteral("item"), QStringLiteral("s1_10_1_ok.doc")).setAttr("file", "1");
        // With file set to 0 the item has no document to deliver. It must bring neither a copy nor
        // a warning, which is why the count below expects the fifteen of the list and not sixteen.
        core::AppendElement(card, QStringLiteral("item"), QStringLiteral("../../victim.txt")).setAttr("file", "0");
        for (const QString& name : hostile)
            core::AppendElement(card, QStringLiteral("item"), name).setAttr("file", "1");
        xml::Node table = core::AppendElement(element, QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("table_doc.pdf")).setAttr("id", "4");
    }));

    // Taken after the package was written, since that lies in outside too and would otherwise
    // appear as a new entry.
    const fixture::Snapshot outsideBefore = snapshot(outside.path());
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported);

    // Only the two legitimate documents arrived, without the executable bit.
    EXPECT_EQ(QDir(forexport).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"dest-link.doc", "s1_10_1_ok.doc", "table_doc.pdf"}));
    // The entry must still be a link. A copy that removed the link and wrote a plain file in its
    // place would leave the outside file intact, so the snapshot alone would not show it.
    EXPECT_TRUE(QFileInfo(QDir(forexport).filePath("dest-link.doc")).isSymLink());
    EXPECT_EQ(readFile(QDir(forexport).filePath("s1_10_1_ok.doc")), QByteArray("legitimate document"));
    EXPECT_EQ(readFile(QDir(forexport).filePath("table_doc.pdf")), QByteArray("table document"));
    EXPECT_FALSE(QFileInfo(QDir(forexport).filePath("s1_10_1_ok.doc")).permissions() &
                 (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // Nothing outside the program folder was created or changed.
    EXPECT_EQ(fixture::differences(snapshot(outside.path()), outsideBefore), QStringList());
    EXPECT_EQ(snapshot(folder.path()).keys().filter(QStringLiteral("victim")), QStringList());

    // One not-delivered warning per refused document, naming the object.
    const QString warning = QStringLiteral("За обект 10 има посочен файл, в данните за инвестиционни предложения, който "
                                           "не е доставен с пакета! Можете да копирате файла на ръка в директория ") +
                            forexport + QStringLiteral("/");
    int warnings = 0;
    // Other boxes, such as the two questions, are passed over. The text is compared as a whole, so
    // the warning must name object 10 and the folder where the user can put the file by hand.
    for (const ui::MessageBox& box : msgs.shown())
        if (box.text == warning) {
            ++warnings;
            EXPECT_EQ(box.title, QStringLiteral("Импорт на данни"));
        }
    EXPECT_EQ(warnings, hostile.size());
}

// On a file system that tells capitals apart, ForExport and forexport are two folders. The source
// is found whatever its spelling, but the copy goes to the program's own folder in small letters.
TEST_F(PackageImport, AForexportFolderFromWindowsIsFoundWithoutRegardToCase)
{
    writeFile(QDir(packageDir).filePath(QStringLiteral("ForExport/doc.pdf")), "document");
    const QString path = writePackage(QStringLiteral("case.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node element = d.selectSingle(QStringLiteral("//element"));
        xml::Node table = core::AppendElement(element, QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("doc.pdf"));
    }));
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported);
    EXPECT_EQ(readFile(file(QStringLiteral("forexport/doc.pdf"))), QByteArray("document"));
}

// The write is made to fail at chosen points along the whole import, counted in bytes over all its
// files together. Every round runs on the same folder, which works only because each failed import
// puts everything back. A round that did not would fail here and also spoil the ones after it.
TEST_F(PackageImport, AFailedWriteAnywhereLeavesEveryFileAsItWas)
{
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/a.doc")), QByteArray(3000, 'a'));
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/b.doc")), QByteArray(2000, 'b'));
    writeFile(file(QStringLiteral("forexport/b.doc")), "older b, to be replaced");
    const QString path = writePackage(QStringLiteral("full.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node element = d.selectSingle(QStringLiteral("//element"));
        xml::Node table = core::AppendElement(element, QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("a.doc"));
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("b.doc"));
    }));

    // What a successful import writes: the backup (the size of the file it
    // keeps), the data file, the configuration, then the attachments.
    const QList<qint64> written = twinImport(path, QStringLiteral("sofia"), {QStringLiteral("data_sofia/Elm2026.xml"),
                                                                             QStringLiteral("kalvir.ini")});
    // The order must be the one in which the import writes, because the sums below turn it into
    // offsets. The first entry is the present data file, whose bytes the backup holds. The next
    // two are known only from the twin.
    const qint64 sizes[5] = {QFileInfo(file(QStringLiteral("data_sofia/Elm2026.xml"))).size(), written.at(0),
                             written.at(1), 3000, 2000};
    QList<qint64> faults = {0};
    qint64 sum = 0;
    // For each file one point just after its start and one just before its end. Sizes of 100 and
    // 50 would give 1 and 99, then 101 and 149. With the leading 0 for a failure at the first
    // byte, the five files give eleven points.
    for (qint64 s : sizes) {
        faults << sum + 1 << sum + s - 1;
        sum += s;
    }
    const fixture::Snapshot before = everything();
    const QString config = state.ConfigDoc.rootMarkup();
    for (const qint64 fault : faults) {
        SCOPED_TRACE(fault);
        msgs.clear();
        io::AtomicFile::injectFault(fault, ENOSPC);
        const ImportOutcome outcome = importInto(QStringLiteral("sofia"), path);
        // Cleared before anything is checked, so that the fault can hit nothing but the import,
        // even when a check fails.
        io::AtomicFile::clearFault();
        EXPECT_EQ(outcome, ImportOutcome::Failed);
        // A full disk is reported in one of two texts, depending on whether a file was being
        // written or an attachment copied. The sum must be one: the user gets a single cause,
        // followed by the line that nothing was changed.
        EXPECT_EQ(msgs.texts().filter(QStringLiteral("Дискът е пълен!")).size() +
                      msgs.texts().filter(QStringLiteral("Грешка при копиране на файл")).size(),
                  1)
            << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(msgs.texts().last(),
                  QStringLiteral("Импорта е прекратен. Данните на инвеститора Столична община не са променени."));
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
        // The counter has to go back in memory too. If the 40 stayed there, the next round would
        // begin with a counter already raised, and its writes might no longer match the offsets
        // worked out above.
        EXPECT_EQ(state.ConfigDoc.rootMarkup(), config);
    }
    // And with the disk room back, the same import goes through.
    msgs.clear();
    EXPECT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported);
    EXPECT_EQ(readFile(file(QStringLiteral("forexport/b.doc"))), QByteArray(2000, 'b'));
}

// A sub-investor with no data folder yet, in a program folder with no forexport. Both folders are
// made by the import and must be gone after it fails. Snapshots list folders as entries, so even
// an empty one left behind would show.
TEST_F(PackageImport, AFailedImportLeavesNoFolderItMade)
{
    core::AppendElement(state.ConfigDoc.root(), QStringLiteral("razpname"), QStringLiteral("Нова"))
        .setAttr(QStringLiteral("id"), QStringLiteral("nova"));
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/a.doc")), "a");
    const QString path = writePackage(QStringLiteral("new.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node table = core::AppendElement(d.selectSingle(QStringLiteral("//element")), QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("a.doc"));
    }));
    ASSERT_FALSE(QFileInfo::exists(file(QStringLiteral("forexport"))));
    ASSERT_FALSE(QFileInfo::exists(file(QStringLiteral("data_nova"))));
    // Without a file to back up the data file comes first, then the
    // configuration, then the attachment.
    const QList<qint64> sizes = twinImport(path, QStringLiteral("nova"), {QStringLiteral("data_nova/Elm2026.xml"),
                                                                          QStringLiteral("kalvir.ini")});
    const fixture::Snapshot before = everything();
    // The first fault strikes one byte into the data file, when only its folder is new. The second
    // comes once the data file and the configuration are complete, at the first byte of the
    // attachment, so two finished files and both folders have to be undone.
    for (const qint64 fault : {qint64(1), sizes.at(0) + sizes.at(1)}) {
        SCOPED_TRACE(fault);
        msgs.clear();
        io::AtomicFile::injectFault(fault, ENOSPC);
        const ImportOutcome outcome = importInto(QStringLiteral("nova"), path);
        io::AtomicFile::clearFault();
        EXPECT_EQ(outcome, ImportOutcome::Failed);
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
    }
}

TEST_F(PackageImport, AFailedRenameChangesNothing)
{
    const fixture::Snapshot before = everything();
    // The third argument moves the fault from writing to renaming, the last step that puts a
    // finished file in its place. The new bytes are then complete in a temporary file, which must
    // not be left behind.
    io::AtomicFile::injectFault(0, EIO, true);
    const ImportOutcome outcome = importInto(QStringLiteral("sofia"), package);
    io::AtomicFile::clearFault();
    EXPECT_EQ(outcome, ImportOutcome::Failed);
    EXPECT_EQ(fixture::differences(everything(), before), QStringList());
    EXPECT_EQ(RazpEntryById(state.ConfigDoc, "sofia").attr("workid"), QStringLiteral("17"));
}

namespace {

// A stored name of exactly `bytes` bytes (UTF-8 on disk): "mrrb_10_1_",
// letters (ASCII "a" or the two-byte Cyrillic "а"), ".doc".
QString documentNameOfBytes(int bytes, bool cyrillic)
{
    // The ten bytes of mrrb_10_1_ and the four of .doc are taken off first. For 255 bytes the body
    // has 241: in Cyrillic that is 120 letters of two bytes and one b to make up the odd byte. For
    // 100 the body has 86, which is 43 letters and no b.
    const int body = bytes - 10 - 4;
    QString name = QStringLiteral("mrrb_10_1_") +
                   (cyrillic ? QString(body / 2, QChar(0x0430)) + (body % 2 ? QStringLiteral("b") : QString())
                             : QString(body, QLatin1Char('a'))) +
                   QStringLiteral(".doc");
    EXPECT_EQ(QFile::encodeName(name).size(), bytes);
    return name;
}

} // namespace

// File names are limited in bytes, not letters, on the usual Linux file systems, and 255 is the
// most. A temporary name made by adding to the document's own would not fit: with eighteen bytes
// more, as in .Ab3dE9.kalvir-tmp, 237 still makes 255 and 238 is too long.
TEST_F(PackageImport, DocumentsWithTheLongestLegalNamesArrive)
{
    // Each one also replaces a document already there, so a kept copy of
    // the old one must fit beside it too.
    QStringList names;
    for (const bool cyrillic : {false, true})
        for (const int bytes : {100, 237, 238, 242, 250, 255})
            names << documentNameOfBytes(bytes, cyrillic);
    for (const QString& name : names) {
        // Each document holds its own name, so a copy that ended up under another name would show,
        // and not just one that is missing.
        writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/") + name), "new " + name.toUtf8());
        writeFile(file(QStringLiteral("forexport/") + name), "old");
    }
    const QString path = writePackage(QStringLiteral("long.xml"), fixture::resign(readFile(package), [&](xml::Document& d) {
        xml::Node card = core::AppendElement(d.selectSingle(QStringLiteral("//element[@id='10']")), QStringLiteral("card"), QString());
        for (const QString& name : names)
            core::AppendElement(card, QStringLiteral("item"), name).setAttr("file", "1");
    }));
    // These come on top of the two that importInto adds. As all the answers are OK, their order
    // does not matter.
    for (int i = 0; i < names.size(); ++i)
        msgs.queue(ui::Answer::Ok); // each overwrite question
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported)
        << msgs.texts().join(QLatin1Char('\n')).toStdString();
    for (const QString& name : names)
        EXPECT_EQ(readFile(file(QStringLiteral("forexport/") + name)), "new " + name.toUtf8())
            << QFile::encodeName(name).size();
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("не е доставен")), QStringList());
    // Nothing hidden is left beside them.
    EXPECT_EQ(QDir(file(QStringLiteral("forexport"))).entryList(QDir::Files | QDir::Hidden).size(), names.size());
}

// The clean-up has to tell the writer's own temporary files from the user's by the name alone. The
// foreign names come close to the pattern on purpose: report has six letters like the writer's
// random part, but no capital and no digit, and it must stay.
TEST_F(PackageImport, LeftoversOfAKilledImportAreClearedByTheNextOne)
{
    // What a kill during an earlier import left: kept copies of the data
    // file and of the configuration (which was saved again since), and a
    // half-written file.
    const QStringList leftovers = {QStringLiteral("data_sofia/.uN0do1.kalvir-tmp"),
                                   QStringLiteral("data_sofia/.Xy12Zw.kalvir-tmp"),
                                   QStringLiteral("data_sofia/.Ab12Cd.kalvir-tmp"),
                                   QStringLiteral(".Ke3pCf.kalvir-tmp")};
    // Made as hard links, so each shares its content with the data file. Clearing one must take
    // away just that name and leave the data file readable for the import that follows.
    for (const QString& n : leftovers.mid(0, 3))
        ASSERT_EQ(::link(QFile::encodeName(file(QStringLiteral("data_sofia/Elm2026.xml"))).constData(),
                         QFile::encodeName(file(n)).constData()),
                  0);
    writeFile(file(leftovers.last()), readFile(state.ConfigPath()));
    // … and the user's own files that merely look alike.
    const QStringList foreign = {QStringLiteral("data_sofia/.Elm2026.xml.undo0.kalvir-tmp.bak"),
                                 QStringLiteral("data_sofia/notes.kalvir-tmp"),
                                 QStringLiteral("data_sofia/.Elm2026.xml.undo.kalvir-tmp"),
                                 QStringLiteral("data_sofia/.Elm2026.xml.undo0.kalvir-tmp"),
                                 QStringLiteral("data_sofia/.report.kalvir-tmp")};
    for (const QString& n : foreign)
        writeFile(file(n), "the user's");
    ASSERT_EQ(importInto(QStringLiteral("sofia"), package), ImportOutcome::Imported);
    for (const QString& n : leftovers)
        EXPECT_FALSE(fixture::snapshot(folder.path()).contains(n)) << n.toStdString();
    for (const QString& n : foreign)
        EXPECT_EQ(readFile(file(n)), QByteArray("the user's")) << n.toStdString();
    // Collects each hidden file in the program folder, so that anything left by this import would
    // show as well, not only the names prepared above. The snapshot's keys are sorted, which fixes
    // the order of the expected list, and notes.kalvir-tmp is missing from it because it does not
    // begin with a dot.
    QStringList hidden;
    for (const QString& n : fixture::snapshot(folder.path()).keys())
        if (QFileInfo(n).fileName().startsWith(QLatin1Char('.')))
            hidden << n;
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("data_sofia/.Elm2026.xml.undo.kalvir-tmp"),
                                   QStringLiteral("data_sofia/.Elm2026.xml.undo0.kalvir-tmp"),
                                   QStringLiteral("data_sofia/.Elm2026.xml.undo0.kalvir-tmp.bak"),
                                   QStringLiteral("data_sofia/.report.kalvir-tmp")}));
}

// Either folder may have been replaced by a link, and writing through it would change files
// elsewhere. The package has a document, so forexport is really needed. Snapshots do not follow
// links, so the folder the link leads to is compared separately.
TEST_F(PackageImport, ALinkedForexportOrDataFolderIsRefusedWithNothingWritten)
{
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/doc.pdf")), "document");
    const QString withDocument = writePackage(QStringLiteral("doc.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node table = core::AppendElement(d.selectSingle(QStringLiteral("//element")), QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("doc.pdf"));
    }));
    QTemporaryDir elsewhere;
    writeFile(QDir(elsewhere.path()).filePath(QStringLiteral("Elm2026.xml")), "someone else's");
    const fixture::Snapshot elsewhereBefore = snapshot(elsewhere.path());
    const struct Case {
        const char* linked; // the folder made a link to `elsewhere`
        // The data folder is checked before the user is asked anything, forexport only after both
        // questions. The refusal box comes on top, so three boxes are expected in the first case
        // and one in the second.
        int questions;      // answered before the refusal
    } cases[] = {{"forexport", 2}, {"data_sofia", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linked);
        const QString linked = file(QString::fromLatin1(c.linked));
        QDir(linked).removeRecursively();
        ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(linked).constData()), 0);
        const fixture::Snapshot before = everything();
        msgs.clear();
        EXPECT_EQ(importInto(QStringLiteral("sofia"), withDocument), ImportOutcome::Refused);
        ASSERT_EQ(msgs.shown().size(), c.questions + 1) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(msgs.texts().last(), core::LinkedFolderText(linked));
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
        EXPECT_EQ(fixture::differences(snapshot(elsewhere.path()), elsewhereBefore), QStringList());
        // Removes the link itself and not what it leads to. The folder is then taken from the demo
        // again, so that the second case has only its own link in the way.
        QFile::remove(linked);
        testing_support::copyFolder(testing_support::demoDir() + QLatin1Char('/') + QString::fromLatin1(c.linked),
                                    linked);
    }
}

TEST_F(PackageImport, ARefusedCounterNamesNoFileThatWasNotChanged)
{
    // The configuration read-only, the folders writable: the journal, the
    // data file and its backup are written, the raised counter cannot be,
    // and everything is put back. As root the file would still be
    // writable, so the import runs as an unprivileged user in a child.
    const QString dataFolder = file(QStringLiteral("data_sofia"));
    // In Qt's permission numbers each hexadecimal digit stands for one party: owner, current user,
    // group, others. 0x7755 lets others enter and read. Temporary folders are open to their owner
    // alone, so without this the unprivileged child could not reach the package.
    for (const QString& f : {outside.path(), packageDir})
        QFile::setPermissions(f, QFileDevice::Permissions(0x7755));
    QFile::setPermissions(dataFolder, QFileDevice::Permissions(0x7777));
    QFile::setPermissions(QDir(dataFolder).filePath(QStringLiteral("Elm2026.xml")), QFileDevice::Permissions(0x6666));
    // The folders must be writable for the child, or the import would stop at its first file and
    // never come to the counter. The 0x4444 that follows makes the configuration alone read-only
    // for everyone.
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(state.ConfigPath(), QFileDevice::Permissions(0x4444));
    const fixture::Snapshot before = everything();

    // The child has its own copy of the memory, so the state and messages of this process stay as
    // they were. The texts have to be handed back through the argument, and the returned bool
    // becomes the exit code, 0 for true.
    const testing_support::ChildRun run = testing_support::RunInChild(
        [&](QStringList& texts) {
            msgs.clear();
            const ImportOutcome outcome = importInto(QStringLiteral("sofia"), package);
            texts = msgs.texts();
            return outcome == ImportOutcome::Failed;
        },
        true);
    // Closed to others again before the checks. The snapshots list what is under the folder and
    // not the folder itself, so this change does not appear as a difference.
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7700));
    ASSERT_TRUE(run.exited);
    const QStringList& texts = run.texts;
    EXPECT_EQ(run.exitCode, 0) << texts.join(QLatin1Char('\n')).toStdString();

    // The counter's own failure, then the truth: nothing was changed.
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts.at(texts.size() - 2).contains(state.ConfigPath())) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.last(), QStringLiteral("Импорта е прекратен. Данните на инвеститора Столична община не са променени."));
    for (const QString& text : texts) {
        // Neither a failed restoration nor the backup may be mentioned: the data file was put back
        // and its backup removed, so a message naming them would send the user looking for damage
        // that is not there.
        EXPECT_FALSE(text.contains(QStringLiteral("не можаха да бъдат възстановени"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Backup"))) << text.toStdString();
    }
    EXPECT_EQ(fixture::differences(everything(), before), QStringList());
}

// Kills the import at random moments and then does what the next start does. Only two results are
// allowed: the folder as before, or the folder as after a whole import. The large document makes
// the copying long enough for some kills to land in the middle.
TEST_F(PackageImport, AnImportKilledAtAnyMomentIsUndoneByTheNextStart)
{
    // A package with a large document and one that replaces an older one,
    // into a sub-investor whose data file it replaces: a backup, the data
    // file, the raised counter and two copies.
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/plan.pdf")), QByteArray(24 * 1024 * 1024, 'p'));
    writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/b.doc")), QByteArray(2000, 'b'));
    writeFile(file(QStringLiteral("forexport/b.doc")), "older b, to be replaced");
    const QString path = writePackage(QStringLiteral("big.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node table = core::AppendElement(d.selectSingle(QStringLiteral("//element")), QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("plan.pdf"));
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("b.doc"));
    }));

    // Runs the import on a fresh copy of the program folder in a child,
    // killed after `delayUs` (never, when negative).
    const auto run = [&](const QString& into, long delayUs) {
        // A separate process is needed, since SIGKILL gives the import no chance to tidy up. The
        // child leaves by _exit, so that it does not run the rest of the test or the destructors
        // that would delete the parent's temporary folders.
        const pid_t pid = fork();
        if (pid == 0) {
            testing_support::TestState child(into);
            child.state.ConfigDoc.copyFrom(state.ConfigDoc);
            child.messages.queue(ui::Answer::Ok);
            child.messages.queue(ui::Answer::Ok);
            const ImportOutcome outcome = ImportPackage(child.state, child.messages, {path, QStringLiteral("sofia"), QStringLiteral("x")});
            _exit(outcome == ImportOutcome::Imported ? 0 : 1);
        }
        if (delayUs >= 0) {
            usleep(useconds_t(delayUs));
            // The child may already have ended by itself. Until waitpid below collects it, its
            // number is not given to another process, so the signal can hit no one else.
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    };
    QTemporaryDir whole;
    testing_support::copyFolder(folder.path(), whole.path());
    const fixture::Snapshot before = snapshot(whole.path());
    QElapsedTimer clock;
    clock.start();
    const int status = run(whole.path(), -1);
    // Nanoseconds divided by 1000, since the delays are in microseconds. The time includes the
    // fork and the loading of the state, so some kills fall before the import has begun.
    const qint64 duration = clock.nsecsElapsed() / 1000;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fixture::Snapshot after = snapshot(whole.path());
    ASSERT_NE(after, before);

    // A fixed seed gives the same series of draws for the same duration, but the moments still
    // vary with the measured time and the load of the machine.
    std::mt19937 random(20270102);
    std::uniform_int_distribution<long> delay(0, long(duration));
    int undone = 0, completed = 0;
    clock.restart();
    // Stops after forty rounds or ninety seconds, whichever comes first, so a slow disk makes the
    // test weaker but not endless.
    for (int round = 0; round < 40 && clock.elapsed() < 90000; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        testing_support::copyFolder(folder.path(), dir.path());
        ASSERT_EQ(snapshot(dir.path()), before);
        run(dir.path(), delay(random));
        // The next start, as far as files go: the journal first, then the
        // clean-up.
        testing_support::TestState next(dir.path());
        // The order counts: the journal names kept copies that look like leftovers to the
        // clean-up. Cleared first, they would be gone when the recovery needs them to restore the
        // old files.
        core::RecoverInterruptedImport(next.state);
        core::ClearLeftovers(next.state);
        const fixture::Snapshot now = snapshot(dir.path());
        // Equal to the finished state means that the kill came too late to matter. The recovery
        // must then stay silent, since telling the user of an undone import would be false.
        if (now == after) {
            ++completed;
            EXPECT_TRUE(next.messages.texts().isEmpty()) << next.messages.texts().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(fixture::differences(now, before), QStringList()) << "a kill left the import half done";
        // A silent start with the old state means that the kill came before there was anything to
        // undo. Such rounds are correct but are not counted, as they say nothing about the
        // recovery.
        if (!next.messages.texts().isEmpty()) {
            ++undone;
            EXPECT_EQ(next.messages.texts().size(), 1);
            EXPECT_TRUE(next.messages.texts().first().contains(QStringLiteral("прекъснат и е отменен")))
                << next.messages.texts().first().toStdString();
        }
    }
    // If all the kills fell before or after the import proper, the loop would pass without testing
    // the recovery at all.
    EXPECT_GT(undone, 0) << "no kill landed inside the import; the test proved nothing";
    RecordProperty("undone", undone);
    RecordProperty("completed", completed);
}

TEST_F(PackageImport, ADocumentUnderTheWritersTemporarySuffixIsNotDelivered)
{
    // The first would be copied, then cleared by the second copy's write as
    // a leftover: it is refused as a name, with the usual warning.
    for (const char* name : {".Ab3dE9.kalvir-tmp", "b.doc"})
        writeFile(QDir(packageDir).filePath(QStringLiteral("forexport/") + QLatin1String(name)), "document " + QByteArray(name));
    const QString path = writePackage(QStringLiteral("tmp.xml"), fixture::resign(readFile(package), [](xml::Document& d) {
        xml::Node table = core::AppendElement(d.selectSingle(QStringLiteral("//element")), QStringLiteral("table"), QString());
        // The order of the two entries makes the case: the document with the temporary name comes
        // first, so the write for b.doc would be the one to clear it.
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral(".Ab3dE9.kalvir-tmp"));
        core::AppendElement(table, QStringLiteral("docs"), QStringLiteral("b.doc"));
    }));
    ASSERT_EQ(importInto(QStringLiteral("sofia"), path), ImportOutcome::Imported);
    EXPECT_EQ(msgs.texts().filter(QStringLiteral("не е доставен с пакета")).size(), 1) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(QDir(file(QStringLiteral("forexport"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("b.doc")});
    EXPECT_EQ(readFile(file(QStringLiteral("forexport/b.doc"))), QByteArray("document b.doc"));
}

// Opening a fifo for reading waits for a writer that never comes, and /dev/zero never ends. The
// kind of file must therefore be checked before reading. The device is reached through a link, so
// looking at the chosen entry alone would not be enough.
TEST_F(PackageImport, AFifoOrADeviceChosenAsThePackageIsRefusedAtOnce)
{
    // Beside the package folder: the snapshots look at it, but never read
    // what stands there.
    QTemporaryDir chosen;
    const QString fifo = QDir(chosen.path()).filePath(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = QDir(chosen.path()).filePath(QStringLiteral("zero.xml"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    const fixture::Snapshot before = everything();
    for (const QString& path : {fifo, zero}) {
        SCOPED_TRACE(path.toStdString());
        // In a child with an alarm: a blocked or flooding read fails the
        // test instead of hanging it.
        const testing_support::ChildRun run = testing_support::RunInChild(
            [&](QStringList& texts) {
                msgs.clear();
                const ImportOutcome outcome = importInto(QStringLiteral("sofia"), path);
                texts = msgs.texts();
                return outcome == ImportOutcome::Refused;
            },
            false, 5);
        ASSERT_TRUE(run.exited) << "blocked or flooded";
        EXPECT_EQ(run.exitCode, 0);
        const QStringList& texts = run.texts;
        // A single box shows that the refusal came before the confirmation. The message is the one
        // for a broken package, with the path.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Грешка във файла с данни за импорт ") + path))
            << texts.first().toStdString();
        EXPECT_EQ(fixture::differences(everything(), before), QStringList());
    }
}

TEST_F(PackageImport, AKeptCopyThatCannotGoBackIsNamedAndNeverCleared)
{
    // A kill left the journal of an import; the old data file is its kept
    // copy, and something now stands in the data file's place that no
    // rename replaces (a folder with a file in it).
    const QString data = file(QStringLiteral("data_sofia/Elm2026.xml"));
    const QByteArray old = readFile(data);
    const QString kept = file(QStringLiteral("data_sofia/.Ke9pAa.kalvir-tmp"));
    writeFile(kept, old);
    // The file has to go first, as a folder of the same name cannot be made beside it. The next
    // line relies on writeFile to make the missing parent folder, which then stands where the data
    // file was.
    ASSERT_TRUE(QFile::remove(data));
    writeFile(QDir(data).filePath(QStringLiteral("inside")), "in the way");
    // The journal has one line for each step, with fields parted by tabs and paths relative to the
    // program folder. A keep line gives the file and the copy to put back in its place, a new line
    // a file that did not exist before and is to be removed.
    writeFile(core::ImportJournalPath(folder.path()),
              "keep\tdata_sofia/Elm2026.xml\tdata_sofia/.Ke9pAa.kalvir-tmp\nnew\tforexport/plan.pdf\n");
    writeFile(file(QStringLiteral("forexport/plan.pdf")), "half a copy");

    // Two starts in a row must end alike. The second one finds the kept copy only through the
    // journal, so it would fail if the first had dropped the journal after its partial success.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        testing_support::TestState next(folder.path());
        core::RecoverInterruptedImport(next.state);
        core::ClearLeftovers(next.state);
        const QStringList texts = next.messages.texts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().contains(QStringLiteral("прекъснат и е отменен"))) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains(QDir::toNativeSeparators(data))) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains(QDir::toNativeSeparators(kept))) << texts.first().toStdString();
        // The rest was put back; the kept copy survives every clean-up and
        // write, and the journal stays for the next start.
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("forexport/plan.pdf"))));
        // A write into the same folder clears leftovers there, and the kept copy has the name of
        // one. It must be held back from this as well as from ClearLeftovers, as it is the only
        // remaining copy of the old data.
        ASSERT_TRUE(io::writeFileAtomically(file(QStringLiteral("data_sofia/other.xml")), "a write").ok());
        EXPECT_EQ(readFile(kept), old);
        EXPECT_TRUE(QFileInfo::exists(core::ImportJournalPath(folder.path())));
        // The program ends: its hold ends with it.
        io::releaseTemporaryName(kept);
    }
    // Once the way is clear, the next start puts it back.
    QDir(data).removeRecursively();
    testing_support::TestState last(folder.path());
    core::RecoverInterruptedImport(last.state);
    // The old bytes are back, and only then may the copy and the journal go. The start still shows
    // one message, because this is the first time the undoing is complete.
    EXPECT_EQ(readFile(data), old);
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(core::ImportJournalPath(folder.path())));
    ASSERT_EQ(last.messages.texts().size(), 1);
}

