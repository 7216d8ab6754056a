/*
 * Draws a status bar as a row of sunken plain-text labels, one per panel, placed by hand rather
 * than by a Qt layout. Panel widths are stored in twips and converted to pixels on each layout.
 * Every change of text, width or bar size reruns layoutPanels. m_panels and m_labels share
 * indices, and every keyed call goes through indexOf. The "Message" panel gives up the room that
 * fixed panels need to show their text.
 */
#include "mainwindow/PanelStatusBar.h"

#include "platform/desktop/Rounding.h"

#include <QLabel>

#include <algorithm>

namespace {
// Pixels left empty at the right of each panel. It is also added to a label's size hint when
// measuring how much room its text needs.
constexpr int PanelGapPixels = 2;
}

PanelStatusBar::PanelStatusBar(const QString &name, const QList<Panel> &panels, double twipsPerPixel, QWidget *parent)
    : QFrame(parent)
    , m_panels(panels)
    , m_twipsPerPixel(twipsPerPixel)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    // Labels are children of the frame, so Qt deletes them with it. Each label's object name is
    // the bar's name, a dot and the panel key.
    for (const Panel &panel : m_panels) {
        auto *label = new QLabel(this);
        label->setObjectName(name + QLatin1Char('.') + panel.key);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        label->setTextFormat(Qt::PlainText);
        m_labels.append(label);
    }
    // height() may still be zero here; the first resize event lays the labels out again.
    layoutPanels();
}

// The first panel with the key wins, so a duplicate key is never reached.
int PanelStatusBar::indexOf(const QString &key) const
{
    for (int i = 0; i < m_panels.size(); ++i) {
        if (m_panels.at(i).key == key)
            return i;
    }
    return -1;
}

bool PanelStatusBar::hasPanel(const QString &key) const
{
    return indexOf(key) >= 0;
}

void PanelStatusBar::setPanelText(const QString &key, const QString &text)
{
    const int i = indexOf(key);
    // Unchanged text skips the relayout.
    if (i < 0 || m_labels.at(i)->text() == text)
        return;
    m_labels.at(i)->setText(text);
    layoutPanels();
}

QString PanelStatusBar::panelText(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_labels.at(i)->text() : QString();
}

void PanelStatusBar::setPanelWidth(const QString &key, int twips)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    // Negative widths are stored as zero.
    m_panels[i].width = std::max(0, twips);
    layoutPanels();
}

int PanelStatusBar::panelWidth(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_panels.at(i).width : 0;
}

// Sums the stored twip widths of the panels before it, not the grown pixel widths. For example,
// widths 1000 and 2000 put the third panel at 3000. Returns -1 for an unknown key.
int PanelStatusBar::panelLeft(const QString &key) const
{
    int left = 0;
    for (const Panel &panel : m_panels) {
        if (panel.key == key)
            return left;
        left += panel.width;
    }
    return -1;
}

QLabel *PanelStatusBar::panelLabel(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_labels.at(i) : nullptr;
}

void PanelStatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanels();
}

void PanelStatusBar::layoutPanels()
{
    // The design's widths in pixels.
    QList<int> widths;
    int left = 0;
    for (const Panel &panel : m_panels) {
        // Both edges are rounded from running twip totals, so pixel widths never drift. With 15
        // twips per pixel and panels of 1000 and 500, the edges fall at 0, 67 and 100, giving
        // widths 67 and 33.
        const int x = int(roundHalfEven(left / m_twipsPerPixel));
        const int right = int(roundHalfEven((left + panel.width) / m_twipsPerPixel));
        widths.append(right - x);
        left += panel.width;
    }
    // A fixed panel whose text needs more room grows to it. The last panel takes the
    // free room at the bar's right end first; the rest comes out of the "Message"
    // panel, so that the panels keep their places as far as they can.
    const int message = indexOf(QStringLiteral("Message"));
    int taken = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        QLabel *label = m_labels.at(i);
        if (i == message || label->text().isEmpty())
            continue;
        // The pixels the text needs beyond the panel's current width, gap included.
        const int growth = label->sizeHint().width() + PanelGapPixels - widths.at(i);
        if (growth <= 0)
            continue;
        int fromMessage = growth;
        // Free room is the bar's width minus the widths in use, plus what Message already gives
        // up. For example, with a bar of 500, widths totalling 480, nothing taken yet and a growth
        // of 30, 20 pixels come from the free room and 10 from Message.
        if (i == m_panels.size() - 1) {
            int used = 0;
            for (int w : widths)
                used += w;
            fromMessage -= std::clamp(width() - (used - taken), 0, growth);
        }
        widths[i] += growth;
        taken += fromMessage;
    }
    // Message shrinks by all the room taken, but never below zero. Without a Message panel, the
    // grown panels simply reach past the bar's right end.
    if (message >= 0)
        widths[message] = std::max(0, widths.at(message) - taken);
    int x = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        // Each label fills the bar's height and stops the gap short of the next panel's x.
        m_labels.at(i)->setGeometry(x, 0, std::max(0, widths.at(i) - PanelGapPixels), height());
        x += widths.at(i);
    }
}
