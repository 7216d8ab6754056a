#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class QTreeView;
class ViewListModel;

// How the View screens' list shows its rows: a read-only, single-selection list
// of whole rows, its cells painted as plain text cut with an ellipsis where it
// is wider than its column. A text is laid out once for its column's width and
// kept: the disc titles and artists repeated down a track list, and the rows
// painted again as the list scrolls, are drawn from their laid-out glyphs. A
// refill's first paint is part of what a user waits for.
class ViewItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The text as shown in a room of width pixels, laid out in font.
    const QStaticText &laidOut(const QString &text, int width, const QFont &font, const QFontMetrics &metrics) const;

    struct Key
    {
        QString text;
        int width;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.text, key.width); }
    mutable QHash<Key, QStaticText> m_laidOut;
    mutable QFont m_font;
};

// Sets the list up to show model's rows (the program's View list and the
// benchmark's list are set up alike by this).
void setUpViewList(QTreeView *list, ViewListModel *model);
