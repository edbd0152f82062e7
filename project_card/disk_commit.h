#pragma once

// Writing one part of one object to the data file on disk, leaving every
// other pending edit of ElmDoc in memory only. The card window's caller
// reloads the data file when the card is left without saving; so what the
// disk holds must stay "the last accepted state plus the steps that are
// committed at once" (a removed attachment, the evaluation table's save),
// never the card's unsaved texts.

#include "xml_document.h"

#include <QString>

#include <functional>

namespace core {
struct AppState;
}

namespace project_card {

// Loads the data file on disk into a document of its own, applies `change`
// to the object's element there and writes the file (not when `change`
// reports that it changed nothing). When the file cannot
// be read or does not hold the object, the whole of ElmDoc is written
// instead, as the plain save does. False (after the save's message) when
// the write fails.
bool CommitObjectChange(core::AppState& state, const QString& objectId,
                        const std::function<bool(xml::Node diskElement)>& change);

// The object's `table` on disk becomes the one in ElmDoc (or goes, when
// ElmDoc has none).
bool SaveObjectTable(core::AppState& state, const QString& objectId);
// The card document record of that item and stored name goes from the
// disk, and the item's remaining records are numbered again.
bool CommitCardDocRemoval(core::AppState& state, const QString& objectId, const QString& itemId,
                          const QString& storedName);
// The table document with that id goes from the disk.
bool CommitTableDocRemoval(core::AppState& state, const QString& objectId, int docId);

// Puts a copy of `replacement` (null: nothing) in the place of the first
// child `name` of `parent`, keeping the order of the other children; with
// no such child the copy is appended.
void ReplaceChild(xml::Node parent, const QString& name, const xml::Node& replacement);

} // namespace project_card
