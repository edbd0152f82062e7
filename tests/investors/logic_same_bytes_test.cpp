// The files the program writes stay byte for byte what they were: the saved
// data file, the single and the consolidated package (with the object
// check's messages), the sorted and the consolidated data file and the empty
// data file, all from one fixed program folder. The expected digests were
// taken from these outputs as the program wrote them before its writer,
// digest and validation were reworked for speed; a change of any output
// byte shows here.
//
// The folder is the demo with the working sub-investor's data made hard:
// the demo objects, synthetic ones beside them (their directories listed a
// second time), and objects that fail each kind of check, carry card items
// in and outside their card structure, sit outside the classification, and
// hold texts with markup characters, controls and characters windows-1251
// lacks, in elements and attributes.

#include "investor_fixture.h"

#include "data_files.h"
#include "package_export.h"
#include "packages.h"
#include "synthetic_data.h"
#include "whole_file_ops.h"
#include "xml_tools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using fixture::readFile;

namespace {

const QString kHardText = QStringLiteral("A & B <c> \"q\" 'a' \ttab\r\nред ü € 😀 „№“ ẞ > ]]>");

xml::Node firstElement(const xml::Document& doc) { return doc.selectSingle(QStringLiteral("//element")); }

// An object from the demo, changed by `edit`, appended under `parent`.
xml::Node addObject(xml::Node parent, const xml::Node& model, const QString& id,
                    const std::function<void(xml::Node&)>& edit)
{
    xml::Node e = parent.appendCopy(model);
    e.setAttr(QStringLiteral("id"), id);
    edit(e);
    return e;
}

xml::Node child(xml::Node parent, const QString& name, const QString& id)
{
    for (xml::Node c = parent.firstChildElement(name); c; c = c.nextSiblingElement(name))
        if (c.attr(QStringLiteral("id")) == id)
            return c;
    xml::Node c = parent.appendElement(name);
    c.setAttr(QStringLiteral("id"), id);
    return c;
}

void addCard(xml::Node e, const QStringList& ids)
{
    xml::Node card = e.appendElement(QStringLiteral("card"));
    for (const QString& id : ids) {
        xml::Node item = card.appendElement(QStringLiteral("item"), QStringLiteral("Текст ") + id);
        item.setAttr(QStringLiteral("id"), id);
        item.setAttr(QStringLiteral("file"), QStringLiteral("0"));
    }
}

void setAmounts(xml::Node e, const QString& group, const QString& raz)
{
    for (xml::Node g : e.childElements(QStringLiteral("group")))
        g.remove();
    xml::Document part;
    ASSERT_TRUE(part.loadText(QStringLiteral("<x>") + group + raz + QStringLiteral("</x>")));
    for (xml::Node c = part.root().firstChildElement(); c; c = c.nextSiblingElement())
        e.appendCopy(c);
}

QByteArray hardDataFile(const xml::Document& structure)
{
    xml::Document doc;
    EXPECT_TRUE(doc.loadFile(testing_support::demoDir() + QStringLiteral("/data_mrrb/Elm2026.xml")));
    xml::Node root = doc.root();
    root.setAttr(QStringLiteral("razpname"), kHardText);
    root.setAttr(QStringLiteral("razpid"), QStringLiteral("стар"));

    // Synthetic objects: their directory chains stand a second time beside
    // the demo's.
    xml::Document synthetic;
    EXPECT_TRUE(synthetic.loadText(synthetic::SyntheticDataFile(structure, 400)));
    for (xml::Node c = synthetic.root().firstChildElement(); c; c = c.nextSiblingElement())
        root.appendCopy(c);

    xml::Document model;
    model.copyFrom(doc);
    const xml::Node m = firstElement(model);
    xml::Node leaf = child(child(child(root, QStringLiteral("dir"), QStringLiteral("4")), QStringLiteral("dir"),
                                 QStringLiteral("41")),
                           QStringLiteral("dir"), QStringLiteral("411"));

    // Texts in elements and attributes.
    addObject(leaf, m, QStringLiteral("501"), [](xml::Node& e) {
        e.firstChildElement(QStringLiteral("name")).setText(kHardText);
        e.firstChildElement(QStringLiteral("supplier")).setText(QStringLiteral("  ") + kHardText + QStringLiteral("  "));
        e.setAttr(QStringLiteral("note"), kHardText);
    });
    // Outside the classification: under the root, under an unknown and under a branch directory.
    addObject(root, m, QStringLiteral("502"), [](xml::Node&) {});
    addObject(child(root, QStringLiteral("dir"), QStringLiteral("999")), m, QStringLiteral("503"), [](xml::Node&) {});
    addObject(child(root, QStringLiteral("dir"), QStringLiteral("1")), m, QStringLiteral("504"), [](xml::Node&) {});
    addObject(child(child(root, QStringLiteral("dir"), QStringLiteral("1")), QStringLiteral("grp"), QStringLiteral("11")),
              m, QStringLiteral("505"), [](xml::Node&) {});
    // Card items in and outside each class, an investment project, the class edges.
    addObject(leaf, m, QStringLiteral("506"), [](xml::Node& e) {
        e.setAttr(QStringLiteral("investproject"), QStringLiteral("1"));
        e.firstChildElement(QStringLiteral("investprojectsum")).setText(QStringLiteral("500000"));
        addCard(e, {QStringLiteral("1101"), QStringLiteral("2101"), QStringLiteral("9999"), QStringLiteral("11"),
                    QStringLiteral("1102")});
        addCard(e, {QStringLiteral("101"), QStringLiteral("1301")});
    });
    addObject(leaf, m, QStringLiteral("507"), [](xml::Node& e) {
        e.setAttr(QStringLiteral("investproject"), QStringLiteral("1"));
        e.firstChildElement(QStringLiteral("investprojectsum")).setText(QStringLiteral("100000"));
        addCard(e, {QStringLiteral("2101"), QStringLiteral("9999")});
    });
    addObject(leaf, m, QStringLiteral("508"), [](xml::Node& e) {
        addCard(e, {QStringLiteral("2101"), QStringLiteral("2402"), QStringLiteral("101"), QStringLiteral("")});
    });
    addObject(leaf, m, QStringLiteral("509"), [](xml::Node& e) {
        e.firstChildElement(QStringLiteral("total")).remove();
        addCard(e, {QStringLiteral("101"), QStringLiteral("1101"), QStringLiteral("301")});
    });
    // Amounts that fail each check of the sections.
    addObject(leaf, m, QStringLiteral("510"), [](xml::Node& e) {
        setAmounts(e,
                   QStringLiteral("<group id='1'><pos><src id='1' a1='5' a2='5' a3='5' a4='900'>100</src>"
                                  "<src id='9' a1='0' a2='0' a3='0' a4='0'>50</src><src id='2'>7</src></pos>"
                                  "<raz><src id='77' type='1'>100</src><src id='1' type='1'>100</src></raz></group>"),
                   QStringLiteral("<group id='2'><raz><src id='1' type='1' a1='-5'>10</src>"
                                  "<src id='2' type='x' a1='500'>20</src></raz><pos><src id='1'>30</src></pos></group>"
                                  "<group id='1'><raz><src id='2' a1='1' a2='2' a3='3' a4='400'>40</src></raz></group>"
                                  "<group id='3'><pos><src id='3' a4='9'>5</src></pos></group>"
                                  "<group id='4'><pos><src id='x'>1</src></pos><raz><src id='04'>1</src></raz></group>"
                                  "<group id='04'><raz><src id='1'>1000</src></raz></group>"));
    });
    addObject(leaf, m, QStringLiteral("511"), [](xml::Node& e) {
        e.setAttr(QStringLiteral("stop"), QStringLiteral("1"));
        e.firstChildElement(QStringLiteral("year1")).setText(QStringLiteral("2030"));
        e.firstChildElement(QStringLiteral("count")).setText(QStringLiteral("0"));
        e.firstChildElement(QStringLiteral("functions")).setText(QStringLiteral("0"));
        e.firstChildElement(QStringLiteral("region")).setText(QString());
        e.firstChildElement(QStringLiteral("politics")).setText(QStringLiteral("8101"));
    });
    addObject(leaf, m, QStringLiteral("512"), [](xml::Node& e) {
        e.firstChildElement(QStringLiteral("politics")).setText(QStringLiteral("7777"));
        e.firstChildElement(QStringLiteral("importsuma")).setText(QStringLiteral("99999999"));
    });
    // Future objects leave the package.
    xml::Node future = root.appendElement(QStringLiteral("future"));
    addObject(child(child(future, QStringLiteral("dir"), QStringLiteral("1")), QStringLiteral("dir"),
                    QStringLiteral("11")),
              m, QStringLiteral("513"), [](xml::Node&) {});
    return doc.toBytes();
}

struct Output {
    const char* name;
    qsizetype size;
    const char* sha256;
};

// As the program wrote them before the rework (see the top).
const Output kExpected[] = {
    {"saved data file", 530982,
     "0f38901f508354cac17424b855e8f392198d3629c165b423c6bcf5b5f44f5c0b"},
    {"package", 355666,
     "0995856467f563702314d21181ce2fa0540d1245afaa03e5cccab9741b832f85"},
    {"package messages", 9068,
     "63517e47652609ab1ef89b5513ce580d287d328f02b72c344843f4503be7902c"},
    {"sorted data file", 529650,
     "0a305fccd8f30d62531cec0a51fd77f28e84952bfdd9d04125adce4ba5481b61"},
    {"consolidated data file", 568765,
     "d076b2b7964917e23b3c577e3ada2dcb2f96f25093c23ad63093751c06f6743a"},
    {"consolidated package", 371892,
     "24935213aaf098b402d32b675606a2360ba6ca0223b364d30a32a8b1f28e6d05"},
    {"consolidated package messages", 9439,
     "757e9650b62ce2e27cb696f42900e207d847b2b47e29308891650d181b58b12b"},
    {"empty data file", 85,
     "1e4309b6e764966d6d0a869e0a13f02bbb49a04546c4537e7f75e37328d07097"},
};

class SameBytes : public fixture::DemoProgram {
protected:
    void check(const char* name, const QByteArray& bytes)
    {
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        const Output* expected = nullptr;
        for (const Output& o : kExpected)
            if (qstrcmp(o.name, name) == 0)
                expected = &o;
        ASSERT_NE(expected, nullptr) << name;
        if (bytes.size() == expected->size && digest == expected->sha256)
            return;
        // Kept for a look at what changed.
        const QString kept = QDir(keep.path()).filePath(QString::fromLatin1(name).replace(' ', '_'));
        fixture::writeFile(kept, bytes);
        keep.setAutoRemove(false);
        ADD_FAILURE() << name << ": " << bytes.size() << " bytes, sha256 " << digest.constData() << " (expected "
                      << expected->size << ", " << expected->sha256 << "); written to " << kept.toStdString();
    }
    // The texts of the boxes shown, the package's folder named alike in every run.
    QByteArray messages() const
    {
        return msgs.texts().join(QStringLiteral("\n---\n")).replace(out.path(), QStringLiteral("<out>")).toUtf8();
    }

    QTemporaryDir out;
    QTemporaryDir keep;
};

} // namespace

TEST_F(SameBytes, EveryWrittenFileKeepsItsBytes)
{
    fixture::writeFile(file(QStringLiteral("data_mrrb/Elm2026.xml")), hardDataFile(state.StrDoc));
    setWorking(QStringLiteral("mrrb"));
    ASSERT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(' ').toStdString();

    ASSERT_TRUE(core::SaveDataFile(state));
    check("saved data file", readFile(state.DataFilePath(2026)));

    ASSERT_EQ(investors::ExportPackage(state, msgs, out.path(), QStringLiteral("p.xml")),
              investors::ExportOutcome::Written);
    check("package", readFile(QDir(out.path()).filePath(QStringLiteral("p.xml"))));
    check("package messages", messages());
    msgs.clear();

    ASSERT_TRUE(core::SortDataFile(state));
    check("sorted data file", readFile(state.DataFilePath(2026)));

    // The consolidated view: the sorted file of mrrb and the demo's sofia.
    state.WorkRazp = QStringLiteral("total");
    state.WorkRazpName.clear();
    state.DataPath = state.DataFolderFor(state.WorkRazp);
    QDir().mkpath(state.DataPath);
    ASSERT_TRUE(core::RegenerateConsolidated(state));
    check("consolidated data file", readFile(state.DataFilePath(2026)));
    core::LoadDataFile(state, state.DataFilePath(2026));
    msgs.clear();
    ASSERT_EQ(investors::ExportPackage(state, msgs, out.path(), QStringLiteral("all.xml")),
              investors::ExportOutcome::Written);
    check("consolidated package", readFile(QDir(out.path()).filePath(QStringLiteral("all.xml"))));
    check("consolidated package messages", messages());

    const QString empty = QDir(state.DataPath).filePath(QStringLiteral("Elm2031.xml"));
    core::WriteXMLFile(state, empty, QString());
    check("empty data file", readFile(empty));
}
