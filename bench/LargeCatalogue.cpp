/*
 * Builds a catalogue database in a temporary directory: the engine creates it from catalogue.sql
 * with the benchmark password, then a raw SQLite connection fills Artists, Discs and Tracks in one
 * transaction while each track's (CD Title, Track Number) key is recorded. The directory belongs
 * to the object, so the file goes away with it. A seeded generator sets minutes and seconds and
 * finally shuffles the keys, so every run gets the same data and the same key order.
 */
#include "LargeCatalogue.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"

#include <QFile>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void check(int rc, sqlite3 *db)
{
    // DONE and ROW count as success because the check also wraps sqlite3_step.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt *st, int i, const QByteArray &s)
{
    // SQLITE_TRANSIENT has SQLite copy the bytes, since callers pass temporaries from toUtf8()
    // that die right after the call.
    sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

} // namespace

LargeCatalogue::LargeCatalogue(int artists, int discs, int tracksPerDisc)
{
    m_path = m_dir.filePath(QStringLiteral("Orvak.mdb"));
    QFile script(QStringLiteral(ORVAK_SOURCE_DATA_DIR "/catalogue.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("catalogue.sql not found");
    dao::Engine::instance().defaultWorkspace().createDatabase(m_path, QString::fromUtf8(script.readAll()), password());

    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // The layer's functions are registered on this connection before any insert.
    dao::detail::Connection::registerFunctions(db);
    // One transaction for every insert; otherwise each row would commit on its own.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *artist = nullptr;
    sqlite3_stmt *disc = nullptr;
    sqlite3_stmt *track = nullptr;
    // ?1 appears three times, so one bound value fills all three columns.
    sqlite3_prepare_v2(db, "INSERT INTO Artists (Artist, \"Group\", \"Display Artist\") VALUES (?1, ?1, ?1)", -1,
                       &artist, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Discs (\"CD Title\", Artist, \"Music Style\") VALUES (?, ?, '*Unknown Style*')",
                       -1, &disc, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tracks (\"CD Title\", \"Track Number\", \"Track Title\", Minutes, Seconds) "
                       "VALUES (?, ?, ?, ?, ?)",
                       -1, &track, nullptr);
    std::mt19937 random(20240);
    for (int a = 0; a < artists; ++a) {
        // Zero-padded to five digits, e.g. 42 gives "Artist 00042".
        bindText(artist, 1, QStringLiteral("Artist %1").arg(a, 5, 10, QLatin1Char('0')).toUtf8());
        check(sqlite3_step(artist), db);
        sqlite3_reset(artist);
    }
    for (int d = 0; d < discs; ++d) {
        // Titles in an order unlike insertion order, so key order is not row id order.
        const QString title =
            QStringLiteral("Disc %1 Of The Collection").arg((d * 7919) % discs, 6, 10, QLatin1Char('0'));
        bindText(disc, 1, title.toUtf8());
        // Discs take artists in turn, cycling through them.
        bindText(disc, 2, QStringLiteral("Artist %1").arg(d % artists, 5, 10, QLatin1Char('0')).toUtf8());
        check(sqlite3_step(disc), db);
        sqlite3_reset(disc);
        // Tracks go in from last to first, so within a disc, insertion order is the reverse of
        // track order.
        for (int t = tracksPerDisc; t >= 1; --t) {
            bindText(track, 1, title.toUtf8());
            sqlite3_bind_int(track, 2, t);
            bindText(track, 3, QStringLiteral("Song number %1 of %2").arg(t).arg(title).toUtf8());
            // Minutes fall in 0 to 9 and seconds in 0 to 59.
            sqlite3_bind_int(track, 4, int(random() % 10));
            sqlite3_bind_int(track, 5, int(random() % 60));
            check(sqlite3_step(track), db);
            sqlite3_reset(track);
            m_keys.emplace_back(title, t);
        }
    }
    sqlite3_finalize(artist);
    sqlite3_finalize(disc);
    sqlite3_finalize(track);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    std::shuffle(m_keys.begin(), m_keys.end(), random);
}
