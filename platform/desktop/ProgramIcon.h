#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

// The program's icon: a silver disc with a blue note, drawn in the manner of the
// toolbar pictures. Every top-level window shows it, and the desktop entry names
// it once it is installed in the user's icon theme folders.
class ProgramIcon
{
public:
    // The name the desktop entry's Icon key gives.
    static QString name() { return QStringLiteral("orvak"); }
    // The sizes the icon is drawn at and installed in (pixels, square).
    static QList<int> sizes() { return {16, 22, 24, 32, 48, 64, 128, 256}; }

    static QImage picture(int size);
    static QIcon icon();
    // Gives the window the program's icon.
    static void apply(class QWidget *window);

    // $XDG_DATA_HOME/icons/hicolor (default ~/.local/share/icons/hicolor).
    static QString userThemeFolder();
    // Writes <userThemeFolder>/<n>x<n>/apps/orvak.png for every size, atomically.
    // False with errorText on failure.
    static bool installForUser(QString *errorText);
};
