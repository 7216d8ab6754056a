/*
 * Draws the toolbar pictures in code instead of loading image files. Each picture name maps to a
 * function that paints on a 24 x 24 grid, using shared colours and small helpers for pages, discs,
 * arrows, notes and the like. painters() builds the table from name to function, and allPainters()
 * keeps it in a static. picture() renders the chosen function at scale 1 and scale 2 into one
 * QIcon and caches that icon by name. A name without a painter gives a null icon, and that result
 * is not cached.
 */
#include "mainwindow/commands/ToolbarPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {

// All pictures are drawn on a 24 x 24 grid.
constexpr int Size = 24;

using Painter = std::function<void(QPainter &)>;

// The palette shared by the helpers and the pictures below.
const QColor Ink(40, 40, 40);
const QColor Blue(30, 90, 190);
const QColor Green(30, 140, 60);
const QColor Red(200, 40, 40);
const QColor Paper(250, 250, 245);
const QColor Silver(190, 195, 205);

// Sets only the pen, with round caps and joins. The brush keeps whatever an earlier call in the
// same picture set, which is why the pictures reset it (or set Qt::NoBrush) when they need to.
void pen(QPainter &p, const QColor &c, qreal width = 1.6)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Draws a filled triangle whose point is at tip and which points away from from: u is the unit
// direction, n its normal, and the base lies 6 units back with a half-width of 4. Example: tip
// (3,12) and from (20,12) give u = (-1,0) and n = (0,-1), so the corners are (3,12), (9,8) and
// (9,16). A zero-length direction returns early, so there is no division by zero. The helper
// leaves the pen set to NoPen and the brush set to c.
void arrowHead(QPainter &p, QPointF tip, QPointF from, const QColor &c)
{
    const QPointF d = tip - from;
    const qreal len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{tip, tip - u * 6 + n * 4, tip - u * 6 - n * 4});
}

// A sheet whose top-right corner is cut off 5 units along each edge; the two extra lines draw the
// folded flap.
void page(QPainter &p, const QRectF &r)
{
    pen(p, Ink, 1.2);
    p.setBrush(Paper);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
    p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

// A silver disc with a paper-coloured hole of radius / 3.5; a radius of 8 gives a hole of about
// 2.3.
void disc(QPainter &p, QPointF c, qreal radius)
{
    pen(p, Ink, 1.0);
    p.setBrush(Silver);
    p.drawEllipse(c, radius, radius);
    p.setBrush(Paper);
    p.drawEllipse(c, radius / 3.5, radius / 3.5);
}

// The handle is drawn first so that the filled lens covers its inner end. With centre (10,10) and
// radius 6, the handle runs from (14.2,14.2) to (20.8,20.8).
void magnifier(QPainter &p, QPointF c, qreal radius)
{
    pen(p, Ink, 2.4);
    p.drawLine(c + QPointF(radius * 0.7, radius * 0.7), c + QPointF(radius * 1.8, radius * 1.8));
    pen(p, Ink, 1.6);
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(c, radius, radius);
}

// A triangle pointing right that fills the rectangle: its left edge is the whole left side and its
// point sits at the middle of the right side.
void playTriangle(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
}

// Qt arc angles are in sixteenths of a degree and run counter-clockwise from 3 o'clock. Starting
// at 30° and spanning 300° leaves a 60° gap on the right, and the arrowhead, aimed upward from the
// bottom-right corner, sits just above the centre of that gap.
void loop(QPainter &p, const QRectF &r, const QColor &c)
{
    pen(p, c, 2.0);
    p.setBrush(Qt::NoBrush);
    p.drawArc(r, 30 * 16, 300 * 16);
    arrowHead(p, QPointF(r.right() + 1, r.center().y() - 2), QPointF(r.right(), r.bottom()), c);
}

// A dial of radius 9 with a coloured sector and two hands.
void clock(QPainter &p, bool elapsed)
{
    const QPointF c(12, 12);
    pen(p, Ink, 1.4);
    p.setBrush(Paper);
    p.drawEllipse(c, 9, 9);
    // The elapsed part of the hour is filled; "remaining" fills what is left.
    p.setPen(Qt::NoPen);
    p.setBrush(elapsed ? Green : Red);
    const QRectF r(c.x() - 7, c.y() - 7, 14, 14);
    // Qt's 90° is 12 o'clock and negative spans run clockwise. Elapsed fills 12 o'clock to 4
    // o'clock (120°); remaining fills 4 o'clock back round to 12 (240°). The two together cover
    // the whole dial, and the hands drawn below point to 12 and to about 4.
    if (elapsed)
        p.drawPie(r, 90 * 16, -120 * 16);
    else
        p.drawPie(r, -30 * 16, -240 * 16);
    pen(p, Ink, 1.6);
    p.drawLine(c, QPointF(12, 4.5));
    p.drawLine(c, c + QPointF(6.1, 3.5));
}

// The speaker body as one filled polygon, with its cone opening to the right at x = 12.
void speaker(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF{{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}});
}

// at is the centre of the note head. The stem rises 11 units from the head's right edge, and the
// flag slopes down to the right from the top of the stem.
void note(QPainter &p, QPointF at, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, 3, 2.4);
    pen(p, c, 1.6);
    p.drawLine(at + QPointF(2.6, 0), at + QPointF(2.6, -11));
    p.drawLine(at + QPointF(2.6, -11), at + QPointF(7, -8));
}

// Four lines, at y 6, 10, 14 and 18, each running from left to x = 21.
void listLines(QPainter &p, qreal left)
{
    pen(p, Ink, 1.6);
    for (int y = 6; y <= 18; y += 4)
        p.drawLine(QPointF(left, y), QPointF(21, y));
}

// Changes the painter's font to bold at the given pixel size and leaves it set that way. The text
// is centred in r.
void text(QPainter &p, const QRectF &r, const QString &s, const QColor &c, int pixelSize)
{
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

// The keys are the names that picture() accepts. A name with no entry here has no picture.
QHash<QString, Painter> painters()
{
    QHash<QString, Painter> h;
    h["Back"] = [](QPainter &p) {
        pen(p, Green, 3);
        p.drawLine(QPointF(20, 12), QPointF(8, 12));
        arrowHead(p, QPointF(3, 12), QPointF(20, 12), Green);
    };
    h["New"] = [](QPainter &p) {
        page(p, QRectF(5, 3, 14, 18));
        pen(p, QColor(230, 170, 0), 1.6);
        p.drawLine(QPointF(17, 15), QPointF(17, 22));
        p.drawLine(QPointF(13.5, 18.5), QPointF(20.5, 18.5));
    };
    // Shared by "Modify", which draws it over a page, and by "Edit", which is the pencil alone.
    // "Modify" holds its own copy of the lambda.
    auto pencil = [](QPainter &p) {
        pen(p, QColor(200, 140, 30), 4);
        p.drawLine(QPointF(18, 4), QPointF(7, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(QPolygonF{{5.5, 14}, {8.5, 17.5}, {3.5, 20}});
    };
    h["Modify"] = [pencil](QPainter &p) {
        page(p, QRectF(8, 3, 13, 18));
        pencil(p);
    };
    h["Edit"] = pencil;
    h["Delete"] = [](QPainter &p) {
        pen(p, Red, 3.2);
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
    };
    h["Magazine"] = [](QPainter &p) {
        pen(p, Ink, 1.2);
        p.setBrush(QColor(230, 120, 60));
        p.drawRect(QRectF(7, 3, 13, 17));
        p.setBrush(QColor(80, 150, 220));
        p.drawRect(QRectF(4, 5, 13, 17));
        pen(p, Paper, 1.6);
        p.drawLine(QPointF(6.5, 9), QPointF(14.5, 9));
        p.drawLine(QPointF(6.5, 13), QPointF(12, 13));
    };
    h["Find"] = [](QPainter &p) { magnifier(p, QPointF(10, 10), 6); };
    h["Refresh"] = [](QPainter &p) { loop(p, QRectF(4, 4, 16, 16), Green); };
    h["Exit"] = [](QPainter &p) {
        pen(p, Ink, 1.4);
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(4, 3, 10, 18));
        pen(p, Red, 2.4);
        p.drawLine(QPointF(10, 12), QPointF(17, 12));
        arrowHead(p, QPointF(22, 12), QPointF(10, 12), Red);
    };
    h["Help"] = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // The question mark is centred over the whole 24 x 24 grid, so it sits in the middle of
        // the circle centred at (12,12).
        text(p, QRectF(0, 0, Size, Size), "?", Qt::white, 15);
    };
    h["CDDB"] = [](QPainter &p) {
        disc(p, QPointF(10, 10), 8);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(11, 13, 12, 10), 2, 2);
        // The label shares the blue badge's rectangle, so it is centred on the badge, which
        // overlaps the disc's lower right.
        text(p, QRectF(11, 13, 12, 10), "DB", Qt::white, 7);
    };
    h["CD Drive"] = [](QPainter &p) {
        pen(p, Ink, 1.2);
        p.setBrush(Silver.lighter(110));
        p.drawRect(QRectF(2, 12, 20, 9));
        p.drawLine(QPointF(5, 15), QPointF(15, 15));
        p.setBrush(Green);
        p.drawEllipse(QPointF(18.5, 18), 1.2, 1.2);
        disc(p, QPointF(12, 8), 6);
    };
    h["Earth"] = [](QPainter &p) {
        pen(p, Blue, 1.4);
        p.setBrush(QColor(180, 215, 250));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
    };
    h["Registration"] = [](QPainter &p) {
        page(p, QRectF(4, 3, 15, 18));
        pen(p, Green, 2.4);
        p.drawPolyline(QPolygonF{{7, 13}, {10, 17}, {17, 8}});
    };
    h["Volume"] = [](QPainter &p) {
        speaker(p);
        pen(p, Ink, 1.4);
        p.setBrush(Qt::NoBrush);
        // Both arcs run from -50° to +50° around 3 o'clock, which gives two sound waves of growing
        // size to the right of the speaker.
        p.drawArc(QRectF(8, 7, 8, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 3, 14, 18), -50 * 16, 100 * 16);
    };
    h["Mute"] = [](QPainter &p) {
        speaker(p);
        pen(p, Red, 2);
        p.drawLine(QPointF(15, 8), QPointF(21, 16));
        p.drawLine(QPointF(21, 8), QPointF(15, 16));
    };
    h["Songs"] = [](QPainter &p) {
        note(p, QPointF(7, 18), Blue);
        note(p, QPointF(15, 16), Blue);
    };
    h["Song List"] = [](QPainter &p) {
        listLines(p, 11);
        note(p, QPointF(5, 18), Blue);
    };
    h["Play List"] = [](QPainter &p) {
        listLines(p, 11);
        pen(p, Green, 1.8);
        p.drawPolyline(QPolygonF{{2, 10}, {4.5, 13}, {9, 6}});
        p.drawPolyline(QPolygonF{{2, 18}, {4.5, 21}, {9, 14}});
    };
    h["Time Elapsed"] = [](QPainter &p) { clock(p, true); };
    h["Time Remaining"] = [](QPainter &p) { clock(p, false); };
    h["Regular Play"] = [](QPainter &p) { playTriangle(p, QRectF(6, 4, 13, 16), Green); };
    h["Continuous Play"] = [](QPainter &p) {
        loop(p, QRectF(3, 3, 18, 18), Blue);
        playTriangle(p, QRectF(9, 8, 7, 8), Green);
    };
    h["Repeat Track"] = [](QPainter &p) {
        loop(p, QRectF(3, 3, 18, 18), Blue);
        text(p, QRectF(3, 3, 18, 18), "1", Ink, 10);
    };
    h["Intro Play"] = [](QPainter &p) {
        playTriangle(p, QRectF(3, 5, 10, 14), Green);
        pen(p, Ink, 2);
        p.drawLine(QPointF(16, 5), QPointF(16, 19));
        p.drawLine(QPointF(20, 5), QPointF(20, 19));
    };
    h["Random Play"] = [](QPainter &p) {
        pen(p, Blue, 2);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(3, 6), QPointF(16, 18));
        p.drawLine(QPointF(3, 18), QPointF(16, 6));
        // The crossing lines stop at x = 16, and each arrowhead continues its line to x = 21.
        arrowHead(p, QPointF(21, 18), QPointF(16, 18), Blue);
        arrowHead(p, QPointF(21, 6), QPointF(16, 6), Blue);
    };
    h["Print"] = [](QPainter &p) {
        page(p, QRectF(7, 2, 10, 9));
        pen(p, Ink, 1.2);
        p.setBrush(Silver);
        p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
        p.setBrush(Paper);
        p.drawRect(QRectF(7, 15, 10, 7));
        p.setBrush(Green);
        p.drawEllipse(QPointF(18, 12), 1, 1);
    };
    h["Preview"] = [](QPainter &p) {
        page(p, QRectF(3, 2, 14, 19));
        magnifier(p, QPointF(13, 13), 4.5);
    };
    return h;
}

// The table is built once, on first use, and is only read after that.
const QHash<QString, Painter> &allPainters()
{
    static const QHash<QString, Painter> h = painters();
    return h;
}

} // namespace

// Looks in the cache first. Only names that have a painter ever reach the cache.
QIcon ToolbarPictures::picture(const QString &name)
{
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return *cached;

    const Painter paint = allPainters().value(name);
    if (!paint)
        return {};
    QIcon icon;
    // Scale 2 gives a 48 x 48 pixmap with a device pixel ratio of 2. It still spans 24 logical
    // units, so the same grid coordinates draw a sharper copy that the icon can use on
    // high-density screens.
    for (int scale : {1, 2}) {
        QPixmap pixmap(Size * scale, Size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap holds undefined pixels, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(name, icon);
    return icon;
}
