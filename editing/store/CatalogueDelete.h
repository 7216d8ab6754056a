#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace dao {
class Database;
}

// Deleting a catalogue entry: a CD with its tracks, an artist, a music style, a
// magazine after its CDs have been taken out of it, or one track of a CD, after which
// the CD's later tracks move down by one. The entry is named by its key, taken before
// the question is asked, never by a data control's current row.
//
//   CatalogueDelete deletes(database);
//   const CatalogueDelete::Entry entry{CatalogueDelete::Kind::Artist, "Abba"};
//   auto check = deletes.check(entry);       // refusal, question, or gone
//   ... ask check.text ...
//   auto outcome = deletes.remove(entry);    // one transaction
//
// A database failure other than the refusals named here throws the layer's numbered
// error after everything the delete wrote has been rolled back.
class CatalogueDelete
{
public:
    enum class Kind
    {
        Disc,
        Artist,
        MusicStyle,
        Magazine,
        Track,
    };

    struct Entry
    {
        Entry() = default;
        Entry(Kind kind, QString key, int trackNumber = 0, QString trackTitle = {})
            : kind(kind)
            , key(std::move(key))
            , trackNumber(trackNumber)
            , trackTitle(std::move(trackTitle))
        {
        }

        Kind kind = Kind::Disc;
        QString key;         // CD title, artist, music style, magazine; the track's CD
        int trackNumber = 0; // a track: its number on the CD
        QString trackTitle;  // a track: the title the question and status name
    };

    enum class Step
    {
        Ask,     // text is the question
        Refused, // a placeholder: text is the refusal
        Gone,    // no such row any more: nothing to ask
    };
    struct Check
    {
        Step step = Step::Gone;
        QString text;
    };

    enum class Result
    {
        Deleted, // status holds the status text
        InUse,   // CDs still name it: message holds the refusal; nothing changed
        Gone,    // no such row any more; nothing changed
        Refused, // a placeholder; nothing changed
    };
    struct Outcome
    {
        Result result = Result::Gone;
        QString message;
        QString status;
    };

    explicit CatalogueDelete(std::function<std::shared_ptr<dao::Database>()> database);

    Check check(const Entry &entry) const;
    Outcome remove(const Entry &entry);

    // The title every box of the delete bears.
    static QString boxTitle() { return QStringLiteral("Delete Confirmation"); }
    // The two entries that can never be deleted (compared without regard to letter case).
    static bool isPlaceholder(const Entry &entry);

private:
    std::shared_ptr<dao::Database> db() const;
    bool exists(const Entry &entry) const;

    std::function<std::shared_ptr<dao::Database>()> m_database;
};
