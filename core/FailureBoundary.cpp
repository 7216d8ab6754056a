/*
 * Catches any failure escaping run(), turns it into "Error n: description", shows it once in a
 * critical box and ends the process. The reported flag and the replaceable end function are
 * process-wide state.
 */
#include "core/FailureBoundary.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "platform/control/ControlError.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"

#include <cstdlib>
#include <new>

namespace {

// Set on the first report. Later reports return without showing anything or ending the program.
bool g_reported = false;
std::function<void(int)> g_endProgram;

void endProgram(int code)
{
    // A replacement set by tests is used instead and may return.
    if (g_endProgram) {
        g_endProgram(code);
        return;
    }
    // Failures while closing are swallowed. _Exit then leaves without running destructors or
    // atexit handlers.
    try {
        dao::Engine::instance().closeAll(); // an open transaction goes back
    } catch (...) {
    }
    std::_Exit(code);
}

} // namespace

namespace FailureBoundary {

QString describeCurrent()
{
    int number = internalErrorNumber;
    QString description;
    try {
        // Rethrows the exception being handled, so this works only inside a catch block. A plain
        // standard exception keeps number 51.
        throw;
    } catch (const dao::Error &error) {
        number = error.number();
        description = error.description();
    } catch (const ControlError &error) {
        number = error.number();
        description = error.description();
    } catch (const std::bad_alloc &) {
        number = 7;
        description = QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        description = QString::fromLocal8Bit(error.what());
    } catch (...) {
        description = QStringLiteral("Internal error");
    }
    return QStringLiteral("Error %1: %2").arg(number).arg(description);
}

void reportCurrent()
{
    const QString text = describeCurrent();
    if (g_reported)
        return; // the first failure's box is up or the program is ending
    // Set before the box, so a failure raised while the box is shown is not reported again.
    g_reported = true;
    try {
        // A fresh AppState carries the box, leaving the windows' shared message fields untouched.
        AppState state;
        state.MsgTitle = ApplicationTitle;
        state.MsgText = text;
        Show_Error(state);
    } catch (...) {
    }
    endProgram(exitCode);
}

bool run(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        reportCurrent();
        return false;
    }
}

bool reported()
{
    return g_reported;
}

void setEndProgram(std::function<void(int)> end)
{
    g_endProgram = std::move(end);
}

void resetForTest()
{
    g_reported = false;
}

} // namespace FailureBoundary
