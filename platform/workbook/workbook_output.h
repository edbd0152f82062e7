#pragma once

// Puts a workbook where the user finds it: a new .xlsx file in the output
// folder (by default the user's documents folder, subfolder "Калвир"),
// never replacing a file that is already there, and then opens it with the
// desktop's program for it. Tests give their own folder and opener, so no
// desktop program is ever started.

#include "workbook.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace workbook {

struct OutputResult {
    enum class Status {
        Failed,    // nothing was written; `error` says why
        Opened,    // written to `path` and handed to the opener
        NotOpened, // written to `path`, but the opener failed (or was not asked)
    };
    Status status = Status::Failed;
    QString path;
    QString error;
    QStringList notices; // what the workbook had to change (texts cut)
    bool saved() const { return status != Status::Failed; }
};

class WorkbookOutput {
public:
    // Opens a written file; false when nothing could open it.
    using Opener = std::function<bool(const QString& path)>;

    WorkbookOutput(); // the default folder and QDesktopServices

    // The documents folder + "/Калвир"; "" when the system names no
    // documents folder.
    static QString defaultFolder();
    // QDesktopServices::openUrl; false without a GUI application.
    static bool openWithDesktop(const QString& path);

    void setFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // A name that every file system takes: the characters / \ : * ? " < > |
    // and control characters become "_", blanks at either end and dots at
    // the end go, a leading dot (a hidden file) becomes "_", and the name is
    // cut to 200 bytes of UTF-8. An empty result is "Калвир".
    static QString sanitizeFileName(const QString& name);
    // The base name of a form's file, e.g. {"ФР-1", "2014", "r7"} →
    // "ФР-1_2014_r7": each part sanitised, empty parts left out.
    static QString baseName(const QStringList& parts);

    // Writes `<folder>/<base>.xlsx`, or "<base> (2).xlsx", "<base> (3).xlsx" …
    // when that name is taken: the workbook is written under a hidden
    // temporary name in the same folder, flushed to disk and then renamed
    // to the first free name, never over an existing file. On failure
    // nothing is left behind. Does not open the file (status NotOpened).
    OutputResult save(const Workbook& book, const QString& baseName) const;
    // save(), then the opener for the written file.
    OutputResult saveAndOpen(const Workbook& book, const QString& baseName) const;

private:
    QString folder_;
    Opener opener_;
};

} // namespace workbook
