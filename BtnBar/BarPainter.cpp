/*
 * Draws the bar onto the face image: the border, group buttons, item pictures with edges and
 * captions, the focus frame and the scroll buttons. Positions come from the BarLayout and state
 * from the BarModel, whose itemCut this code also writes. Automation colours are resolved through
 * the palette. Edge lines are drawn pixel by pixel through lineTwips, while fills and text use a
 * QPainter opened for each call.
 */
#include "BtnBar/BarPainter.h"

#include "BtnBar/AutomationColour.h"
#include "BtnBar/BarRounding.h"
#include "BtnBar/ImageListAccess.h"
#include "BtnBar/PaintEffects.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

using BarRounding::halve;
using BarRounding::roundEven;
using namespace BarEnums;
namespace AC = AutomationColour;

BarPainter::BarPainter(QImage &face, BarModel &model, const BarLayout &layout, const QPalette &palette,
                       const QFont &font, QObject *imageList, bool userMode)
    : m_face(face)
    , m_model(model)
    , m_layout(layout)
    , m_palette(palette)
    , m_font(font)
    , m_imageList(imageList)
    , m_userMode(userMode)
{
}

QColor BarPainter::colour(quint32 automationColour) const
{
    return AC::toColor(automationColour, m_palette);
}

void BarPainter::clear()
{
    m_face.fill(colour(m_model.settings.backColor));
}

// A one-pixel line between two points in twips; like the surface's own line it
// leaves out its last point.
void BarPainter::lineTwips(int x1, int y1, int x2, int y2, const QColor &c)
{
    const double tx = m_layout.metrics().tx;
    const double ty = m_layout.metrics().ty;
    // Ends are rounded to pixels, and only horizontal and vertical lines are drawn. From (0,0) to
    // (150,0) at tx 15, the line covers pixels x 0 to 9.
    const int px1 = roundEven(x1 / tx), py1 = roundEven(y1 / ty);
    const int px2 = roundEven(x2 / tx), py2 = roundEven(y2 / ty);
    const QRgb rgb = c.rgb();
    auto put = [&](int x, int y) { PaintEffects::setLogicalPixel(m_face, x, y, rgb); };
    if (py1 == py2) {
        const int step = px2 >= px1 ? 1 : -1;
        for (int x = px1; x != px2; x += step)
            put(x, py1);
    } else if (px1 == px2) {
        const int step = py2 >= py1 ? 1 : -1;
        for (int y = py1; y != py2; y += step)
            put(px1, y);
    }
}

void BarPainter::fillRect(const PixelRect &r, const QColor &c)
{
    if (m_face.isNull())
        return;
    QPainter p(&m_face);
    // Right and bottom are exclusive here: the fill covers left to right - 1.
    p.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), c);
}

void BarPainter::drawEdges(const PixelRect &rect, EdgeStyle style, int sides, bool cut)
{
    QColor top, left, right, bottom;
    switch (style) {
    case Raised:
        top = left = colour(AC::system(AC::Highlight3D));
        right = bottom = colour(AC::system(AC::DarkShadow3D));
        break;
    case Sunken:
        top = left = colour(AC::system(AC::DarkShadow3D));
        right = bottom = colour(AC::system(AC::Highlight3D));
        break;
    case Flat: top = left = right = bottom = colour(m_model.settings.backColor); break;
    }
    const double tx = m_layout.metrics().tx;
    const double ty = m_layout.metrics().ty;
    // The pixel rectangle is scaled to twips for lineTwips, which scales back.
    const int l = roundEven(rect.left * tx);
    const int t = roundEven(rect.top * ty);
    const int r = roundEven(rect.right * tx);
    int b = roundEven(rect.bottom * ty);
    // Set on every call, group buttons and border included, until the layout pass recomputes it.
    m_model.itemCut = b > m_model.itemAreaBottom;
    bool bottomLine = true;
    // A cut item starting at or below the area's bottom draws nothing; one that crosses the bottom
    // is clipped there and loses its bottom line.
    if (cut) {
        if (t >= m_model.itemAreaBottom)
            return;
        if (b > m_model.itemAreaBottom) {
            b = m_model.itemAreaBottom;
            bottomLine = false;
        }
    }
    if (sides & TopLeft) {
        lineTwips(l, t, r, t, top);
        lineTwips(l, t, l, b, left);
    }
    if (sides & RightBottom) {
        lineTwips(r, t, r, b, right);
        if (bottomLine)
            lineTwips(l, b, r, b, bottom);
    }
}

void BarPainter::drawBorder(int sides)
{
    // Only the sunken style has a border, running one pixel inside the control.
    if (m_model.settings.borderStyle != bsSunken)
        return;
    PixelRect r;
    r.left = 1;
    r.top = 1;
    r.right = roundEven(m_layout.pixelsX(m_layout.metrics().width) - 1);
    r.bottom = roundEven(m_layout.pixelsY(m_layout.metrics().height) - 1);
    drawEdges(r, Sunken, sides, false);
}

void BarPainter::drawCaption(const QString &caption, QPoint at, const QColor &c, bool disabled, const QColor &behind)
{
    if (caption.trimmed().isEmpty() || m_face.isNull())
        return;
    QPainter p(&m_face);
    p.setFont(m_font);
    // drawText takes the baseline, so adding the ascent makes at the top-left of the text.
    const int ascent = QFontMetrics(m_font).ascent();
    if (disabled) {
        // Disabled text is embossed: a highlight copy one pixel down and right, then the shadow
        // copy on top at the true spot.
        p.setPen(colour(AC::system(AC::Highlight3D)));
        p.drawText(at + QPoint(1, 1 + ascent), caption);
        p.setPen(disabledShadow(behind));
        p.drawText(at + QPoint(0, ascent), caption);
    } else {
        p.setPen(c);
        p.drawText(at + QPoint(0, ascent), caption);
    }
}

void BarPainter::drawGroupButton(CItem &group)
{
    const PixelRect r = m_layout.groupButtonRect(group);
    const QPoint at = m_layout.groupCaptionPos(group);
    // A flat push-button face: button face inside a one-pixel frame.
    fillRect(r, colour(AC::system(AC::WindowFrame)));
    // The face fill sits one pixel inside the frame fill, leaving the frame colour as an outer
    // ring.
    fillRect(PixelRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, colour(AC::system(AC::ButtonFace)));
    drawEdges(r, Raised, AllSides, false);
    drawCaption(group.Caption(), at, colour(AC::system(AC::ButtonText)), group.State() == isDisabled,
                colour(AC::system(AC::ButtonFace)));
}

void BarPainter::drawItemImage(const CItem &item)
{
    const ImageListAccess list(m_imageList);
    const BarSettings &s = m_model.settings;
    const int w = roundEven(list.imageWidth());
    const int h = roundEven(list.imageHeight());
    int x;
    // With captions below, the picture is centred across the whole control; otherwise it is
    // centred in the item's width. Vertically it is always centred on the item's height.
    if (s.itemCaptionPos == icBottom)
        x = halve(roundEven(m_layout.pixelsX(m_layout.metrics().width) - w));
    else
        x = roundEven(m_layout.pixelsX(item.X()) + halve(roundEven(m_layout.pixelsX(s.itemWidth) - w)));
    const int y = roundEven(m_layout.pixelsY(item.Y()) + halve(roundEven(m_layout.pixelsY(s.itemHeight) - h)));
    const double areaBottom = m_layout.pixelsY(m_model.itemAreaBottom);
    // Height is clipped at the item area's bottom, and a picture starting at or below it is
    // skipped.
    const int visible = (y + h > areaBottom) ? roundEven(areaBottom - y) : h;
    if (visible <= 0)
        return;
    const int index = item.ImageIndex();
    // ImageIndex is 1-based, and indices out of range draw nothing.
    if (index < 1 || index > list.count())
        return;
    const QVariant picture = list.picture(index);
    if (item.State() == isDisabled)
        PaintEffects::drawPictureDisabled(m_face, x, y, w, visible, picture, colour(list.maskColor()),
                                          colour(AC::system(AC::Highlight3D)), disabledShadow(colour(s.backColor)));
    else
        PaintEffects::drawPictureTransparent(m_face, x, y, w, h, visible, picture, colour(list.maskColor()));
}

// The shadow of an embossed picture or caption: the button shadow, or the dark
// shadow when the colour behind it is too close to the button shadow to show it.
QColor BarPainter::disabledShadow(const QColor &back) const
{
    const QColor shadow = colour(AC::system(AC::ButtonShadow));
    const QColor dark = colour(AC::system(AC::DarkShadow3D));
    auto distance = [](const QColor &a, const QColor &b) {
        // Sum of the channel differences: shadow (128,128,128) against (160,160,160) gives 96 and
        // keeps the shadow; against (150,150,150) it gives 66 and the dark shadow is used.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    return distance(shadow, back) >= 96 ? shadow : dark;
}

void BarPainter::drawItem(CItem &item)
{
    const BarSettings &s = m_model.settings;
    PixelRect r = m_layout.itemRect(item);
    if (m_imageList)
        drawItemImage(item);
    // The order is picture, edges clipped at the item area, caption, then focus frame.
    switch (item.State()) {
    case isUp: drawEdges(r, Raised, AllSides, true); break;
    case isdown: drawEdges(r, Sunken, AllSides, true); break;
    case isFlat: drawEdges(r, Flat, AllSides, true); break;
    default: break;
    }
    if (s.showCaptions) {
        // A cut caption is not drawn and marks the item cut instead.
        if (m_layout.captionCut(item))
            m_model.itemCut = true;
        else
            drawCaption(item.Caption(), m_layout.itemCaptionPos(item), colour(s.itemTextColor),
                        item.State() == isDisabled, colour(s.backColor));
    }
    // The focus frame marks the selected item only outside user mode, and for a cut item it stops
    // at the area's bottom.
    if (!m_userMode && m_model.selectedItem.get() == &item) {
        if (m_model.itemCut)
            r.bottom = roundEven(m_model.itemAreaBottom / m_layout.metrics().ty);
        drawFocusRect(r);
    }
}

// A dotted frame that inverts every other pixel, as a focus rectangle does.
void BarPainter::drawFocusRect(const PixelRect &r)
{
    auto flip = [&](int x, int y) { PaintEffects::invertLogicalPixel(m_face, x, y); };
    // n runs on across all four sides so the dots alternate around corners. Each pixel of the
    // frame is visited once.
    int n = 0;
    for (int x = r.left; x < r.right; ++x, ++n)
        if (n % 2 == 0)
            flip(x, r.top);
    for (int y = r.top + 1; y < r.bottom; ++y, ++n)
        if (n % 2 == 0)
            flip(r.right - 1, y);
    for (int x = r.right - 2; x >= r.left; --x, ++n)
        if (n % 2 == 0)
            flip(x, r.bottom - 1);
    for (int y = r.bottom - 2; y > r.top; --y, ++n)
        if (n % 2 == 0)
            flip(r.left, y);
}

QImage BarPainter::glyph(bool up)
{
    // Black columns (1-based, inclusive) per row, top to bottom.
    static const int upRows[7][2] = {{0, -1}, {4, 4}, {3, 5}, {2, 6}, {1, 7}, {0, -1}, {0, -1}};
    static const int downRows[7][2] = {{0, -1}, {0, -1}, {1, 7}, {2, 6}, {3, 5}, {4, 4}, {0, -1}};
    QImage image(7, 7, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto &rows = up ? upRows : downRows;
    for (int row = 0; row < 7; ++row)
        for (int col = rows[row][0]; col >= 1 && col <= rows[row][1]; ++col)
            image.setPixel(col - 1, row, qRgb(0, 0, 0));
    return image;
}

void BarPainter::drawScrollButtons()
{
    const BarSettings &s = m_model.settings;
    const double glyphWidth = m_layout.pixelsX(105);
    // At tx 15, a 255-twip button is 17 pixels and the 105-twip glyph is 7, so o is 5.
    const int o = roundEven((roundEven(m_layout.pixelsX(s.scrollBtnSize)) - glyphWidth) / 2);
    const int gw = int(m_layout.pixelsX(105));
    const int gh = int(m_layout.pixelsY(105));
    auto button = [&](int which) {
        const PixelRect r = m_layout.scrollButtonRect(which);
        // A raised push button.
        fillRect(r, colour(AC::system(AC::ButtonFace)));
        const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
        // Light and highlight on the top-left, dark shadow and shadow on the bottom-right, giving
        // a two-pixel raised edge.
        if (!m_face.isNull()) {
            QPainter p(&m_face);
            p.setPen(colour(AC::system(AC::Light3D)));
            p.drawLine(l, t, rr - 1, t);
            p.drawLine(l, t, l, b - 1);
            p.setPen(colour(AC::system(AC::DarkShadow3D)));
            p.drawLine(l, b, rr, b);
            p.drawLine(rr, t, rr, b);
            p.setPen(colour(AC::system(AC::Highlight3D)));
            p.drawLine(l + 1, t + 1, rr - 2, t + 1);
            p.drawLine(l + 1, t + 1, l + 1, b - 2);
            p.setPen(colour(AC::system(AC::ButtonShadow)));
            p.drawLine(l + 1, b - 1, rr - 1, b - 1);
            p.drawLine(rr - 1, t + 1, rr - 1, b - 1);
        }
        // White is transparent, so only the glyph's black pixels land on the button.
        PaintEffects::drawPictureTransparent(m_face, l + o, t + o, gw, gh, gh, QVariant::fromValue(glyph(which == 1)),
                                             QColor(Qt::white));
    };
    if (m_model.scrolledDown)
        button(1);
    if (m_model.moreBelow)
        button(2);
}

QVector<QRect> BarPainter::showGroupFocus(CItem &group, bool on)
{
    const PixelRect full = m_layout.groupButtonRect(group);
    const PixelRect r{full.left + 1, full.top + 1, full.right - 1, full.bottom - 1};
    // Returns the face areas changed, for the caller to repaint; the first is always the whole
    // button.
    QVector<QRect> changed{QRect(QPoint(full.left, full.top), QPoint(full.right, full.bottom))};
    if (on) {
        drawEdges(r, Raised, AllSides, false);
    } else {
        drawGroupButton(group);
        // With no gap, the next button touches this one, so its top-left edges are drawn again
        // when its Group matches this one's.
        if (m_model.settings.groupBtnVGap == 0) {
            CItemCollection *groups = m_model.groups();
            const int at = groups->indexOf(&group);
            if (at > 0 && at < groups->count()) {
                const CItemPtr next = groups->at(at + 1);
                if (next->Group() == group.Group()) {
                    const PixelRect nr = m_layout.groupButtonRect(*next);
                    drawEdges(nr, Raised, TopLeft, false);
                    changed.append(QRect(QPoint(nr.left, nr.top), QPoint(nr.right, nr.bottom)));
                }
            }
        }
    }
    // Redrawn last because the button can cover part of the control's right or bottom border.
    drawBorder(RightBottom);
    return changed;
}

QRect BarPainter::itemArea(const CItem &item) const
{
    const PixelRect r = m_layout.itemRect(item);
    QRect area(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    const QPoint caption = m_layout.itemCaptionPos(item);
    const QFontMetrics fm(m_font);
    area |= QRect(caption, QSize(fm.horizontalAdvance(item.Caption()) + 2, fm.height() + 2));
    // The picture is centred in the item column or button; cover the full width.
    area |= QRect(0, r.top, PaintEffects::logicalSize(m_face).width(), r.bottom - r.top + 1);
    // Grown by one pixel on every side, like the band test for group buttons.
    return area.adjusted(-1, -1, 1, 1);
}
