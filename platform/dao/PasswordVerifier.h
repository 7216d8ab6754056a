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
    static constexpr const char* TableName = "orvak_password";
    static constexpr int DefaultIterations = 100000;

    // Whether the file keeps a verifier, i.e. has a password.
    static bool hasPassword(sqlite3* db);
    // True when password matches the stored verifier.
    static bool check(sqlite3* db, const QString& password);
    // Stores a fresh verifier of password (replacing any earlier one).
    static void store(sqlite3* db, const QString& password, int iterations = DefaultIterations);

    static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
};

} // namespace dao
