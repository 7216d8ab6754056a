#pragma once

#include <QString>

class AppState;
class MciCommand;

// The chosen drive (CurrentDrive) as the player talks to it: cdaudio string
// commands addressed to it, and its status replies.
class PlayerDrive
{
public:
    PlayerDrive(MciCommand &mci, AppState &state);

    QString device() const;
    // The drive as the user knows it (DriveMenu::caption of its device or image).
    QString plainName() const;
    // "status <drive> <item> wait": the reply, "" when the query fails.
    QString status(const QString &item);
    // "status <drive> mode" with " wait" or without: the reply, "" when the query fails.
    enum class Wait
    {
        No,
        Yes
    };
    QString mode(Wait wait);
    // Sends "<verb> <drive><rest>" through Send_MCI_Command; true on success.
    bool send(const QString &verb, const QString &rest, bool showError = true);
    // The drive reports the mode "playing".
    bool CD_isPlaying();
    bool isPaused();

private:
    MciCommand &m_mci;
    AppState &m_state;
};
