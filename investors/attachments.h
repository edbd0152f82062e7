#pragma once

// Where the attached documents of a package are: their stored names and the
// folders and files they stand for. A stored name is joined to a folder only
// through core::CheckedAttachmentPath (attachment_names.h).

#include "xml_document.h"

#include <QString>
#include <QStringList>

namespace investors {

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
