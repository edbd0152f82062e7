#pragma once

// The file work on the "forexport" folder: copying a picked document in,
// removing a stored one, opening one with the desktop's program. Each
// operation checks the stored name first (core/attachment_names.h); none of
// them follows a symbolic link.

#include "attachment_names.h"

#include <QString>

namespace ui {
class Messages;
}

namespace project_card {

enum class CopyResult {
    Copied,
    Refused, // the stored name or a link at either end; already reported
    Failed,  // missing or empty source, the overwrite refused, a write error
};

// Copies `source` into `folder` under `storedName` (the folder is created
// when missing). With `prompt`, an existing stored file is replaced only
// after the question of CopyFileWithPrompt. The copy never carries the
// executable bit. Refusals are reported here; a failure is left to the
// caller's own message.
CopyResult CopyIntoFolder(ui::Messages& msg, const QString& folder, const QString& source, const QString& storedName,
                          bool prompt);

struct RemoveOutcome {
    enum class Result {
        Removed,
        Missing, // nothing stood at the path
        Refused, // bad name or a link: nothing was touched
        Failed,  // the system refused the deletion
    };
    Result result = Result::Removed;
    core::NameProblem problem = core::NameProblem::None;
    QString description; // the system's text when Failed
    int error = 0;       // errno when Failed
};

// Removes the stored file `name` directly inside `folder`; reports nothing.
RemoveOutcome RemoveStoredFile(const QString& folder, const QString& name);

// Opens the stored file with the desktop's default program (through
// ui::openWithDefaultProgram). Only an existing regular file inside the
// folder, without the executable bit and not a ".desktop" launcher, is
// handed over, so that opening never runs a program. Every refusal or
// failure is reported; true when the file was handed to the opener.
bool OpenStoredFile(ui::Messages& msg, const QString& folder, const QString& name);

QString OpenFailureText(const QString& name); // "Файлът не може да бъде отворен: " + name

} // namespace project_card
