#pragma once

// Stored names of attached documents and the one check they pass before any
// copy, open or delete. A stored name comes from the data file, and so from
// any imported package: it is joined to the "forexport" folder only after
// this check, so that no name can reach outside that folder.

#include <QString>

namespace core {
struct AppState;
}

namespace project_card {

// "<program folder>/forexport".
QString ForExportFolder(const core::AppState& state);

// Not empty after trimming, not "." or "..", and no "/", "\", ":", NUL or
// other control character: a bare file name on Linux and on Windows alike.
bool IsSafeAttachmentName(const QString& name);

enum class NameProblem {
    None,
    BadName, // the name fails IsSafeAttachmentName or resolves elsewhere
    Link,    // a symbolic link stands at the path
};

struct AttachmentPath {
    QString path; // "" unless ok()
    NameProblem problem = NameProblem::None;
    bool ok() const { return problem == NameProblem::None; }
};

// The path of `name` directly inside `folder`, refused for a bad name or
// for a symbolic link at that path (dangling or not).
AttachmentPath CheckedAttachmentPath(const QString& folder, const QString& name);

// The message of a refused name: "Невалидно име на прикачен файл: " + name,
// or the one of a symbolic link.
QString RefusalText(const QString& name, NameProblem problem);

// What the user's picked file contributes to a stored name: its file name,
// trimmed, with the characters that Windows refuses in a file name (and
// control characters) turned into "_", so that packages stay portable.
QString AttachmentTitle(const QString& pickedPath);

// "<razp>_<object>_<item>_<title>" for a card document and
// "<razp>_<object>_table_<document>_<title>" for a table document.
QString CardDocName(const QString& razp, const QString& objectId, const QString& itemId, const QString& title);
QString TableDocName(const QString& razp, const QString& objectId, int docId, const QString& title);

// The stored name without everything up to and including its last "_".
QString DisplayName(const QString& storedName);

// Stored names keep line breaks as the two characters "\n", trimmed.
QString StoredNameText(const QString& name);

} // namespace project_card
