#include "mainwindow/ScreenCatalogue.h"

#include "player/ui/CDPlayerScreen.h"

const QList<ScreenFactory> &screenCatalogue()
{
    // The View screens and the Properties screen are created by the window itself,
    // which keeps them for its own routines.
    static const QList<ScreenFactory> catalogue = {
        CDPlayerScreen::create,
    };
    return catalogue;
}
