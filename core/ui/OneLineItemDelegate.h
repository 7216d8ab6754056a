#pragma once

#include <QStyledItemDelegate>

// Item editing in a list or table through one-line boxes (OneLineValidator): a
// line break or tab pasted into a cell becomes a blank.
class OneLineItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
