#pragma once

#include "BtnBar/BarLayout.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QVector>

// Draws the bar onto its face (an off-screen image the widget copies). Geometry
// comes from BarLayout. Picture failures throw AutomationError 481.
class TAVRINE_EXPORT BarPainter : public BarCanvas
{
public:
    enum EdgeStyle
    {
        Raised,
        Sunken,
        Flat
    };

    BarPainter(QImage &face, BarModel &model, const BarLayout &layout, const QPalette &palette, const QFont &font,
               QObject *imageList, bool userMode);

    void clear();
    void drawBorder(int sides) override;
    void drawGroupButton(CItem &group) override;
    void drawItem(CItem &item) override;
    void drawScrollButtons() override;
    void drawEdges(const PixelRect &rect, EdgeStyle style, int sides, bool cut);
    // The focus border of a group button; returns the areas that changed.
    QVector<QRect> showGroupFocus(CItem &group, bool on);

    // The area an item's drawing may touch (button, caption, picture).
    QRect itemArea(const CItem &item) const;

    // The scroll-button arrows, 7 x 7 pixels, black on white.
    static QImage glyph(bool up);

private:
    QColor colour(quint32 automationColour) const;
    QColor disabledShadow(const QColor &behind) const;
    void lineTwips(int x1, int y1, int x2, int y2, const QColor &colour);
    void fillRect(const PixelRect &rect, const QColor &colour);
    void drawCaption(const QString &caption, QPoint at, const QColor &colour, bool disabled, const QColor &behind);
    void drawItemImage(const CItem &item);
    void drawFocusRect(const PixelRect &rect);

    QImage &m_face;
    BarModel &m_model;
    const BarLayout &m_layout;
    QPalette m_palette;
    QFont m_font;
    QObject *m_imageList;
    bool m_userMode;
};
