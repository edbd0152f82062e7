#pragma once

// Rewrites of a whole data file: the sort into the classification's order,
// the regeneration of the consolidated data, and the transfer of the
// objects into a new year. Each builds its result in memory; the file on
// disk is replaced only once the result is complete.

#include "xml_document.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace core {

struct AppState;

// The directory ids of a tree key as IdStep makes it: "/positions" followed
// by one step "/dir[@id=<literal>]" per directory, the literal in any of
// quoteLiteral's forms (so an id may hold "/", "]" or quotes). nullopt for
// any other text.
std::optional<QStringList> TreeKeyIds(const QString& key);

// Creates every missing directory of a chain of ids (outermost first) as a
// `dir` element and returns the innermost one; the root for no ids.
xml::Node ObjectSetDir(xml::Document& doc, const QStringList& ids);
// The same for a tree key ("/positions/dir[@id='1']/..."); null, and
// nothing created, when the text is no such key.
xml::Node ObjectSetDir(xml::Document& doc, const QString& sDir);
// The same in ElmDoc, making sure a `future` element exists first; with
// `future` the chain stands under it (positions/future).
xml::Node PositionsSetDir(AppState& state, const QStringList& ids, bool future = false);
xml::Node PositionsSetDir(AppState& state, const QString& path);

// The directory chains of the classification tree in its order: the root
// (no ids) first, then each directory followed by its subdirectories, in
// the structure's order; each chain lists the ids from the outermost down.
QList<QStringList> ClassificationKeys(const xml::Document& strDoc);

// Sorts ElmDoc into the classification's order, saves it and loads it
// again. Objects under a directory the classification lacks, or under any
// other chain of elements, are kept, behind the known ones, under their own
// path. False (with a message) when the file could not be written or the
// sorted document would not hold every object; ElmDoc is then unchanged.
bool SortDataFile(AppState& state);

// Progress of the consolidation: caption, range and value of the bar.
struct Progress {
    std::function<void(const QString& caption, int min, int max)> begin;
    std::function<void(int value)> step;
    std::function<void()> end;
};

// Merges the data files of every sub-investor that takes part in
// consolidation into the data file of "total" (DataPath must be its
// folder). False when the result could not be written; the previous
// consolidated file then stays. ScratchDoc is left empty either way.
bool RegenerateConsolidated(AppState& state, const Progress& progress = {});

// Turns ElmDoc, still holding the previous year's data, into the new
// year's: `projectBudget` is the 'Проектобюджет' mode (future objects whose
// start has come move in; the year's task is added to the assimilated
// amounts), otherwise 'Годишен план' (the quarter IV amounts are added).
// False, after a message, when an assimilated amount would leave the 32-bit
// range: ElmDoc is then half transferred and the caller must load it again;
// nothing has been written.
[[nodiscard]] bool TransferToNewYear(AppState& state, int newYear, bool projectBudget);

// The consolidated name of an object taken from a member.
QString ConsolidatedName(const QString& name, const QString& memberName, const QString& oldId);

} // namespace core
