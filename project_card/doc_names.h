#pragma once

// The stored names the card and the table build for attached documents, and
// how they are shown. Every stored name still passes the one check of
// core/attachment_names.h before any copy, open or delete.

#include <QString>

namespace project_card {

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
