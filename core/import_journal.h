#pragma once

// The journal of an import in progress, "kalvir-import.journal" in the
// program folder: before each change the import makes, the journal naming
// it is on the disk (through the writer), so that a kill at any moment can
// be undone. The import's end removes it. A start that finds one puts back
// what it names, before anything else is read, and says so.
//
// One line per change, in the order made; paths are relative to the
// program folder (a name in it, or "data_<id>/<name>" or
// "forexport/<name>"), fields separated by a tab:
//   keep <path> <kept>  the file was there; its old content is the hidden
//                       hard link or copy <kept> beside it
//   memory <path>       the file was there; its old content was kept only
//                       in memory (no link or copy could be made)
//   new <path>          no file was there
//   folder <path>       the folder was made
//   backup <path>       the backup of the data file replaced

#include <QString>
#include <QStringList>

namespace core {

struct AppState;

QString ImportJournalPath(const QString& programFolder);

class ImportJournal {
public:
    explicit ImportJournal(QString programFolder);

    // Each writes the journal with the new line; false (and error()) when
    // it cannot be written: the change must not be made then.
    bool keep(const QString& path, const QString& keptAs);
    bool memory(const QString& path);
    bool created(const QString& path);
    bool folder(const QString& path);
    bool backup(const QString& path);
    // The import has ended (committed, or wholly put back).
    void remove();
    // Why the last line could not be written ("" when it was).
    const QString& error() const { return error_; }

private:
    bool add(const QString& kind, const QString& path, const QString& kept = QString());
    QString folder_;
    QStringList lines_;
    QString error_;
};

// At start-up, once the folder's lock is held: undoes an interrupted
// import, tells the user, and holds the kept copies that could not be put
// back so that no clean-up removes them.
void RecoverInterruptedImport(AppState& state);

} // namespace core
