#pragma once

// The export window's "Старт": the name check, the package of the working
// sub-investor or, in the consolidated view, of every sub-investor that
// takes part in consolidation, and its file.

#include <QString>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

class PackageProgress;

enum class ExportOutcome {
    NameRefused, // the window selects the name's text
    Stopped,     // refused, cancelled or not written: nothing changed on disk
    Written,     // the success message was shown: the window closes
};

// Builds the whole package in memory and writes it only at the end, through
// the atomic writer: a package that fails at any point leaves no file, and an
// earlier package of that name stays as it was.
ExportOutcome ExportPackage(core::AppState& state, ui::Messages& msg, const QString& folder, const QString& fileName,
                            PackageProgress* progress = nullptr);

} // namespace investors
