#pragma once

// Stored names of attached documents and the one check they pass before any
// copy, open or delete. A stored name comes from a data file, and so from
// any imported package: it is joined to a folder only after this check, so
// that no name can reach outside that folder.

#include <QString>

namespace core {

struct AppState;

// "<program folder>/forexport", the folder of attached documents.
QString ForExportFolder(const AppState& state);

// "/", "\", ":", NUL and every other control character (C0, DEL, C1): the
// characters a stored name may not hold.
bool IsRefusedNameCharacter(QChar c);

// Not empty after trimming, not "." or "..", no refused character and not
// ending in the writers' temporary suffix ".kalvir-tmp": a bare file name
// on Linux and on Windows alike.
bool IsSafeAttachmentName(const QString& name);

enum class NameProblem {
    None,
    BadName, // the name fails IsSafeAttachmentName or resolves elsewhere
    Link,    // a symbolic link stands at the path
    LinkedFolder, // the folder itself is a symbolic link
};

struct AttachmentPath {
    QString path; // "" unless ok()
    NameProblem problem = NameProblem::None;
    bool ok() const { return problem == NameProblem::None; }
};

// The path of `name` directly inside `folder`, refused for an empty folder,
// for a bad name, for a folder that is itself a symbolic link and for a
// symbolic link at that path (dangling or not).
AttachmentPath CheckedAttachmentPath(const QString& folder, const QString& name);

// The message of a refused name: "Невалидно име на прикачен файл: " + name,
// the one of a symbolic link, or for a linked folder LinkedFolderText of
// `folder`.
QString RefusalText(const QString& name, NameProblem problem, const QString& folder = QString());

// Whether `folder` is one of the program folder's own folders ("forexport",
// "data_<id>"): below the program folder with no symbolic link on the way
// (still missing counts, it will be made as a real folder). Every copy into
// and every deletion from such a folder asks this first.
bool IsOwnFolder(const AppState& state, const QString& folder);

// "Папката <folder> е символна връзка или е извън папката на програмата. …"
QString LinkedFolderText(const QString& folder);

} // namespace core
