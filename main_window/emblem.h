#pragma once

// The program's picture (splash window, window icon), drawn rather than
// shipped, so no image file can be missing from the program folder.

#include <QIcon>
#include <QPixmap>

namespace mainwin {

QPixmap ProgramEmblem(int size);
QIcon ProgramIcon();

} // namespace mainwin
