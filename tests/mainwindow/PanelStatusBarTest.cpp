// A status bar's fixed panel grows to a text wider than the design's panel, and the
// panels keep their places as far as they can.
#include "mainwindow/PanelStatusBar.h"

#include <QLabel>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Message takes what the layout leaves; Count, Volume and Link are fixed.
struct Bar
{
    QWidget window;
    PanelStatusBar *bar;
    Bar()
    {
        window.resize(600, 30);
        bar = new PanelStatusBar(QStringLiteral("sbrTest"),
                                 {{QStringLiteral("Message"), 0},
                                  {QStringLiteral("Count"), 900},
                                  {QStringLiteral("Volume"), 900},
                                  {QStringLiteral("Link"), 600}},
                                 15.0, &window);
        bar->setPanelWidth(QStringLiteral("Message"), 4500); // 300 px, the others 160 px
        bar->setGeometry(0, 0, 500, 24);                     // 40 px free at the right
        window.show();
    }
    // The panel's left and right edges.
    std::pair<int, int> panel(const char *key) const
    {
        const QRect r = bar->panelLabel(QString::fromLatin1(key))->geometry();
        return {r.left(), r.right()};
    }
    static bool fits(const QLabel *label) { return label->width() >= label->sizeHint().width(); }
};

TEST(PanelStatusBar, aPanelGrowsToItsTextAndTheOthersKeepTheirPlaces)
{
    const QString wide = QStringLiteral("Song List (123 tracks)");
    struct Case
    {
        const char *name;
        const char *key;
        QString text;
        bool messageShrinks; // the Message panel gives up room
        bool volumeStays;    // the panel the volume frame lies over keeps its place
    };
    const std::vector<Case> cases = {
        {"a text that fits", "Count", QStringLiteral("12"), false, true},
        {"a middle panel: the Message panel gives up the room", "Count", wide, true, true},
        {"the last panel: the free room at the right", "Link", QStringLiteral("Unlinked"), false, true},
        {"the last panel, more than the free room", "Link", QStringLiteral("Unlinked disc, not in the catalogue"), true,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        const auto message = b.panel("Message");
        const auto volume = b.panel("Volume");
        b.bar->setPanelText(QString::fromLatin1(c.key), c.text);
        const QLabel *grown = b.bar->panelLabel(QString::fromLatin1(c.key));
        EXPECT_TRUE(Bar::fits(grown)) << grown->width() << " < " << grown->sizeHint().width();
        EXPECT_LE(b.panel("Link").second, b.bar->width() - 1) << "no panel leaves the bar";
        if (c.messageShrinks) {
            EXPECT_LT(b.panel("Message").second, message.second);
        } else {
            EXPECT_EQ(b.panel("Message"), message);
        }
        if (c.volumeStays) {
            EXPECT_EQ(b.panel("Volume"), volume);
        }
        for (const char *key : {"Message", "Count", "Volume"}) {
            EXPECT_LT(b.panel(key).second, b.panel("Link").first) << key;
        }
        // Back to a short text, back to the design's widths.
        b.bar->setPanelText(QString::fromLatin1(c.key), QString());
        EXPECT_EQ(b.panel("Message"), message);
    }
}

// The panels follow the bar when the window lays it out again.
TEST(PanelStatusBar, panelsFollowTheBarsHeight)
{
    Bar b;
    b.bar->resize(500, 31);
    for (const char *key : {"Message", "Count", "Volume", "Link"})
        EXPECT_EQ(b.bar->panelLabel(QString::fromLatin1(key))->height(), 31) << key;
}

} // namespace
