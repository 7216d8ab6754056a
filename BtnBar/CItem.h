/*
 * Declares the automation object for one bar button. Each of its seven meta-object properties
 * reads and writes a private field directly, so the host, the collections and the layout see a new
 * value as soon as it is set.
 */
#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QObject>
#include <QString>

// One group button or item button of the bar. Plain stored values, no checks;
// the layout writes X and Y (twips).
class TAVRINE_EXPORT CItem : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "_CItem")
    Q_CLASSINFO("DispId.Group", "0x68030006")
    Q_CLASSINFO("DispId.State", "0x68030005")
    Q_CLASSINFO("DispId.ImageIndex", "0x68030004")
    Q_CLASSINFO("DispId.Caption", "0x68030003")
    Q_CLASSINFO("DispId.Key", "0x68030002")
    Q_CLASSINFO("DispId.X", "0x68030001")
    Q_CLASSINFO("DispId.Y", "0x68030000")
    Q_PROPERTY(QString Group READ Group WRITE setGroup)
    Q_PROPERTY(short State READ State WRITE setState)
    Q_PROPERTY(short ImageIndex READ ImageIndex WRITE setImageIndex)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Key READ Key WRITE setKey)
    Q_PROPERTY(float X READ X WRITE setX)
    Q_PROPERTY(float Y READ Y WRITE setY)

public:
    // The parent only sets QObject ownership; collections hold items through CItemPtr shared
    // pointers.
    explicit CItem(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QString Group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }
    short State() const { return m_state; }
    void setState(short state) { m_state = state; }
    short ImageIndex() const { return m_imageIndex; }
    void setImageIndex(short index) { m_imageIndex = index; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    float X() const { return m_x; }
    void setX(float x) { m_x = x; }
    float Y() const { return m_y; }
    void setY(float y) { m_y = y; }

private:
    // The group is kept as key text, not as a link to a group object, so removing or re-keying
    // that group leaves this string as it was.
    QString m_group;
    // State and ImageIndex start at 0, and no setter limits them, so negative or out-of-list
    // values are stored as given.
    short m_state = 0;
    short m_imageIndex = 0;
    QString m_caption;
    QString m_key;
    // X and Y stay 0 until a caller sets them.
    float m_x = 0;
    float m_y = 0;
};
