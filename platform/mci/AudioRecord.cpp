/*
 * Collects bytes under one mutex so the writing thread and a test can share them; append() wakes
 * every waiter, and waitForBytes() sleeps until the buffer is large enough.
 */
#include "platform/mci/AudioRecord.h"

#include <chrono>

void AudioRecord::append(const char *data, qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    m_data.append(data, bytes);
    m_grown.notify_all();
}

QByteArray AudioRecord::data() const
{
    std::lock_guard lock(m_mutex);
    return m_data;
}

qint64 AudioRecord::size() const
{
    std::lock_guard lock(m_mutex);
    return m_data.size();
}

void AudioRecord::clear()
{
    std::lock_guard lock(m_mutex);
    m_data.clear();
}

bool AudioRecord::waitForBytes(qint64 bytes, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked again after each wake; false means the timeout passed first.
    return m_grown.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_data.size() >= bytes; });
}
