/*
 * Stores and checks a database password as a PBKDF2-HMAC-SHA256 verifier, kept in a table inside
 * the database file together with its random 16-byte salt and iteration count. store replaces any
 * earlier row. check reruns the derivation with the stored salt and count and compares the result
 * in constant time. hasPassword only tells whether that table exists. The hash and HMAC are
 * implemented here; the HMAC keeps its key-pad states so that each later PBKDF2 iteration costs
 * two compressions.
 */
#include "platform/dao/PasswordVerifier.h"

#include "platform/dao/Error.h"

#include <QRandomGenerator>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace dao {

namespace {

// SHA-256 with resumable state, so the HMAC pads are hashed once per derivation.
struct Sha256
{
    // h is the running hash state. buf holds a partial block of bufLen bytes, and total counts
    // every byte added, padding included.
    std::array<quint32, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char buf[64];
    size_t bufLen = 0;
    quint64 total = 0;

    static quint32 rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

    // Compresses one 64-byte block into h: the 16 big-endian words are expanded to 64, then 64
    // rounds run and their result is added to h.
    void block(const unsigned char *p)
    {
        static const quint32 k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        quint32 w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = quint32(p[4 * i]) << 24 | quint32(p[4 * i + 1]) << 16 | quint32(p[4 * i + 2]) << 8 | p[4 * i + 3];
        for (int i = 16; i < 64; ++i) {
            const quint32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const quint32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        quint32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const quint32 t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const quint32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }

    // Gathers input in buf and compresses it each time 64 bytes are collected, so data may arrive
    // in pieces of any size.
    void add(const unsigned char *p, size_t n)
    {
        total += n;
        while (n > 0) {
            const size_t take = std::min(n, size_t(64) - bufLen);
            std::memcpy(buf + bufLen, p, take);
            bufLen += take;
            p += take;
            n -= take;
            if (bufLen == 64) {
                block(buf);
                bufLen = 0;
            }
        }
    }

    // Appends 0x80, then zeros until 56 bytes of the block are used, then the bit length in
    // big-endian order, which completes the last block. This alters the state, so callers finish a
    // copy of a saved state, as Hmac does.
    std::array<unsigned char, 32> finish()
    {
        // The length is taken before the padding, because add counts the padding into total as
        // well.
        const quint64 bits = total * 8;
        const unsigned char one = 0x80, zero = 0;
        add(&one, 1);
        while (bufLen != 56)
            add(&zero, 1);
        unsigned char len[8];
        for (int i = 0; i < 8; ++i)
            len[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        add(len, 8);
        std::array<unsigned char, 32> out;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j)
                out[size_t(4 * i + j)] = static_cast<unsigned char>(h[size_t(i)] >> (24 - 8 * j));
        return out;
    }
};

struct Hmac
{
    Sha256 inner, outer;
    explicit Hmac(const QByteArray &key)
    {
        // Keys longer than 64 bytes are replaced by their 32-byte hash, and any shorter key is
        // zero-filled to 64 bytes.
        unsigned char k[64] = {};
        if (key.size() > 64) {
            Sha256 s;
            s.add(reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()));
            const auto d = s.finish();
            std::memcpy(k, d.data(), d.size());
        } else {
            std::memcpy(k, key.constData(), size_t(key.size()));
        }
        unsigned char ipad[64], opad[64];
        for (int i = 0; i < 64; ++i) {
            ipad[i] = k[i] ^ 0x36;
            opad[i] = k[i] ^ 0x5c;
        }
        // inner and outer keep the state after hashing the pads, and every later MAC copies that
        // state instead of hashing the key again.
        inner.add(ipad, 64);
        outer.add(opad, 64);
    }
    // HMAC of a 32-byte message: one compression for each side, on the saved pad states.
    void mac32(const unsigned char *in, unsigned char *out) const
    {
        // Builds the final padded block by hand: 32 message bytes, the 0x80 byte, zeros, and the
        // length bytes.
        unsigned char block[64] = {};
        std::memcpy(block, in, 32);
        block[32] = 0x80;
        block[62] = 0x03; // message length after the pad block: (64 + 32) * 8 = 768 bits
        // Working on copies leaves the saved states untouched, so the method can be const. in may
        // equal out, because in has been copied into block before out is written.
        Sha256 i = inner;
        i.block(block);
        // The inner digest becomes the outer message. It is also 32 bytes long, so the same block
        // with the same padding serves the outer hash.
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 4; ++j)
                block[4 * k + j] = static_cast<unsigned char>(i.h[size_t(k)] >> (24 - 8 * j));
        Sha256 o = outer;
        o.block(block);
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 4; ++j)
                out[4 * k + j] = static_cast<unsigned char>(o.h[size_t(k)] >> (24 - 8 * j));
    }

    // HMAC for a message of any length, used for the first PBKDF2 round, whose message is the salt
    // followed by the block index.
    std::array<unsigned char, 32> mac(const unsigned char *p, size_t n) const
    {
        Sha256 i = inner;
        i.add(p, n);
        const auto d = i.finish();
        Sha256 o = outer;
        o.add(d.data(), d.size());
        return o.finish();
    }
};

// The running time depends only on the length, not on where the bytes differ; a length mismatch
// returns at once.
bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The engine's message is freed before the Error is thrown, and a null message gives an empty
// description.
void execOrThrow(sqlite3 *db, const char *sql)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString text = QString::fromUtf8(msg ? msg : "");
        sqlite3_free(msg);
        throw Error::make(ErrorCode::Reserved, text);
    }
}

} // namespace

// Each 32-byte block is U_1 xor ... xor U_c, where U_1 = HMAC(salt followed by the big-endian
// block index) and each later U = HMAC(previous U). Blocks are appended until length is reached
// and the excess is cut. For example, length 32 takes one block, while 40 takes two and drops the
// last 24 bytes.
QByteArray PasswordVerifier::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations,
                                          int length)
{
    const Hmac hmac(password);
    QByteArray out;
    for (quint32 blockIndex = 1; out.size() < length; ++blockIndex) {
        QByteArray first = salt;
        first.append(char(blockIndex >> 24))
            .append(char(blockIndex >> 16))
            .append(char(blockIndex >> 8))
            .append(char(blockIndex));
        auto u = hmac.mac(reinterpret_cast<const unsigned char *>(first.constData()), size_t(first.size()));
        auto t = u;
        // With iterations of 1 or less, the block is just U_1.
        for (int i = 1; i < iterations; ++i) {
            hmac.mac32(u.data(), u.data());
            for (size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        out.append(reinterpret_cast<const char *>(t.data()), qsizetype(t.size()));
    }
    return out.left(length);
}

bool PasswordVerifier::hasPassword(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    const char *sql = "SELECT 1 FROM sqlite_master WHERE type='table' AND name='orvak_password'";
    // A failure to prepare this schema query is reported as an unrecognized format.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw Error::make(ErrorCode::UnrecognizedFormat, QString());
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

bool PasswordVerifier::check(sqlite3 *db, const QString &password)
{
    sqlite3_stmt *st = nullptr;
    // Without a password table the prepare fails, so the password counts as wrong instead of
    // causing a throw.
    if (sqlite3_prepare_v2(db, "SELECT salt, iterations, verifier FROM orvak_password LIMIT 1", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    bool ok = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray salt(static_cast<const char *>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        const qint64 iterations = sqlite3_column_int64(st, 1);
        const QByteArray stored(static_cast<const char *>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
        // A row with a count outside the allowed range, an empty salt, or a verifier that is not
        // 32 bytes is refused before any derivation runs, which also bounds the work a stored
        // count can require.
        const bool inRange = iterations >= MinIterations && iterations <= MaxIterations;
        if (inRange && !salt.isEmpty() && stored.size() == 32)
            ok = constantTimeEqual(pbkdf2Sha256(password.toUtf8(), salt, int(iterations), int(stored.size())), stored);
    }
    sqlite3_finalize(st);
    return ok;
}

void PasswordVerifier::store(sqlite3 *db, const QString &password, int iterations)
{
    // These are the same bounds check applies, so a count stored here always passes check's range
    // test.
    if (iterations < MinIterations || iterations > MaxIterations)
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("iteration count"));
    QByteArray salt(16, Qt::Uninitialized);
    // Four 32-bit values from the system generator fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    const QByteArray verifier = pbkdf2Sha256(password.toUtf8(), salt, iterations, 32);
    // Creating the table when needed and emptying it leaves exactly one verifier row after a
    // successful store; check reads that row with LIMIT 1.
    execOrThrow(db, "CREATE TABLE IF NOT EXISTS orvak_password (salt BLOB NOT NULL, iterations INTEGER NOT NULL, "
                    "verifier BLOB NOT NULL); DELETE FROM orvak_password;");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO orvak_password (salt, iterations, verifier) VALUES (?, ?, ?)", -1, &st,
                       nullptr);
    // SQLITE_TRANSIENT makes the library take its own copy of the bytes at bind time.
    sqlite3_bind_blob(st, 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, iterations);
    sqlite3_bind_blob(st, 3, verifier.constData(), int(verifier.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    // The error text is read from the connection after the statement has been finalized.
    if (rc != SQLITE_DONE)
        throw Error::make(ErrorCode::Reserved, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace dao
