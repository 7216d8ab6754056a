#pragma once

#include <QString>

class AppState;
class MciService;

// Sends the cdaudio string commands that expect no reply. The result code of
// the last command and its error text are kept until the next one; with the
// error box asked for, a failing command shows the layer's error text in an OK
// box without icon under the program's title. A failing command is never
// retried, and nothing is undone.
class MciCommand
{
public:
    MciCommand(MciService &mci, AppState &state);

    // True when the command succeeded.
    bool Send_MCI_Command(const QString &command, bool showError);

    int lastCode() const { return m_lastCode; }
    // The error text of the last failing command that showed its box.
    QString lastErrorText() const { return m_lastErrorText; }

    MciService &service() const { return m_mci; }

private:
    void showErrorBox(const QString &text);

    MciService &m_mci;
    AppState &m_state;
    int m_lastCode = 0;
    QString m_lastErrorText;
};
