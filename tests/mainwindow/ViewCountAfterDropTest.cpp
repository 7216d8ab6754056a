// The View list's count after a drop on the Magazine Assignment window: it is the
// count of the list's query, so it follows a disc that leaves the Magazine screen's
// list, and stays when a disc only joins or leaves the unassigned discs shown.
#include "tests/assign/AssignRun.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

namespace {

QString count(AssignRun &run)
{
    return run.window->panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count"));
}

} // namespace

TEST(ViewCount, isTheQuerysCountAfterADrop)
{
    struct Case
    {
        const char *name;
        const char *screen;
        bool unassignedOnly;
        bool out; // a slot's disc dragged off the magazine, else a View row dropped on slot 3
        const char *before, *after;
        int rowsAfter;
    };
    for (const Case &c :
         {Case{"the last disc off the Magazine list", "2Magazine", false, true, "Count: 1", "Count: None", 0},
          Case{"a disc out joins the unassigned", "2CD Title", true, true, "Count: 4", "Count: 4", 4},
          Case{"a disc in leaves the unassigned", "2CD Title", true, false, "Count: 4", "Count: 4", 2}}) {
        SCOPED_TRACE(c.name);
        AssignRun run(c.screen);
        run.putInto("Kind of Blue", "Mag A", 4);
        frmMain &w = run.startShown();
        if (c.unassignedOnly)
            w.viewScreen()->chkFilter()->click();
        ASSERT_EQ(count(run), c.before);
        run.trigger("mnuViewMagAssign");
        if (c.out) {
            run.pilot.drag(run.mags()->lvwMags()->viewport(), run.slotPoint(4), run.mags()->fraMags(),
                           AssignRun::bareFramePoint());
            ASSERT_EQ(run.place("Kind of Blue"), "");
        } else {
            const int row = run.viewRowOf("Abbey Road");
            ASSERT_GE(row, 0);
            run.pilot.drag(run.lvwView()->viewport(), run.viewPoint(row), run.mags()->lvwMags()->viewport(),
                           run.slotPoint(3));
            ASSERT_EQ(run.place("Abbey Road"), "Mag A/3");
        }
        EXPECT_EQ(run.viewModel()->rowCount(), c.rowsAfter);
        EXPECT_EQ(count(run), c.after);
        EXPECT_EQ(w.viewScreen()->txtViewSearch()->isEnabled(), c.rowsAfter > 0);
    }
}
