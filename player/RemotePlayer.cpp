/*
 * Loads, shows and unloads the remote player window, and forwards its buttons, seek, volume and
 * help to the transport, the poll and the volume. Loading creates the window through the factory,
 * places it from the stored Remote Top and Remote Left or near the lower right corner, hands it to
 * the mirror and arms the poll. RemoteActive decides in remoteClosing whether a close only hides
 * the window, so it is cleared before any close that must unload. The mirror holds the window's
 * raw pointer, which is reset on unload and in the destructor.
 */
#include "player/RemotePlayer.h"

#include "core/RowAccess.h"
#include "player/PlayerMirror.h"
#include "player/PlayerPoll.h"
#include "player/PlayerSession.h"
#include "player/Transport.h"
#include "player/Volume.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRemote, "orvak.player.remote")

namespace {

const QString RemoteTop = QStringLiteral("Remote Top");
const QString RemoteLeft = QStringLiteral("Remote Left");

} // namespace

RemotePlayer::RemotePlayer(PlayerSession &session, PlayerMirror &mirror, Transport &transport, PlayerPoll &poll,
                           Volume &volume, RowAccess &properties, RowAccess &appearance, WindowFactory makeWindow,
                           std::function<void()> help, Guard guard)
    : m_session(session)
    , m_mirror(mirror)
    , m_transport(transport)
    , m_poll(poll)
    , m_volume(volume)
    , m_properties(properties)
    , m_appearance(appearance)
    , m_makeWindow(std::move(makeWindow))
    , m_help(std::move(help))
    , m_guard(std::move(guard))
{
}

RemotePlayer::~RemotePlayer()
{
    // The mirror must not keep writing into a window that dies with this object.
    m_mirror.setRemote(nullptr);
}

QPoint RemotePlayer::firstPlace(const QRect &area)
{
    // Offsets from the lower right corner, in twips: an area at 0,0 of 15360 by 11520 gives 7625,
    // 8855.
    return QPoint(area.x() + area.width() - 7735, area.y() + area.height() - 2665);
}

void RemotePlayer::Load_Remote_Player()
{
    // Nothing when the option is off or a window already exists, so a second call cannot create a
    // second window.
    if (!m_properties.value(QStringLiteral("Remote Player")).toBool() || m_window)
        return;
    // Set before the window exists, so a close during loading only hides it.
    m_session.RemoteActive = true;
    m_window = m_makeWindow(*this);

    // frmRemote.Load
    const QVariant top = m_appearance.value(RemoteTop);
    // Null or -1 means no place was ever stored.
    if (top.isNull() || top.toInt() == -1)
        m_window->placeAt(firstPlace(m_window->screenArea()));
    else
        m_window->placeAt(QPoint(m_appearance.value(RemoteLeft).toInt(), top.toInt()));
    m_window->putInTray();
    // The window is handed to the mirror before the initial state is copied in, so later mirror
    // updates reach it too.
    m_mirror.setRemote(m_window.get());
    // It starts as the CD Player screen stands: the mute picture, the volume, and
    // no mixer to use.
    m_window->setVolumePicture(m_mirror.mainVolume().volumePicture());
    m_window->setVolumePosition(Volume::positionOf(m_properties.value(QStringLiteral("Volume"))));
    m_window->setTransportState(m_mirror.transportState());
    m_volume.showMixerState();
    // The next poll shows the current track in it too, whichever screen is shown.
    m_session.PlayerRefreshPending = true;
    // The poll is single-shot, so it is armed here; the pending refresh is set first so that poll
    // repaints the track.
    m_poll.setTimerEnabled(true);
}

void RemotePlayer::Unload_Remote_Player()
{
    // Cleared before closeWindow, whose closing calls remoteClosing; with RemoteActive false that
    // returns false and the window really unloads.
    m_session.RemoteActive = false;
    if (!m_window)
        return;
    m_window->closeWindow();
    m_mirror.setRemote(nullptr);
    // The mirror was cleared just before, so nothing points at the freed window.
    m_window.reset();
}

void RemotePlayer::Clear_RemoteActive()
{
    m_session.RemoteActive = false;
}

QPoint RemotePlayer::showRemotePlayer()
{
    // A null point when no window is loaded.
    if (!m_window)
        return QPoint();
    m_window->showWindow();
    return m_window->place();
}

void RemotePlayer::storePlace(QPoint place)
{
    // The chain stops at the first failing step; any failure is logged and the pending edit
    // cancelled, and nothing is thrown, so a close goes on.
    if (!m_appearance.edit() || !m_appearance.setValue(RemoteTop, place.y()) ||
        !m_appearance.setValue(RemoteLeft, place.x()) || !m_appearance.update()) {
        qCWarning(lcRemote).noquote() << "Cannot store the remote player's place:" << m_appearance.errorText();
        m_appearance.cancelUpdate();
    }
}

bool RemotePlayer::remoteClosing(QPoint place)
{
    storePlace(place);
    // True while RemoteActive keeps the window loaded and only hidden; after Clear_RemoteActive or
    // Unload_Remote_Player it unloads.
    return m_session.RemoteActive;
}

void RemotePlayer::remoteButtonClicked(const QString &key)
{
    m_guard([&] {
        // Mute goes to the volume, the four stepping keys to the tbrVCR2 handler, every other key
        // to the tbrVCR1 handler, all inside the guard.
        if (key == QLatin1String("Mute"))
            m_volume.mnuPlayerMute_Click();
        else if (key == QLatin1String("Prev") || key == QLatin1String("Next") || key == QLatin1String("Rewind") ||
                 key == QLatin1String("Forward"))
            m_transport.tbrVCR2_ButtonClick(key);
        else
            m_transport.tbrVCR1_ButtonClick(key);
    });
}

void RemotePlayer::remoteSeekPressed(bool forward)
{
    m_poll.seekPressed(forward ? QStringLiteral("FF") : QStringLiteral("Rewind"));
}

void RemotePlayer::remoteSeekReleased()
{
    m_poll.seekReleased();
}

void RemotePlayer::remoteVolumeChanged(int position)
{
    m_guard([&] { m_volume.remoteVolumeChanged(position); });
}

void RemotePlayer::remoteHelp()
{
    // Without a help callback F1 does nothing.
    if (m_help)
        m_help();
}
