#pragma once

#include <QString>

// The application the desktop starts for an inserted audio CD, for this user:
// the x-content/audio-cdda entry of [Default Applications] in the user's
// mimeapps.list, naming a desktop entry that must be installed to count.
// Paths follow the environment at each call.
class AudioCdHandler
{
public:
    static QString mimeType() { return QStringLiteral("x-content/audio-cdda"); }
    // The id of the program's own desktop entry.
    static QString ownId() { return QStringLiteral("orvak.desktop"); }

    // The first id listed for audio CDs that is a valid, installed desktop entry;
    // empty when none is.
    QString currentHandler() const;

    // Makes an installed desktop entry the handler; refuses anything else.
    bool setHandler(const QString &desktopId);
    // Takes the user's choice away, so that the desktop's own default applies again.
    bool removeHandler();

    // Installs the program's entry for this user from the shipped one
    // (<share folder>/orvak.desktop), starting the given executable.
    bool installOwnEntry(const QString &executable);

    QString errorText() const { return m_error; }

private:
    QString m_error;
};
