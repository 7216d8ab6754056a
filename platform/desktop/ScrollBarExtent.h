#pragma once

class QStyle;

// The width of a vertical scroll bar in twips, from the style's scroll-bar
// extent at the screen's logical resolution; 195 when the style gives none.
class ScrollBarExtent
{
public:
    static constexpr int unknownWidthTwips = 195;

    static int widthTwips(const QStyle *style, double dpi);
    // The application's style at the screen's resolution.
    static int widthTwips();
};
