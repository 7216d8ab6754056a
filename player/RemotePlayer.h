#pragma once

#include "player/RemoteView.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class PlayerMirror;
class PlayerPoll;
class RowAccess;
class Transport;
class Volume;
struct PlayerSession;

// What the remote player window asks of the player: its whole context.
class RemoteCommands
{
public:
    virtual ~RemoteCommands() = default;

    // A button of its tbrVCR1 or tbrVCR2 by key ("Play", "Mute", "Prev", ...).
    virtual void remoteButtonClicked(const QString &key) = 0;
    // cmdFF (forward) or cmdRewind held down, and released.
    virtual void remoteSeekPressed(bool forward) = 0;
    virtual void remoteSeekReleased() = 0;
    // Its slider moved to a position (sliVolume.Change).
    virtual void remoteVolumeChanged(int position) = 0;
    // F1 (unless with Shift alone).
    virtual void remoteHelp() = 0;
    // The window is being closed (QueryUnload) standing at `place` (Left, Top in
    // twips): true keeps it loaded, only hidden; false lets it unload, and the
    // window then removes its tray icon.
    virtual bool remoteClosing(QPoint place) = 0;
};

// The remote player window as its loading and unloading drive it.
class RemoteWindow : public RemoteView
{
public:
    // Left and Top in twips.
    virtual void placeAt(QPoint place) = 0;
    virtual QPoint place() const = 0;
    // The free area (without panels and docks) of the screen the window stands on,
    // in twips: its Left, Top, width and height.
    virtual QRect screenArea() const = 0;
    // Puts the tray icon up and keeps the window hidden there (Add_Tray_Icon).
    virtual void putInTray() = 0;
    // Shows the window, raised and active.
    virtual void showWindow() = 0;
    // Closes the window: its closing asks remoteClosing.
    virtual void closeWindow() = 0;
};

// The remote player, frmRemote with its tray icon: loaded at start when the
// option "Remote Player" is on, shown from the tray, hidden again by its close,
// unloaded when the option goes off or the program exits. It holds no player
// logic: its buttons run the transport, mute and volume, and the player mirrors
// its state into it while RemoteActive.
class RemotePlayer : public RemoteCommands
{
public:
    using WindowFactory = std::function<std::unique_ptr<RemoteWindow>(RemoteCommands &)>;
    // Runs a user's command, showing a failure in the error box.
    using Guard = std::function<void(const std::function<void()> &)>;

    RemotePlayer(PlayerSession &session, PlayerMirror &mirror, Transport &transport, PlayerPoll &poll, Volume &volume,
                 RowAccess &properties, RowAccess &appearance, WindowFactory makeWindow, std::function<void()> help,
                 Guard guard);
    ~RemotePlayer() override;

    // With Properties "Remote Player" on: RemoteActive, and the window loaded
    // into the tray. Loaded already: nothing.
    void Load_Remote_Player();
    // RemoteActive off, and the window unloaded (its place stored, its icon removed).
    void Unload_Remote_Player();
    // The exit sequence: from now on the window's close unloads it.
    void Clear_RemoteActive();

    bool loaded() const { return m_window != nullptr; }
    RemoteWindow *window() const { return m_window.get(); }
    // Shows the window where it stands; its Left and Top in twips.
    QPoint showRemotePlayer();

    // Where a window that was never placed goes: near the lower right corner of the
    // screen's free area.
    static QPoint firstPlace(const QRect &area);

    // --- RemoteCommands
    void remoteButtonClicked(const QString &key) override;
    void remoteSeekPressed(bool forward) override;
    void remoteSeekReleased() override;
    void remoteVolumeChanged(int position) override;
    void remoteHelp() override;
    bool remoteClosing(QPoint place) override;

    static constexpr int HelpTopic = 4010;

private:
    void storePlace(QPoint place);

    PlayerSession &m_session;
    PlayerMirror &m_mirror;
    Transport &m_transport;
    PlayerPoll &m_poll;
    Volume &m_volume;
    RowAccess &m_properties;
    RowAccess &m_appearance;
    WindowFactory m_makeWindow;
    std::function<void()> m_help;
    Guard m_guard;
    std::unique_ptr<RemoteWindow> m_window;
};
