/*
 * Holds the groups and items, and keeps the open group and first visible item pointing at live
 * entries as entries come and go. Collections are made on first use, and the QPointer members let
 * a destroyed collection be replaced by a new empty one on the next call.
 */
#include "BtnBar/BarModel.h"

BarModel::BarModel(QObject *parent)
    : QObject(parent)
{
}

CItemCollection *BarModel::groups()
{
    if (!m_groups)
        m_groups = new CItemCollection(this);
    return m_groups;
}

CItemCollection *BarModel::items()
{
    if (!m_items)
        m_items = new CItemCollection(this);
    return m_items;
}

void BarModel::addGroup(const QString &caption, const QString &key, short position)
{
    auto group = std::make_shared<CItem>();
    group->setCaption(caption);
    group->setKey(key);
    groups()->insert(group, key, position);
    // The first group added becomes the open group when none is open.
    if (!openGroup && !groups()->isEmpty())
        openGroup = groups()->at(1);
}

void BarModel::addItem(const QString &groupKey, const QString &caption, const QString &key, short imageIndex,
                       short position)
{
    CItemCollection *list = items();
    // Checked before inserting: when the new item goes into the slot that the first visible item
    // holds, the new item becomes the first visible item.
    const bool takesFirstVisible =
        position >= 1 && position <= list->count() && firstVisibleItem && list->at(position) == firstVisibleItem;
    auto item = std::make_shared<CItem>();
    item->setCaption(caption);
    item->setKey(key);
    item->setGroup(groupKey);
    item->setImageIndex(imageIndex);
    item->setState(BarEnums::isFlat);
    list->insert(item, key, position);
    if (takesFirstVisible)
        firstVisibleItem = item;
}

void BarModel::removeGroup(const QString &groupKey)
{
    CItemCollection *list = items();
    // Removed from the back so that the 1-based positions still to visit stay valid.
    for (int i = list->count(); i >= 1; --i) {
        if (list->at(i)->Group() == groupKey)
            list->removeAt(i);
    }
    groups()->removeKey(groupKey);
}

void BarModel::removeItem(const QString &itemKey)
{
    const CItemPtr item = items()->byKey(itemKey);
    // Cleared so the next layout pass restarts from the group's first shown item.
    if (item == firstVisibleItem)
        firstVisibleItem.reset();
    items()->removeKey(itemKey);
}

void BarModel::removeAll()
{
    while (!items()->isEmpty())
        items()->removeAt(1);
    while (!groups()->isEmpty())
        groups()->removeAt(1);
}

short BarModel::groupIndex()
{
    return short(groups()->indexOf(openGroup.get()));
}

bool BarModel::isShownIn(const CItem &item, const CItem *group) const
{
    return group && item.Group() == group->Key() && item.State() != BarEnums::isInvisible;
}
