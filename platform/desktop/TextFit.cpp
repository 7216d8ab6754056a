/*
 * Sizes design coordinates given in twips into pixels grown by the font's letter width, and checks
 * laid-out windows for text that does not fit. check walks one window's visible widgets. Every one
 * gets the clipped-text and reach tests; those with a visible part then have their children tested
 * for overlap, and headers have their headings and cells tested. Any other widget is tested for
 * room. shownText, room and textRect share one rule for what text each widget kind shows and how
 * much space it takes. Backdrops, marked through a dynamic property, are left out of the overlap
 * and reach tests.
 */
#include "platform/desktop/TextFit.h"

#include "platform/desktop/Rounding.h"
#include "platform/desktop/Twips.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <climits>

namespace TextFit {

namespace {

// markBackdrop sets this property and isBackdrop reads it.
const char *const BackdropProperty = "textFitBackdrop";

// The design's system font: 6 pixels a letter on average at 96 DPI.
constexpr double DesignLetterWidthAt96 = 6.0;

// Each '&' that has a following character is dropped and that character is kept. "&Save" gives
// "Save", "&&File" gives "&File", and a trailing '&' stays.
QString withoutAccessKeys(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i; // "&&" is a plain ampersand, "&x" shows x
        }
        out += text.at(i);
    }
    return out;
}

QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

// objectName "main" with title Open gives: main "Open". With neither set, the class name is used.
QString windowName(const QWidget *window)
{
    QString name = window->objectName();
    if (!window->windowTitle().isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('"') + window->windowTitle() +
                QLatin1Char('"');
    return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

bool isBackdrop(const QWidget *widget)
{
    if (widget->property(BackdropProperty).toBool())
        return true;
    // A picture without a caption: the design may lay controls over it.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().isEmpty() && !label->pixmap().isNull();
    return false;
}

// Widgets whose children are their own parts, laid out by themselves.
bool managesItsChildren(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTabBar *>(widget) ||
           qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QToolBar *>(widget) ||
           qobject_cast<const QStatusBar *>(widget) || qobject_cast<const QMainWindow *>(widget);
}

// The part of the widget that its ancestors up to the window leave visible, in its
// own coordinates.
QRect visiblePart(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // Works in window coordinates: it starts with the widget's own rectangle and narrows it by
    // each ancestor's rectangle.
    QRect clip(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        // What a scroll area holds can be scrolled into view.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            area && area->viewport() == p)
            break;
        clip &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    }
    // A widget that is its own window is only its own rectangle.
    if (widget != window)
        clip &= window->rect();
    // Mapped back into the widget's coordinates, so an unclipped widget gives its rect().
    return clip.translated(-widget->mapTo(window, QPoint(0, 0)));
}

QSize pushButtonNeeds(const QPushButton *button, const QString &text)
{
    const QFontMetrics fm = button->fontMetrics();
    const QStyle *style = button->style();
    const QSize textSize = fm.size(Qt::TextShowMnemonic, text);
    // Width adds up text, icon plus 4, button margin, two frame widths, and two default-indicator
    // widths for a default button. With text 50, margin 6 and frame 2, a non-default button
    // without an icon needs 60.
    int width = textSize.width();
    int height = fm.height();
    if (!button->icon().isNull()) {
        width += button->iconSize().width() + 4;
        height = std::max(height, button->iconSize().height());
    }
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) * 2;
    width += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + frame;
    if (button->isDefault() || button->autoDefault())
        width += style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button) * 2;
    return QSize(width, height + 2);
}

// Where a label lays out its text: its contents less its margin, and less its indent
// on the sides it aligns to (a framed label without an indent of its own indents
// by half an 'x'), as the label paints.
QRect labelTextArea(const QLabel *label)
{
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A framed label with a negative indent indents by half an 'x' less the margin. An 'x' of 7 px
    // with margin 0 gives 3.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        // visualAlignment turns leading and trailing into left and right for right-to-left
        // layouts, so the indent goes on the proper side.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox *group)
{
    // Fills only what the style needs to place the title: a frame, a check box with its on or off
    // state when the box is checkable, and a label only when there is a title.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    if (group->isCheckable()) {
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
        option.state |= group->isChecked() ? QStyle::State_On : QStyle::State_Off;
    }
    if (!group->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    return option;
}

// The frame's title (and its check box) as the style places them.
QRect groupTitleRect(const QGroupBox *group)
{
    const QStyleOptionGroupBox option = groupBoxOption(group);
    QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // For a checkable frame the title rectangle is widened to cover the check box as well.
    if (group->isCheckable())
        title |= group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
    return title;
}

} // namespace

double averageLetterWidth(const QFont &font)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The mean advance over the 52 Latin letters, upper and lower case.
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

double designLetterWidth(double dpi)
{
    // 96 DPI gives 6.0, 144 DPI gives 9.0.
    return DesignLetterWidthAt96 * dpi / 96.0;
}

double scale(const QFont &font, double dpi)
{
    // Never below 1, so layouts grow for wide fonts but never shrink. An average letter of 7.5 px
    // at 96 DPI gives 1.25.
    return std::max(1.0, averageLetterWidth(font) / designLetterWidth(dpi));
}

double scale(const QFont &font)
{
    return scale(font, Twips::screenDpi());
}

double twipsPerPixel(const QFont &font, double dpi)
{
    // Dividing by the scale means fewer twips per pixel, so a scale of 1.25 makes every twip value
    // 1.25 times as many pixels as Twips::perPixel alone gives.
    return Twips::perPixel(dpi) / scale(font, dpi);
}

double twipsPerPixel(const QFont &font)
{
    return twipsPerPixel(font, Twips::screenDpi());
}

int toPixels(double twips, const QFont &font)
{
    return static_cast<int>(roundHalfEven(twips / twipsPerPixel(font)));
}

QRect rect(double left, double top, double width, double height, const QFont &font)
{
    const double tpp = twipsPerPixel(font);
    // Each of the four values is rounded on its own, so the right edge can differ by a pixel from
    // rounding left plus width.
    const auto px = [tpp](double twips) { return static_cast<int>(roundHalfEven(twips / tpp)); };
    return QRect(px(left), px(top), px(width), px(height));
}

QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // Rich text gives an empty string, and an empty string skips every text test for that
        // widget.
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return QString();
        // A label's '&' marks an access key only when it has a buddy; otherwise it is shown as
        // written.
        return label->buddy() ? withoutAccessKeys(label->text()) : label->text();
    }
    // Tool buttons are tested before QAbstractButton, since they are buttons too but may show no
    // text.
    if (const auto *toolButton = qobject_cast<const QToolButton *>(widget)) {
        if (toolButton->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QString();
        return withoutAccessKeys(toolButton->text());
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return withoutAccessKeys(button->text());
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return withoutAccessKeys(group->title());
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable() ? QString() : combo->currentText();
    return QString();
}

Room room(const QWidget *widget)
{
    Room r;
    const QString text = shownText(widget);
    // Without shown text the default Room is returned unchanged.
    if (text.isEmpty())
        return r;
    const QFontMetrics fm = widget->fontMetrics();

    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QRect area = labelTextArea(label);
        r.available = area.size();
        if (label->wordWrap()) {
            // The height is very large so only the width constrains wrapping, and the width is at
            // least 1. The needed width is capped at the area, so a wrapped label can only run
            // short in height.
            const QRect needed =
                fm.boundingRect(QRect(0, 0, std::max(1, area.width()), INT_MAX / 4), Qt::TextWordWrap, text);
            r.needed = QSize(std::min(needed.width(), area.width()), needed.height());
        } else {
            r.needed = fm.size(0, text);
        }
        return r;
    }
    r.available = widget->size();
    if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        r.needed = pushButtonNeeds(push, text);
    } else if (qobject_cast<const QToolButton *>(widget) || qobject_cast<const QCheckBox *>(widget) ||
               qobject_cast<const QRadioButton *>(widget)) {
        // Check and radio boxes keep their size hint's width but only one text line of height. A
        // box lower than its indicator can still fit if the text fits.
        r.needed = widget->sizeHint();
        if (!qobject_cast<const QToolButton *>(widget))
            r.needed.setHeight(fm.height());
    } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        // A group box's width is its minimum size hint; its height is one line of text.
        r.needed = QSize(group->minimumSizeHint().width(), fm.height());
    } else if (qobject_cast<const QComboBox *>(widget)) {
        r.needed = QSize(widget->sizeHint().width(), fm.height());
    } else {
        r.needed = fm.size(0, text);
    }
    return r;
}

QRect textRect(const QWidget *widget)
{
    const Room r = room(widget);
    if (r.needed.isEmpty())
        return QRect();
    const Qt::LayoutDirection direction = widget->layoutDirection();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const Qt::Alignment align = QStyle::visualAlignment(direction, label->alignment());
        // The alignment has already been mirrored, so the rectangle is placed left to right inside
        // the label's text area.
        return QStyle::alignedRect(Qt::LeftToRight, align, r.needed, labelTextArea(label));
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return groupTitleRect(group);
    if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget))
        return QStyle::alignedRect(direction, Qt::AlignCenter, r.needed, widget->rect());
    // Other widgets place their text at the leading edge, centred in height; the direction mirrors
    // it for right-to-left.
    return QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter, r.needed, widget->rect());
}

void widenToText(QWidget *widget)
{
    const Room r = room(widget);
    if (r.fits())
        return;
    QSize size = widget->size();
    // Grows the widget by the shortfall between what it has and what it needs. A label 100 wide
    // with a 90-wide text area needing 110 becomes 120. It never shrinks.
    size.setWidth(std::max(size.width(), widget->width() - r.available.width() + r.needed.width()));
    // Only tool buttons grow in height as well.
    if (qobject_cast<QToolButton *>(widget))
        size.setHeight(std::max(size.height(), widget->height() - r.available.height() + r.needed.height()));
    widget->resize(size);
}

QString Fault::describe() const
{
    // Reads as window: widget "text": what.
    return QStringLiteral("%1: %2 \"%3\": %4").arg(window, widget, text, what);
}

void markBackdrop(QWidget *widget)
{
    widget->setProperty(BackdropProperty, true);
}

namespace {

void checkHeadings(const QWidget *window, const QHeaderView *header, QList<Fault> &faults)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const QFontMetrics fm = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Room is cut to the header's visible width. A section from -20 to 60 with 200 px shown has 60
    // px.
    const int shown = visiblePart(header).width();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text = header->model()->headerData(logical, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        // Two header margins around the text, plus the sort mark and one more margin on the sorted
        // column.
        int needed = fm.horizontalAdvance(text) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        const int left = std::max(0, header->sectionViewportPosition(logical));
        const int right = std::min(shown, header->sectionViewportPosition(logical) + header->sectionSize(logical));
        const int room = right - left;
        if (room < needed) {
            // Reported under the list holding the header when there is one.
            const QWidget *list = header->parentWidget() ? header->parentWidget() : header;
            faults.append({windowName(window), nameOf(list), text,
                           QStringLiteral("column heading needs %1 px, shows %2").arg(needed).arg(std::max(0, room)),
                           QString()});
        }
    }
}

void checkSiblings(const QWidget *window, const QWidget *parent, QList<Fault> &faults)
{
    if (managesItsChildren(parent))
        return;
    QList<const QWidget *> shown;
    for (const QObject *child : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // Only visible, non-window, non-backdrop children whose rectangle reaches into the parent
        // are compared.
        if (!w || w->isWindow() || !w->isVisible() || isBackdrop(w))
            continue;
        if (!(w->geometry() & parent->rect()).isEmpty())
            shown.append(w);
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry() & parent->rect();
            const QRect b = shown[j]->geometry() & parent->rect();
            // Every overlapping pair gives its own Fault, using the first of the two that shows
            // text.
            if (a.intersects(b)) {
                const QString text = shownText(shown[i]).isEmpty() ? shownText(shown[j]) : shownText(shown[i]);
                faults.append({windowName(window), nameOf(shown[i]) + QStringLiteral(" and ") + nameOf(shown[j]), text,
                               QStringLiteral("overlap"), QString()});
            }
        }
    }
}

// The room an ancestor leaves its children: a frame's contents, inside its border
// and below its title; any other widget's whole area.
QRect innerRoom(const QWidget *ancestor)
{
    // QGroupBox is not a QFrame, so it is named separately.
    if (qobject_cast<const QFrame *>(ancestor) || qobject_cast<const QGroupBox *>(ancestor))
        return ancestor->contentsRect();
    return ancestor->rect();
}

QString span(const QRect &r)
{
    return QStringLiteral("x %1..%2, y %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

// The widget's text must lie inside the room of every ancestor up to the window; a
// scroll area's viewport ends the walk, since what it holds scrolls into view.
void checkClipped(const QWidget *window, const QWidget *widget, QList<Fault> &faults)
{
    // The text rectangle is first cut to the widget, so text spilling past its own widget is left
    // to the room test.
    const QRect text = textRect(widget) & widget->rect();
    if (text.isEmpty())
        return;
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        // This check comes before the room test, so a viewport itself is never tested.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            area && area->viewport() == p)
            return;
        const QRect inP = text.translated(widget->mapTo(p, QPoint(0, 0)));
        const QRect inner = innerRoom(p);
        // Only the first ancestor that cuts the text is reported, and it is named in the last
        // field.
        if (!inner.contains(inP)) {
            faults.append({windowName(window), nameOf(widget), shownText(widget),
                           QStringLiteral("cut off by %1: the text lies at %2 in it, its room is %3")
                               .arg(nameOf(p), span(inP), span(inner)),
                           nameOf(p)});
            return;
        }
        // The window is tested as the last ancestor, and then the walk ends.
        if (p == window)
            return;
    }
}

// Whether a widget shows anything of its own beyond its text (a box, a border, a
// list): a plain label's empty ends show nothing, so only its text must show.
bool showsItsArea(const QWidget *widget)
{
    // An empty widget shows nothing, so it is never tested for reach.
    if (widget->size().isEmpty())
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->frameShape() != QFrame::NoFrame || label->autoFillBackground();
    // A bare container or frame without a border draws nothing; its children count.
    if (widget->metaObject() == &QWidget::staticMetaObject ||
        (widget->metaObject() == &QFrame::staticMetaObject &&
         static_cast<const QFrame *>(widget)->frameShape() == QFrame::NoFrame))
        return widget->autoFillBackground();
    return true;
}

// A frame that draws an edge its children must stay inside: a titled frame, or a
// frame with a border.
bool hasEdge(const QWidget *widget)
{
    if (qobject_cast<const QGroupBox *>(widget))
        return true;
    const auto *frame = qobject_cast<const QFrame *>(widget);
    return frame && !qobject_cast<const QLabel *>(widget) && frame->frameShape() != QFrame::NoFrame;
}

// A frame of the design, with or without an edge: a titled frame or a plain frame
// (not a label or a scroll area, which are frames to Qt too).
bool isFrame(const QWidget *widget)
{
    if (qobject_cast<const QGroupBox *>(widget))
        return true;
    // Only an exact QFrame counts; labels, scroll areas and other QFrame subclasses do not.
    return widget->metaObject() == &QFrame::staticMetaObject;
}

// A widget must lie inside every frame up to the window, inside the border of one
// with an edge; the parts of a scroll area, combo box and the like are their owner's.
void checkReach(const QWidget *window, const QWidget *widget, QList<Fault> &faults)
{
    if (!showsItsArea(widget) || isBackdrop(widget))
        return;
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        // Parts of a self-managing widget are its own business, except that a main window as the
        // checked window still has its children tested.
        if (managesItsChildren(p) && p != window)
            return;
        if (p != window && isFrame(p)) {
            const QRect inP(widget->mapTo(p, QPoint(0, 0)), widget->size());
            // A frame with an edge keeps its children inside its border and below its
            // title; one without shows them as far as its own sides.
            const QRect inner = hasEdge(p) ? innerRoom(p) : p->rect();
            // The rectangle is built in p's coordinates from the widget's offset and size.
            if ((inP & p->rect()).isEmpty())
                return; // moved out of sight as a whole
            if (!inner.contains(inP)) {
                faults.append({windowName(window), nameOf(widget), shownText(widget),
                               QStringLiteral("reaches past the edge of %1: it lies at %2 in it, its room is %3")
                                   .arg(nameOf(p), span(inP), span(inner)),
                               nameOf(p)});
                return;
            }
        }
        if (p == window)
            return;
    }
}

// The text a tool tip shows: Qt shows a tip that looks like markup as formatted text.
QString tipShows(const QVariant &tip)
{
    const QString text = tip.toString();
    // Compared later with the cell's text, so markup in a tip does not stop a match.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every column of a list that holds rows is wide enough, where the list shows it, for
// the longest text of its cells, unless a cell is elided on purpose and tells its
// whole text in its tool tip.
void checkCells(const QWidget *window, const QHeaderView *header, QList<Fault> &faults)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(header->parentWidget());
    if (!view || header->orientation() != Qt::Horizontal || !view->model())
        return;
    const QAbstractItemModel *model = view->model();
    // At most 2000 top-level rows are measured per column.
    const int rows = std::min(model->rowCount(view->rootIndex()), 2000);
    // The cell margin is the focus frame's horizontal margin plus 1.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int shown = view->viewport()->width();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const int position = header->sectionViewportPosition(logical);
        const int room = std::min(shown, position + header->sectionSize(logical)) - std::max(0, position);
        int worst = 0;
        QString worstText;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, logical, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : view->font());
            int needed = fm.horizontalAdvance(text) + 2 * margin;
            // Only the first column shown in a tree with root decoration pays the indentation.
            if (tree && visual == 0 && tree->rootIsDecorated())
                needed += tree->indentation();
            if (!index.data(Qt::DecorationRole).isNull())
                needed += view->iconSize().width() + margin;
            // Only a cell wider than both the room and the widest found so far is recorded, so
            // each column reports its widest overflowing cell.
            if (needed <= room || needed <= worst)
                continue;
            // A cell cut on purpose, whose tool tip shows exactly its text, is let through.
            if (view->textElideMode() != Qt::ElideNone && tipShows(index.data(Qt::ToolTipRole)) == text)
                continue;
            worst = needed;
            worstText = text;
        }
        if (worst > 0) {
            faults.append({windowName(window), nameOf(view), worstText,
                           QStringLiteral("cell of column %1 needs %2 px, shows %3")
                               .arg(logical)
                               .arg(worst)
                               .arg(std::max(0, room)),
                           QString()});
        }
    }
}

} // namespace

QList<Fault> check(const QWidget *window)
{
    QList<Fault> faults;
    QList<const QWidget *> widgets{window};
    // findChildren also returns widgets of nested windows, which the window test filters out.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisible())
            continue;
        // Clip and reach are tested on every visible widget, even one whose visible part is empty.
        checkClipped(window, w, faults);
        checkReach(window, w, faults);
        if (!visiblePart(w).isEmpty())
            widgets.append(w);
    }
    // The window is first in the list, so its direct children are tested for overlap; it skips the
    // room test.
    for (const QWidget *w : widgets) {
        checkSiblings(window, w, faults);
        // Headers get the heading and cell tests instead of the room test.
        if (const auto *header = qobject_cast<const QHeaderView *>(w)) {
            checkHeadings(window, header, faults);
            checkCells(window, header, faults);
            continue;
        }
        if (w == window)
            continue;
        const Room r = room(w);
        if (!r.fits()) {
            faults.append({windowName(window), nameOf(w), shownText(w),
                           QStringLiteral("needs %1 x %2 px, has %3 x %4")
                               .arg(r.needed.width())
                               .arg(r.needed.height())
                               .arg(r.available.width())
                               .arg(r.available.height()),
                           QString()});
        }
    }
    return faults;
}

int fittingPixelSize(QFont font, const QSize &box, const QString &text, int largest, int smallest)
{
    // Tries pixel sizes from largest down to one above smallest, returning the first whose wrapped
    // text fits the box. With 14 and 8 it tries 14 through 9 and otherwise returns 8 untested. If
    // largest is not above smallest, smallest comes back at once.
    for (int size = largest; size > smallest; --size) {
        font.setPixelSize(size);
        const QFontMetrics fm(font);
        const QRect needed = fm.boundingRect(QRect(0, 0, box.width(), INT_MAX / 4), Qt::TextWordWrap, text);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            return size;
    }
    return smallest;
}

} // namespace TextFit
