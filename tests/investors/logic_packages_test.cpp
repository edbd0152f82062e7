// The package format and its export: identification attributes and their
// order, the digest, the consolidated wrapper, the object check's OK/Cancel,
// the name, and the writes.

#include "investor_fixture.h"

#include "configuration.h"
#include "package_export.h"
#include "packages.h"
#include "razp_entries.h"
#include "safe_writer.h"
#include "structure.h"
#include "xml_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

using namespace investors;
using fixture::readFile;
using fixture::writeFile;

namespace {

// Test data carries the same declaration, single quotes included, that the export is expected to
// write. It has to name windows-1251 because the helper below encodes its text in that code page.
const QString kDecl = QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>");

// One valid object of the demo structure under 1 > 11 > 111, as a data file
// root with the given attributes and extra content.
QByteArray dataFile(const QString& rootAttributes, const QString& extra = QString())
{
    // The object is lifted from the demo data instead of being typed in, so its ids fit the demo
    // structure and it passes the object check unless a test damages it first.
    xml::Document demo;
    demo.loadFile(testing_support::demoDir() + QStringLiteral("/data_mrrb/Elm2026.xml"));
    const QString element = demo.selectSingle(QStringLiteral("//element[@id='10']")).markup();
    // Both arguments are pasted in as raw markup, so callers supply attributes already quoted and
    // well-formed elements. The extra content lands after the outermost dir, as a direct child of
    // the root.
    return xml::toCp1251(kDecl + QStringLiteral("<positions ") + rootAttributes +
                             QStringLiteral("><dir id=\"1\"><dir id=\"11\"><dir id=\"111\">") + element +
                             QStringLiteral("</dir></dir></dir>") + extra + QStringLiteral("</positions>"),
                         true);
}

// The package as a document; empty (and the test failing) when it does not read.
std::unique_ptr<xml::Document> readPackage(const QString& path)
{
    // EXPECT is used because the ASSERT macros cannot appear in a function that returns a value.
    // The pointer is therefore non-null even after a failed load, and callers can dereference it
    // without a check.
    auto doc = std::make_unique<xml::Document>();
    EXPECT_TRUE(doc->loadFile(path)) << path.toStdString();
    return doc;
}

// Each test gets a new fixture, so changes to the configuration, state and data files do not carry
// over to the next test.
class PackageExport : public fixture::DemoProgram {
protected:
    // Starts empty, separate from the program's own data, and is removed with the fixture. A
    // listing of it therefore shows exactly what an export, or the test itself, put there.
    QTemporaryDir out;
};

} // namespace

// The proposed name joins a prefix, the investor id, the year and the part with underscores. The
// sort flag picks the prefix: true with s1, 2014 and 0 gives ovlrk_s1_2014_0.xml, while false with
// part 2 gives ovlrm_s1_2014_2.xml.
TEST(PackageFormat, ProposedNameAndRefusedNames)
{
    core::AppState state;
    state.WorkRazp = QStringLiteral("s1");
    state.WorkYear = 2014;
    state.WorkPart = 0;
    state.sSort = true;
    EXPECT_EQ(ProposedPackageName(state), QStringLiteral("ovlrk_s1_2014_0.xml"));
    state.sSort = false;
    state.WorkPart = 2;
    EXPECT_EQ(ProposedPackageName(state), QStringLiteral("ovlrm_s1_2014_2.xml"));

    // A refusal quotes the first offending character between these two halves, so the expected
    // text is always lead, character, tail.
    const QString tail = QStringLiteral(") . Използвайте само символи '-' (тире) , '0-9' и 'a-z' (латиница)");
    const QString lead = QStringLiteral("Има непозволени символи за име на пакет за Дрестан (");
    // An empty refusal means the name is accepted. The first row shows that dots and underscores
    // pass, which is why "../x.xml" is refused for its slash and not for the dots before it.
    // Capitals, spaces and Cyrillic letters are refused too, and an empty name has a message of
    // its own.
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {QStringLiteral("ovlrk_s1-2014_0.xml"), QString()},
        {QString(), QStringLiteral("Не сте въвели име на пакета за Дрестан")},
        {QStringLiteral("Ovlr.xml"), lead + QStringLiteral("O") + tail},
        {QStringLiteral("a b.xml"), lead + QStringLiteral(" ") + tail},
        {QStringLiteral("пакет.xml"), lead + QStringLiteral("п") + tail},
        {QStringLiteral("../x.xml"), lead + QStringLiteral("/") + tail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageNameRefusal(c.name), c.refusal) << c.name.toStdString();
}

TEST(PackageFormat, KindTexts)
{
    EXPECT_EQ(PackageKindText(0), QStringLiteral("Инвестиционен план"));
    // The number itself appears in the text for a quarter report, whereas 0 and 5 have fixed
    // wordings.
    EXPECT_EQ(PackageKindText(3), QStringLiteral("Отчет 3 тримесечие"));
    EXPECT_EQ(PackageKindText(5), QStringLiteral("Средносрочна инвестиционна програма"));
}

TEST_F(PackageExport, SinglePackageBytesAttributeOrderAndDigest)
{
    // The input is built to be changed: an outdated version that must be replaced, and a future
    // block whose nested element must not reach the package.
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")),
              dataFile(QStringLiteral("version=\"old\""),
                       QStringLiteral("<future><element id=\"99\"><name>Бъдещ</name></element></future>")));
    const QString path = exportPackageOf(QStringLiteral("sofia"), out.path());
    // When no path comes back, the collected messages are printed, as they hold the export's own
    // reason for stopping.
    ASSERT_FALSE(path.isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();

    // The raw bytes are checked before parsing because a parsed document no longer shows the
    // quotes in the declaration, the missing line break after it, or a trailing newline.
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version='1.0' encoding='windows-1251'?><positions ")) << bytes.left(80).data();
    EXPECT_FALSE(bytes.endsWith('\n'));
    const auto docHolder = readPackage(path);
    xml::Document& doc = *docHolder;
    const xml::Node root = doc.root();
    // The order is part of the format. Here version comes first because the source root already
    // had it, and the remaining attributes follow in the order they are added.
    EXPECT_EQ(root.attrNames(), (QList<QString>{"version", "hash", "workperiod", "workpart", "workid", "razpname",
                                                "razpid"}));
    EXPECT_EQ(root.attr("version"), state.StrDoc.root().attr("version"));
    EXPECT_EQ(root.attr("workperiod"), QStringLiteral("2026"));
    EXPECT_EQ(root.attr("workpart"), QStringLiteral("0"));
    EXPECT_EQ(root.attr("workid"), QStringLiteral("17"));
    EXPECT_EQ(root.attr("razpname"), QStringLiteral("Столична община"));
    EXPECT_EQ(root.attr("razpid"), QStringLiteral("sofia"));
    EXPECT_TRUE(doc.select(QStringLiteral("//future")).isEmpty());
    // One element left means that object 10 survived and element 99 went away together with its
    // future block.
    EXPECT_EQ(doc.select(QStringLiteral("//element")).size(), 1);
    EXPECT_TRUE(core::VerifyDocument(doc));
    // The exported data file itself is not touched.
    EXPECT_TRUE(readFile(file(QStringLiteral("data_sofia/Elm2026.xml"))).contains("<future>"));

    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Файлът е записан под име ") + path +
                                       QStringLiteral(" и е готов за внасяне в Дрестан. Заедно с пакета в Дрестан "
                                                      "трябва да бъдат представени и всички файлове от директория "
                                                      "'forexport'!"));
}

// Setting an attribute that exists replaces its value in place, and only absent ones are appended.
// The four given here stay in front, including muni, which the export does not set, and then come
// hash, workperiod, workpart and workid.
TEST_F(PackageExport, AttributesAlreadyOnTheRootKeepTheirPlaces)
{
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")),
              dataFile(QStringLiteral("version=\"v\" muni=\"1\" razpname=\"Стар\" razpid=\"old\"")));
    const QString path = exportPackageOf(QStringLiteral("sofia"), out.path());
    ASSERT_FALSE(path.isEmpty());
    const auto docHolder = readPackage(path);
    const xml::Document& doc = *docHolder;
    EXPECT_EQ(doc.root().attrNames(), (QList<QString>{"version", "muni", "razpname", "razpid", "hash", "workperiod",
                                                      "workpart", "workid"}));
    EXPECT_EQ(doc.root().attr("razpid"), QStringLiteral("sofia"));
    EXPECT_EQ(doc.root().attr("razpname"), QStringLiteral("Столична община"));
}

TEST_F(PackageExport, CommonCarriesObjectNumberZero)
{
    QDir().mkpath(file(QStringLiteral("data_common")));
    writeFile(file(QStringLiteral("data_common/Elm2026.xml")), dataFile(QStringLiteral("version=\"v\"")));
    // The id must be set on the new entry before the lookup by id below can find it.
    core::AppendElement(state.ConfigDoc.root(), QStringLiteral("razpname"), QStringLiteral("Второстепенен"))
        .setAttr(QStringLiteral("id"), QStringLiteral("common"));
    // A non-zero number in the configuration proves that the 0 in the package is chosen for this
    // investor and is not just the entry's own value passed through.
    RazpEntryById(state.ConfigDoc, QStringLiteral("common")).setAttr(QStringLiteral("workid"), QStringLiteral("55"));
    const QString path = exportPackageOf(QStringLiteral("common"), out.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(readPackage(path)->root().attr("workid"), QStringLiteral("0"));
}

TEST_F(PackageExport, ChangingAnyCharacterBreaksTheDigest)
{
    const QString path = exportPackageOf(QStringLiteral("mrrb"), out.path());
    ASSERT_FALSE(path.isEmpty());
    const auto docHolder = readPackage(path);
    xml::Document& doc = *docHolder;
    // The digest has to hold before the edit, otherwise the failure at the end would prove nothing
    // about the edit.
    ASSERT_TRUE(core::VerifyDocument(doc));
    const xml::Node amount = doc.selectSingle(QStringLiteral("//element/total/pos/src[@id='2']"));
    ASSERT_FALSE(amount.isNull());
    // The copy is needed because the node was declared const. It still refers to the same place in
    // the document, so the change is visible to the digest check. Appending a digit turns, for
    // example, 100 into 1001.
    xml::Node(amount).setText(amount.text() + QStringLiteral("1"));
    EXPECT_FALSE(core::VerifyDocument(doc));
}

TEST_F(PackageExport, ObjectCheckAsksPerSubInvestorAndCancelWritesNothing)
{
    // An object without a region fails isCorrect with its own line.
    QByteArray bad = dataFile(QStringLiteral("version=\"v\""));
    // The replacement works on encoded bytes, which is fine because the tags and digits are plain
    // ASCII. It depends on the demo object having exactly this region; with another value nothing
    // would be replaced and no question would appear.
    bad.replace("<region>9101</region>", "<region></region>");
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")), bad);

    // Answers are queued before the call because the box is raised, and answered, inside the
    // export.
    msgs.queue(ui::Answer::Cancel);
    EXPECT_TRUE(exportPackageOf(QStringLiteral("sofia"), out.path()).isEmpty());
    // Stops the test here if no box was shown, since taking the first item of an empty list is not
    // allowed.
    ASSERT_EQ(msgs.shown().size(), 1);
    const ui::MessageBox& box = msgs.shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Инвеститор Столична община\n\nОбект [10]  Не е въведена община, към която "
                                       "принадлежи обекта!!!\r\nНатиснете OK за продължение с проверка на останалите "
                                       "обекти или Cancel за отказ от експорта"));
    EXPECT_EQ(box.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    // Hidden files are listed as well, so a leftover dot-named temporary file would also fail the
    // check.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // The second run starts from an empty message record and gets the other answer on the same
    // damaged data.
    msgs.clear();
    msgs.queue(ui::Answer::Ok);
    const QString path = exportPackageOf(QStringLiteral("sofia"), out.path());
    ASSERT_FALSE(path.isEmpty());
    // OK keeps the object in the package as it is.
    EXPECT_EQ(readPackage(path)->selectSingle(QStringLiteral("//element[@id='10']/region")).text(), QString());
}

TEST_F(PackageExport, CardItemsOutsideTheStructureLeaveOnlyThePackage)
{
    QByteArray data = dataFile(QStringLiteral("version=\"v\""));
    // The added card item has an id that the structure does not know, which is what makes the
    // export drop it.
    data.replace("</politics>", "</politics><card><item id=\"no-such-item\" file=\"0\">x</item></card>");
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")), data);
    // Taken after the test's own write, so the comparison at the end detects any rewriting of the
    // source data by the export.
    const QByteArray before = readFile(file(QStringLiteral("data_sofia/Elm2026.xml")));
    const QString path = exportPackageOf(QStringLiteral("sofia"), out.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(readPackage(path)->select(QStringLiteral("//card/item")).isEmpty());
    EXPECT_EQ(readFile(file(QStringLiteral("data_sofia/Elm2026.xml"))), before);
}

TEST_F(PackageExport, ExistingPackageCancelAndFailedWriteLeaveItByteIdentical)
{
    // Objects that pass their check: no question comes before the overwrite.
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")), dataFile(QStringLiteral("version=\"v\"")));
    // The working investor is part of the proposed name, so it must be set before the target path
    // is computed. Otherwise the earlier file would sit under a name the export never touches.
    setWorking(QStringLiteral("sofia"));
    const QString target = QDir(out.path()).filePath(ProposedPackageName(state));
    writeFile(target, "earlier package");

    msgs.queue(ui::Answer::Cancel);
    EXPECT_EQ(ExportPackage(state, msgs, out.path(), ProposedPackageName(state)), ExportOutcome::Stopped);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("На избраната дестинация съществува експортен пакет за този период. "
                                                  "Желаете ли да се презапише?"));
    EXPECT_EQ(readFile(target), QByteArray("earlier package"));

    // A folder that cannot be written: the writer's ReadOnly status and
    // message, and the earlier package stays.
    msgs.clear();
    // No answer is queued for this run. That the last message is the write error, and not the
    // overwrite question, shows that the export got past the question and reached the write.
    io::AtomicFile::injectFault(0, EACCES);
    const ExportOutcome outcome = ExportPackage(state, msgs, out.path(), ProposedPackageName(state));
    // The fault is set through a static function and not on one writer object, so it is cleared
    // straight after the call, before any check, to keep it from affecting later writes.
    io::AtomicFile::clearFault();
    EXPECT_EQ(outcome, ExportOutcome::Stopped);
    EXPECT_EQ(state.WriteStatus, QStringLiteral("2"));
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("Забранен достъп до файла/директория (ReadOnly) ") + target);
    EXPECT_EQ(readFile(target), QByteArray("earlier package"));
    // The single entry is the earlier package itself, so the failed write left no partial file
    // beside it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PackageExport, ConsolidatedPackageWrapsTheConsolidatedMembers)
{
    // sofia is marked as a test entry: it stays out.
    RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).setAttr(QStringLiteral("temp"), QStringLiteral("1"));
    // This id switches the export from one investor to the consolidated package, which asks its
    // own question first.
    state.WorkRazp = QStringLiteral("total");
    state.WorkPart = 2;
    const QString name = ProposedPackageName(state);
    ASSERT_EQ(ExportPackage(state, msgs, out.path(), name), ExportOutcome::Written)
        << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(msgs.texts().first().startsWith(QStringLiteral("Вие сте в режим ОБОБЩЕНИ ДАННИ!")));

    const QString path = QDir(out.path()).filePath(name);
    EXPECT_TRUE(readFile(path).startsWith("<?xml version='1.0' encoding='windows-1251'?><all "));
    const auto docHolder = readPackage(path);
    xml::Document& doc = *docHolder;
    EXPECT_EQ(doc.root().name(), QStringLiteral("all"));
    // The wrapper has its own set of attributes: no version or workid, and the hash comes last,
    // whereas in a single package it sits right after version.
    EXPECT_EQ(doc.root().attrNames(), (QList<QString>{"workperiod", "workpart", "razpname", "razpid", "hash"}));
    EXPECT_EQ(doc.root().attr("razpname"), QStringLiteral("*** ОБОБЩЕНИ ДАННИ ***"));
    EXPECT_EQ(doc.root().attr("razpid"), QStringLiteral("total"));
    EXPECT_EQ(doc.root().attr("workpart"), QStringLiteral("2"));
    EXPECT_TRUE(core::VerifyDocument(doc));
    const QList<xml::Node> members = doc.root().childElements();
    // With sofia left out, mrrb is the one remaining member.
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members.first().attr("razpid"), QStringLiteral("mrrb"));
    // Each member's digest was taken while it was a root of its own.
    xml::Document member;
    // Loading the member's markup alone makes it a root again, so its digest can be checked as for
    // a single package. This holds only if wrapping leaves the member's content unchanged.
    member.loadText(members.first().markup());
    EXPECT_TRUE(core::VerifyDocument(member));
}

TEST_F(PackageExport, ConsolidatedWithoutMembersIsAnEmptyWrapper)
{
    // The loop variable is a copy of the node handle, yet the attribute is set in the
    // configuration itself. Marking each entry as a test entry leaves no members.
    for (xml::Node e : RazpEntries(state.ConfigDoc))
        e.setAttr(QStringLiteral("temp"), QStringLiteral("1"));
    state.WorkRazp = QStringLiteral("total");
    // Having no members is not an error: the outcome is Written, and the empty wrapper still
    // carries a valid digest.
    ASSERT_EQ(ExportPackage(state, msgs, out.path(), QStringLiteral("all.xml")), ExportOutcome::Written);
    const auto docHolder = readPackage(QDir(out.path()).filePath(QStringLiteral("all.xml")));
    xml::Document& doc = *docHolder;
    EXPECT_TRUE(doc.root().childElements().isEmpty());
    EXPECT_TRUE(core::VerifyDocument(doc));
}

TEST_F(PackageExport, ConsolidatedStopsAtAMissingMemberFileAndAtCancel)
{
    QFile::remove(file(QStringLiteral("data_sofia/Elm2026.xml")));
    state.WorkRazp = QStringLiteral("total");
    EXPECT_EQ(ExportPackage(state, msgs, out.path(), QStringLiteral("all.xml")), ExportOutcome::Stopped);
    // Only the start and end of the message are compared, because the part between them is the
    // detail of the read failure.
    EXPECT_TRUE(msgs.texts().last().startsWith(QStringLiteral("Грешка във файл с данни за инвеститор Столична община "
                                                              "за 2026\n")));
    EXPECT_TRUE(msgs.texts().last().endsWith(QStringLiteral("\nГенерацията на пакета е прекратена")));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    msgs.clear();
    msgs.queue(ui::Answer::Cancel); // the consolidated view's own question
    EXPECT_EQ(ExportPackage(state, msgs, out.path(), QStringLiteral("all.xml")), ExportOutcome::Stopped);
    // The sofia file is still missing at this point, so a single message also shows that Cancel
    // stops the export before it reports on that member's data.
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Cancel on a member's object check stops the whole package.
    QByteArray bad = dataFile(QStringLiteral("version=\"v\""));
    bad.replace("<region>9101</region>", "<region></region>");
    writeFile(file(QStringLiteral("data_sofia/Elm2026.xml")), bad);
    // Excluding mrrb leaves sofia as the only source of an object question, which makes the
    // expected count of two boxes exact.
    RazpEntryById(state.ConfigDoc, QStringLiteral("mrrb")).setAttr(QStringLiteral("temp"), QStringLiteral("1"));
    msgs.clear();
    // Answers are used in the order queued: OK accepts the consolidated question, then Cancel goes
    // to sofia's object check.
    msgs.queue(ui::Answer::Ok);
    msgs.queue(ui::Answer::Cancel);
    EXPECT_EQ(ExportPackage(state, msgs, out.path(), QStringLiteral("all.xml")), ExportOutcome::Stopped);
    ASSERT_EQ(msgs.shown().size(), 2);
    EXPECT_TRUE(msgs.texts().last().startsWith(QStringLiteral("Инвеститор Столична община\n\nОбект [10] ")));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PackageExport, AnIdThatIsNoFolderIdIsNeverRead)
{
    // A hand-edited configuration: the id would lead out of the program folder.
    writeFile(file(QStringLiteral("victim/Elm2026.xml")), dataFile(QStringLiteral("version=\"v\"")));
    RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).setAttr(QStringLiteral("id"), QStringLiteral("../victim"));
    QString markup;
    // The member export is called directly, so both its results are visible: false is returned and
    // the output markup stays empty.
    EXPECT_FALSE(ExportOne(state, msgs, QStringLiteral("../victim"), markup));
    EXPECT_TRUE(markup.isEmpty());
    // The refusal text is looked for anywhere in the message, which leaves room for other wording
    // around it.
    EXPECT_TRUE(msgs.texts().last().contains(core::RefusedRazpIdText(QStringLiteral("../victim"))));
}
