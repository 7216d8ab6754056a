/*
 * Shows rendered report pages one below another in a scroll area, with a zoom combo box above
 * them. PagesView holds a copy of the pages and the zoom, fixes its own size to fit every page
 * plus the gaps, and paints only the pages inside the exposed rectangle. ReportViewer keeps
 * m_zoom, the combo index and the view's zoom in step. A user's choice changes all three and emits
 * zoomChanged, while setZoom changes them without emitting.
 */
#include "views/reportwindows/ReportViewer.h"

#include "platform/desktop/Twips.h"
#include "platform/report/PageRenderer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

// Its fixed size, set by relayout, is what lets the scroll area scroll across all the pages.
class PagesView : public QWidget
{
public:
    ReportPages pages;
    int zoom = 100;
    static constexpr int gap = 12;

    // Twips::toPixels(1440) is the pixel count of one inch, so dividing by 1440 gives pixels per
    // twip, which is then scaled by zoom. Example: at 96 pixels per inch and zoom 150, 96 / 1440 ×
    // 1.5 = 0.1.
    double pixelsPerTwip() const { return Twips::toPixels(1440) / 1440.0 * zoom / 100.0; }
    QSize pageSize() const
    {
        const double f = pixelsPerTwip();
        // At 0.1 pixels per twip, a page 12240 twips wide is 1224 pixels wide.
        return QSize(int(std::lround(pages.setup.pageWidth() * f)), int(std::lround(pages.setup.pageHeight() * f)));
    }
    void relayout()
    {
        const QSize page = pageSize();
        // At least one page slot is kept, so an empty report still gets a page-sized area.
        // Example: three pages 1584 pixels high give 3 × (1584 + 12) + 12 = 4800 pixels of height.
        const int count = int(std::max<qsizetype>(1, pages.pages.size()));
        setFixedSize(page.width() + 2 * gap, count * (page.height() + gap) + gap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QSize page = pageSize();
        for (int i = 0; i < pages.pages.size(); ++i) {
            const QRect area(gap, gap + i * (page.height() + gap), page.width(), page.height());
            // Pages outside the repainted area are skipped, so scrolling redraws only what comes
            // into view.
            if (!area.intersects(event->rect()))
                continue;
            painter.fillRect(area, Qt::white);
            // Each page is drawn in its own coordinates from its top-left corner and clipped to
            // the page, so nothing spills into the gap. restore undoes both the translation and
            // the clip before the next page.
            painter.save();
            painter.translate(area.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), page));
            PageRenderer::drawPage(painter, pages.pages.at(i), pixelsPerTwip());
            painter.restore();
        }
    }
};

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
    , m_zoomBox(new QComboBox(this))
    , m_scroll(new QScrollArea(this))
    , m_view(new PagesView)
{
    setObjectName(QStringLiteral("CRViewer1"));
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    // Each item carries its level as data, so the handler reads the number rather than parsing
    // text such as "150%".
    for (int level : zoomLevels())
        m_zoomBox->addItem(QString::number(level) + QStringLiteral("%"), level);
    m_zoomBox->setCurrentIndex(int(zoomLevels().indexOf(100)));
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(tr("Zoom:"), this);
    label->setBuddy(m_zoomBox);
    bar->addWidget(label);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // Gives the view its size before any pages are set.
    m_view->relayout();
    // activated fires only on a user's choice, not on setCurrentIndex, so setZoom neither comes
    // back here nor emits zoomChanged.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int level = m_zoomBox->itemData(index).toInt();
        if (level == m_zoom)
            return;
        m_zoom = level;
        m_view->zoom = level;
        m_view->relayout();
        emit zoomChanged(level);
    });
}

void ReportViewer::setPages(const ReportPages &pages)
{
    // The view keeps its own copy of the pages, and pages() returns a reference to that copy.
    m_view->pages = pages;
    m_view->relayout();
}

const ReportPages &ReportViewer::pages() const
{
    return m_view->pages;
}

void ReportViewer::setZoom(int level)
{
    // Zero or a negative value means no level is stored, and it becomes 100.
    if (level <= 0)
        level = 100;
    int nearest = 100;
    // The search starts at 100, and the strict < keeps the earlier of two equally near levels.
    // Examples: 112 gives 100, 113 gives 125, and 250 stays at 200.
    for (int l : zoomLevels())
        if (std::abs(l - level) < std::abs(nearest - level))
            nearest = l;
    m_zoom = nearest;
    m_zoomBox->setCurrentIndex(int(zoomLevels().indexOf(nearest)));
    m_view->zoom = nearest;
    m_view->relayout();
}
