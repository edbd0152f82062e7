#pragma once

// An undo log for a change that touches several files: each file is kept
// before it is replaced, each new file is noted, and undo() puts everything
// back in reverse order. It makes an import all-or-nothing.
//
// A replaced file is kept as a hidden hard link beside it, so that undoing
// is a rename and writes no data: it works on a full disk too. Where the
// file system has no hard links, as a hidden copy beside it; where neither
// can be made (the folder cannot be written, the disk is full), the file's
// bytes are kept in memory.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {
class ImportJournal;
}

namespace investors {

class FileRollback {
public:
    // With `base`, every folder is opened below it without following a
    // link, and the renames, removals and folders go through it. With a
    // journal, each change is in it before it is made, so that a kill can
    // be undone at the next start; commit() and a whole undo() end it.
    explicit FileRollback(QString base = QString(), core::ImportJournal* journal = nullptr)
        : base_(std::move(base)), journal_(journal)
    {
    }
    ~FileRollback(); // neither committed nor undone: undone
    FileRollback(const FileRollback&) = delete;
    FileRollback& operator=(const FileRollback&) = delete;

    // Keeps what stands at `path` now (a file, or that nothing does) before
    // the caller replaces it. False when an existing file cannot be kept: it
    // could not be put back, so it must not be replaced.
    bool remember(const QString& path, QString* error = nullptr);
    // A file this change is about to create and undo() removes; with
    // `keepIfUndoFails` it stays when anything else could not be put back
    // (a backup of what could not be restored). False when the journal
    // cannot name it: it must not be made then.
    bool created(const QString& path, bool keepIfUndoFails = false);
    // Makes the folder (and its missing parents) and notes each one it
    // made, so that undo() removes them again. False when it cannot.
    bool makeFolder(const QString& path);
    // Puts every changed file back, last first. The paths that could not
    // be restored are returned, so that the user can be told; `kept` gets
    // the kept copies of them that stay (held, never cleared).
    QStringList undo(QStringList* kept = nullptr);
    // The change stands: the kept copies are dropped.
    void commit();

private:
    struct Entry {
        QString path;
        bool existed = false;
        QString keptAs;   // hidden hard link to the previous file, or copy of it
        QByteArray bytes; // its content, where no link could be made
        bool folder = false;
        bool keepIfUndoFails = false;
    };
    // A file kept in memory that still holds those bytes.
    static bool unchanged(const Entry& e);
    // The folder of `path` opened for the *at() calls (-1 when it cannot
    // be, errno set), and the name inside it.
    int openFolderOf(const QString& path, QByteArray& name) const;
    bool fail(QString* error, const QString& why);
    QString base_;
    core::ImportJournal* journal_;
    QList<Entry> entries_;
};

} // namespace investors
