#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// The rule that makes every text fit its control. Window geometry is designed in
// twips for a narrow system font; our fonts run wider. A window keeps its design
// positions and sizes, scaled by how much wider its font's letters are than the
// design font's, and a control whose text still needs more room widens to it.
//
// The same place measures what a text needs and the room it has, so that a test
// (and the screenshot tool) can walk a window and report every text that is cut.
namespace TextFit {

// The average width of a letter (a-z, A-Z) of the font, in pixels.
double averageLetterWidth(const QFont &font);

// The design font's average letter width at the given logical DPI (6 pixels at 96).
double designLetterWidth(double dpi);

// How much wider the font's letters run than the design font's; never below 1.
double scale(const QFont &font, double dpi);
double scale(const QFont &font);

// Twips per pixel for laying out design geometry in this font: the screen's
// twips per pixel divided by the scale.
double twipsPerPixel(const QFont &font, double dpi);
double twipsPerPixel(const QFont &font);

// Design twips to pixels in this font (half to even).
int toPixels(double twips, const QFont &font);
QRect rect(double left, double top, double width, double height, const QFont &font);

// The text a widget shows, without its access-key marks; empty for a widget that
// shows no text of its own (pictures, input boxes, containers).
QString shownText(const QWidget *widget);

// The room the widget's text needs and the room the widget itself has for it, in
// pixels, whatever its ancestors show of it. A widget with no text needs nothing.
// For a word-wrapped label the height counts.
struct Room
{
    QSize needed;
    QSize available;
    bool fits() const { return needed.width() <= available.width() && needed.height() <= available.height(); }
};
Room room(const QWidget *widget);

// The part of the widget that must show for its text to show, in its own
// coordinates: the text where the widget places it by its alignment (a label in
// its contents, less margin and indent; a button's caption and picture with the
// style's margins, centred; a frame's title where the style draws it). Empty for a
// widget without text.
QRect textRect(const QWidget *widget);

// Widens (and for a picture-and-caption button, heightens) a widget to what its
// text needs, keeping its top-left corner. Does nothing when it fits already.
void widenToText(QWidget *widget);

// One fault found by check(): a text cut off, or two siblings on top of each other.
struct Fault
{
    QString window;
    QString widget;
    QString text;
    QString what;
    QString ancestor; // the ancestor that cuts the text off, if one does
    QString describe() const;
};

// Walks every visible widget of a window (and the column headings and cells of its
// lists): each text must fit its widget's room, lie inside the room of each ancestor
// up to the window (inside a frame's border and below its title; what a scroll area
// holds may scroll into view), no widget may reach past the side of a frame it lies
// in (nor into a bordered frame's border), each column of a list must show the
// longest text of its cells (or elide it with the whole text in the cell's tool
// tip), and no two visible siblings may overlap, except a picture and what the
// design lays over it.
QList<Fault> check(const QWidget *window);

// Marks a widget as a picture that the design lays other controls over.
void markBackdrop(QWidget *widget);

// The largest pixel size, at most `largest`, at which the text, word-wrapped,
// fits the box in the given font; never below `smallest`.
int fittingPixelSize(QFont font, const QSize &box, const QString &text, int largest, int smallest = 6);

} // namespace TextFit
