#pragma once

#include <QStyledItemDelegate>

class QTreeView;
class ViewListModel;

// How the View screens' list shows its rows: a read-only, single-selection list
// of whole rows, its cells painted as plain elided text. Painting a cell costs a
// text measurement and one drawing of the text, where the general item delegate
// lays the text out several times; a refill's first paint is part of what a
// user waits for.
class ViewItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Sets the list up to show model's rows (the program's View list and the
// benchmark's list are set up alike by this).
void setUpViewList(QTreeView *list, ViewListModel *model);
