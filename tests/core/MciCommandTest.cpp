// Send_MCI_Command over the cdaudio layer with a test drive: the result, the
// kept result code and the error box.
#include "core/AppState.h"
#include "core/MciCommand.h"
#include "core/MessageBoxScript.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "platform/mci/TestDrive.h"

#include <gtest/gtest.h>

namespace {

class SendMciCommand : public ::testing::Test
{
protected:
    // Gives the service one open drive, cd0, holding a two-track disc. The open must return 0, or
    // every case below would fail for the wrong reason.
    void SetUp() override
    {
        auto added = std::make_unique<TestDrive>(QStringLiteral("cd0"), &clock);
        // The service takes ownership, so the raw pointer is taken first to script failures later.
        drive = added.get();
        mci.addDrive(std::move(added));
        DiscLayout disc;
        disc.tracks = {{150, true}, {1000, true}};
        disc.leadOut = 2000;
        drive->insert(disc);
        ASSERT_EQ(mci.sendString(QStringLiteral("open cd0 type cdaudio wait")), 0);
    }

    // clock comes before mci, and mci and state before command, because members are built in
    // declaration order and each later one takes the earlier ones.
    ManualClock clock;
    // Each audio output the service asks for is a silent one on the same manual clock.
    MciService mci{&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); }};
    TestDrive *drive = nullptr;
    AppState state;
    MciCommand command{mci, state};
};

// Each case checks whether Send_MCI_Command returns true, the code lastCode keeps, and whether
// exactly one error box comes up. A box appears only when the command fails and showError is set.
TEST_F(SendMciCommand, ResultAndErrorBox)
{
    const int hardware = int(MciError::Hardware);
    const int notOpen = int(MciError::NotOpen);
    struct Case
    {
        const char *command;
        const char *failing; // pattern the drive fails next, or nullptr
        bool showError;
        bool result;
        int code;
    };
    // The failing door command runs with and without showError. The code is kept either way; only
    // the box depends on the flag.
    const Case cases[] = {
        {"play cd0 from 00:02:00", nullptr, true, true, 0},
        {"pause cd0", nullptr, false, true, 0},
        {"set cd0 door closed", "door", false, false, hardware},
        {"set cd0 door closed", "door", true, false, hardware},
        // A device that was never opened.
        {"pause cd9", nullptr, true, false, notOpen},
        {"stop cd9 wait", nullptr, false, false, notOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // A fresh script per case, so shown() holds only this case's boxes. The queued answer is
        // there in case a box comes up.
        MessageBoxScript script;
        script.queueAnswer(1);
        if (c.failing)
            drive->failNextCommand(QLatin1String(c.failing));
        EXPECT_EQ(command.Send_MCI_Command(QLatin1String(c.command), c.showError), c.result);
        EXPECT_EQ(command.lastCode(), c.code);
        if (c.code != 0 && c.showError) {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown().first().title, QLatin1String("Orvak 2"));
            EXPECT_EQ(script.shown().first().text, MciService::errorText(c.code));
            EXPECT_FALSE(script.shown().first().text.isEmpty());
            EXPECT_EQ(script.shown().first().style, QLatin1String("0")); // OK only, no icon
        } else {
            EXPECT_TRUE(script.shown().isEmpty());
        }
    }
}

// Showing the error box must not overwrite the shared title, text, style or result a caller set up
// for its own box.
TEST_F(SendMciCommand, ErrorBoxLeavesTheCallersMessageAlone)
{
    state.MsgTitle = QStringLiteral("CDDB Link");
    state.MsgText = QStringLiteral("Looking up the disc");
    state.MsgStyle = QStringLiteral("16");
    state.MsgResult = QStringLiteral("6");
    MessageBoxScript script;
    script.queueAnswer(1);
    drive->failNextCommand(QStringLiteral("stop"));

    EXPECT_FALSE(command.Send_MCI_Command(QStringLiteral("stop cd0 wait"), true));

    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(state.MsgTitle, QLatin1String("CDDB Link"));
    EXPECT_EQ(state.MsgText, QLatin1String("Looking up the disc"));
    EXPECT_EQ(state.MsgStyle, QLatin1String("16"));
    EXPECT_EQ(state.MsgResult, QLatin1String("6"));
}

// A failed pause is sent once and not repeated, and the drive's mode stays playing, so the failure
// left the play running.
TEST_F(SendMciCommand, TheCommandIsCarriedOutOnceAndNotRetried)
{
    drive->failNextCommand(QStringLiteral("pause"));
    ASSERT_TRUE(command.Send_MCI_Command(QStringLiteral("play cd0"), false));
    EXPECT_FALSE(command.Send_MCI_Command(QStringLiteral("pause cd0"), false));
    EXPECT_EQ(drive->commandLog().count(QStringLiteral("pause cd0")), 1);
    QString mode;
    ASSERT_EQ(mci.sendString(QStringLiteral("status cd0 mode"), &mode), 0);
    EXPECT_EQ(mode, QLatin1String("playing"));
}

} // namespace
