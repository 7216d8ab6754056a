/*
 * Paints the View list's cells as one-line plain text, cut with an ellipsis on the right when too
 * wide, and sets a QTreeView up with its model and this delegate. Laid-out texts are cached per
 * text and width and reused across paints. The whole cache is emptied when the font changes or
 * when it reaches KeptTexts entries. setUpViewList gives a flat, read-only list with single
 * whole-row selection and no header sorting or column moving.
 */
#include "views/ViewListLook.h"

#include "views/ViewListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTreeView>

namespace {

// Laid-out texts kept per list: a few screens' worth of cells.
constexpr qsizetype KeptTexts = 2048;

} // namespace

const QStaticText &ViewItemDelegate::laidOut(const QString &text, int width, const QFont &font,
                                             const QFontMetrics &metrics) const
{
    // A layout depends on the font, but the key holds only text and width, so a new font empties
    // the cache.
    if (font != m_font) {
        m_laidOut.clear();
        m_font = font;
    }
    Key key{text, width};
    if (const auto found = m_laidOut.constFind(key); found != m_laidOut.cend())
        return *found;
    // A full cache is emptied at once instead of evicting entries; later cells are laid out again.
    if (m_laidOut.size() >= KeptTexts)
        m_laidOut.clear();
    // One line: a line break in a stored title shows as a space, as in a one-line box.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QStaticText shown(line);
    shown.setTextFormat(Qt::PlainText);
    shown.prepare(QTransform(), font);
    // Only a text wider than the room is elided, and it is prepared again so the drawn layout
    // matches the shortened text.
    if (shown.size().width() > width) {
        shown.setText(metrics.elidedText(line, Qt::ElideRight, width));
        shown.prepare(QTransform(), font);
    }
    // The returned reference points into the cache; paint draws with it before any other laidOut
    // call can clear or grow the cache.
    return *m_laidOut.insert(std::move(key), shown);
}

void ViewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The selection and any background, as the style paints an item's panel.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    // The text keeps the focus frame's margin plus one pixel from each side of the cell.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
    if (room.width() <= 0)
        return;
    const QStaticText &shown = laidOut(text, room.width(), option.font, option.fontMetrics);

    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const bool right = alignment.isValid() && (alignment.toInt() & Qt::AlignRight);
    const QSizeF size = shown.size();
    // A right-aligned text 40 wide in a room from x 4 to 103 starts at 104 - 40 = 64; a text 14
    // high in a room 20 high starts 3 below its top.
    const QPointF at(right ? room.right() + 1 - size.width() : room.left(),
                     room.top() + (room.height() - size.height()) / 2);

    // A disabled list uses disabled colours first; otherwise the colours follow whether the window
    // is active.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const QPalette::ColorRole role = option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    // Clipping keeps text out of the margins even where elision leaves it slightly wide.
    painter->setClipRect(room, Qt::IntersectClip);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, role));
    painter->drawStaticText(at, shown);
    painter->restore();
}

void setUpViewList(QTreeView *list, ViewListModel *model)
{
    list->setModel(model);
    // The delegate is parented to the list and is deleted with it.
    list->setItemDelegate(new ViewItemDelegate(list));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks never reorder the list; the model's row order is shown as it is.
    list->setSortingEnabled(false);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
}
