#pragma once

// The import of a single package into a sub-investor's folder: the package
// is read as outside input (no document type, no entities, a size cap), its
// digest and identification checked, and then, all or nothing, the data file
// for the package's year replaced (a backup of the old one kept), the
// entry's object counter raised and saved, and the attached documents copied
// into the program's "forexport" folder.

#include <QString>

#include <cstdint>
#include <optional>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}
namespace xml {
class Node;
}

namespace investors {

// The largest package file read: far above any year's data, far below what
// would strain the machine.
constexpr qint64 kMaxPackageBytes = 64ll * 1024 * 1024;

struct ImportRequest {
    QString packagePath; // "" when no file was chosen
    QString targetId;    // the register's selected entry (ImportTargetId)
    QString targetName;  // its display name (ImportRazpName)
};

enum class ImportOutcome {
    Refused,   // a check failed, with its message; nothing changed
    Cancelled, // the user said Cancel; nothing changed
    Failed,    // a write failed and everything was put back
    Imported,
};

// The identification of a package root, as the import accepts it.
struct PackageIdentity {
    std::int32_t workid = 0; // digits, below 2^31 - 1
    int year = 0;            // workperiod: four digits
    int part = 0;            // workpart: one digit 0..5
};
std::optional<PackageIdentity> ReadPackageIdentity(const xml::Node& root);

ImportOutcome ImportPackage(core::AppState& state, ui::Messages& msg, const ImportRequest& request);

} // namespace investors
