#pragma once

// What the disc-reader and drive tests share: the cdaudio layer on a steppable
// clock with the null sound output, test drives, the sample disc images, and a
// main window that records what the drive handling asks of it.
#include "core/AppState.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "platform/mci/TestDrive.h"
#include "player/DriveHost.h"
#include "player/DriveMenu.h"

#include <QDir>
#include <QStringList>

#include <memory>

inline QString sampleDisc(const char *name)
{
    const QString share = qEnvironmentVariable("ORVAK_SHARE_DIR");
    const QString dir = share.isEmpty() ? QStringLiteral(ORVAK_TEST_DISCS_DIR) : share + QStringLiteral("/discs");
    return QDir(dir).filePath(QLatin1String(name));
}

// Two tracks, 00:02:00 and 03:02:10, lead-out 07:02:30: CD ID 0D01A402.
inline DiscLayout twoTrackDisc()
{
    DiscLayout disc;
    disc.tracks = {{150, true}, {13660, true}};
    disc.leadOut = 31680;
    return disc;
}
inline const char *TwoTrackDiscId = "0D01A402";

// One track of a minute: CD ID 02003C01.
inline DiscLayout oneTrackDisc()
{
    DiscLayout disc;
    disc.tracks = {{150, true}};
    disc.leadOut = 4650;
    return disc;
}
inline const char *OneTrackDiscId = "02003C01";

class FakeDriveHost : public DriveHost
{
public:
    explicit FakeDriveHost(const AppState &state)
        : m_state(state)
    {
    }

    void showDrivesMenu(const DriveMenu &menu) override { menus.append(menu); }
    void Clear_CDPlayer() override { clearedWhileDrive.append(m_state.CurrentDrive); }
    void CD_Refresh() override { refreshedWith.append(m_state.CurrentCdId); }

    QList<DriveMenu> menus;
    QStringList clearedWhileDrive; // CurrentDrive at each clean-up
    QStringList refreshedWith;     // CurrentCdId at each poll

private:
    const AppState &m_state;
};

class CdAudioLayer
{
public:
    TestDrive *addTestDrive(const QString &name)
    {
        auto added = std::make_unique<TestDrive>(name, &clock);
        TestDrive *raw = added.get();
        mci.addDrive(std::move(added));
        return raw;
    }

    ManualClock clock;
    MciService mci{&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); }};
};
