#pragma once

#include <QString>

// Result codes of the cdaudio string commands. 0 is success; every other value
// is a failure whose text mciErrorText() gives.
enum class MciError : int
{
    None = 0,
    UnknownCommand = 261,
    UnknownKeyword = 259,
    MissingParameter = 273,
    NotOpen = 263,
    AlreadyOpen = 264,
    CannotOpen = 265,
    NotReady = 276,
    BadPosition = 281,
    OutOfRange = 282,
    BadTrack = 283,
    NotAudio = 284,
    Hardware = 262,
};

// The user-facing text of a result code; an empty text for 0.
QString mciErrorText(int code);
