// A start of the program that converts the previous edition's catalogue with every
// box answered OK, for the kill test: prints "converting" when the conversion begins
// and "done" when the start is over. Its data folder and settings come from the
// environment (ORVAK_HOME, XDG_CONFIG_HOME, ORVAK_SHARE_DIR).
#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "core/StartupSequence.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok, [] {
        std::fputs("converting\n", stdout);
        std::fflush(stdout);
    });
    for (int i = 0; i < 4; ++i)
        script.queueAnswer(MsgAnswer::Ok);

    AppState state;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    if (startup.load() != StartupSequence::LoadResult::Continue)
        return 2;
    startup.cmdStart_Click();
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    if (state.CatalogueDb)
        state.CatalogueDb->close();
    dao::Engine::instance().closeAll();
    return 0;
}
