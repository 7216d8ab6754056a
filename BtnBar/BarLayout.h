#pragma once

#include "BtnBar/BarModel.h"
#include "BtnBar/TextMeasurer.h"

#include <QPoint>

// A rectangle in whole pixels; hit tests count all four edges as inside.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool operator==(const PixelRect &) const = default;
};

// The control's size in twips and the display's twips per pixel.
struct BarMetrics
{
    double width = 0;
    double height = 0;
    double tx = 15;
    double ty = 15;
};

// What a layout pass draws as it places the buttons. Drawing may throw
// AutomationError (481), which ends the pass.
class TAVRINE_EXPORT BarCanvas
{
public:
    enum Sides
    {
        TopLeft = 1,
        RightBottom = 2,
        AllSides = 3
    };
    virtual ~BarCanvas() = default;
    virtual void drawBorder(int sides) = 0;
    virtual void drawGroupButton(CItem &group) = 0;
    virtual void drawItem(CItem &item) = 0;
    virtual void drawScrollButtons() = 0;
};

// The bar's geometry: placing groups and items, rectangles, scrolling and hit
// testing. Works on a BarModel; knows nothing of widgets or painting.
class TAVRINE_EXPORT BarLayout
{
public:
    BarLayout(BarModel &model, const BarMetrics &metrics, const TextMeasurer &text);

    double groupButtonHeight() const;
    void centreItemColumn();

    // The full pass; does nothing while a pass runs or the bar is terminating.
    // InLayout is cleared however the pass ends.
    void layoutAndPaint(BarCanvas *canvas);
    void layoutGroups(const CItemPtr &group, BarCanvas *canvas);
    void layoutItems(const CItemPtr &group, BarCanvas *canvas);

    PixelRect groupButtonRect(const CItem &group) const;
    PixelRect itemRect(const CItem &item) const;
    PixelRect scrollButtonRect(int which) const;

    CItemPtr groupAt(double x, double y);
    CItemPtr itemAt(double x, double y);
    int scrollButtonAt(double x, double y);

    void scrollDown();
    void scrollUp();

    // Where drawing puts captions (pixels, top-left of the text).
    QPoint groupCaptionPos(const CItem &group) const;
    QPoint itemCaptionPos(const CItem &item) const;
    // Whether the caption of an item reaches the item area's bottom limit.
    bool captionCut(const CItem &item) const;
    // Whether an item's edge lines are drawn for its state.
    static bool hasEdges(short state);
    // ItemCut as drawing the item leaves it.
    bool itemCutBy(const CItem &item) const;

    double pixelsX(double twips) const { return twips / m_metrics.tx; }
    double pixelsY(double twips) const { return twips / m_metrics.ty; }
    const BarMetrics &metrics() const { return m_metrics; }
    const TextMeasurer &text() const { return m_text; }

private:
    QPoint hitPoint(double x, double y) const;

    BarModel &m_model;
    BarMetrics m_metrics;
    const TextMeasurer &m_text;
};
