/*
 * Checks the popup menus offered by right presses on the Edit frame, the Edit list and the CD
 * field frame. Each test installs a popup runner on the edit screen in place of showing the menu.
 * PopupLog walks the menu and its cascades, records what it offered, and returns the action to
 * run. The frame's popup depends on a row left pressed in the Edit list by an earlier left or
 * right press, which the screen reports as pressedRow and clears once the popup has run.
 */
#include "tests/editing/EditHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <optional>

namespace {

using Mode = EditScreen::Mode;

// A point of the widget itself, on none of its children.
QPoint emptyPoint(QWidget *widget)
{
    // Scans a 4-pixel grid from (1,1), row by row, and returns the first point with no child under
    // it; {-1,-1} means none was found, and callers check for that before pressing there.
    for (int y = 1; y < widget->height(); y += 4) {
        for (int x = 1; x < widget->width(); x += 4) {
            if (!widget->childAt(x, y))
                return {x, y};
        }
    }
    return {-1, -1};
}

QPoint rowCentre(EditHarness &h, const char *text)
{
    // The centre of the row's visual rectangle, in viewport coordinates, as QTest presses on the
    // list's viewport expect.
    return h.list().visualItemRect(h.row(QString::fromLatin1(text))).center();
}

// The entries a popup showed, through its cascades, with their enabled state.
struct PopupLog
{
    int shown = 0;
    QStringList entries;
    QStringList disabled;
    // Matched against each entry's object name, so a caption that changes with the row, such as
    // "&Modify \"Pink Floyd\"", does not matter.
    QString choose; // object name of the entry to choose

    // Counts one showing, then collects every entry as captions and the disabled ones as object
    // names; the returned action is the last one whose object name equals choose, or null when
    // none does, which the screen treats as a dismissed popup.
    QAction *run(QMenu *menu)
    {
        ++shown;
        QAction *chosen = nullptr;
        // A std::function lets the lambda call itself for cascades; a submenu's own action is not
        // recorded, only the entries inside it, and separators are skipped.
        std::function<void(QMenu *)> walk = [&](QMenu *m) {
            for (QAction *a : m->actions()) {
                if (a->menu()) {
                    walk(a->menu());
                    continue;
                }
                if (a->isSeparator())
                    continue;
                entries.append(a->text());
                if (!a->isEnabled())
                    disabled.append(a->objectName());
                if (a->objectName() == choose)
                    chosen = a;
            }
        };
        walk(menu);
        return chosen;
    }
};

void sendMove(QWidget *viewport, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

} // namespace

TEST(EditFramePopup, offeredOnlyWhileARowIsPressed_forThePressedRow)
{
    EditHarness h;
    PopupLog log;
    h.edit->setPopupRunner([&](QMenu *menu) { return log.run(menu); });
    h.open(QStringLiteral("Artist"));
    QWidget *fraEdit = h.host->frame(QStringLiteral("fraEdit"));
    const QPoint onFrame = emptyPoint(fraEdit);
    ASSERT_GE(onFrame.x(), 0);

    // Nothing has been pressed in the list yet, so a right press on the bare frame shows no popup.
    QTest::mousePress(fraEdit, Qt::RightButton, {}, onFrame);
    EXPECT_EQ(log.shown, 0) << "no row pressed";

    // A press that ends away from the row leaves it pressed, without a click.
    QTest::mousePress(h.list().viewport(), Qt::LeftButton, {}, rowCentre(h, "Pink Floyd"));
    ASSERT_EQ(h.edit->pressedRow(), h.row(QStringLiteral("Pink Floyd")));
    // Choosing Modify from the frame popup must edit the pressed row, which the mode, key and
    // artist label below confirm.
    log.choose = QStringLiteral("mnuPopupEditModify");
    QTest::mousePress(fraEdit, Qt::RightButton, {}, onFrame);
    EXPECT_EQ(log.shown, 1);
    EXPECT_TRUE(log.entries.contains(QStringLiteral("&New Artist")));
    EXPECT_TRUE(log.entries.contains(QStringLiteral("&Modify \"Pink Floyd\"")));
    EXPECT_TRUE(log.entries.contains(QStringLiteral("&Delete \"Pink Floyd\"")));
    EXPECT_TRUE(log.entries.contains(QStringLiteral("New &Artist")));
    EXPECT_TRUE(log.disabled.contains(QStringLiteral("mnuPopupEditCDArtist"))) << "no CD is being edited";
    // Running the popup clears the pressed-row marker, so the next right press on the frame has no
    // row to offer.
    EXPECT_EQ(h.edit->pressedRow(), nullptr);
    EXPECT_EQ(h.edit->mode(), Mode::Modifying);
    EXPECT_EQ(h.edit->editedKey(), QStringLiteral("Pink Floyd"));
    EXPECT_EQ(h.edit->label(QStringLiteral("lblArtist(1)"))->text(), QStringLiteral("Artist: Pink Floyd"));

    QTest::mousePress(fraEdit, Qt::RightButton, {}, onFrame);
    EXPECT_EQ(log.shown, 1) << "the marker was cleared";
    // A press on a child of the frame is the child's.
    QWidget *search = h.edit->txtEditSearch();
    QTest::mousePress(h.list().viewport(), Qt::LeftButton, {}, rowCentre(h, "Pink Floyd"));
    // The press is sent to the frame itself at the search box's centre, a point covered by a
    // child, so the frame does not treat it as its own press.
    QMouseEvent onChild(QEvent::MouseButtonPress, search->geometry().center(),
                        fraEdit->mapToGlobal(search->geometry().center()), Qt::RightButton, Qt::RightButton,
                        Qt::NoModifier);
    QApplication::sendEvent(fraEdit, &onChild);
    EXPECT_EQ(log.shown, 1);
}

TEST(EditFramePopup, aCdRightClickedOnTheTrackScreenStaysPressedForTheFramePopup)
{
    EditHarness h;
    PopupLog log;
    log.choose = QStringLiteral("mnuPopupWhatsThisHelp");
    h.edit->setPopupRunner([&](QMenu *menu) { return log.run(menu); });
    h.open(QStringLiteral("Track Title"));
    // A right press on a row of the Track Title list shows no popup there but still marks the CD
    // as pressed for the frame.
    QTest::mousePress(h.list().viewport(), Qt::RightButton, {}, rowCentre(h, "The Wall"));
    EXPECT_EQ(log.shown, 0) << "the track screen's list has no popup";
    QWidget *fraEdit = h.host->frame(QStringLiteral("fraEdit"));
    QTest::mousePress(fraEdit, Qt::RightButton, {}, emptyPoint(fraEdit));
    EXPECT_EQ(log.shown, 1);
    EXPECT_TRUE(log.entries.contains(QStringLiteral("&Modify \"The Wall\"")));
    // Choosing What's This leaves the song list of "The Wall" as it was and files exactly one help
    // request, with 3019 as its second member.
    EXPECT_EQ(h.rowTexts(h.edit->lvwSongs(), 1), (QStringList{"1", "2", "3"}));
    ASSERT_EQ(h.host->whatsThisRequests.size(), 1);
    EXPECT_EQ(h.host->whatsThisRequests.at(0).second, 3019);
}

TEST(EditFramePopup, theCdEntriesAreOfferedOnlyWhileACdIsEdited)
{
    // CD entries must be enabled only on the CD Title screen while a CD is being modified; an idle
    // CD Title screen and a modified Music Style both disable them.
    struct Case
    {
        const char *screen;
        bool modify;
        bool offered;
    } cases[] = {
        {"CD Title", true, true},
        {"CD Title", false, false},
        {"Music Style", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.modify ? " modifying" : " idle"));
        EditHarness h;
        PopupLog log;
        h.edit->setPopupRunner([&](QMenu *menu) { return log.run(menu); });
        h.open(QString::fromLatin1(c.screen));
        const char *row = QLatin1String(c.screen) == QLatin1String("CD Title") ? "Help" : "Rock";
        h.click(QString::fromLatin1(row));
        if (c.modify)
            h.edit->mnuEditModify_Click();
        // The left press marks the row pressed, which the frame popup needs before it shows at
        // all.
        QTest::mousePress(h.list().viewport(), Qt::LeftButton, {}, rowCentre(h, row));
        QWidget *fraEdit = h.host->frame(QStringLiteral("fraEdit"));
        QTest::mousePress(fraEdit, Qt::RightButton, {}, emptyPoint(fraEdit));
        ASSERT_EQ(log.shown, 1);
        EXPECT_EQ(!log.disabled.contains(QStringLiteral("mnuPopupEditCDArtist")), c.offered);
        EXPECT_EQ(!log.disabled.contains(QStringLiteral("mnuPopupEditCDStyle")), c.offered);

        // The CD frame's own popup: a right press on it while a CD is edited.
        log = PopupLog{};
        h.edit->setPopupRunner([&](QMenu *menu) { return log.run(menu); });
        QWidget *cdFrame = h.edit->fieldFrame(Screen::CDTitle);
        QTest::mousePress(cdFrame, Qt::RightButton, {}, emptyPoint(cdFrame));
        // The CD frame offers its popup only while a CD is edited, and then with exactly the two
        // cascade entries for a new artist and a new music style.
        EXPECT_EQ(log.shown, c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(log.entries, (QStringList{"New &Artist", "New &Music Style"}));
        }
    }
}
