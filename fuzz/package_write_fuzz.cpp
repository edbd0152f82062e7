// The import past its digest: each input is read as XML, signed again and
// imported with Yes/OK to every question, so that the checks of the
// content, the data file's write, the raised counter, the attachments and
// the rollback all see fuzzed input. Some inputs also get a full disk
// after a number of bytes taken from the input itself, so the rollback runs.
//
// What must hold: nothing is written outside the program folder; the
// package's own folder is never changed; an import that did not complete
// leaves every file of the program folder as it was; a completed one
// leaves a data file that loads.
//
// With KALVIR_FUZZ_SEED=<file> set, the target writes a package of the demo
// data whose objects name the documents beside it, and exits.

#include "package_folder.h"
#include "package_import.h"
#include "safe_writer.h"
#include "xml_tools.h"

#include <QCryptographicHash>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

// Yes where a box offers it, OK otherwise: the import goes as far as it can.
class AgreeingMessages : public ui::Messages {
public:
    ui::Answer ask(const ui::MessageBox& box) override
    {
        return box.buttons == ui::Buttons::YesNo || box.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                           : ui::Answer::Ok;
    }
};

const char* const kDocuments[] = {"sofia_1_1101_plan.doc", "sofia_1_table_4_effect.xls", "empty.doc"};

fuzzing::PackageFolder& folder()
{
    static AgreeingMessages messages;
    static fuzzing::PackageFolder f(messages);
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::PackageFolder& f = folder();
    // The documents the seed names, beside the package; one is empty, and
    // one is already in the program's folder (the overwrite question).
    const QString source = QDir(f.outside.path()).filePath(QStringLiteral("forexport"));
    fuzzing::writeBytes(QDir(source).filePath(QString::fromLatin1(kDocuments[0])), QByteArray(3000, 'p'));
    fuzzing::writeBytes(QDir(source).filePath(QString::fromLatin1(kDocuments[1])), "effect table");
    fuzzing::writeBytes(QDir(source).filePath(QString::fromLatin1(kDocuments[2])), QByteArray());
    fuzzing::writeBytes(QDir(f.dir.path()).filePath(QStringLiteral("forexport/") + QString::fromLatin1(kDocuments[1])),
                        "older table");
    f.initial = fuzzing::filesIn(f.dir.path());
    fuzzing::writeSeedAndExitIfAsked(f, [](xml::Document& doc) {
        xml::Node element = doc.selectSingle(QStringLiteral("//element"));
        if (element.isNull())
            std::exit(1);
        xml::Node card = core::AppendElement(element, QStringLiteral("card"), QString());
        core::AppendElement(card, QStringLiteral("item"), QString::fromLatin1(kDocuments[0])).setAttr("file", "1");
        core::AppendElement(card, QStringLiteral("item"), QString::fromLatin1(kDocuments[2])).setAttr("file", "1");
        xml::Node table = core::AppendElement(element, QStringLiteral("table"), QString());
        core::AppendElement(table, QStringLiteral("docs"), QString::fromLatin1(kDocuments[1])).setAttr("id", "4");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    xml::Document doc;
    xml::LoadOptions options;
    options.rejectDoctype = true;
    if (!doc.loadBytes(input, options) || doc.root().isNull())
        return 0;
    core::SignDocument(doc);
    const QByteArray package = doc.toBytes();
    if (package.isEmpty())
        return 0;

    fuzzing::PackageFolder& f = folder();
    fuzzing::writeBytes(f.packagePath(), package);
    const fuzzing::Files outsideBefore = fuzzing::filesIn(f.outside.path());
    // One input in four meets a full disk somewhere in its writes.
    const QByteArray digest = QCryptographicHash::hash(input, QCryptographicHash::Sha1);
    const auto pick = quint32(quint8(digest[0])) | quint32(quint8(digest[1])) << 8 | quint32(quint8(digest[2])) << 16;
    if (pick % 4 == 0)
        io::AtomicFile::injectFault(qint64(pick >> 2) % 40000, ENOSPC);

    investors::ImportRequest request{f.packagePath(), QStringLiteral("sofia"), QStringLiteral("Столична община")};
    const investors::ImportOutcome outcome = investors::ImportPackage(f.state, *f.messages, request);
    io::AtomicFile::clearFault();

    if (fuzzing::filesIn(f.outside.path()) != outsideBefore)
        std::abort(); // the package's folder is only read
    const fuzzing::Files now = fuzzing::filesIn(f.dir.path());
    if (outcome != investors::ImportOutcome::Imported && now != f.initial)
        std::abort(); // a refused, cancelled or failed import changed a file
    for (auto it = now.begin(); it != now.end(); ++it) {
        const QString top = it.key().section(QLatin1Char('/'), 0, 0);
        if (!(top.startsWith(QLatin1String("data_")) || top.startsWith(QLatin1String("Str")) ||
              top == QLatin1String("kalvir.ini") || top == QLatin1String("forexport") ||
              top.endsWith(QLatin1String(".bmp"))))
            std::abort();
        if (io::isTemporaryName(QFileInfo(it.key()).fileName()))
            std::abort(); // a temporary or kept file outlived the import
    }
    if (outcome == investors::ImportOutcome::Imported) {
        xml::Document stored;
        if (!stored.loadFile(QDir(f.dir.path()).filePath(QStringLiteral("data_sofia/Elm2026.xml"))))
            std::abort();
    }
    f.restore();
    return 0;
}
