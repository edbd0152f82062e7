/*
 * Lets the user pick a folder or a file through a replaceable function, with Qt's own dialog as
 * the fallback. Each setter stores its chooser for the whole process, and the choose functions
 * look it up at every call.
 */
#include "file_choosers.h"

#include <QFileDialog>

namespace investors {

namespace {
FolderChooser& folderChooser()
{
    static FolderChooser chooser;
    return chooser;
}
FileChooser& fileChooser()
{
    static FileChooser chooser;
    return chooser;
}
} // namespace

void setFolderChooser(FolderChooser chooser) { folderChooser() = std::move(chooser); }
void setFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }

QString chooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    // An empty chooser, the state before one is set, leads to the Qt dialog.
    if (folderChooser())
        return folderChooser()(parent, caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

QString chooseFile(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    if (fileChooser())
        return fileChooser()(parent, caption, start, filter);
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

} // namespace investors
