// A package is outside input: whatever its bytes, the import must refuse
// it with a message or import it whole, and never write outside the target
// sub-investor's folder and the attachments folder.
//
// With KALVIR_FUZZ_SEED=<file> set, the target writes a valid package of the
// demo data to that file and exits (the seed of the corpus).

#include "data_files.h"
#include "fuzz_support.h"
#include "package_import.h"
#include "packages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void copyDemo(const QString& to)
{
    const QDir demo(QStringLiteral(KALVIR_DEMO_DIR));
    for (const QString& f : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(f), QDir(to).filePath(f));
    for (const QString& d : demo.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(to).mkpath(d);
        for (const QString& f : QDir(demo.filePath(d)).entryList(QDir::Files))
            QFile::copy(demo.filePath(d + QLatin1Char('/') + f), QDir(to).filePath(d + QLatin1Char('/') + f));
    }
}

struct Folder {
    QTemporaryDir dir;
    ui::ScriptedMessages messages;
    core::AppState state;
    Folder()
    {
        copyDemo(dir.path());
        state.messages = &messages;
        state.AppDir = dir.path();
        state.WorkYear = 2026;
        state.WorkRazp = QStringLiteral("mrrb");
        state.DataPath = state.DataFolderFor(state.WorkRazp);
        state.ConfigDoc.loadFile(state.ConfigPath());
        core::LoadStructure(state, 2026);
        core::LoadDataFile(state, state.DataFilePath(2026));
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seed = std::getenv("KALVIR_FUZZ_SEED")) {
        Folder& f = folder();
        QString markup;
        if (!investors::ExportOne(f.state, f.messages, QStringLiteral("sofia"), markup))
            std::exit(1);
        QFile out(QString::fromLocal8Bit(seed));
        if (!out.open(QIODevice::WriteOnly) || out.write(xml::toCp1251(investors::PackageDeclaration() + markup, true)) < 0)
            std::exit(1);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Folder& f = folder();
    f.messages.clear();
    const QString package = QDir(f.dir.path()).filePath(QStringLiteral("package.xml"));
    QFile file(package);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    investors::ImportRequest request{package, QStringLiteral("sofia"), QStringLiteral("Столична община")};
    (void)investors::ImportPackage(f.state, f.messages, request);
    // Nothing may appear outside the program folder's own places.
    const QStringList top = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : top)
        if (!(name.startsWith(QLatin1String("data_")) || name.startsWith(QLatin1String("Str")) ||
              name == QLatin1String("kalvir.ini") || name == QLatin1String("forexport") ||
              name == QLatin1String("package.xml") || name.endsWith(QLatin1String(".bmp")) ||
              name.startsWith(QLatin1String(".kalvir.ini."))))
            std::abort();
    return 0;
}
