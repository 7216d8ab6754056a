#pragma once

#include "core/ScreenIdentity.h"

#include <QHash>
#include <QString>

class AppState;
class AssignmentWindows;
class PlayerLink;
class RowAccess;
class ScreenLoader;
struct NavItem;

// The screen switch of the main window: obrMain.ItemClick and obrMain.GroupClick,
// the shared screen state and the key stored in Properties ItemKey.
class ScreenNavigator
{
public:
    // What the switch needs of the window.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual void Save_Layout() = 0;
        virtual void Hide_All_Screens() = 0;
        virtual void setCaption(const QString &caption) = 0;
        virtual void setHeading(const QString &heading) = 0;
        // The "Message" panel of sbrEdit.
        virtual void setEditMessage(const QString &text) = 0;
        // Opens a group of the navigation bar.
        virtual void changeGroup(ScreenGroup group) = 0;
        // The frame shown now ("" when none).
        virtual QString shownFrame() const = 0;
        // A screen without a loader: its frame, toolbar and status bar.
        virtual void showBareScreen(const NavItem &item) = 0;
    };

    ScreenNavigator(AppState &state, RowAccess &properties, RowAccess &appearance, Host &host);

    void registerScreen(ScreenKey item, ScreenLoader *loader);
    void setPlayerLink(PlayerLink *player) { m_player = player; }
    void setAssignmentWindows(AssignmentWindows *windows) { m_assignment = windows; }
    PlayerLink *playerLink() const { return m_player; }

    // obrMain.ItemClick: switches to the screen of the item. A key of no item does nothing.
    void ItemClick(ScreenKey item);
    // obrMain.GroupClick: opens the group's first screen.
    void GroupClick(ScreenGroup group);

    // The item the switch opened last (null before the first switch).
    ScreenKey shownKey() const { return m_shownKey; }

    static QString editHint();
    static QString reminderText();

private:
    bool leaveCurrentScreen();
    void runLoader(const NavItem &item);
    void storeItemKey(ScreenKey item);
    void remotePlayerReminder();

    AppState &m_state;
    RowAccess &m_properties;
    RowAccess &m_appearance;
    Host &m_host;
    QHash<ScreenKey, ScreenLoader *> m_loaders;
    PlayerLink *m_player = nullptr;
    AssignmentWindows *m_assignment = nullptr;
    ScreenKey m_shownKey;
};
