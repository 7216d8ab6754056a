#pragma once

#include "lookup/MergeQuestions.h"
#include "lookup/OnlineDisc.h"
#include "player/PlayListRow.h"

#include <QList>
#include <QString>

#include <memory>

#include "editing/store/ArtistStyleRules.h"
#include "editing/store/CatalogueStore.h"

class AppState;
class TextRules;
namespace dao {
class Database;
}

// Merges a disc that the online service described into the catalogue under the
// user's control: the overlay questions (unless Bypass Question is on), the
// title, the artist (found by its display name, or created as a group or a
// person as the user says), the music style, the disc's CD ID and its tracks.
//
// Every question is asked before anything is written; then all of it is written
// through the catalogue store in one transaction, the disc's row found again by
// its key, artists and music styles by the store's key rules. Tracks are updated
// by number: a stored title stays where the service has none, and Bypass marks
// stay. A database failure rolls everything back and is thrown as the layer's
// numbered error.
class OnlineMerge
{
public:
    struct Options
    {
        bool bypassQuestion = false; // Properties "Bypass Question"
        bool tracksOnly = false;     // Properties "Tracks Only"
    };

    enum class Outcome
    {
        Merged,     // the disc's row and tracks written
        LinkedOnly, // the user kept an existing title's data: only its CD ID was set
        Declined,   // the user answered No to the overlay: nothing written
        Refused,    // nothing written; message says why
    };

    struct Result
    {
        Outcome outcome = Outcome::Refused;
        QString message;       // a refusal's text
        QString title;         // the disc's catalogue title after the merge
        QString artist, style; // as stored for the disc
        bool added = false;    // a new Discs row
        bool newArtist = false, newStyle = false;
        QList<PlayListRow> rows; // the online track list: text and "Slot" the number, title, time
    };

    OnlineMerge(AppState &state, const TextRules &rules, MergeQuestions &questions,
                std::shared_ptr<dao::Database> database);

    Result merge(const OnlineDisc &disc, const DiscSnapshot &snapshot, const Options &options);

private:
    struct Plan;

    QString smartTitle(const QString &text) const;
    // The title as stored of the disc with this title (letter case aside); "" when none.
    QString storedTitle(const QString &title);
    bool artistStep(const QString &online, const DiscSnapshot &snapshot, Plan &plan);
    ArtistRow newArtist(const QString &name);
    void styleStep(const QString &genre, const DiscSnapshot &snapshot, const Options &options, Plan &plan);
    Result write(const Plan &plan, const OnlineDisc &disc, const DiscSnapshot &snapshot);
    void linkOnly(const QString &title, const QString &cdId);
    QList<PlayListRow> writeTracks(const QString &title, const OnlineDisc &disc, const DiscSnapshot &snapshot);

    AppState &m_state;
    const TextRules &m_rules;
    MergeQuestions &m_questions;
    std::shared_ptr<dao::Database> m_database;
    CatalogueStore m_store;
    ArtistStyleRules m_artists;
};
