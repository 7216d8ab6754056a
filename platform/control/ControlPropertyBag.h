#pragma once

#include <QObject>
#include <QVariant>
#include <vector>

// The container's property bag of one control: named, typed values in the
// order they were written. Names are matched without regard to case. A value
// written equal to its default is not stored, so reading with that default
// gives it back.
class ControlPropertyBag : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;
        QVariant value;
    };

    explicit ControlPropertyBag(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QVariant ReadProperty(const QString &name, const QVariant &defaultValue) const;
    // An invalid default means "always store".
    Q_INVOKABLE void WriteProperty(const QString &name, const QVariant &value,
                                   const QVariant &defaultValue = QVariant());

    const std::vector<Entry> &entries() const { return m_entries; }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    QVariant value(const QString &name) const;
    void clear() { m_entries.clear(); }
    // Stores without comparing with a default (used by loading a file).
    void append(const QString &name, const QVariant &value);

private:
    int indexOf(const QString &name) const;
    std::vector<Entry> m_entries;
};
