#include "app/GuardedApplication.h"
#include "core/AppState.h"
#include "core/FailureBoundary.h"
#include "core/MessageBoxes.h"
#include "core/StartupSequence.h"
#include "core/ui/MessageBoxWindow.h"
#include "core/ui/frmSplash.h"
#include "mainwindow/frmMain.h"
#include "platform/control/ControlError.h"
#include "platform/dao/Engine.h"

#include <memory>

namespace {
// The main window, loaded on its first showing. A window that cannot be created
// (its navigation bar control is missing) is reported and ends the program; any
// other failure of its load reaches the failure boundary.
std::unique_ptr<frmMain> makeMainWindow(AppState &state)
{
    frmMainOptions options;
    options.arguments = QCoreApplication::arguments().mid(1);
    try {
        auto window = std::make_unique<frmMain>(state, std::move(options));
        window->Load();
        return window;
    } catch (const ControlError &e) {
        state.MsgTitle = frmMain::applicationTitle();
        state.MsgText = e.description();
        Show_Error(state);
        QCoreApplication::exit(1);
        return nullptr;
    }
}

int runProgram(GuardedApplication &app)
{
    AppState state;
    StartupSequence startup(state);
    std::unique_ptr<frmMain> mainWindow;
    startup.setShowMainWindow([&] {
        if (!mainWindow)
            mainWindow = makeMainWindow(state);
        if (mainWindow)
            mainWindow->show();
    });

    int exitCode = 0;
    {
        frmSplash splash(startup);
        switch (splash.Form_Load()) {
        case StartupSequence::LoadResult::SecondInstance:
        case StartupSequence::LoadResult::Failed: return startup.exitCode();
        case StartupSequence::LoadResult::Continue: break;
        }
        exitCode = app.exec();
    }
    mainWindow.reset();
    dao::Engine::instance().closeAll();
    return exitCode;
}
} // namespace

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvak"));
    installMessageBoxWindow();

    // A start-up step that fails outside the event loop ends here the same way.
    int exitCode = FailureBoundary::exitCode;
    FailureBoundary::run([&] { exitCode = runProgram(app); });
    return exitCode;
}
