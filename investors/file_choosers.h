#pragma once

// The file dialogs of the export and the import, replaceable so that tests
// pass a path instead of clicking through a QFileDialog.

#include <QString>

#include <functional>

class QWidget;

namespace investors {

// The chosen folder, or "" when the user cancelled.
using FolderChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;
// The chosen file, or "" when the user cancelled.
using FileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& start, const QString& filter)>;

// An empty function puts the QFileDialog back.
void setFolderChooser(FolderChooser chooser);
void setFileChooser(FileChooser chooser);

QString chooseFolder(QWidget* parent, const QString& caption, const QString& start);
QString chooseFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter);

} // namespace investors
