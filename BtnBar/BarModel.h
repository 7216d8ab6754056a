#pragma once

#include "BtnBar/BarSettings.h"
#include "BtnBar/CItemCollection.h"

#include <QObject>
#include <QPointer>

// The bar's contents and state without any widget: the two collections, the
// open group, the scroll position, the layout results and the mouse state.
// Operations throw AutomationError; the bar's entry points record it.
class TAVRINE_EXPORT BarModel : public QObject
{
    Q_OBJECT

public:
    explicit BarModel(QObject *parent = nullptr);

    // Each collection is created empty on first use.
    CItemCollection *groups();
    CItemCollection *items();
    void setGroups(CItemCollection *collection) { m_groups = collection; }
    void setItems(CItemCollection *collection) { m_items = collection; }

    void addGroup(const QString &caption, const QString &key, short position = 0);
    void addItem(const QString &groupKey, const QString &caption, const QString &key, short imageIndex,
                 short position = 0);
    void removeGroup(const QString &groupKey);
    void removeItem(const QString &itemKey);
    // Removes every item, then every group; the open group and the other
    // references keep their objects.
    void removeAll();

    QString currentGroup() const { return openGroup ? openGroup->Key() : QString(); }
    // 1-based position of the open group object in Groups, or 0.
    short groupIndex();
    // An item is shown in the open group when its Group equals the group's key
    // exactly and it is not invisible.
    bool isShownIn(const CItem &item, const CItem *group) const;

    BarSettings settings;

    CItemPtr openGroup;
    CItemPtr firstVisibleItem;
    CItemPtr selectedItem;
    short lastDesignGroup = 0;
    bool scrolledDown = false;
    bool moreBelow = false;
    bool itemCut = false;
    bool inLayout = false;
    bool terminating = false;
    int itemAreaTop = 0;
    int itemAreaBottom = 0;
    int itemColumnLeft = 0;

    CItemPtr hotGroup;
    CItemPtr hotItem;
    CItemPtr pressedGroup;
    CItemPtr pressedItem;
    short pressedScrollButton = 0;

private:
    QPointer<CItemCollection> m_groups;
    QPointer<CItemCollection> m_items;
};
