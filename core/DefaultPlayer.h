#pragma once

#include "platform/desktop/AudioCdHandler.h"

#include <QString>

class RowAccess;

// The switch that makes the program the desktop's player for audio CDs, for this
// user, and back. The handler the desktop had before is kept in the Properties
// field "Player App" as a desktop-entry id, so that switching off gives audio CDs
// back to it; with none kept, switching off removes the program's choice and the
// desktop's own default applies again.
class DefaultPlayer
{
public:
    explicit DefaultPlayer(RowAccess &properties);

    // The desktop-entry id last read as the audio-CD handler ("" for none), or the
    // id about to be made the handler.
    QString RegisteredPlayer;

    // Reads the current handler into RegisteredPlayer; true when it is this program.
    bool Is_Default_Player();

    // Switches by what the desktop says now, not by the check box. Switching on keeps
    // the current handler in Player App, installs the program's desktop entry for
    // this user (starting the running executable) and makes it the handler.
    // Switching off restores the kept handler when it is still installed, else
    // removes the program's choice. False (with errorText) when something could not
    // be written; nothing is switched then.
    bool Toggle_Default_Player();

    // The first-run recording: while Player App is Null, keeps the current handler
    // there, or Null when there is none or it is this program already.
    void Record_Previous_Player();

    // A handler id that counts as this program (letter case aside).
    static bool isOwnHandler(const QString &desktopId);

    QString errorText() const { return m_error; }

private:
    bool storePlayerApp(const QString &desktopId);

    RowAccess &m_properties;
    AudioCdHandler m_handler;
    QString m_error;
};
