#pragma once

#include <QPixmap>

class QObject;

// Pictures of a host's image list for the page's preview. Never fails: a
// control that is no image list, or an index that names no picture, gives an
// empty picture.
namespace PagePicture {

// Whether the control answers as an image list.
bool isImageList(const QObject *control);
// The picture with this 1-based index.
QPixmap of(QObject *imageList, int index);
// A 16 x 16 black X on a transparent background, for the Delete buttons.
QPixmap deleteMark();

} // namespace PagePicture
