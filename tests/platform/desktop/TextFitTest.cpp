/*
 * Tests TextFit, which walks a shown window and returns a Fault for each text or widget cut off by
 * its own size, by an ancestor, by a column or by an overlapping sibling; each Fault carries the
 * window and widget names, the ancestor, a kind, the text and describe(). Most tests are tables of
 * cases: each case builds controls in a fresh 400 x 200 window through faultsOf, and an empty
 * expectation means no fault may be reported, otherwise exactly one. It also tests widening a
 * widget to its text, the design scale from a font's letter width and the largest font size that
 * fits a box. Last, ProgramIcon and AudioCdHandler install an icon and an entry into an
 * XdgSandbox.
 */
#include "platform/desktop/AudioCdHandler.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"
#include "tests/platform/desktop/XdgSandbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QApplication>
#include <QFrame>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Far wider than the 60- and 20-pixel geometries the cases give it, so it can only fit if the walk
// ignores the widget.
const QString Long = QStringLiteral("Seconds to skip for Fast Forward and Rewind  (2 through 15)");

// What the walk reports on a 400 x 200 window "frmTest" that the case fills.
QList<TextFit::Fault> faultsOf(const std::function<void(QWidget *)> &build)
{
    // The window is local: every control the case builds is its child and is deleted with it once
    // the faults have been returned by value.
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 200);
    build(&window);
    window.show();
    return TextFit::check(&window);
}

std::string firstOf(const QList<TextFit::Fault> &faults)
{
    // Used only as a failure message, so a case that should report nothing shows the first fault
    // it did report.
    return faults.isEmpty() ? std::string() : faults.first().describe().toStdString();
}

// A window with one control placed by the case; the walk must report exactly what
// the case expects of it.
TEST(TextFit, reportsEachKindOfCutTextAndOverlap)
{
    // When widget is non-empty, the single fault must name exactly that widget, and its kind must
    // contain what as a substring.
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> build;
        const char *widget; // "" when nothing may be reported
        const char *what;
    };
    const std::vector<Case> cases = {
        {"label with room", [](QWidget *w) { new QLabel(QStringLiteral("Search"), w); }, "", ""},
        {"label cut",
         [](QWidget *w) {
             auto *l = new QLabel(Long, w);
             l->setObjectName(QStringLiteral("lblSkip"));
             l->setGeometry(10, 10, 60, 20);
         },
         "lblSkip", "needs"},
        {"label reaching past its window",
         [](QWidget *w) {
             auto *l = new QLabel(QStringLiteral("Display unassigned"), w);
             l->setObjectName(QStringLiteral("lblEdge"));
             // Starts at x 380, 20 pixels before the window's right edge, and is 300 wide, so it
             // reaches to 680; the window, not the label's own size, cuts the text.
             l->setGeometry(w->width() - 20, 10, 300, 20);
         },
         "lblEdge", "cut off by frmTest"},
        {"push button cut",
         [](QWidget *w) {
             auto *b = new QPushButton(QStringLiteral("&Delete the selected group"), w);
             b->setObjectName(QStringLiteral("cmdDeleteGroup"));
             b->setGeometry(10, 10, 50, 24);
         },
         "cmdDeleteGroup", "needs"},
        {"check box cut",
         [](QWidget *w) {
             auto *c = new QCheckBox(QStringLiteral("Bypass Question on CDDB Link overlay"), w);
             c->setObjectName(QStringLiteral("chkOverlay"));
             c->setGeometry(10, 10, 80, 20);
         },
         "chkOverlay", "needs"},
        {"frame title cut",
         [](QWidget *w) {
             auto *g = new QGroupBox(QStringLiteral("General Item Properties"), w);
             g->setObjectName(QStringLiteral("Frame6"));
             // 40 pixels cannot hold the group box's title, which counts as cut text just as a
             // label's would.
             g->setGeometry(10, 10, 40, 60);
         },
         "Frame6", "needs"},
        {"siblings overlap",
         [](QWidget *w) {
             auto *a = new QCheckBox(QStringLiteral("A"), w);
             a->setObjectName(QStringLiteral("chkA"));
             a->setGeometry(10, 10, 60, 20);
             auto *b = new QCheckBox(QStringLiteral("B"), w);
             b->setObjectName(QStringLiteral("chkB"));
             // chkA spans x 10 to 70 and y 10 to 30, chkB x 40 to 100 and y 15 to 35, so they
             // share a 30 x 15 area; the fault names both in creation order.
             b->setGeometry(40, 15, 60, 20);
         },
         "chkA and chkB", "overlap"},
        {"caption over a picture",
         [](QWidget *w) {
             // A text label lying over a picture label is expected not to count as an overlap.
             QPixmap picture(200, 100);
             picture.fill(Qt::black);
             auto *img = new QLabel(w);
             img->setPixmap(picture);
             img->setGeometry(0, 0, 200, 100);
             auto *l = new QLabel(QStringLiteral("Version 2.04"), w);
             l->setGeometry(20, 20, 150, 20);
         },
         "", ""},
        {"hidden control",
         [](QWidget *w) {
             auto *l = new QLabel(Long, w);
             l->setGeometry(10, 10, 20, 20);
             // This would be cut at 20 pixels, but a hidden widget is not reported.
             l->hide();
         },
         "", ""},
        {"column heading off the list's right edge",
         [](QWidget *w) {
             auto *list = new QTreeView(w);
             list->setObjectName(QStringLiteral("lvwView"));
             auto *model = new QStandardItemModel(0, 3, list);
             model->setHorizontalHeaderLabels(
                 {QStringLiteral("CD Title"), QStringLiteral("Magazine"), QStringLiteral("Slot")});
             list->setModel(model);
             list->setGeometry(0, 0, 300, 150);
             // Without this the last section would stretch to fill the view; here the sections
             // total 160 + 130 + 60 = 350 against a 300-pixel list, so the "Slot" heading starts
             // at 290 and mostly lies beyond the edge.
             list->header()->setStretchLastSection(false);
             list->header()->resizeSection(0, 160);
             list->header()->resizeSection(1, 130);
             list->header()->resizeSection(2, 60);
         },
         "lvwView", "column heading"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TextFit::Fault> faults = faultsOf(c.build);
        // The case's expectation is the empty string, so no fault at all may be reported.
        if (!*c.widget) {
            EXPECT_TRUE(faults.isEmpty()) << firstOf(faults);
            continue;
        }
        // An ASSERT inside the loop ends the whole test, so the cases after a failing one are not
        // checked.
        ASSERT_EQ(faults.size(), 1);
        EXPECT_EQ(faults.first().window, QStringLiteral("frmTest"));
        EXPECT_EQ(faults.first().widget, QString::fromLatin1(c.widget));
        EXPECT_TRUE(faults.first().what.contains(QString::fromLatin1(c.what))) << faults.first().what.toStdString();
    }
}

// A text must show inside every ancestor's room, not only fit its own widget. Each
// fixture comes as the fault and as its mended form; the fault names the ancestor.
TEST(TextFit, aTextCutOffByAnAncestor_isReportedWithThatAncestor)
{
    // A frame 200 x 120 at 10, 10 with a 2-pixel border, holding what the case adds.
    const auto framed = [](QWidget *window) {
        // With a 2-pixel box line the frame's room for children runs from 2 to 198 across and 2 to
        // 118 down.
        auto *frame = new QFrame(window);
        frame->setObjectName(QStringLiteral("fraPlayBottom"));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        frame->setGeometry(10, 10, 200, 120);
        return frame;
    };
    const auto label = [](QWidget *parent, const QString &text, const QRect &geometry, Qt::Alignment align) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QStringLiteral("lblTimeDef"));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(geometry);
        return l;
    };
    const QString caption = QStringLiteral("Track Time Elapsed");
    // Labels are given needed + 4 pixels, so each text fits its own widget and only an ancestor
    // can cut it.
    const int needed = QFontMetrics(QApplication::font()).horizontalAdvance(caption);
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> build;
        const char *ancestor; // "" when nothing may be reported
    };
    const std::vector<Case> cases = {
        {"label reaching past the frame's right edge",
         [&](QWidget *w) { label(framed(w), caption, QRect(200 - needed / 2, 20, needed + 4, 20), Qt::AlignLeft); },
         "fraPlayBottom"},
        {"the same label moved inside",
         [&](QWidget *w) { label(framed(w), caption, QRect(4, 20, needed + 4, 20), Qt::AlignLeft); }, ""},
        // A right-aligned caption grown to the right: the frame still shows most of
        // the widget, but not its right end, where the text is.
        {"right-aligned caption grown to the right",
         [&](QWidget *w) { label(framed(w), caption, QRect(4, 20, 190 + needed / 2, 20), Qt::AlignRight); },
         "fraPlayBottom"},
        {"the same caption grown to the left",
         [&](QWidget *w) {
             // The right end stays at 190, inside the frame; any part that goes past the left edge
             // holds no text, since the text sits at the right.
             label(framed(w), caption, QRect(190 - (needed + 20), 20, needed + 20, 20), Qt::AlignRight);
         },
         ""},
        {"centred caption whose empty ends pass the frame",
         [&](QWidget *w) { label(framed(w), caption, QRect(-40, 20, 280, 20), Qt::AlignHCenter); }, ""},
        {"label on the frame's border",
         [&](QWidget *w) { label(framed(w), caption, QRect(0, 20, needed + 4, 20), Qt::AlignLeft); }, "fraPlayBottom"},
        {"label under the title of a titled frame",
         [&](QWidget *w) {
             auto *group = new QGroupBox(QStringLiteral("Display"), w);
             group->setObjectName(QStringLiteral("fraDisplay"));
             group->setGeometry(10, 10, 300, 120);
             // y 0 with height 16 puts the label where the group box draws its title; the next
             // case moves it to y 60 and expects nothing.
             label(group, caption, QRect(10, 0, needed + 4, 16), Qt::AlignLeft);
         },
         "fraDisplay"},
        {"the same label below the title",
         [&](QWidget *w) {
             auto *group = new QGroupBox(QStringLiteral("Display"), w);
             group->setGeometry(10, 10, 300, 120);
             label(group, caption, QRect(10, 60, needed + 4, 16), Qt::AlignLeft);
         },
         ""},
        {"label in a frame inside a frame, past the outer one only",
         [&](QWidget *w) {
             auto *inner = new QWidget(framed(w));
             inner->setObjectName(QStringLiteral("picInner"));
             // The plain inner widget spans 100 to 400 within the frame, so it does not cut the
             // label; in frame coordinates the label starts at 180 and runs past 198, so the outer
             // frame is named.
             inner->setGeometry(100, 10, 300, 60);
             label(inner, caption, QRect(80, 10, needed + 4, 20), Qt::AlignLeft);
         },
         "fraPlayBottom"},
        {"label in a scroll area's content, scrolled out of view",
         [&](QWidget *w) {
             auto *area = new QScrollArea(w);
             area->setGeometry(10, 10, 150, 100);
             auto *content = new QWidget;
             content->resize(600, 300);
             // The label lies outside the 150 x 100 viewport of the 600 x 300 content;
             // scrolled-out content is not treated as cut.
             label(content, caption, QRect(400, 200, needed + 4, 20), Qt::AlignLeft);
             area->setWidget(content);
         },
         ""},
        {"button reaching past the window",
         [&](QWidget *w) {
             auto *b = new QPushButton(QStringLiteral("Forward"), w);
             b->setObjectName(QStringLiteral("cmdFF"));
             // Starts at 370 and is 100 wide, so it reaches 470, past the 400-pixel window, which
             // becomes the ancestor named.
             b->setGeometry(w->width() - 30, 10, 100, 30);
         },
         "frmTest"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TextFit::Fault> faults = faultsOf(c.build);
        if (!*c.ancestor) {
            EXPECT_TRUE(faults.isEmpty()) << firstOf(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << firstOf(faults);
        const TextFit::Fault &fault = faults.first();
        EXPECT_EQ(fault.window, QStringLiteral("frmTest"));
        EXPECT_EQ(fault.ancestor, QString::fromLatin1(c.ancestor));
        // describe() must name both the ancestor and the widget, so a reader can find the control
        // from the message alone.
        EXPECT_TRUE(fault.describe().contains(QString::fromLatin1(c.ancestor))) << fault.describe().toStdString();
        EXPECT_TRUE(fault.describe().contains(fault.widget)) << fault.describe().toStdString();
        EXPECT_NE(fault.text, QString());
    }
}

// A list holding rows: each column shows its longest cell, or elides it on purpose
// with the whole text in the cell's tool tip; a column reaching past the list's
// right edge shows only what lies inside it.
TEST(TextFit, aListCellCutByItsColumn_isReported)
{
    const auto list = [](QWidget *window, int timeWidth, bool toolTips, int listWidth = 300,
                         const char *firstTime = "12:38 ", std::function<QString(const QString &)> tipOf = {}) {
        auto *view = new QTreeView(window);
        view->setObjectName(QStringLiteral("lvwSongs"));
        view->setRootIsDecorated(false);
        view->setGeometry(10, 10, listWidth, 150);
        auto *model = new QStandardItemModel(0, 3, view);
        model->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Track Title"), QStringLiteral("T")});
        for (const auto &[number, title, time] :
             {std::tuple{"1", "Taxman", firstTime}, std::tuple{"2", "Eleanor Rigby", "3:45 "}}) {
            QList<QStandardItem *> row{new QStandardItem(QString::fromLatin1(number)),
                                       new QStandardItem(QString::fromLatin1(title)),
                                       new QStandardItem(QString::fromLatin1(time))};
            if (toolTips)
                row[2]->setToolTip(tipOf ? tipOf(row[2]->text()) : row[2]->text());
            model->appendRow(row);
        }
        view->setModel(model);
        // Column widths are fixed at 30, 150 and timeWidth; without turning off stretch, the last
        // column would grow to fill the view.
        view->header()->setStretchLastSection(false);
        view->header()->resizeSection(0, 30);
        view->header()->resizeSection(1, 150);
        view->header()->resizeSection(2, timeWidth);
        return view;
    };
    // 12 pixels more than the bare text width; the cases expect wide - 12, exactly the text width,
    // to be too narrow for the cell.
    const int wide = QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("12:38 ")) + 12;
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> build;
        const char *text; // the cell reported, "" when nothing may be
    };
    const std::vector<Case> cases = {
        {"every column wide enough", [&](QWidget *w) { list(w, wide, false); }, ""},
        {"time column too narrow", [&](QWidget *w) { list(w, wide - 12, false); }, "12:38 "},
        {"time column too narrow, elided with the whole text in the tool tip",
         [&](QWidget *w) { list(w, wide - 12, true); }, ""},
        // A tip reads as its text does on screen: markup in a tip formats it.
        {"a cell that looks like markup, elided with a tip showing it as typed",
         [&](QWidget *w) {
             // Qt::convertFromPlainText escapes the markup, so the tip shows the cell's text
             // exactly as typed and the elision counts as intended.
             list(w, wide - 12, true, 300, "<i>12:38</i>",
                  [](const QString &text) { return Qt::convertFromPlainText(text); });
         },
         ""},
        {"a cell that looks like markup, elided with a tip formatting it",
         [&](QWidget *w) { list(w, wide - 12, true, 300, "<i>12:38</i>"); }, "<i>12:38</i>"},
        {"time column behind the list's right edge", [&](QWidget *w) { list(w, wide, false, 30 + 150 + wide / 2); },
         "12:38 "},
        {"an empty list",
         [&](QWidget *w) {
             auto *view = list(w, 4, false);
             // A 4-pixel column would cut any cell, but with both rows removed there is no cell
             // left to report.
             static_cast<QStandardItemModel *>(view->model())->removeRows(0, 2);
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TextFit::Fault> faults = faultsOf(c.build);
        if (!*c.text) {
            EXPECT_TRUE(faults.isEmpty()) << firstOf(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << firstOf(faults);
        EXPECT_EQ(faults.first().widget, QStringLiteral("lvwSongs"));
        EXPECT_EQ(faults.first().text, QString::fromLatin1(c.text));
        // Columns are counted from 0, so column 2 is the time column.
        EXPECT_TRUE(faults.first().what.startsWith(QStringLiteral("cell of column 2"))) << firstOf(faults);
    }
}

// A box, a list or a button whose edge passes the edge of a framed ancestor is cut
// off there, whatever its text does.
TEST(TextFit, aWidgetReachingPastAFramesEdge_isReported)
{
    // Frame room inside the 2-pixel line runs from 2 to 198 across and 2 to 118 down.
    const auto framed = [](QWidget *window) {
        auto *frame = new QFrame(window);
        frame->setObjectName(QStringLiteral("fraEditTrack"));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        frame->setGeometry(10, 10, 200, 120);
        return frame;
    };
    const auto box = [](QWidget *parent, const QRect &geometry) {
        auto *b = new QLineEdit(parent);
        b->setObjectName(QStringLiteral("txtTrack"));
        b->setGeometry(geometry);
    };
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> build;
        const char *ancestor; // "" when nothing may be reported
    };
    const std::vector<Case> cases = {
        {"box inside the frame", [&](QWidget *w) { box(framed(w), QRect(4, 20, 190, 24)); }, ""},
        {"box past the frame's right edge", [&](QWidget *w) { box(framed(w), QRect(20, 20, 190, 24)); },
         "fraEditTrack"},
        {"box on the frame's bottom border", [&](QWidget *w) { box(framed(w), QRect(4, 100, 150, 20)); },
         "fraEditTrack"},
        {"box past a plain container's edge",
         [&](QWidget *w) {
             // A plain QWidget without a frame cuts the box just the same, but only framed
             // ancestors are reported.
             auto *plain = new QWidget(w);
             plain->setGeometry(10, 10, 200, 120);
             box(plain, QRect(20, 20, 190, 24));
         },
         ""},
        {"box moved out of sight as a whole", [&](QWidget *w) { box(framed(w), QRect(-22000, 20, 190, 24)); }, ""},
        {"box under the title of a titled frame",
         [&](QWidget *w) {
             auto *group = new QGroupBox(QStringLiteral("Track"), w);
             group->setObjectName(QStringLiteral("fraTrack"));
             group->setGeometry(10, 10, 300, 120);
             box(group, QRect(10, 0, 150, 20));
         },
         "fraTrack"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TextFit::Fault> faults = faultsOf(c.build);
        if (!*c.ancestor) {
            EXPECT_TRUE(faults.isEmpty()) << firstOf(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << firstOf(faults);
        EXPECT_EQ(faults.first().widget, QStringLiteral("txtTrack"));
        EXPECT_EQ(faults.first().ancestor, QString::fromLatin1(c.ancestor));
    }
}

// A caption grown to the right over the value box beside it: both are named.
TEST(TextFit, aCaptionGrownOverItsValueBox_isReportedWithBothNames)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 100);
    auto *caption = new QLabel(QStringLiteral("Track Length"), &window);
    caption->setObjectName(QStringLiteral("lblLength"));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *value = new QLabel(QStringLiteral("0:04"), &window);
    value->setObjectName(QStringLiteral("lblTrackTime"));
    value->setGeometry(200, 10, 60, 24);
    const int needed = caption->sizeHint().width();
    // Faulty case: the caption ends at 230, 30 pixels into the value box at 200 to 260, and its
    // right-aligned text sits at that end. Clean case: it ends at 196, 4 pixels short of the box.
    for (const auto &[left, faulty] : {std::pair{200 - needed + 30, true}, std::pair{200 - needed - 4, false}}) {
        SCOPED_TRACE(faulty ? "over the box" : "grown to the left");
        // The same window is reused, so only the caption's geometry changes between the two
        // checks.
        caption->setGeometry(left, 10, needed, 24);
        window.show();
        const QList<TextFit::Fault> faults = TextFit::check(&window);
        if (!faulty) {
            EXPECT_TRUE(faults.isEmpty()) << firstOf(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1);
        // Both names are joined with "and"; the text reported is the caption's, not the value's.
        EXPECT_EQ(faults.first().widget, QStringLiteral("lblLength and lblTrackTime"));
        EXPECT_EQ(faults.first().what, QStringLiteral("overlap"));
        EXPECT_EQ(faults.first().text, QStringLiteral("Track Length"));
    }
}

TEST(TextFit, widenToText_makesTheTextFitKeepingItsPlace)
{
    QWidget window;
    window.resize(600, 200);
    auto *box = new QCheckBox(QStringLiteral("Bypass Question on CDDB Link overlay"), &window);
    box->setGeometry(10, 20, 50, 20);
    // Starting at 50 pixels, the box must grow to hold its text while its top-left corner stays at
    // 10, 20.
    TextFit::widenToText(box);
    EXPECT_EQ(box->pos(), QPoint(10, 20));
    EXPECT_TRUE(TextFit::room(box).fits());
    const QRect fitted = box->geometry();
    // A second call on a box that already fits leaves its geometry unchanged.
    TextFit::widenToText(box);
    EXPECT_EQ(box->geometry(), fitted) << "a text that fits keeps its size";
}

// A wider font scales the design's geometry; the narrow design font never shrinks it.
TEST(TextFit, scaleFollowsTheFontsLetterWidth)
{
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(14);
    QFont narrow(QStringLiteral("Liberation Sans"));
    narrow.setPixelSize(6);
    EXPECT_GT(TextFit::scale(wide, 96), 1.0);
    // The test expects the scale to equal the wide font's average letter width divided by 6.
    EXPECT_NEAR(TextFit::scale(wide, 96), TextFit::averageLetterWidth(wide) / 6.0, 1e-9);
    // The 6-pixel font would give a scale below 1, which is held at 1.0.
    EXPECT_DOUBLE_EQ(TextFit::scale(narrow, 96), 1.0);
    // A twip is 1/1440 inch, so at 96 DPI and scale 1 a pixel is 1440 / 96 = 15 twips; a larger
    // scale divides that figure.
    EXPECT_DOUBLE_EQ(TextFit::twipsPerPixel(narrow, 96), 15.0);
    EXPECT_NEAR(TextFit::twipsPerPixel(wide, 96), 15.0 / TextFit::scale(wide, 96), 1e-9);
    // At 120 DPI the design font is wider too.
    EXPECT_LT(TextFit::scale(wide, 120), TextFit::scale(wide, 96));
}

TEST(TextFit, fittingPixelSize_takesTheLargestSizeThatHoldsEveryWord)
{
    const QString text = QStringLiteral("Help > Contents describes every screen, and F1 opens the topic of the "
                                        "screen you are on.");
    QFont font(QStringLiteral("Liberation Sans"));
    const QSize box(180, 50);
    // Starts at 20 pixels and must come down, since this sentence cannot wrap into 180 x 50 at
    // that size.
    const int size = TextFit::fittingPixelSize(font, box, text, 20);
    ASSERT_LT(size, 20);
    const auto fits = [&](int pixels) {
        // Changes the captured font, so each call measures at its own size; boundingRect wraps
        // within the box's width and a 10000-pixel height, and both sides must fit.
        font.setPixelSize(pixels);
        const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, text);
        return r.height() <= box.height() && r.width() <= box.width();
    };
    EXPECT_TRUE(fits(size));
    // Fitting at size but not at size + 1 shows the result is the largest fitting size, not just
    // one that fits.
    EXPECT_FALSE(fits(size + 1));
    // A short word in a large box keeps the given 12 pixels, so the result does not grow past the
    // size passed in.
    EXPECT_EQ(TextFit::fittingPixelSize(font, QSize(400, 200), QStringLiteral("OK"), 12), 12);
    // A box exactly as wide and as high as the text needs holds it.
    font.setPixelSize(14);
    const QString word = QStringLiteral("Contents");
    const QRect exact = QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, word);
    // The box is exactly the text's measured size, so the fit test must accept equality on both
    // sides.
    EXPECT_EQ(TextFit::fittingPixelSize(font, exact.size(), word, 14), 14);
}

TEST(ProgramIcon, isDrawnAtEverySizeAndInstalledInTheUsersIconTheme)
{
    // The sandbox gives the test its own data home, so installing icons and entries touches only a
    // throwaway folder.
    XdgSandbox xdg;
    for (int size : ProgramIcon::sizes()) {
        const QImage picture = ProgramIcon::picture(size);
        EXPECT_EQ(picture.size(), QSize(size, size));
        // The corner pixel must be fully transparent and the centre pixel not, at each size the
        // icon offers.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the corners stay clear";
        EXPECT_GT(qAlpha(picture.pixel(size / 2, size / 2)), 0) << "the disc is drawn";
    }
    EXPECT_FALSE(ProgramIcon::icon().isNull());

    QString error;
    ASSERT_TRUE(ProgramIcon::installForUser(&error)) << error.toStdString();
    EXPECT_EQ(ProgramIcon::userThemeFolder(), xdg.dataHome() + QStringLiteral("/icons/hicolor"));
    for (int size : ProgramIcon::sizes()) {
        const QString path = QStringLiteral("%1/icons/hicolor/%2x%2/apps/orvak.png").arg(xdg.dataHome()).arg(size);
        // QImageReader reads the size from the written file, so each installed picture must be
        // square at its own size.
        EXPECT_EQ(QImageReader(path).size(), QSize(size, size)) << path.toStdString();
    }
}

// The player switch installs the entry and the icon it names.
TEST(ProgramIcon, theInstalledEntryNamesTheInstalledIcon)
{
    XdgSandbox xdg;
    AudioCdHandler handler;
    // Installs the desktop entry for the given program path; errorText explains a failure.
    ASSERT_TRUE(handler.installOwnEntry(QStringLiteral("/opt/orvak/bin/orvak"))) << handler.errorText().toStdString();
    const QByteArray entry = XdgSandbox::read(xdg.userEntryPath(AudioCdHandler::ownId()));
    // Newlines on both sides make this match a whole Icon line, not a prefix of a longer name.
    EXPECT_TRUE(entry.contains("\nIcon=" + ProgramIcon::name().toUtf8() + "\n")) << entry.toStdString();
    // Installing the entry must also have installed the icon it names, checked here at 48 x 48.
    EXPECT_TRUE(QFileInfo::exists(
        QStringLiteral("%1/icons/hicolor/48x48/apps/%2.png").arg(xdg.dataHome(), ProgramIcon::name())));
}

} // namespace
