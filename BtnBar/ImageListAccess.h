#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QObject>
#include <QVariant>

// Late-bound access to the host's image list: its members are called by name
// (ImageWidth, ImageHeight, MaskColor, ListImagesCount, ListImagesPicture), as the
// host's image list is an object of the host, not of this library. A member the
// object lacks fails with 438 at its first use.
class TAVRINE_EXPORT ImageListAccess
{
public:
    explicit ImageListAccess(QObject *control)
        : m_control(control)
    {
    }

    double imageWidth() const;
    double imageHeight() const;
    quint32 maskColor() const;
    int count() const;
    // 1-based; a picture is a QPixmap or QImage (bitmap) or a QIcon (icon).
    QVariant picture(int index) const;

private:
    QVariant property(const char *name) const;
    QObject *m_control;
};
