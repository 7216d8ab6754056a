/*
 * Builds the player's logic on the test cdaudio layer and a catalogue fixture, with fakes that
 * record what the player tells its screen, display, volume, remote, transport and timer. Members
 * are constructed in declaration order, and each player part takes references to members declared
 * above it. A test chooses a drive and disc, adds catalogue rows and then drives InsertedDisc,
 * TrackLists or TrackPositioner. It then checks the recordings and the shared AppState,
 * PlayerState and PlayerSession.
 */
#pragma once

// The player's logic assembled on the cdaudio layer (a stepped clock, the null
// sound output, image and test drives) and a catalogue fixture, with a player
// screen, display, transport and timer that record what they are told.
#include "PlayerTestSupport.h"

#include "core/AppState.h"
#include "core/MciCommand.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "platform/dao/Database.h"
#include "player/DiscReader.h"
#include "player/InsertedDisc.h"
#include "player/PlayerCatalogue.h"
#include "player/PlayerDisplay.h"
#include "player/RemoteView.h"
#include "player/VolumeView.h"
#include "player/PlayerDrive.h"
#include "player/PlayerMirror.h"
#include "player/PlayerScreen.h"
#include "player/PlayerSession.h"
#include "player/PlayerState.h"
#include "player/TrackLists.h"
#include "player/TrackPositioner.h"
#include "tests/core/FakeRow.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QMap>

#include <functional>

// Keeps what the player last set on each part of the screen. It counts the calls whose number
// matters: list fills, focus requests and event runs. Its getters answer from these fields, so the
// player reads back its own writes.
class RecordingScreen : public PlayerScreen
{
public:
    QString discTitle() const override { return title; }
    void setDiscTitle(const QString &text) override { title = text; }
    void setArtistAndStyle(const QString &a, const QString &s) override
    {
        artist = a;
        style = s;
    }
    // Each fill replaces that list's rows and raises its fill count. When onFill is set, it lets a
    // test act at the moment a list is filled.
    void setRows(TrackList list, const QList<PlayListRow> &rows) override
    {
        lists[list] = rows;
        ++fills[list];
        if (onFill)
            onFill(list, rows);
    }
    void selectEntry(int index) override { selected.append(index); }
    // The last selected index stands for the current selection: selectEntry(3) then selectEntry(1)
    // answers 1. With nothing selected it answers 0.
    int selectedEntry() const override { return selected.isEmpty() ? 0 : selected.constLast(); }
    void focusPlayList() override { ++focused; }
    void setPanelText(const QString &bar, const QString &key, const QString &text) override
    {
        // Panels are keyed "bar/key", such as "sbrPlayer/Message". panel() builds the same key to
        // read one back and gives an empty string for a panel never set.
        panels[bar + QLatin1Char('/') + key] = text;
    }
    void setHeading(const QString &text) override { heading = text; }
    void setCommandEnabled(PlayerCommand command, bool on) override { enabled[command] = on; }
    void setCommandChecked(PlayerCommand command, bool on) override { checked[command] = on; }
    // A command that was never checked reads as false through QMap::value.
    bool commandChecked(PlayerCommand command) const override { return checked.value(command); }
    void setCddbLinkEnabled(bool on) override { cddbLink = on; }
    void letEventsRun() override { ++eventRuns; }
    void setOfflineListEnabled(bool on) override { offlineList = on; }
    void setWindowCaption(const QString &text) override { caption = text; }
    bool windowMinimized() const override { return minimized; }

    QString panel(const char *bar, const char *key) const
    {
        return panels.value(QLatin1String(bar) + QLatin1Char('/') + QLatin1String(key));
    }
    QStringList titles(TrackList list = TrackList::PlayList) const
    {
        QStringList result;
        for (const PlayListRow &row : lists.value(list))
            result.append(row.title);
        return result;
    }

    QString title, artist, style, heading;
    QMap<TrackList, QList<PlayListRow>> lists;
    QMap<TrackList, int> fills;
    std::function<void(TrackList, const QList<PlayListRow> &)> onFill;
    QList<int> selected;
    int focused = 0;
    QMap<QString, QString> panels;
    QMap<PlayerCommand, bool> enabled;
    QMap<PlayerCommand, bool> checked;
    // The optional fields stay empty until the player sets them, so a test can tell a call that
    // never came from one that set false.
    std::optional<bool> cddbLink;
    int eventRuns = 0;
    QString caption;
    bool minimized = false;
    std::optional<bool> offlineList;
};

// Records each shown track in order and counts clears. The reach argument plays no part in what is
// recorded.
class RecordingDisplay : public PlayerDisplay
{
public:
    void showTrack(const TrackDisplay &track) override { shown.append(track); }
    void clearTrack(Reach) override { ++clears; }
    void setTransportReady(bool ready, Reach) override { transportReady = ready; }
    void setTransportState(TransportState state) override { transport = state; }
    TransportState transportState() const override { return transport; }
    void setTime(const QString &text) override { time = text; }
    void setTimeDefinition(const QString &text) override { timeDefinition = text; }
    void setEjectEnabled(bool on) override { ejectEnabled = on; }

    QList<TrackDisplay> shown;
    int clears = 0;
    std::optional<bool> transportReady;
    TransportState transport = TransportState::Stopped;
    QString time, timeDefinition;
    std::optional<bool> ejectEnabled;
};

class RecordingVolume : public VolumeView
{
public:
    int volumePosition() const override { return position; }
    void setVolumePosition(int p) override { position = p; }
    void setVolumePicture(VolumePicture p) override { picture = p; }
    VolumePicture volumePicture() const override { return picture; }
    void setVolumeEnabled(bool on) override { enabled = on; }

    int position = 0;
    VolumePicture picture = VolumePicture::Volume;
    bool enabled = true;
};

// The remote player window as a recording: its track display, pictures, volume and caption.
class RecordingRemote : public RemoteView
{
public:
    void showTrack(const TrackDisplay &track) override { shown.append(track); }
    // A clear also empties the time text, so a test sees the remote's time gone without a separate
    // setTime call.
    void clearTrack(Reach) override
    {
        ++clears;
        time.clear();
    }
    void setTransportReady(bool ready, Reach) override { transportReady = ready; }
    void setTransportState(TransportState s) override { transport = s; }
    TransportState transportState() const override { return transport; }
    void setTime(const QString &text) override { time = text; }
    // Volume calls go to the embedded RecordingVolume, and a test inspects the remote's volume
    // through that member.
    int volumePosition() const override { return volume.volumePosition(); }
    void setVolumePosition(int p) override { volume.setVolumePosition(p); }
    void setVolumePicture(VolumePicture p) override { volume.setVolumePicture(p); }
    VolumePicture volumePicture() const override { return volume.volumePicture(); }
    void setVolumeEnabled(bool on) override { volume.setVolumeEnabled(on); }
    void setCaption(const QString &text) override { caption = text; }
    bool minimized() const override { return isMinimized; }
    // Play reads as enabled only after setTransportReady(true); before any such call it is false.
    bool playEnabled() const override { return transportReady.value_or(false); }

    QList<TrackDisplay> shown;
    int clears = 0;
    std::optional<bool> transportReady;
    TransportState transport = TransportState::Stopped;
    QString time;
    RecordingVolume volume;
    QString caption;
    bool isMinimized = false;
};

// Records each transport request as a word, in call order, and never touches a drive.
class RecordingTransport : public PlayerTransport
{
public:
    void CD_Play() override { calls.append(QStringLiteral("play")); }
    void CD_Stop() override { calls.append(QStringLiteral("stop")); }
    void CD_Next() override { calls.append(QStringLiteral("next")); }
    QStringList calls;
};

class RecordingTimer : public PlayerTimer
{
public:
    void setTimerEnabled(bool on) override { enabled = on; }
    std::optional<bool> enabled;
};

class PlayerRig : public CdAudioLayer
{
public:
    PlayerRig()
    {
        // The variable is removed before any drive is added or scanned, so a value set in the
        // environment that runs the tests plays no part.
        qunsetenv("ORVAK_DISC_IMAGES");
        // This runs in the body, after every member has been constructed, so no member sees
        // CatalogueDb set while it is being built.
        state.CatalogueDb = catalogue.database();
    }

    // Opens a drive and makes it the chosen one.
    void choose(const QString &device)
    {
        // Any nonzero reply throws, so a test never goes on with an unopened drive. CurrentDrive
        // changes only once the open succeeds.
        if (mci.sendString(QStringLiteral("open ") + device + QStringLiteral(" type cdaudio wait")) != 0)
            throw std::runtime_error("cannot open the drive");
        state.CurrentDrive = device;
    }
    // Five tracks of a minute each.
    static DiscLayout fiveMinuteDisc()
    {
        // Positions are in CD frames at 75 per second. Tracks start at 150 and then every 4500
        // frames (60 s): 150, 4650, 9150, 13650 and 18150. The lead-out falls at 22650.
        DiscLayout disc;
        for (int track = 0; track < 5; ++track)
            disc.tracks.append({150 + track * 4500, true});
        disc.leadOut = 150 + 5 * 4500;
        return disc;
    }
    // A test drive "cd1" holding the five-minute disc, opened and chosen, with the
    // CD Player screen showing.
    TestDrive *chooseFiveMinuteDisc()
    {
        // The cdaudio layer owns the drive. The returned pointer lets a test eject the disc or
        // make a command fail.
        TestDrive *cd = addTestDrive(QStringLiteral("cd1"));
        cd->insert(fiveMinuteDisc());
        choose(QStringLiteral("cd1"));
        state.CurrentScreen = Screen::CDPlayer;
        return cd;
    }
    QString chooseImage(const char *image)
    {
        const QString path = sampleDisc(image);
        if (!QFile::exists(path))
            throw std::runtime_error("missing sample disc " + path.toStdString());
        // The scan covers only the one image path, and the first drive found is chosen. If nothing
        // is found, value(0) hands on a default entry's name.
        const QList<DriveInfo> found = mci.scanDrives({path}, false);
        choose(found.value(0).name);
        return found.value(0).name;
    }
    // A catalogue title linked to a CD ID, with a custom play list or none.
    void addLinkedDisc(const QString &title, const QString &cdId, const QVariant &playList = QVariant(),
                       const QString &artist = QStringLiteral("Pink Floyd"),
                       const QString &style = QStringLiteral("Rock"))
    {
        catalogue.addDisc(title, artist, style);
        // addDisc creates the row, and the update then sets its CD ID and play list by title. The
        // default empty QVariant stands for a disc with no custom list.
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ?, \"Play List\" = ? WHERE \"CD Title\" = ?"),
            {cdId, playList, title});
    }
    void addTrackWithoutLength(const QString &disc, int number, const QString &title)
    {
        // Only three columns are written, so this track row carries no length.
        catalogue.database()->execute(
            QStringLiteral("INSERT INTO \"Tracks\" (\"CD Title\", \"Track Number\", \"Track Title\") VALUES (?, ?, ?)"),
            {disc, number, title});
    }
    bool storedBypass(const QString &disc, int number)
    {
        // The flag is read through PlayerCatalogue, the way the player reads it. A disc without
        // that track number throws, so a typo cannot pass as false.
        for (const StoredTrack &track : playerCatalogue.tracksOf(disc))
            if (track.number == number)
                return track.bypass;
        throw std::runtime_error("no such track");
    }

    MessageBoxScript boxes;
    AppState state;
    CatalogueFixture catalogue;
    // Declaration order is construction order. command needs mci and state, and drive needs
    // command, so each is declared after what it takes.
    MciCommand command{mci, state};
    PlayerDrive drive{command, state};
    PlayerState player;
    PlayerSession session;
    PlayerCatalogue playerCatalogue{catalogue.database()};
    RecordingScreen screen;
    RecordingDisplay display;
    RecordingVolume mainVolume;
    // What the player writes goes to display, and to the remote player while one is loaded.
    PlayerMirror mirror{session, display, mainVolume};
    RecordingTransport transport;
    RecordingTimer timer;
    LinkPanels links;
    FakeRow properties;
    DiscReader reader{mci, state};
    // lists is declared before positioner and disc because both take it by reference.
    TrackLists lists{state, session, playerCatalogue, drive, screen, transport};
    TrackPositioner positioner{state, player, session, drive, lists, screen, mirror, transport};
    // disc is declared last because it takes the reader, the lists and most of the fakes. Moved
    // higher, it would receive references to members not yet constructed.
    InsertedDisc disc{state, player, session, drive, reader, playerCatalogue,
                      lists, screen, mirror,  links, timer,  properties};
};
