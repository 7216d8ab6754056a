#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Tells a second running instance of the program that it is second: the first
// instance holds a lock file in the data folder for as long as it runs. A lock
// left behind by a crashed instance is recognised as stale and taken over.
class SingleInstance
{
public:
    // lockFilePath defaults to <data folder>/orvak.lock.
    explicit SingleInstance(const QString &lockFilePath = QString());
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock. True when this is the only instance; false when another
    // instance holds it (heldByAnother()) or the lock file cannot be made or used
    // (errorText()).
    bool tryAcquire();
    bool isFirst() const { return m_first; }
    // The lock was refused because a running instance holds it, and for no other reason.
    bool heldByAnother() const { return m_heldByAnother; }
    QString errorText() const { return m_error; }
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
    bool m_heldByAnother = false;
    QString m_error;
};
