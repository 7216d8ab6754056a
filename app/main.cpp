#include "core/AppState.h"
#include "core/StartupSequence.h"
#include "core/frmSplash.h"
#include "platform/dao/Engine.h"

#include <QApplication>
#include <QMainWindow>

#include <memory>

namespace {
// Until the main window (frmMain) exists, a plain window with its caption stands in.
std::unique_ptr<QMainWindow> makeMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Orvak 2"));
    window->resize(800, 600);
    return window;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvak"));

    AppState state;
    StartupSequence startup(state);
    std::unique_ptr<QMainWindow> mainWindow;
    startup.setShowMainWindow([&] {
        if (!mainWindow)
            mainWindow = makeMainWindow();
        mainWindow->show();
    });

    int exitCode = 0;
    {
        frmSplash splash(startup);
        switch (splash.Form_Load()) {
        case StartupSequence::LoadResult::SecondInstance:
        case StartupSequence::LoadResult::Failed:
            return startup.exitCode();
        case StartupSequence::LoadResult::Continue:
            break;
        }
        exitCode = app.exec();
    }
    mainWindow.reset();
    dao::Engine::instance().closeAll();
    return exitCode;
}
