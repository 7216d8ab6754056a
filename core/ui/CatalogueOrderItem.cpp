/*
 * Orders the rows of a tree list by the display values of the sort column. When both cells hold a
 * numeric type they compare by value; any other pair compares by the catalogue's text comparison
 * of their string forms.
 */
#include "core/ui/CatalogueOrderItem.h"

#include "platform/dao/TextFold.h"

#include <QTreeWidget>
#include <QVariant>

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

} // namespace

int CatalogueOrderItem::compare(const QVariant &a, const QVariant &b)
{
    // Both sides must hold a numeric type. A number against a text, or two strings of digits such
    // as "10" and "9", compare as texts and not by value.
    if (isNumber(a) && isNumber(b)) {
        const QPartialOrdering order = QVariant::compare(a, b);
        // An unordered result, such as a NaN against a number, counts as equal.
        return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
    }
    return dao::TextFold::compare(a.toString(), b.toString());
}

bool CatalogueOrderItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *list = treeWidget();
    // An item that is not yet in a list sorts by its first column.
    const int column = list ? list->sortColumn() : 0;
    return compare(data(column, Qt::DisplayRole), other.data(column, Qt::DisplayRole)) < 0;
}
