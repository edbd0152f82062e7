// A package is outside input: whatever its bytes, the import must refuse
// it with a message or import it whole, and never write outside the target
// sub-investor's folder and the attachments folder. The digest is checked
// first, so this target mostly fuzzes that check and the reading before it;
// package_write_fuzz signs each input again to reach the writes.
//
// With KALVIR_FUZZ_SEED=<file> set, the target writes a valid package of the
// demo data to that file and exits (the seed of the corpus).

#include "package_folder.h"
#include "package_import.h"

#include <cstdint>
#include <cstdlib>

namespace {

fuzzing::PackageFolder& folder()
{
    static ui::ScriptedMessages messages;
    static fuzzing::PackageFolder f(messages);
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::writeSeedAndExitIfAsked(folder(), [](xml::Document&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::PackageFolder& f = folder();
    static_cast<ui::ScriptedMessages*>(f.messages)->clear();
    fuzzing::writeBytes(f.packagePath(), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    investors::ImportRequest request{f.packagePath(), QStringLiteral("sofia"), QStringLiteral("Столична община")};
    (void)investors::ImportPackage(f.state, *f.messages, request);
    // Nothing may appear outside the program folder's own places.
    for (const QString& name : QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!(name.startsWith(QLatin1String("data_")) || name.startsWith(QLatin1String("Str")) ||
              name == QLatin1String("kalvir.ini") || name == QLatin1String("forexport") ||
              name.endsWith(QLatin1String(".bmp"))))
            std::abort();
    f.restore();
    return 0;
}
