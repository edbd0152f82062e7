#pragma once

// The file dialog of the attach commands, behind a replaceable function so
// that tests hand in a path instead of a dialog.

#include <QString>

#include <functional>

class QWidget;

namespace project_card {

// Returns the chosen existing file, "" when the dialog was cancelled.
// `lastPath` is the file chosen last while the window is open.
using FileChooser =
    std::function<QString(QWidget* parent, const QString& title, const QString& filter, const QString& lastPath)>;

// An open dialog for existing files.
QString ChooseExistingFile(QWidget* parent, const QString& title, const QString& filter, const QString& lastPath);

// The filters in the order the system offers them; the patterns also in
// upper case, since names on Linux are case-sensitive; any file last.
QString CardFileFilter();
QString TableFileFilter();

} // namespace project_card
