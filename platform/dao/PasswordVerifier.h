#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace dao {

// The database password check. A file with a password keeps a salted PBKDF2-HMAC-SHA256
// verifier of it in a private table that the table definitions never list. The password
// itself is never stored. This guards opening through the engine layer; it is no encryption.
class PasswordVerifier
{
public:
    static constexpr const char *TableName = "orvak_password";
    static constexpr int DefaultIterations = 100000;
    // The iteration counts a verifier may have. A stored count outside them is never run (a
    // damaged or hostile file must not hold up the open): the password counts as wrong.
    static constexpr int MinIterations = 10000;
    static constexpr int MaxIterations = 1000000;

    // Whether the file keeps a verifier, i.e. has a password.
    static bool hasPassword(sqlite3 *db);
    // True when password matches the stored verifier; false for a verifier that is damaged or
    // has an iteration count outside [MinIterations, MaxIterations].
    static bool check(sqlite3 *db, const QString &password);
    // Stores a fresh verifier of password with a fresh random salt (replacing any earlier one).
    // iterations outside [MinIterations, MaxIterations]: 3001.
    static void store(sqlite3 *db, const QString &password, int iterations = DefaultIterations);

    static QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);
};

} // namespace dao
