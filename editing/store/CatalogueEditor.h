#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class AppState;
class TextRules;
namespace dao {
class Database;
}

// The save routines of the Edit screens, without widgets: each validates what was
// typed, in the order and with the messages the screens show, and stores the entry
// in one transaction, finding its row by key right before writing and checking
// that the row it meant to change changed. Keys compare without regard to letter
// case, as the catalogue's keys do. An entry that is modified without any change
// writes nothing.
//
// A database failure throws the layer's numbered error after the transaction has
// been rolled back.
class CatalogueEditor
{
public:
    // The outcome of one save. On a refusal: ok false, message and the field the
    // focus goes to ("" keeps it). On success: the stored key, the status text,
    // and what the boxes show now.
    struct Outcome
    {
        bool ok = false;
        QString message;
        QString focus;
        QString storedKey;
        QString status;
        bool written = false; // a row was written
        bool merged = false;  // an artist was merged into another one
        QString mergedFrom;   // the merged artist's old key
        // Texts rewritten into the boxes (prices, dates, minutes, seconds); also
        // set when a later test fails, as the boxes are rewritten by then.
        QString priceText, dateText, minutesText, secondsText;
    };

    struct CdFields
    {
        QString title, artist, style, display, price, date;
    };
    struct TrackFields
    {
        QString cdTitle;
        int number = 0;  // 0 adds the track after the CD's last one
        QString caption; // "Track 4": the required message names it
        QString title, minutes, seconds;
    };

    CatalogueEditor(AppState &state, const TextRules &rules, std::function<std::shared_ptr<dao::Database>()> database);

    // originalKey "" adds a new entry; else the key of the entry being modified.
    Outcome saveCd(const CdFields &fields, const QString &originalKey);
    Outcome saveArtist(const QString &first, const QString &last, const QString &group, const QString &originalKey);
    Outcome saveMusicStyle(const QString &name, const QString &originalKey);
    Outcome saveMagazine(const QString &name, const QString &slotCount, const QString &originalKey);
    Outcome saveTrack(const TrackFields &fields);
    // Gives the CD of this title the artist or music style (field "Artist" or
    // "Music Style") in one transaction; false when it already had it. Throws
    // 3021 when the CD is gone.
    bool setCdField(const QString &cdTitle, const QString &field, const QString &value);

    static QString unknownArtist() { return QStringLiteral("*Unknown Artist*"); }
    static QString unknownStyle() { return QStringLiteral("*Unknown Style*"); }
    static QString addNewArtist() { return QStringLiteral("Add new artist"); }
    static QString addNewStyle() { return QStringLiteral("Add new music style"); }

private:
    bool exists(const QString &table, const QString &keyField, const QString &key);
    std::shared_ptr<dao::Database> db();

    AppState &m_state;
    const TextRules &m_rules;
    std::function<std::shared_ptr<dao::Database>()> m_database;
};
