#pragma once

#include <QTreeWidgetItem>

class QVariant;

// A row of a list that the program sorts itself (a heading click, an entry sorted
// into place): its texts compare as the catalogue compares them, without regard to
// letter case and by the same case folding as the catalogue's keys, so that the list
// stands in the order the catalogue gives it; cells holding numbers compare by value.
class CatalogueOrderItem : public QTreeWidgetItem
{
public:
    explicit CatalogueOrderItem(const QStringList &texts)
        : QTreeWidgetItem(texts, UserType)
    {
    }

    bool operator<(const QTreeWidgetItem &other) const override;

    // <0, 0, >0: two numbers by value, anything else as the catalogue compares texts.
    static int compare(const QVariant &a, const QVariant &b);
};
