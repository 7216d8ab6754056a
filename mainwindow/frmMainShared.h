#pragma once

// What the main window's source files share: its log category and the names of
// its screen frames and toolbars, and the tolerant run of a start-up step. Only the frmMain*.cpp files include it.

#include "core/host/ControlNames.h"
#include "platform/control/ControlError.h"
#include "platform/dao/Error.h"

#include <QLoggingCategory>
#include <QStringList>

#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcMain)

namespace MainWindowControls {

inline const QStringList ScreenFrames = {Control::fraPlayer, Control::fraOffline, Control::fraView,
                                         Control::fraEdit,   Control::fraOptions, Control::fraReport};
inline const QStringList Toolbars = {Control::tbrPlayer, Control::tbrCDDB, Control::tbrView, Control::tbrEdit,
                                     Control::tbrOptions};

} // namespace MainWindowControls

// Runs one start-up step; a failure is logged and start-up goes on.
template<typename Step>
void tolerant(const char *name, Step step)
{
    try {
        step();
    } catch (const dao::Error &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.number() << e.description();
    } catch (const ControlError &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.number() << e.description();
    } catch (const std::exception &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.what();
    }
}
