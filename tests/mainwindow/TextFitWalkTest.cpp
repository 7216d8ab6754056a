// Walks every window of the program and checks that each visible text fits its
// control and that no two visible siblings overlap. CTest runs it twice: at the
// screen's own scale and with QT_SCALE_FACTOR=2 (device pixel ratio 2).
#include "BtnBar/BtnBar.h"
#include "core/ui/AboutBox.h"
#include "editing/EditScreen.h"
#include "platform/control/ControlImageList.h"
#include "platform/desktop/TextFit.h"
#include "tests/mainwindow/WindowWalk.h"
#include "views/frmFind.h"

#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

// Names the window in a failure message.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}

namespace {

class TextFitWalk : public ::testing::TestWithParam<QString>
{};

// The device pixel ratio the run asked for (QT_SCALE_FACTOR), 1 when none.
double requestedRatio()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

TEST_P(TextFitWalk, everyTextFitsItsControl_andNoSiblingsOverlap)
{
    WindowWalk walk;
    QWidget *window = walk.open(GetParam());
    ASSERT_NE(window, nullptr) << "cannot open " << GetParam().toStdString();
    ASSERT_TRUE(window->isVisible());
    // The run is at the scale it claims, or it proves nothing about that scale.
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), requestedRatio());
    EXPECT_FALSE(window->windowIcon().isNull()) << GetParam().toStdString() << " has no window icon";

    for (const TextFit::Fault &fault : WindowWalk::faults(window))
        ADD_FAILURE() << fault.describe().toStdString();
    walk.close(window);
}

std::string testName(const ::testing::TestParamInfo<QString> &info)
{
    std::string name;
    for (const QChar c : info.param)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitWalk, ::testing::ValuesIn(WindowWalk::names()), testName);

// The walk finds a caption made longer than its room or pushed past its frame,
// naming window, widget, text and the frame that cuts it off.
TEST(TextFitWalkProof, aCaptionLongerThanItsRoom_isReported)
{
    struct Case
    {
        const char *window;
        std::function<QWidget *(QWidget *)> lengthen; // returns the widget made too long
        const char *text;
        const char *ancestor = ""; // the ancestor that cuts it off, if one does
    };
    const std::vector<Case> cases = {
        {"frmAbout",
         [](QWidget *w) {
             auto *ok = w->findChild<QPushButton *>(QStringLiteral("cmdOK"));
             ok->setText(QStringLiteral("OK, close this box and go back to the catalogue"));
             return ok;
         },
         "OK, close this box and go back to the catalogue"},
        {"frmFind on View Artist",
         [](QWidget *w) {
             auto *heading = w->findChild<QToolButton *>(QStringLiteral("optField2"));
             heading->setText(QStringLiteral("Music Style of the whole disc"));
             return heading;
         },
         "Music Style of the whole disc"},
        {"frmMain 3Properties",
         [](QWidget *w) {
             auto *label = w->findChild<QLabel *>(QStringLiteral("lblPage"));
             label->setText(label->text().repeated(12));
             return label;
         },
         ""},
        // The player's caption grown to the right, past its panel's edge, as a
        // caption measured against its unplaced frames once was.
        {"frmMain 1CD Player",
         [](QWidget *w) {
             auto *caption = w->findChild<QLabel *>(QStringLiteral("lblTimeDef"));
             caption->setGeometry(0, caption->y(), caption->parentWidget()->width() + 12, caption->height());
             return caption;
         },
         "Track Time Elapsed", "fraPlayBottom"},
        // A time longer than the song list's time column holds.
        {"frmMain Track Title of a new CD",
         [](QWidget *w) {
             auto *songs = w->findChild<QTreeWidget *>(QStringLiteral("lvwSongs"));
             songs->topLevelItem(0)->setText(3, QStringLiteral("100:00:00 "));
             return songs;
         },
         "100:00:00 "},
        // The track's title box pushed past the right edge of its frame.
        {"frmMain Track Title of a new CD",
         [](QWidget *w) {
             QLineEdit *box = w->findChild<EditScreen *>()->box(QStringLiteral("txtTrack"));
             box->move(box->x() + 40, box->y());
             return box;
         },
         "", "fraEditTrack"},
        // The Link Title box pushed past the right side of its frame, which has no border.
        {"frmMain at its smallest 1Offline Link",
         [](QWidget *w) {
             auto *box = w->findChild<QLabel *>(QStringLiteral("lblTitleLink"));
             box->move(box->parentWidget()->width() - box->width() + 6, box->y());
             return box;
         },
         "", "fraOffline"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        WindowWalk walk;
        QWidget *window = walk.open(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WindowWalk::faults(window).isEmpty()) << "the window must fit before the caption grows";
        QWidget *changed = c.lengthen(window);
        // Exactly one fault of the changed widget itself (a grown widget may also
        // overlap a neighbour, which is a fault of the pair).
        QList<TextFit::Fault> faults;
        for (const TextFit::Fault &fault : WindowWalk::faults(window)) {
            if (fault.widget == changed->objectName())
                faults.append(fault);
        }
        ASSERT_EQ(faults.size(), 1);
        EXPECT_EQ(faults.first().widget, changed->objectName());
        EXPECT_TRUE(faults.first().window.startsWith(window->objectName()));
        if (*c.text) {
            EXPECT_EQ(faults.first().text, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(faults.first().ancestor, QString::fromLatin1(c.ancestor));
        EXPECT_TRUE(faults.first().describe().contains(changed->objectName()));
        walk.close(window);
    }
}

// The navigation bar's face is drawn at the window's device pixel ratio (sharp at
// scale 2), and a hover in and out of a button leaves every device pixel as it was.
TEST(TextFitWalkProof, navigationBar_isDrawnAtTheWindowsPixelRatio_andAHoverChangesNoPixel)
{
    WindowWalk walk;
    QWidget *window = walk.open(QStringLiteral("frmMain 2CD Title"));
    ASSERT_NE(window, nullptr);
    auto *bar = window->findChild<BtnBar *>();
    ASSERT_NE(bar, nullptr);
    const qreal ratio = window->devicePixelRatioF();
    EXPECT_DOUBLE_EQ(ratio, requestedRatio());
    EXPECT_DOUBLE_EQ(bar->face().devicePixelRatio(), ratio);
    EXPECT_EQ(bar->face().size(), bar->size() * ratio);
    // Its pictures are made at that ratio, so that they show sharp on the face.
    const auto *images = window->findChild<ControlImageList *>(QStringLiteral("imgNavBar"));
    ASSERT_NE(images, nullptr);
    for (int i = 1; i <= images->ListImagesCount(); ++i)
        EXPECT_DOUBLE_EQ(images->ListImagesPicture(i).value<QPixmap>().devicePixelRatio(), ratio) << "picture " << i;

    bar->RedrawAll();
    const QImage fresh = bar->face().copy();
    const CItemPtr item = bar->model().items()->byKey(QStringLiteral("2Artist"));
    ASSERT_TRUE(item);
    for (int pass = 0; pass < 4; ++pass) {
        bar->handleMouseMove(0, 0, item->X() + 300, item->Y() + 300);
        ASSERT_EQ(item->State(), BarEnums::isUp);
        bar->handleMouseMove(0, 0, -1500, -1500);
    }
    EXPECT_EQ(bar->face(), fresh) << "hover in and out changed the face";
    walk.close(window);
}

// The Find What box takes a whole name, not a few letters.
TEST(TextFitWalkProof, findWhatBox_holdsTwentyLetters)
{
    WindowWalk walk;
    auto *find = qobject_cast<frmFind *>(walk.open(QStringLiteral("frmFind on View Artist")));
    ASSERT_NE(find, nullptr);
    const QFontMetrics fm = find->txtFind()->fontMetrics();
    EXPECT_GE(find->txtFind()->width(), fm.horizontalAdvance(QStringLiteral("Abbey Road Remastered")));
    walk.close(find);
}

} // namespace
