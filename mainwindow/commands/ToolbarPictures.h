#pragma once

#include <QIcon>
#include <QString>

// The toolbar pictures of the main window's image list, by name ("Back",
// "Magazine", "CD Drive", "Regular Play", ...), drawn on first use.
class ToolbarPictures
{
public:
    // A null icon for a name the list does not hold.
    static QIcon picture(const QString &name);
};
