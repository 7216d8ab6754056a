/*
 * Keeps keys and pictures in two parallel lists that grow together, so position i in both is image
 * i+1; both add overloads wrap their picture in a QVariant and end in addPicture.
 */
#include "platform/control/ControlImageList.h"

ControlImageList::ControlImageList(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

int ControlImageList::add(const QString &key, const QPixmap &bitmap)
{
    return addPicture(key, QVariant::fromValue(bitmap));
}

int ControlImageList::add(const QString &key, const QIcon &icon)
{
    return addPicture(key, QVariant::fromValue(icon));
}

int ControlImageList::addPicture(const QString &key, const QVariant &picture)
{
    m_keys.append(key);
    m_pictures.append(picture);
    // The new count is the new image's 1-based index, so the first add returns 1.
    return int(m_pictures.size());
}

int ControlImageList::index(const QString &key) const
{
    // Duplicate keys are kept, and the first one added wins.
    for (int i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

QVariant ControlImageList::ListImagesPicture(int index) const
{
    if (index < 1 || index > m_pictures.size())
        return QVariant();
    return m_pictures[index - 1];
}
