#pragma once

// The data folders "data_<id>" of the register: deleting one with its files
// and copying one into another when an entry's id changes. The ids are
// checked before any path is built from them.

#include <QString>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace investors {

// Deletes the regular files directly inside data_<sId>, then the folder.
// Subfolders, symbolic links and whatever a link points to are left alone;
// a folder that is itself a link is not entered. False (after the message)
// when anything stays. A missing folder counts as deleted.
bool DeleteFolder(const core::AppState& state, ui::Messages& msg, const QString& sId);

// Copies the regular files of data_<sSource> into data_<sTarget>, asking
// first when the target folder exists. An empty file is copied as an empty
// file. False when the user declines or any file could not be copied (each
// failure is reported); the files already copied stay.
bool CopyFolder(const core::AppState& state, ui::Messages& msg, const QString& sSource, const QString& sTarget);

} // namespace investors
