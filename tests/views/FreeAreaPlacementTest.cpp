// Windows that open at a place of their own stand with their whole frame inside the
// screen's free area: a panel along the bottom keeps them above it. CTest runs these
// at the screen's own scale and again at QT_SCALE_FACTOR=2, where a 1280x1024 screen
// is 640x512 logical pixels.
#include "tests/fixtures/ScreenPanel.h"
#include "tests/views/ViewScreenHarness.h"

#include "tests/fixtures/ShownText.h"

#include "core/AppState.h"
#include "core/host/HostHelp.h"
#include "core/ui/HelpDialog.h"
#include "core/ui/WindowPlacement.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/Twips.h"
#include "views/frmFind.h"
#include "views/reportwindows/frmPrintSetup.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Waits until the test platform has framed the window and the frame has taken its place.
bool framedAndPlaced(QWidget &window, const std::function<bool()> &placed)
{
    if (!QTest::qWaitFor([&] { return !frameMargins(window).isNull(); }, 10000))
        return false;
    return QTest::qWaitFor(placed, 10000);
}

class FreeArea : public ::testing::Test
{
protected:
    ScreenPanel panel; // 1280x1024, a panel 40 pixels high along the bottom
};

// The help window opens at its wanted size, no larger than the free area, in the
// middle of the screen and wholly inside the free area; the user may resize it.
TEST_F(FreeArea, helpWindow_standsWholeInsideTheFreeArea_andStaysResizable)
{
    const QRect area = ScreenPanel::freeArea();
    ASSERT_LT(area.height(), ScreenPanel::screen().height());
    QTemporaryDir folder;
    HelpDialog dlgCommon;
    dlgCommon.HelpFile = folder.path();
    dlgCommon.HelpCommand = HelpDialog::cdlHelpIndex;
    dlgCommon.ShowHelp();
    HelpWindow *window = dlgCommon.window();
    ASSERT_NE(window, nullptr);
    const auto expected = [&] {
        const QSize wanted = HelpWindow::WantedSize.grownBy(frameMargins(*window));
        return FramePlace::centred(wanted, ScreenPanel::screen(), area);
    };
    const auto describe = [&] {
        const QRect f = window->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4 in an area of %5x%6")
            .arg(f.x())
            .arg(f.y())
            .arg(f.width())
            .arg(f.height())
            .arg(area.width())
            .arg(area.height())
            .toStdString();
    };
    ASSERT_TRUE(framedAndPlaced(*window, [&] { return window->frameGeometry() == expected(); })) << describe();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << describe();
    EXPECT_EQ(window->frameGeometry().size(),
              HelpWindow::WantedSize.grownBy(frameMargins(*window)).boundedTo(area.size()));

    // Resizable either way, as a user expects.
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(300, 200));
}

// Find's frame stands at the bottom right of the free area: 200 twips in from its
// right edge and 400 up from its bottom edge, whatever size its captions gave it; a
// frame too wide for the 200 twips keeps its left edge on the area instead.
TEST_F(FreeArea, find_standsAtTheBottomRightOfTheFreeArea_byItsWholeFrame)
{
    const QRect area = ScreenPanel::freeArea();
    ViewScreenHarness h;
    h.open(QStringLiteral("Artist"));
    h.host->runOperation(QStringLiteral("mnuEditFind"));
    frmFind *dialog = h.views->findDialog();
    ASSERT_NE(dialog, nullptr);
    const auto right = [&] {
        return std::max(area.right() - Twips::toPixels(200), area.left() + dialog->frameGeometry().width() - 1);
    };
    const int bottom = area.bottom() - Twips::toPixels(400);
    const auto describe = [&] {
        const QRect f = dialog->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4, wanted to end at %5,%6 in an area of %7x%8")
            .arg(f.x())
            .arg(f.y())
            .arg(f.width())
            .arg(f.height())
            .arg(right())
            .arg(bottom)
            .arg(area.width())
            .arg(area.height())
            .toStdString();
    };
    ASSERT_TRUE(framedAndPlaced(*dialog, [&] {
        return dialog->frameGeometry().right() == right() && dialog->frameGeometry().bottom() == bottom;
    })) << describe();
    EXPECT_TRUE(area.contains(dialog->frameGeometry())) << describe();
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

class NoHelp : public HostHelp
{
public:
    void setHelpContext(int) override {}
    void showHelpTopic(int) override {}
    void offerWhatsThis(QWidget *, int, bool) override {}
    void showWhatsThis(QWidget *, int) override {}
    QString helpFile() const override { return QString(); }
};

std::string describeFrame(const QWidget &window, const QRect &area)
{
    const QRect f = window.frameGeometry();
    return QStringLiteral("frame %1,%2 %3x%4 in an area of %5x%6 at %7,%8")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(area.width())
        .arg(area.height())
        .arg(area.x())
        .arg(area.y())
        .toStdString();
}

// A print queue's name of 113 letters, and a place longer than any screen is wide.
const QString LongQueue = QStringLiteral("Accounting_Department_Second_Floor_East_Wing_Colour_Laser_"
                                         "Duplex_A3_Tray2_Letterhead_Reserved_For_Year_End_Report");
const QString LongPlace =
    QStringLiteral("Building 4, second floor, east wing, the copy room behind the kitchen, left of the "
                   "stairs, next to the shredder and the supply cupboard; ask reception for the key "
                   "after six in the evening or at weekends, and leave the door shut behind you");

// Print Setup with a printer's very long name and place: its frame stands whole inside
// the free area, in the middle of the screen as far as it fits; OK and Cancel lie
// inside it and answer a click; what does not fit shows cut, whole in its tip.
TEST_F(FreeArea, printSetup_withAVeryLongPrinterName_standsWholeInsideTheFreeArea)
{
    ASSERT_EQ(LongQueue.size(), 113);
    const QRect area = ScreenPanel::freeArea();
    struct Case
    {
        const char *button;
        QDialog::DialogCode result;
        QString chosen;
    };
    for (const Case &c :
         {Case{"cmdOK", QDialog::Accepted, "Office"}, Case{"cmdCancel", QDialog::Rejected, LongQueue}}) {
        SCOPED_TRACE(c.button);
        AppState state;
        state.PrinterName = LongQueue;
        state.PrinterPort = LongPlace;
        NoHelp help;
        frmPrintSetup dialog(state, help, {{LongQueue, LongPlace, "Laser 9"}, {"Office", "Room 2", "Ink"}});
        ElidedComboBox *box = dialog.cmbPrinter();
        ASSERT_EQ(box->currentText(), LongQueue);
        dialog.show();
        ASSERT_TRUE(framedAndPlaced(dialog, [&] {
            const QRect frame = dialog.frameGeometry();
            return area.contains(frame) && frame == FramePlace::centred(frame.size(), ScreenPanel::screen(), area);
        })) << describeFrame(dialog, area);
        EXPECT_LE(dialog.frameGeometry().width(), area.width());
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "not resizable";

        // The name and the place stay readable: whole where the area allows, else cut
        // and whole in their tips; the list offers the whole name.
        EXPECT_EQ(ShownText::toolTip(box, box->rect().center()).text, box->showsWhole() ? QString() : LongQueue);
        EXPECT_EQ(dialog.lblPort()->wholeText(), LongPlace);
        EXPECT_TRUE(LongPlace.startsWith(dialog.lblPort()->text().chopped(1)));
        EXPECT_EQ(ShownText::toolTip(dialog.lblPort(), dialog.lblPort()->rect().center()).text, LongPlace);
        EXPECT_NE(box->findText(LongQueue), -1);

        for (const char *name : {"cmdOK", "cmdCancel"}) {
            auto *button = dialog.findChild<QPushButton *>(name);
            ASSERT_NE(button, nullptr);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size()))) << name;
            EXPECT_TRUE(area.contains(onScreen)) << name;
        }
        box->setCurrentIndex(box->findText(QStringLiteral("Office")));
        QTest::mouseClick(dialog.findChild<QPushButton *>(c.button), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(state.PrinterName, c.chosen);
    }
}

} // namespace
