#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QObject>
#include <QVariant>

// Late-bound access to the container's property bag, an object of the host with
// ReadProperty(name, default) and WriteProperty(name, value, default); an
// invalid default means "always store". Values are typed: 16-bit integers are
// short, 32-bit integers int, Booleans bool, texts QString.
class TAVRINE_EXPORT PropertyBagAccess
{
public:
    explicit PropertyBagAccess(QObject *bag)
        : m_bag(bag)
    {
    }

    QVariant read(const QString &name, const QVariant &defaultValue) const;
    void write(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());

    // Conversions to the stored types; they throw 13 (type mismatch) or 6 (overflow).
    static short toInt16(const QVariant &value);
    static qint32 toInt32(const QVariant &value);
    static bool toBoolean(const QVariant &value);
    static QString toText(const QVariant &value);

private:
    QObject *m_bag;
};
