/*
 * Maps a numeric result code to the sentence shown to the user. The int is cast to the enum
 * without a check, so a value that names no enumerator falls past the switch to a generic text
 * carrying the number. Code 0 gives an empty string.
 */
#include "platform/mci/MciError.h"

QString mciErrorText(int code)
{
    switch (static_cast<MciError>(code)) {
    case MciError::None: return QString();
    case MciError::UnknownCommand: return QStringLiteral("The command is not known to the CD audio device.");
    case MciError::UnknownKeyword:
        return QStringLiteral("The command contains a word the CD audio device does not know.");
    case MciError::MissingParameter: return QStringLiteral("The command lacks a required value.");
    case MciError::NotOpen: return QStringLiteral("The device is not open or is not one of the drives found.");
    case MciError::AlreadyOpen: return QStringLiteral("The device is already open.");
    case MciError::CannotOpen: return QStringLiteral("The drive cannot be opened.");
    case MciError::NotReady:
        return QStringLiteral(
            "The drive is not ready: there is no disc, the tray is open or the disc is still spinning up.");
    case MciError::BadPosition: return QStringLiteral("The position is not written in the current time format.");
    case MciError::OutOfRange: return QStringLiteral("The position lies outside the disc.");
    case MciError::BadTrack: return QStringLiteral("The disc has no track of that number.");
    case MciError::NotAudio: return QStringLiteral("There is no audio track to play at that position.");
    case MciError::Hardware: return QStringLiteral("The drive reported an error.");
    }
    // Example: code 300 names no enumerator and gives "Unknown CD audio error 300."
    return QStringLiteral("Unknown CD audio error %1.").arg(code);
}
