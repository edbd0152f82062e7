#pragma once

// Moving the documents between memory and disk: the data file, its backups
// and archives, the configuration, and XML text files (the empty data file,
// packages). Every write is atomic: the previous file stays until the new
// one is complete.

#include "xml_document.h"

#include <QString>

#include <functional>

namespace core {

struct AppState;

// Loads the data file into ElmDoc, creating it when missing and offering to
// archive it and start afresh when it is damaged. Returns with ElmDoc
// holding that file or a new empty one; otherwise the program ends.
void LoadDataFile(AppState& state, const QString& path);

// Write ElmDoc / ConfigDoc whole. On failure: a message, false, and the
// file on disk untouched.
bool SaveDataFile(AppState& state);
bool SaveConfig(AppState& state);

// A byte copy of the year's data file as Backup<d.M.yyyy_H.mm>.xml in the
// data folder (a counter is added rather than overwrite an earlier backup).
// True also when there is no data file to back up. With `confinedTo` the
// data folder is opened below it without following a link; `beforeWrite`
// hears the backup's path before it is written, and a false from it stops
// the backup (false).
bool BackupDataFile(AppState& state, int year, const QString& confinedTo = QString(),
                    const std::function<bool(const QString&)>& beforeWrite = {});
QString BackupStamp(const AppState& state);

// Writes the text as a windows-1251 file; "" stands for the empty data file.
// Sets WriteStatus ("0", "1", "2") and shows its messages.
void WriteXMLFile(AppState& state, const QString& path, const QString& content);
QString EmptyDataFileText(const AppState& state);

// Saves a document to a path through the atomic writer with the messages of
// a failed save; used for documents other than ElmDoc and ConfigDoc too.
// `confinedTo` as the writer's confinement says.
bool SaveDocumentFile(AppState& state, const xml::Document& doc, const QString& path,
                      const QString& confinedTo = QString());
// The same for a document's bytes as toBytes() gave them ("" when it failed).
bool SaveDocumentBytes(AppState& state, const QByteArray& bytes, const QString& path,
                       const QString& confinedTo = QString());

} // namespace core
