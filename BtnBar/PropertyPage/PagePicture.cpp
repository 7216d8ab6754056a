/*
 * Reads pictures from a host's image list through ImageListAccess. Any AutomationError gives an
 * empty pixmap instead of escaping.
 */
#include "BtnBar/PropertyPage/PagePicture.h"

#include "BtnBar/AutomationError.h"
#include "BtnBar/ImageListAccess.h"

#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QPainter>

namespace PagePicture {

// Any QObject whose meta-object has both method signatures counts as an image list.
bool isImageList(const QObject *control)
{
    return control && control->metaObject()->indexOfMethod("ListImagesCount()") >= 0 &&
           control->metaObject()->indexOfMethod("ListImagesPicture(int)") >= 0;
}

// Only indexes from 1 through count() are read. A QPixmap or QImage is used as it is, and an icon
// is rendered at the list's image size.
QPixmap of(QObject *imageList, int index)
{
    if (!isImageList(imageList))
        return QPixmap();
    try {
        const ImageListAccess access(imageList);
        if (index < 1 || index > access.count())
            return QPixmap();
        const QVariant picture = access.picture(index);
        if (picture.canConvert<QPixmap>() && picture.typeId() == QMetaType::QPixmap)
            return picture.value<QPixmap>();
        if (picture.typeId() == QMetaType::QImage)
            return QPixmap::fromImage(picture.value<QImage>());
        if (picture.typeId() == QMetaType::QIcon) {
            const QIcon icon = picture.value<QIcon>();
            // If the size query throws, the icon falls back to 32 x 32.
            QSize size(32, 32);
            try {
                size = QSize(int(access.imageWidth()), int(access.imageHeight()));
            } catch (const AutomationError &) {
            }
            return icon.pixmap(size);
        }
    } catch (const AutomationError &) {
    }
    return QPixmap();
}

QPixmap deleteMark()
{
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setPen(QPen(Qt::black, 2));
    // The two diagonals between 4 and 11 form the X.
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
    return mark;
}

} // namespace PagePicture
