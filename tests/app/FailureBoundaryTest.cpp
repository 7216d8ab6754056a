/*
 * Checks that a failure thrown out of an event, a menu command or the main window's load is shown
 * in one error box and ends the program with a non-zero code. The fixture swaps the program's end
 * for a callback that records the code, so the test keeps running and can inspect the boxes its
 * MessageBoxScript recorded. The parameterised suite damages a real catalogue, by dropping a table
 * or emptying a one-row table, and expects the load to stop with the matching error number and no
 * window on screen.
 */
#include "core/FailureBoundary.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "mainwindow/commands/CommandRegistry.h"
#include "platform/dao/Error.h"
#include "tests/core/ModalWatchdog.h"
#include "tests/mainwindow/MainWindowRun.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>

namespace {

// The program's end observed instead of taken, and a box nobody expected closed.
class BoundaryTest : public ::testing::Test
{
protected:
    // Resetting before the callback is installed keeps a failure handled in an earlier test from
    // silencing this test's box, since a second failure shows nothing once the program is ending.
    BoundaryTest()
    {
        FailureBoundary::resetForTest();
        FailureBoundary::setEndProgram([this](int code) { endCode = code; });
    }
    ~BoundaryTest() override
    {
        // The callback captures this fixture, so it is cleared before the fixture goes away.
        FailureBoundary::setEndProgram({});
        FailureBoundary::resetForTest();
    }

    // Runs work from the event loop, as a timer or an input event would.
    void dispatch(std::function<void()> work)
    {
        // A zero timeout runs the work from the event loop, so its exception passes through the
        // application's event handling rather than straight out of the test.
        QTimer::singleShot(0, std::move(work));
        // Polls for up to 5000 ms until the end callback has recorded a code.
        QTRY_VERIFY_WITH_TIMEOUT(endCode.has_value(), 5000);
    }

    // Checks the fixture's own script; the overload with a script serves runs that record their
    // boxes elsewhere, such as MainWindowRun's.
    void expectOneErrorBox(const QString &textStart) { expectOneErrorBox(boxes, textStart); }
    void expectOneErrorBox(const MessageBoxScript &script, const QString &textStart)
    {
        // ASSERT returns from this helper, so the at(0) lookups below never read an empty list.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Orvak 2"));
        EXPECT_EQ(script.shown().at(0).style, QStringLiteral("16"));
        EXPECT_TRUE(script.shown().at(0).text.startsWith(textStart)) << script.shown().at(0).text.toStdString();
        // A box alone is not enough: the program must also have been ended, with a code other than
        // 0.
        ASSERT_TRUE(endCode.has_value());
        EXPECT_NE(*endCode, 0);
    }

    MessageBoxScript boxes;
    std::optional<int> endCode;
    ModalWatchdog watchdog;
};

TEST_F(BoundaryTest, failureInAnEvent_isShownOnceWithItsNumber_andEndsTheProgram)
{
    // The answer is queued before the failure so the error box has a reply to close with.
    boxes.queueAnswer(MsgAnswer::Ok);
    dispatch([] { throw dao::Error(3200, QStringLiteral("Still referred to.")); });
    // A second failure while the program ends shows nothing more.
    QTimer::singleShot(0, [] { throw std::runtime_error("later"); });
    // The 50 ms wait lets the second timer fire; the check below still expects a single box, the
    // first failure's.
    QTest::qWait(50);
    expectOneErrorBox(QStringLiteral("Error 3200: Still referred to."));
}

TEST_F(BoundaryTest, failureWithoutANumber_isAnInternalError)
{
    boxes.queueAnswer(MsgAnswer::Ok);
    // A standard exception carries no number, so the box uses 51 with the exception's message as
    // its text.
    dispatch([] { throw std::runtime_error("broken"); });
    expectOneErrorBox(QStringLiteral("Error 51: broken"));
}

TEST_F(BoundaryTest, failureInAMenuOperation_endsInTheRegistry)
{
    boxes.queueAnswer(MsgAnswer::Ok);
    CommandRegistry registry;
    registry.setHandler(QStringLiteral("mnuFileExit"), [] { throw dao::Error(3027, QStringLiteral("Read-only.")); });
    // run still returns true: the handler's failure is reported and ended inside the registry, not
    // thrown to the caller.
    EXPECT_TRUE(registry.run(QStringLiteral("mnuFileExit")));
    expectOneErrorBox(QStringLiteral("Error 3027: Read-only."));
}

// --- a damaged catalogue under the main window ---------------------------------

struct DamagedCatalogue
{
    const char *name;
    const char *sql;
    // The error number the load is expected to report for this damage.
    int number;
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const DamagedCatalogue &c, std::ostream *out)
{
    *out << c.name;
}

class DamagedCatalogueTest : public BoundaryTest, public ::testing::WithParamInterface<DamagedCatalogue>
{};

TEST_P(DamagedCatalogueTest, mainWindowLoad_reportsTheFailure_andEndsNonZero_withoutShowingTheWindow)
{
    const DamagedCatalogue c = GetParam();
    MainWindowRun run;
    // With foreign keys off, a table other rows refer to can still be dropped or emptied.
    run.catalogue.database()->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    run.catalogue.database()->execute(QString::fromLatin1(c.sql));
    run.boxes.queueAnswer(MsgAnswer::Ok);
    // Becomes true only if start returns; a failing load must leave the work before that line.
    bool loaded = false;
    dispatch([&] {
        run.start();
        loaded = true;
    });
    EXPECT_FALSE(loaded);
    expectOneErrorBox(run.boxes, QStringLiteral("Error %1: ").arg(c.number));
    // Passes when no window was made, or when one exists but was never shown.
    EXPECT_FALSE(run.window && run.window->isVisible());
}

// Each dropped table is expected to give 3078, each emptied one-row table 3021.
INSTANTIATE_TEST_SUITE_P(Catalogues, DamagedCatalogueTest,
                         ::testing::Values(DamagedCatalogue{"noDiscs", "DROP TABLE \"Discs\"", 3078},
                                           DamagedCatalogue{"noTracks", "DROP TABLE \"Tracks\"", 3078},
                                           DamagedCatalogue{"noArtists", "DROP TABLE \"Artists\"", 3078},
                                           DamagedCatalogue{"noMusicStyles", "DROP TABLE \"Music Styles\"", 3078},
                                           DamagedCatalogue{"noMagazines", "DROP TABLE \"Magazines\"", 3078},
                                           DamagedCatalogue{"noAppearanceRow", "DELETE FROM \"Appearance\"", 3021},
                                           DamagedCatalogue{"noPropertiesRow", "DELETE FROM \"Properties\"", 3021}),
                         [](const ::testing::TestParamInfo<DamagedCatalogue> &info) {
                             // The case name becomes the test's name suffix, so each must be
                             // unique and valid as one.
                             return std::string(info.param.name);
                         });

} // namespace
