/*
 * Places the bar's groups and items in twips and derives pixel rectangles from them.
 * layoutAndPaint is the single pass: it stacks the group buttons and stores the open group's item
 * area in the model. It then places the open group's items from firstVisibleItem down, calling the
 * canvas for each part in that order. Rectangles, hit tests and caption positions read the X and Y
 * that the last pass stored, dividing by the twips per pixel. Scrolling changes only model fields,
 * and the next pass moves the items.
 */
#include "BtnBar/BarLayout.h"

#include "BtnBar/BarRounding.h"

#include <limits>

using BarRounding::halve;
using BarRounding::roundEven;
using namespace BarEnums;

BarLayout::BarLayout(BarModel &model, const BarMetrics &metrics, const TextMeasurer &text)
    : m_model(model)
    , m_metrics(metrics)
    , m_text(text)
{
}

double BarLayout::groupButtonHeight() const
{
    const BarSettings &s = m_model.settings;
    // A set height is snapped to whole pixels: with ty 15 and groupBtnHeight 300, whole is 15 and
    // the result is 15 * (300 / 15) = 300. A ty that rounds to 0 gives 0.
    if (s.groupBtnHeight != 0) {
        const int whole = roundEven(m_metrics.ty);
        return m_metrics.ty * (whole == 0 ? 0 : s.groupBtnHeight / whole);
    }
    return m_text.textHeight(QStringLiteral("X")) + 5 * m_metrics.ty;
}

void BarLayout::centreItemColumn()
{
    m_model.itemColumnLeft = halve(roundEven(m_metrics.width - m_model.settings.itemWidth));
}

void BarLayout::layoutAndPaint(BarCanvas *canvas)
{
    // The guard keeps a canvas that triggers layout from nesting a second pass.
    if (m_model.inLayout || m_model.terminating)
        return;
    m_model.inLayout = true;
    try {
        if (canvas)
            canvas->drawBorder(BarCanvas::TopLeft);
        // Groups go first because layoutGroups sets the item area that the item pass reads.
        layoutGroups(m_model.openGroup, canvas);
        if (canvas)
            canvas->drawBorder(BarCanvas::RightBottom);
        if (m_model.openGroup)
            layoutItems(m_model.openGroup, canvas);
    } catch (...) {
        m_model.inLayout = false;
        throw;
    }
    m_model.inLayout = false;
}

void BarLayout::layoutGroups(const CItemPtr &group, BarCanvas *canvas)
{
    const BarSettings &s = m_model.settings;
    CItemCollection *groups = m_model.groups();
    const int n = groups->count();
    const double gh = groupButtonHeight();
    bool passed = false;
    CItemPtr below;
    for (int b = 1; b <= n; ++b) {
        const CItemPtr g = groups->at(b);
        g->setX(float(s.borderHGap + m_metrics.tx));
        // Groups up to and including the open one stack down from the top, and the rest stack up
        // from the bottom. With no open group, every group stacks from the top.
        if (!passed) {
            g->setY(float(m_metrics.ty + s.borderVGap + (b - 1) * (s.groupBtnVGap + gh)));
            if (group && g == group)
                passed = true;
        } else {
            if (!below)
                below = g;
            // For the last group with a positive gap this is height - borderVGap - ty - gh, so its
            // button ends borderVGap plus one pixel above the control's bottom.
            g->setY(float(m_metrics.height - s.borderVGap - m_metrics.ty - (n - b + 1) * (gh + s.groupBtnVGap) +
                          (s.groupBtnVGap > 0 ? s.groupBtnVGap : 0)));
        }
        if (canvas)
            canvas->drawGroupButton(*g);
    }
    if (group) {
        // The item area runs from two pixels below the open button to one pixel above the next
        // group down, or above the control's bottom; both are in twips.
        m_model.itemAreaTop = roundEven(group->Y() + gh + 2 * m_metrics.ty);
        m_model.itemAreaBottom = roundEven((below ? below->Y() : m_metrics.height) - m_metrics.ty);
        m_model.openGroup = group;
    }
}

void BarLayout::layoutItems(const CItemPtr &group, BarCanvas *canvas)
{
    const BarSettings &s = m_model.settings;
    m_model.moreBelow = false;
    m_model.itemCut = false;
    // With no first visible item, the walk starts at the group's first shown item, which becomes
    // firstVisibleItem once it is drawn uncut.
    bool started = !m_model.firstVisibleItem;
    const double c = (s.itemCaptionPos == icBottom && s.showCaptions) ? m_text.textHeight(QStringLiteral("X")) : 0;
    int r = 1;
    // Copy: a canvas may not change the collection, but keep the walk safe anyway.
    const std::vector<CItemPtr> items = m_model.items()->objects();
    for (const CItemPtr &item : items) {
        if (!m_model.isShownIn(*item, group.get()))
            continue;
        if (!started && item != m_model.firstVisibleItem)
            continue;
        started = true;
        // With itemAreaTop 600, itemHeight 480, gap 60 and caption 195, row 3 lands at 600 + 2 *
        // 735 = 2070.
        item->setY(float(m_model.itemAreaTop + (r - 1) * (s.itemHeight + s.itemVertGap + c)));
        item->setX(float(s.itemCaptionPos == icBottom ? m_model.itemColumnLeft : 4 * m_metrics.tx));
        if (!m_model.itemCut) {
            if (canvas)
                canvas->drawItem(*item);
            // Recomputed after drawing, replacing any itemCut a painter left, so a pass without a
            // canvas gets the same flag. After the first cut item, later items only set moreBelow.
            m_model.itemCut = itemCutBy(*item);
            if (m_model.itemCut)
                m_model.moreBelow = true;
            else if (!m_model.firstVisibleItem)
                m_model.firstVisibleItem = item;
        } else {
            m_model.moreBelow = true;
        }
        ++r;
    }
    if (canvas)
        canvas->drawScrollButtons();
}

PixelRect BarLayout::groupButtonRect(const CItem &group) const
{
    PixelRect r;
    r.left = roundEven(pixelsX(group.X()));
    r.top = roundEven(pixelsY(group.Y()));
    // The right edge mirrors the left margin: a 3000-twip control at tx 15 is 200 pixels, so left
    // 10 gives right 190.
    r.right = roundEven(pixelsX(m_metrics.width) - r.left);
    r.bottom = r.top + roundEven(pixelsY(groupButtonHeight()));
    return r;
}

PixelRect BarLayout::itemRect(const CItem &item) const
{
    const BarSettings &s = m_model.settings;
    PixelRect r;
    r.left = roundEven(pixelsX(item.X()));
    r.top = roundEven(pixelsY(item.Y()));
    r.right = r.left + roundEven(pixelsX(s.itemWidth));
    r.bottom = r.top + roundEven(pixelsY(s.itemHeight));
    return r;
}

PixelRect BarLayout::scrollButtonRect(int which) const
{
    const BarSettings &s = m_model.settings;
    const int side = roundEven(pixelsX(s.scrollBtnSize));
    PixelRect r;
    r.left = roundEven(pixelsX(m_metrics.width - s.scrollBtnSize - s.scrollBtnHGap - m_metrics.tx));
    if (which == 1)
        r.top = roundEven(pixelsY(m_model.itemAreaTop + s.scrollBtnVGap + m_metrics.ty));
    else
        r.top = roundEven(pixelsY(m_model.itemAreaBottom - s.scrollBtnVGap - s.scrollBtnSize - m_metrics.ty));
    r.right = r.left + side;
    r.bottom = r.top + side;
    return r;
}

QPoint BarLayout::hitPoint(double x, double y) const
{
    const int px = roundEven(pixelsX(x));
    const int py = roundEven(pixelsY(y));
    // Hit points must fit 16 bits; anything outside raises Overflow (6).
    constexpr int lo = std::numeric_limits<qint16>::min();
    constexpr int hi = std::numeric_limits<qint16>::max();
    if (px < lo || px > hi || py < lo || py > hi)
        throw AutomationError(AutomationError::Overflow);
    return QPoint(px, py);
}

CItemPtr BarLayout::groupAt(double x, double y)
{
    const QPoint p = hitPoint(x, y);
    for (const CItemPtr &g : m_model.groups()->objects()) {
        if (groupButtonRect(*g).contains(p.x(), p.y()))
            return g;
    }
    return {};
}

CItemPtr BarLayout::itemAt(double x, double y)
{
    const QPoint p = hitPoint(x, y);
    const BarSettings &s = m_model.settings;
    const CItemPtr group = m_model.openGroup;
    if (!group)
        return {};
    bool started = !m_model.firstVisibleItem;
    for (const CItemPtr &item : m_model.items()->objects()) {
        if (!m_model.isShownIn(*item, group.get()))
            continue;
        if (!started && item != m_model.firstVisibleItem)
            continue;
        started = true;
        PixelRect r = itemRect(*item);
        // The hit area includes the caption: one text line below the item, or the caption's width
        // to its right.
        if (s.showCaptions) {
            if (s.itemCaptionPos == icBottom)
                r.bottom += roundEven(pixelsY(m_text.textHeight(QStringLiteral("X"))));
            else if (s.itemCaptionPos == icRight)
                r.right += roundEven(pixelsX(m_text.textWidth(item->Caption())));
        }
        if (r.contains(p.x(), p.y()))
            return item;
    }
    return {};
}

int BarLayout::scrollButtonAt(double x, double y)
{
    const QPoint p = hitPoint(x, y);
    // A scroll button is hit only while it is shown, and the lower one is tested first.
    if (m_model.moreBelow && scrollButtonRect(2).contains(p.x(), p.y()))
        return 2;
    if (m_model.scrolledDown && scrollButtonRect(1).contains(p.x(), p.y()))
        return 1;
    return 0;
}

void BarLayout::scrollDown()
{
    bool passed = false;
    // Moves to the next shown item after the current first one. If there is none, or no first
    // visible item, only scrolledDown changes.
    for (const CItemPtr &item : m_model.items()->objects()) {
        if (item == m_model.firstVisibleItem) {
            passed = true;
        } else if (passed && m_model.isShownIn(*item, m_model.openGroup.get())) {
            m_model.firstVisibleItem = item;
            break;
        }
    }
    m_model.scrolledDown = true;
}

void BarLayout::scrollUp()
{
    // Set first, then cleared when the new first visible item is the group's first shown item.
    m_model.scrolledDown = true;
    CItemPtr first;
    CItemPtr before;
    for (const CItemPtr &item : m_model.items()->objects()) {
        if (!m_model.isShownIn(*item, m_model.openGroup.get()))
            continue;
        if (!first)
            first = item;
        if (item == m_model.firstVisibleItem)
            break;
        before = item;
    }
    if (before)
        m_model.firstVisibleItem = before;
    if (m_model.firstVisibleItem == first)
        m_model.scrolledDown = false;
}

QPoint BarLayout::groupCaptionPos(const CItem &group) const
{
    const PixelRect r = groupButtonRect(group);
    // A 180-pixel button with an 80-pixel caption puts the text at left + halve(100).
    const int x = r.left + halve(roundEven((r.right - r.left) - pixelsX(m_text.textWidth(group.Caption()))));
    const int y = r.top + halve(roundEven((r.bottom - r.top) - pixelsY(m_text.textHeight(QStringLiteral("X")))));
    return QPoint(x, y);
}

QPoint BarLayout::itemCaptionPos(const CItem &item) const
{
    const BarSettings &s = m_model.settings;
    if (s.itemCaptionPos == icBottom) {
        const int offset = halve(roundEven(s.itemWidth - m_text.textWidth(item.Caption())));
        return QPoint(roundEven(pixelsX(item.X() + offset)),
                      roundEven(pixelsY(s.itemHeight + item.Y() + m_metrics.ty)));
    }
    return QPoint(roundEven(pixelsX(s.itemWidth + item.X()) + 1),
                  roundEven(pixelsY((s.itemHeight - m_text.textHeight(QStringLiteral("X"))) / 2 + item.Y())));
}

bool BarLayout::captionCut(const CItem &item) const
{
    const float y = float(itemCaptionPos(item).y() + pixelsY(m_text.textHeight(QStringLiteral("X"))));
    return y >= float(pixelsY(m_model.itemAreaBottom));
}

bool BarLayout::hasEdges(short state)
{
    return state == isUp || state == isdown || state == isFlat;
}

bool BarLayout::itemCutBy(const CItem &item) const
{
    bool cut = false;
    if (hasEdges(item.State()))
        cut = roundEven(itemRect(item).bottom * m_metrics.ty) > m_model.itemAreaBottom;
    if (m_model.settings.showCaptions && captionCut(item))
        cut = true;
    return cut;
}
