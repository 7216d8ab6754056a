#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>

// Keeps every byte a NullAudioOutput was given, so tests can see what reached
// the sound output.
class AudioRecord
{
public:
    void append(const char *data, qint64 bytes);
    QByteArray data() const;
    qint64 size() const;
    void clear();
    // Waits (in real time) until at least `bytes` have arrived.
    bool waitForBytes(qint64 bytes, int timeoutMs) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    QByteArray m_data;
};
