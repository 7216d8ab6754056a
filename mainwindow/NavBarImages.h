#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class ControlImageList;
class QWidget;

// The navigation bar's pictures, drawn at 32 x 32 pixels, and the image list
// "imgNavBar" on the main window that the bar draws them from.
namespace NavBarImages {

// The picture keys, in image-list order.
QStringList keys();
// At the given device pixel ratio (a size x size logical picture).
QPixmap picture(const QString &key, int size = 32, qreal ratio = 1.0);
// A new image list named imgNavBar on the window, holding every picture.
ControlImageList *createImageList(QWidget *window);

} // namespace NavBarImages
