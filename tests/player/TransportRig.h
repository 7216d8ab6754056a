#pragma once

// The transport and the player poll on a test drive of five one-minute tracks
// with a stepped clock.
#include "PlayerRig.h"

#include "player/PlayerPoll.h"
#include "player/Transport.h"

#include <gtest/gtest.h>

class CountingPoll : public PlayerPollRunner
{
public:
    void CD_Refresh() override { ++runs; }
    int runs = 0;
};

using Mode = PlayerCommand;

class TransportRig : public ::testing::Test, public PlayerRig
{
protected:
    void SetUp() override
    {
        cd = chooseFiveMinuteDisc();
        properties.fields.insert(QStringLiteral("Intro"), 10);
        properties.fields.insert(QStringLiteral("Skip"), 5);
        disc.Get_CDInfo();
        ASSERT_EQ(lists.rows().size(), 5);
        poll.setRemoteSource([this] { return mirror.remote(); });
        transport.setRandomSource([this] { return draws.isEmpty() ? 0.0 : draws.takeFirst(); });
        // A box nobody expects is answered, so that no test hangs on it, and fails the test.
        for (int i = 0; i < 3; ++i)
            boxes.queueAnswer(1);
    }
    void TearDown() override
    {
        for (const ShownMessageBox &box : boxes.shown())
            ADD_FAILURE() << "unexpected box: " << box.title.toStdString() << ": " << box.text.toStdString();
    }

    void bypass(const QList<int> &entries)
    {
        for (int entry : entries)
            lists.lvwPlayList_ItemCheck(entry, true);
    }
    void mode(Mode m) { transport.choosePlayMode(m); }
    QStringList sentSince(qsizetype mark) const { return cd->commandLog().mid(mark); }
    qsizetype mark() const { return cd->commandLog().size(); }
    QString position() { return drive.status(QStringLiteral("position")); }

    TestDrive *cd = nullptr;
    CountingPoll pollRuns;
    FakeRow appearance;
    QList<double> draws;
    Transport transport{state,  player, session,  drive,      lists,     positioner,
                        screen, mirror, pollRuns, properties, appearance};
    PlayerPoll poll{state, player, session, drive, disc, positioner, transport, screen, mirror, properties, [this] {
                        ++clears;
                        screen.title.clear();
                        if (clearFails)
                            clearFails();
                    }};
    int clears = 0;
    // Run by the player clean-up after its work, to make it fail.
    std::function<void()> clearFails;
};
