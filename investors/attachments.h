#pragma once

// Stored names of attached documents. A name comes from a data file, and so
// from any imported package: it is joined to a folder only after one check,
// so that no name can reach outside "forexport".

#include "xml_document.h"

#include <QString>
#include <QStringList>

namespace investors {

// Not empty after trimming, not "." or "..", and no "/", "\", ":", NUL or
// control character: a bare file name on Linux and on Windows alike.
bool IsSafeAttachmentName(const QString& name);

// The path of `name` directly inside `folder`; "" when the name is refused
// or would resolve anywhere else.
QString AttachmentPathIn(const QString& folder, const QString& name);

// The stored names an object carries, in the order they travel: its card
// items marked as files, then its table's documents.
QStringList AttachmentNames(const xml::Node& element);

// A subfolder of `parent` named `name`, looked up exactly first and then
// without regard to case (a folder copied from Windows may read
// "ForExport"). Links are not taken. "" when there is none.
QString FindSubfolder(const QString& parent, const QString& name);

// A regular file that is not a symbolic link.
bool IsPlainFile(const QString& path);
// Whether anything, a dangling link included, stands at the path.
bool PathTaken(const QString& path);
// A symbolic link, dangling or not.
bool IsLink(const QString& path);

} // namespace investors
