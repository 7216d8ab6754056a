#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace dao {
class Database;
}

// The catalogue side of the Offline Link screen: the list of every catalogued CD
// and the link of the disc in the drive to one title. Every write runs in one
// store::inTransaction, finds its rows by key first and checks that they changed;
// values are bound, never put into SQL text.
class DiscLinks
{
public:
    struct Title
    {
        QString title;
        QString artist;
        bool linked = false; // its CD ID is set
    };

    // A track of the disc in the drive, as the table of contents gives it.
    struct TrackLength
    {
        int minutes = 0;
        int seconds = 0;
    };

    enum class Result
    {
        Done,
        TitleGone // the title is no longer in the catalogue; nothing changed
    };

    struct Outcome
    {
        Result result = Result::Done;
        QStringList unlinkedTitles; // titles that held the CD ID before and lost it
        int tracksAdded = 0;
    };

    explicit DiscLinks(std::shared_ptr<dao::Database> database);

    // Every catalogued CD by title, through the stored query "Sort CDs", which is
    // made afresh from the list's SQL.
    QList<Title> titles();

    // The title's CD ID, Null when it has none; nothing when the title is gone.
    std::optional<bool> isLinked(const QString &title);

    // Clears the title's CD ID.
    Outcome unlink(const QString &title);

    // Gives the title the disc's CD ID. Every other title holding that CD ID loses
    // it, so that one CD ID names one title; a title without track rows gets one
    // row per track of the disc ("Track n", its length, not bypassed). The title is
    // found before anything changes; all of it is stored or none of it.
    Outcome link(const QString &title, const QString &cdId, const QList<TrackLength> &tracks);

    // The SQL of the stored query "Sort CDs" as this list makes it.
    static QString listSql();

private:
    std::shared_ptr<dao::Database> m_db;
};
