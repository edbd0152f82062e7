#pragma once

// Where an object lives in the data document and how a new one gets its
// number: the classification path of an element, the directory chain that
// stores it (created on demand, pruned when emptied), the commit of the
// wizard's working copy into ElmDoc, and the sub-investor's object counter.

#include "xml_document.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace core {
struct AppState;
}

namespace object_editor {

// The configuration entry of the working sub-investor; null when missing.
xml::Node WorkRazpEntry(const core::AppState& state);

// The next object number: the first number above the sub-investor's
// `workid` that no element of ElmDoc uses (future objects included). It is
// written back into `workid` in ConfigDoc at once. nullopt, with no document
// changed, when `workid` is missing, not a whole number, or the next number
// would not fit 32 bits.
std::optional<QString> ReserveObjectId(core::AppState& state);

// The directory ids from the root down to the element's own directory,
// whether it is stored under positions or positions/future.
QStringList ClassificationIds(const xml::Node& element);
// The tree key of a classification: "/positions" and one step per directory.
QString ClassificationKey(const QStringList& ids);
// A tree key as the preselection takes it: a specification key (the
// specification id before "#") becomes the classification key; "" is the root.
QString PreselectionKey(const QString& curPath);

// Puts the edited copy `work` into ElmDoc under the chosen classification.
// `original` is the element the copy was taken from (null for a new object):
// it keeps its place among its siblings when its directory did not change,
// and is moved (its old chain pruned) when it did. Returns the stored element.
xml::Node CommitElement(core::AppState& state, const xml::Node& work, xml::Node original, const QStringList& ids,
                        bool future);

} // namespace object_editor
