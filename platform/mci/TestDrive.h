#pragma once

#include "platform/mci/CdDrive.h"

#include <QStringList>

#include <mutex>

class PlaybackClock;

// A drive for unit tests: a disc is a table of contents whose audio sectors
// carry their own frame address (see sampleFor()), so a test can tell which
// sectors reached the sound output. It can be loaded, emptied, spun up slowly,
// told to fail the next matching command, and logs the commands it receives.
class TestDrive : public CdDrive
{
public:
    TestDrive(QString name, PlaybackClock *clock);

    QString name() const override { return m_name; }
    DriveKind kind() const override { return DriveKind::Test; }
    QString path() const override { return m_name; }

    DriveStatus status() override;
    quint64 mediaGeneration() const override;
    bool readLayout(DiscLayout *disc, QString *error) override;
    bool readAudio(int frame, int count, char *buffer) override;
    MciError openTray() override;
    MciError closeTray() override;
    MciError inspectCommand(const QString &command) override;

    // Puts the disc in and closes the tray; it is ready after the spin-up time.
    void insert(const DiscLayout &disc);
    // Opens the tray and takes the disc out.
    void eject();
    void setSpinUpMs(int ms) { m_spinUpMs = ms; }
    void setCanCloseTray(bool can) { m_canCloseTray = can; }
    // The next command whose text contains `pattern` (any letter case) fails
    // with a drive error.
    void failNextCommand(const QString &pattern);
    QStringList commandLog() const;
    int layoutReads() const { return m_layoutReads; }

    // The sample value a sector of the frame address carries: positive for
    // audio sectors, DataSample for data sectors.
    static qint16 sampleFor(int frame) { return qint16(1 + frame % 32000); }
    static constexpr qint16 DataSample = -32000;

private:
    void changeMedia();

    QString m_name;
    PlaybackClock *m_clock;
    mutable std::mutex m_mutex;
    DiscLayout m_disc;
    bool m_hasDisc = false;
    bool m_trayOpen = false;
    bool m_canCloseTray = true;
    int m_spinUpMs = 0;
    qint64 m_readyAt = 0;
    quint64 m_generation = 1;
    int m_layoutReads = 0;
    QString m_failPattern;
    QStringList m_log;
};
