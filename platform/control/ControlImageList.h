#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

// An image list the host places on a window under a name (objectName), for
// controls that find it by that name and use its members by name: ImageWidth,
// ImageHeight (pixels), MaskColor (an automation colour, 0x00BBGGRR, the colour
// that is transparent in bitmaps), ListImagesCount() and ListImagesPicture(i).
// Images are 1-based and each has a key.
class ControlImageList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int ImageWidth READ imageWidth WRITE setImageWidth)
    Q_PROPERTY(int ImageHeight READ imageHeight WRITE setImageHeight)
    Q_PROPERTY(uint MaskColor READ maskColor WRITE setMaskColor)

public:
    explicit ControlImageList(const QString &name, QObject *parent = nullptr);

    int imageWidth() const { return m_width; }
    void setImageWidth(int width) { m_width = width; }
    int imageHeight() const { return m_height; }
    void setImageHeight(int height) { m_height = height; }
    uint maskColor() const { return m_maskColor; }
    void setMaskColor(uint colour) { m_maskColor = colour; }

    // Adds a bitmap or an icon; returns its 1-based index.
    int add(const QString &key, const QPixmap &bitmap);
    int add(const QString &key, const QIcon &icon);
    // Any picture value (for pictures that are neither a bitmap nor an icon).
    int addPicture(const QString &key, const QVariant &picture);
    // 1-based index of the image with this key (case ignored), 0 when none.
    int index(const QString &key) const;

    Q_INVOKABLE int ListImagesCount() const { return int(m_pictures.size()); }
    Q_INVOKABLE QVariant ListImagesPicture(int index) const;

private:
    int m_width = 32;
    int m_height = 32;
    uint m_maskColor = 0xC0C0C0;
    QStringList m_keys;
    QVariantList m_pictures;
};
