/*
 * Implements the keyed, 1-based collection with two parallel vectors, key entries and shared item
 * pointers, which insert and removeAt change at the same index so that an entry and its object
 * share a position. Internal callers use the members that throw AutomationError. The host-facing
 * Item, Remove and Add run the same logic inside the error slot's guard, so a failure is recorded
 * for takeAutomationError instead of escaping.
 */
#include "BtnBar/CItemCollection.h"

namespace {
// Keys are compared in case-folded form, so "Alpha" and "ALPHA" find the same entry and clash on
// insert.
QString fold(const QString &key)
{
    return key.toCaseFolded();
}

// Chooses key lookup over position lookup: a string "2" finds the key "2", not the second item.
bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
           value.typeId() == QMetaType::QChar;
}
} // namespace

CItemPtr CItemCollection::at(int position) const
{
    if (position < 1 || position > count())
        throw AutomationError(AutomationError::SubscriptOutOfRange);
    return m_objects[size_t(position - 1)];
}

// Linear scan over the folded keys; returns a 0-based index, or -1 when no key matches.
int CItemCollection::findIndex(const QString &key) const
{
    const QString folded = fold(key);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].folded == folded)
            return int(i);
    }
    return -1;
}

CItemPtr CItemCollection::find(const QString &key) const
{
    const int i = findIndex(key);
    return i < 0 ? CItemPtr() : m_objects[size_t(i)];
}

CItemPtr CItemCollection::byKey(const QString &key) const
{
    const int i = findIndex(key);
    if (i < 0)
        throw AutomationError(AutomationError::InvalidArgument);
    return m_objects[size_t(i)];
}

// Compares object identity, not keys, and returns a 1-based position; a null pointer gives 0.
int CItemCollection::indexOf(const CItem *item) const
{
    if (!item)
        return 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == item)
            return int(i) + 1;
    }
    return 0;
}

// With count 3, position 0 or 4 appends at index 3, 1 inserts at the front, and -1 or 5 throws.
// With an empty collection the range check is skipped, so even position 7 appends.
void CItemCollection::insert(const CItemPtr &item, const QString &key, int position)
{
    const int n = count();
    int index = n; // append
    if (n > 0 && position != 0) {
        if (position < 0 || position > n + 1)
            throw AutomationError(AutomationError::SubscriptOutOfRange);
        index = position - 1;
    }
    // The key is checked before either vector changes, so a duplicate leaves both untouched.
    if (findIndex(key) >= 0)
        throw AutomationError(AutomationError::DuplicateKey);
    m_entries.insert(m_entries.begin() + index, Entry{key, fold(key)});
    m_objects.insert(m_objects.begin() + index, item);
}

void CItemCollection::removeKey(const QString &key)
{
    const int i = findIndex(key);
    if (i < 0)
        throw AutomationError(AutomationError::InvalidArgument);
    removeAt(i + 1);
}

void CItemCollection::removeAt(int position)
{
    if (position < 1 || position > count())
        throw AutomationError(AutomationError::SubscriptOutOfRange);
    m_entries.erase(m_entries.begin() + (position - 1));
    m_objects.erase(m_objects.begin() + (position - 1));
}

// A value that does not convert to int throws TypeMismatch; one that converts but lies outside
// 1..count throws SubscriptOutOfRange.
int CItemCollection::positionOf(const QVariant &index) const
{
    if (isText(index)) {
        const int i = findIndex(index.toString());
        if (i < 0)
            throw AutomationError(AutomationError::InvalidArgument);
        return i + 1;
    }
    bool ok = false;
    const int position = index.toInt(&ok);
    if (!ok)
        throw AutomationError(AutomationError::TypeMismatch);
    if (position < 1 || position > count())
        throw AutomationError(AutomationError::SubscriptOutOfRange);
    return position;
}

QObject *CItemCollection::Item(const QVariant &index)
{
    QObject *result = nullptr;
    // The host gets a raw pointer that stays owned by the shared pointers; it stays null when the
    // guard caught an error.
    m_error.guard([&] { result = m_objects[size_t(positionOf(index) - 1)].get(); });
    return result;
}

void CItemCollection::Remove(const QVariant &index)
{
    m_error.guard([&] { removeAt(positionOf(index)); });
}

void CItemCollection::Add(QObject *object, const QVariant &key, const QVariant &before, const QVariant &after)
{
    m_error.guard([&] {
        auto *item = qobject_cast<CItem *>(object);
        if (!item)
            throw AutomationError(AutomationError::TypeMismatch);
        // Hosts cannot create items; they can only file one a collection of this
        // library already shares. Find that shared owner through the bar's items.
        CItemPtr shared;
        // Searches this collection first, then every CItemCollection under the same parent, so the
        // existing shared owner is reused and the raw object is never wrapped in a second one.
        for (const CItemPtr &candidate : m_objects) {
            if (candidate.get() == item)
                shared = candidate;
        }
        if (!shared) {
            for (CItemCollection *other :
                 parent() ? parent()->findChildren<CItemCollection *>() : QList<CItemCollection *>()) {
                const int at = other->indexOf(item);
                if (at > 0)
                    shared = other->m_objects[size_t(at - 1)];
            }
        }
        if (!shared)
            throw AutomationError(AutomationError::InvalidArgument);
        int position = 0;
        // before wins when both are given. After position p becomes insert position p+1, so "after
        // the last item" is count+1 and appends.
        if (before.isValid() && !before.isNull())
            position = positionOf(before);
        else if (after.isValid() && !after.isNull())
            position = positionOf(after) + 1;
        // A missing key becomes an empty key string.
        insert(shared, key.isValid() ? key.toString() : QString(), position);
    });
}
