#pragma once

#include "BtnBar/AutomationError.h"
#include "BtnBar/CItem.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <vector>

using CItemPtr = std::shared_ptr<CItem>;

// An ordered, keyed collection of CItem objects. Positions are 1-based; keys are
// unique and compared without regard to case. The collection shares ownership of
// its objects, so a reference held elsewhere keeps a removed object alive.
class TAVRINE_EXPORT CItemCollection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count)

public:
    explicit CItemCollection(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // Position 1..count; throws 9 outside.
    CItemPtr at(int position) const;
    // Key ignoring case; throws 5 when absent.
    CItemPtr byKey(const QString &key) const;
    // Key ignoring case; null when absent.
    CItemPtr find(const QString &key) const;
    // 1-based position of this very object, 0 when it is not here.
    int indexOf(const CItem *item) const;
    // Places item so that it becomes number position (0 or count+1 appends; any
    // position appends into an empty collection). Throws 457 for a key present,
    // 9 for a position outside 0..count+1; nothing is added then.
    void insert(const CItemPtr &item, const QString &key, int position = 0);
    // Throws 5 when absent.
    void removeKey(const QString &key);
    // Throws 9 outside 1..count.
    void removeAt(int position);
    const std::vector<CItemPtr> &objects() const { return m_objects; }

    // Host access: a key (text) or a position (number).
    Q_INVOKABLE QObject *Item(const QVariant &index);
    Q_INVOKABLE void Remove(const QVariant &index);
    Q_INVOKABLE void Add(QObject *item, const QVariant &key = QVariant(), const QVariant &before = QVariant(),
                         const QVariant &after = QVariant());
    Q_INVOKABLE QVariantMap takeAutomationError() { return m_error.take(); }

private:
    struct Entry
    {
        QString key;
        QString folded;
    };
    int findIndex(const QString &key) const;
    int positionOf(const QVariant &index) const;

    std::vector<Entry> m_entries;
    std::vector<CItemPtr> m_objects;
    AutomationErrorSlot m_error;
};
