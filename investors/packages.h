#pragma once

// The package format shared by the export and the import: the identification
// attributes of a package root, their order, the digest, the consolidated
// `all` wrapper, the file name, and the building of one sub-investor's
// package root from its data file (ExportOne).
//
// The digest proves that a package was not changed after it was made; it
// does not prove who made it. Whoever reads a package treats its content as
// outside input.

#include "xml_document.h"

#include <QString>
#include <QStringList>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

// Every package file begins with exactly this, followed by the root markup.
QString PackageDeclaration();

// Where the long work of a package shows itself: a caption and a bar. The
// export window implements it; tests pass nothing.
class PackageProgress {
public:
    virtual ~PackageProgress() = default;
    virtual void setCaption(const QString& /*text*/) {}
    virtual void setRange(int /*maximum*/) {}
    virtual void setValue(int /*value*/) {}
    virtual void toMaximum() {}
    virtual void setBusy(bool /*busy*/) {}
};

// The first identification steps on a data file's root: `hash` emptied (or
// appended), then `version` replaced by the structure file's.
void BeginPackageRoot(xml::Document& doc, const QString& version);
// The remaining steps: `workperiod`, `workpart`, `workid`, `razpname`,
// `razpid`, then the digest in `hash`. Attributes already present keep their
// places and take the new values. Gives the signed root's markup.
QString FinishPackageRoot(xml::Document& doc, int workYear, int workPart, const QString& workid,
                          const QString& razpname, const QString& razpid);

// Builds the consolidated package in `out` from the members' root markups:
// `all` with `workperiod`, `workpart`, `razpname`, `razpid` "total" and its
// digest over the members with theirs. False when the text does not read
// back (`reason` tells why). `markup`, when given, receives the signed root's
// markup.
bool BuildConsolidatedPackage(xml::Document& out, const QStringList& memberMarkups, int workYear, int workPart,
                              QString* reason, QString* markup = nullptr);

// "Инвестиционен план", "Отчет <n> тримесечие", "Средносрочна инвестиционна програма".
QString PackageKindText(int workPart);

// "ovlrk_" (municipality) or "ovlrm_", then WorkRazp, year and period.
QString ProposedPackageName(const core::AppState& state);
// The refusal of a package file name, "" when the name is accepted.
QString PackageNameRefusal(const QString& trimmedName);

// The package root of the sub-investor `RazpID`: its data file on disk for
// the working year, without future objects, each object checked with
// isCorrect (OK goes on, Cancel stops), card items outside the object's card
// structure dropped from this copy only, identification and digest set.
// False (after the message) when the data file cannot be read, the id is
// not a folder id, or the user stops.
bool ExportOne(core::AppState& state, ui::Messages& msg, const QString& RazpID, QString& sXMLContent,
               PackageProgress* progress = nullptr);

} // namespace investors
