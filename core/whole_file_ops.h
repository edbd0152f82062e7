#pragma once

// Rewrites of a whole data file: the sort into the classification's order,
// the regeneration of the consolidated data, and the transfer of the
// objects into a new year. Each builds its result in memory; the file on
// disk is replaced only once the result is complete.

#include "xml_document.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

struct AppState;

// Creates every missing step of a tree key ("/positions/dir[@id='1']/...")
// as a `dir` element and returns the directory the key selects.
xml::Node ObjectSetDir(xml::Document& doc, const QString& sDir);
// The same in ElmDoc, making sure a `future` element exists first.
xml::Node PositionsSetDir(AppState& state, const QString& path);

// The keys of the classification tree in its order: "/positions", then each
// directory followed by its subdirectories, in the structure's order.
QStringList ClassificationKeys(const xml::Document& strDoc);

// Sorts ElmDoc into the classification's order, saves it and loads it
// again. Objects under a directory the classification lacks are kept,
// behind the known ones, under their own path. False (with the save's
// message) when the file could not be written; ElmDoc is then unchanged.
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
// consolidated file then stays.
bool RegenerateConsolidated(AppState& state, const Progress& progress = {});

// Turns ElmDoc, still holding the previous year's data, into the new
// year's: `projectBudget` is the 'Проектобюджет' mode (future objects whose
// start has come move in; the year's task is added to the assimilated
// amounts), otherwise 'Годишен план' (the quarter IV amounts are added).
void TransferToNewYear(AppState& state, int newYear, bool projectBudget);

// The consolidated name of an object taken from a member.
QString ConsolidatedName(const QString& name, const QString& memberName, const QString& oldId);

} // namespace core
