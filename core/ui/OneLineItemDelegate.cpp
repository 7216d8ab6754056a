/*
 * Gives each line-edit editor the delegate makes a one-line validator with the default limit.
 * Other editors are returned unchanged.
 */
#include "core/ui/OneLineItemDelegate.h"

#include "core/ui/OneLineValidator.h"

#include <QLineEdit>

QWidget *OneLineItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *box = qobject_cast<QLineEdit *>(editor))
        OneLineValidator::install(box);
    return editor;
}
