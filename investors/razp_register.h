#pragma once

// What the register's "Запис" and "Изтрива" do to the configuration, the
// data folders and the working state, without the window: the window only
// moves the focus and refills its list by what these report.

#include "razp_entries.h"

#include <QString>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

enum class SaveOutcome {
    Refused,        // a check failed (its message shown); `refusal` says which field
    CopyDeclined,   // the id changed and the folder copy was declined or failed
    NotWritten,     // the configuration could not be written; it is as before
    Saved,
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Refused;
    RazpRefusal refusal;
    QString oldId;   // CopyDeclined: the entry to select again
    QString savedId; // Saved: the entry to select
};

// The save: checks, the entry written (a new one appended), the
// configuration saved, the folder and its year's data file made, `muni` set.
// Renaming the working entry's id moves the working state with it.
SaveResult SaveRazp(core::AppState& state, ui::Messages& msg, RazpForm form, int editIndex, ContactBuffer& contacts,
                    const QString& sSelectedRazp);

enum class DeleteOutcome { Nothing, Refused, Cancelled, NotWritten, Deleted };
struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Nothing;
    // Deleted, and the main window worked on that entry: the id to switch it to.
    QString switchTo;
};

// The delete of the entry at `index`, with its confirmation; the last
// remaining entry is never deleted.
DeleteResult DeleteRazp(core::AppState& state, ui::Messages& msg, int index);

// Sets `muni` on the root of the entry's data file for the working year. The
// working sub-investor's document is edited in memory and saved; another
// entry's file is opened in a document of its own, and a damaged file is
// reported and left as it is.
bool WriteMuni(core::AppState& state, ui::Messages& msg, const QString& id, bool muni);

} // namespace investors
