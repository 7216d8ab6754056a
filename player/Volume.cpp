/*
 * Moves the volume between the mixer, the stored Properties "Volume" field and the two volume
 * controls on the main screen and the remote view, and mutes the drive's audio. Apply_Volume reads
 * the main control, sends the value to the mixer when there is one and stores it. Show_Volume then
 * reads the stored value back into both controls, so they show what was stored rather than what
 * was dragged. The mixer comes through a callback and may be absent, and showMixerState then
 * disables mute and the volume control. Muting goes through the drive, not the mixer.
 */
#include "player/Volume.h"

#include "core/AppState.h"
#include "core/RowAccess.h"
#include "core/host/ControlNames.h"
#include "platform/desktop/Rounding.h"
#include "platform/mixer/VolumeMixer.h"
#include "player/PlayerDrive.h"
#include "player/PlayerMirror.h"
#include "player/PlayerScreen.h"
#include "player/RemoteView.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcVolume, "orvak.player.volume")

namespace {

const QString VolumeField = QStringLiteral("Volume");

} // namespace

Volume::Volume(AppState &state, PlayerDrive &drive, PlayerScreen &screen, PlayerMirror &mirror, RowAccess &properties,
               std::function<VolumeMixer *()> mixer)
    : m_state(state)
    , m_drive(drive)
    , m_screen(screen)
    , m_mirror(mirror)
    , m_properties(properties)
    , m_mixer(std::move(mixer))
{
}

bool Volume::hasMixer() const
{
    // An empty callback and one that returns null both mean there is no mixer.
    return m_mixer && m_mixer() != nullptr;
}

void Volume::showMixerState()
{
    if (hasMixer())
        return;
    m_screen.setCommandEnabled(PlayerCommand::Mute, false);
    m_mirror.setVolumeEnabled(false);
    m_mirror.setVolumePicture(VolumePicture::Mute);
}

int Volume::positionOf(const QVariant &stored)
{
    // Scales the stored range 0..MaxVolume onto 0..MaxPosition, rounds the result with
    // roundHalfEven and clamps it. A stored value that is not a number gives position 0.
    const double value = stored.toDouble() / VolumeMixer::MaxVolume * VolumeView::MaxPosition;
    return int(std::clamp<qint64>(roundHalfEven(value), 0, VolumeView::MaxPosition));
}

void Volume::Apply_Volume()
{
    const int value = m_mirror.mainVolume().volumePosition() * Step;
    // A mixer that refuses the value is only logged; the value is still stored.
    if (VolumeMixer *mixer = hasMixer() ? m_mixer() : nullptr; mixer && !mixer->setVolume(value))
        qCInfo(lcVolume) << "The mixer did not take the volume" << value;
    // Any failing step cancels the edit. Show_Volume still runs, so the controls go back to the
    // last stored value.
    if (!m_properties.edit() || !m_properties.setValue(VolumeField, value) || !m_properties.update()) {
        qCWarning(lcVolume).noquote() << "Cannot store the volume:" << m_properties.errorText();
        m_properties.cancelUpdate();
    }
    Show_Volume();
}

void Volume::Show_Volume()
{
    const int position = positionOf(m_properties.value(VolumeField));
    // The main control follows only on the CD Player screen; the remote view follows whenever it
    // exists.
    if (m_state.CurrentScreen == Screen::CDPlayer) {
        m_mirror.mainVolume().setVolumePosition(position);
        m_screen.focusPlayList();
    }
    if (RemoteView *remote = m_mirror.remote())
        remote->setVolumePosition(position);
}

void Volume::remoteVolumeChanged(int position)
{
    // Apply_Volume reads the main control, so the remote's position is copied there first.
    m_mirror.mainVolume().setVolumePosition(position);
    Apply_Volume();
}

void Volume::mnuPlayerMute_Click()
{
    // The Mute check and the picture change only when the drive accepts the command. An empty
    // drive name gets its own message.
    const bool muting = !m_screen.commandChecked(PlayerCommand::Mute);
    if (!m_drive.send(QStringLiteral("set"),
                      muting ? QStringLiteral(" audio all off") : QStringLiteral(" audio all on"), false)) {
        const QString drive = m_drive.plainName();
        const QString what = muting ? QStringLiteral("cannot switch the sound off.")
                                    : QStringLiteral("cannot switch the sound on again.");
        m_screen.setPanelText(Control::sbrPlayer, Panel::Message,
                              drive.isEmpty() ? QStringLiteral("Mute: there is no CD-ROM drive to mute.")
                                              : QStringLiteral("Drive ") + drive + QLatin1Char(' ') + what);
        return;
    }
    m_screen.setCommandChecked(PlayerCommand::Mute, muting);
    m_mirror.setVolumePicture(muting ? VolumePicture::Mute : VolumePicture::Volume);
}
