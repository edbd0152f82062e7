#pragma once

// The three pictures of the evaluation table: "uncheckNo.bmp" (no),
// "checkYes.bmp" (yes) and "browse.bmp" (attach a document), read from the
// program folder. A missing or unreadable file is replaced by a drawn
// picture, so that the window always opens and the answers stay told
// apart. The answer itself is kept in the cell's data, never read back
// from a picture.

#include <QPixmap>
#include <QString>

namespace project_card {

struct TablePictures {
    QPixmap picNo;
    QPixmap picYes;
    QPixmap picBrowse;
};

TablePictures LoadTablePictures(const QString& programFolder);

} // namespace project_card
