/*
 * Loads each picture from the given folder, or draws a 16 by 16 replacement when its file cannot
 * be loaded. Each replacement is the same grey box with its own mark, passed in as a function that
 * paints on the open painter. The results are pixmaps, so the GUI application object must exist
 * before the call.
 */
#include "table_pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <functional>

namespace project_card {

namespace {

constexpr int kSize = 16;

QPixmap drawn(const std::function<void(QPainter&)>& mark)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::gray, 1));
    // An outline drawn with a one pixel pen covers one pixel more than its width: 13 from 1
    // reaches pixel 14, leaving an even white edge of one pixel.
    p.drawRect(1, 1, kSize - 3, kSize - 3);
    mark(p);
    // Painting has to end before the image is converted.
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap fromFileOr(const QString& path, const std::function<void(QPainter&)>& mark)
{
    QImage image;
    if (image.load(path, "BMP") && !image.isNull())
        return QPixmap::fromImage(image);
    return drawn(mark);
}

} // namespace

TablePictures LoadTablePictures(const QString& programFolder)
{
    const QDir dir(programFolder);
    TablePictures pictures;
    pictures.picNo = fromFileOr(dir.filePath(QStringLiteral("uncheckNo.bmp")), [](QPainter& p) {
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    });
    pictures.picYes = fromFileOr(dir.filePath(QStringLiteral("checkYes.bmp")), [](QPainter& p) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(4, 8, 6, 11);
        p.drawLine(6, 11, 12, 4);
    });
    pictures.picBrowse = fromFileOr(dir.filePath(QStringLiteral("browse.bmp")), [](QPainter& p) {
        p.fillRect(3, 9, 2, 2, Qt::black);
        p.fillRect(7, 9, 2, 2, Qt::black);
        p.fillRect(11, 9, 2, 2, Qt::black);
    });
    return pictures;
}

} // namespace project_card
