#pragma once

#include <QString>

class AppState;
class MciService;

// Reads the table of contents of the disc in the chosen drive (CurrentDrive)
// through the cdaudio status commands in msf time and keeps it in DiscToc,
// DiscTrackCount and CurrentCdId. Track starts are absolute addresses with the
// lead-in; the lead-out is the last track's start plus its length.
class DiscReader
{
public:
    DiscReader(MciService &mci, AppState &state);

    // Clears DiscToc, DiscTrackCount and CurrentCdId, then fills them from the
    // disc. When any step fails they stay cleared, so nothing of an earlier
    // disc remains and the disc matches no catalogue entry. The device stays
    // open whatever fails. No message is shown.
    void Compute_CD_ID();

private:
    bool ask(const QString &command, QString *reply);

    MciService &m_mci;
    AppState &m_state;
};
