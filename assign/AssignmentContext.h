#pragma once

#include "editing/store/MagazineStore.h"

#include <QString>

// What the assignment windows need of the main window beyond its menus, help
// and operations: the lists and labels that show a disc's place, the magazine
// the shown screen names, and the player's disc and list.
class AssignmentContext
{
public:
    virtual ~AssignmentContext() = default;

    // The disc now has this place (an empty magazine: none): every list and label
    // of the main window that shows the disc follows. `removeFromUnassigned`: a
    // disc dragged from the View list while only unassigned discs are listed
    // leaves that list.
    virtual void discPlaceChanged(const QString &title, const DiscPlace &place) = 0;
    // The View screen shown lists discs again from the catalogue (after Clear).
    virtual void reloadView() = 0;
    // The magazine named by the shown disc's labels (the CDDB Link panel or the
    // Edit screen's CD page); "" when none.
    virtual QString shownDiscMagazine() const = 0;

    // The CD title of the linked disc on the player; "" when none.
    virtual QString playerDiscTitle() const = 0;
    // Whether the player list still shows this track (a drag of it is still good).
    virtual bool playerListShowsTrack(int track) const = 0;
    // The play-list window has closed on the disc's list: the player shows the
    // custom play list again (the song list when it is empty) and, while the
    // drive is open, stands stopped on the first entry the play mode chooses.
    virtual void giveBackPlayList(const QString &title, bool hasEntries) = 0;
};
