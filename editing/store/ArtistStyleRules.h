#pragma once

#include "editing/store/CatalogueRows.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class TextRules;
namespace dao {
class Database;
}

// The key rules of artists and music styles, and finding or adding them, without
// a window: the Edit screens' saves and the online merge use the same rules.
// The text rules work on the shared EntryText and StoredTitle, which these leave
// as the rules set them (the screens show StoredTitle afterwards).
class ArtistStyleRules
{
public:
    // An artist's stored key and the name it is displayed by.
    struct ArtistName
    {
        QString key;
        QString display;
    };
    // An entry found or added, and whether it was added.
    template<typename Row>
    struct FoundOrAdded
    {
        Row row;
        bool added = false;
    };

    ArtistStyleRules(AppState &state, const TextRules &rules, std::function<std::shared_ptr<dao::Database>()> database);

    // A group's name through the smart-title rule; a person's through the
    // display rule of first and last name. The key is "" when nothing is left.
    ArtistName artistName(const QString &first, const QString &last, const QString &group) const;
    // A music style's key: the smart-title rule, at most 25 units cut between whole characters.
    QString musicStyleKey(const QString &name) const;

    // The artist with this key, or the first with this Display Artist (letter case ignored).
    std::optional<ArtistRow> findArtist(const QString &key);
    std::optional<ArtistRow> findArtistByDisplay(const QString &display);
    // Adds the row as it stands in one transaction; a key in use throws 3022.
    void addArtist(const ArtistRow &row);
    // The artist of these names (by its key), added when there is none. Throws
    // 3021 when the names leave no key.
    FoundOrAdded<ArtistRow> findOrAddArtist(const QString &first, const QString &last, const QString &group);
    // The music style of this name (by its key), added when there is none. Throws
    // 3021 when the name leaves no key.
    FoundOrAdded<QString> findOrAddMusicStyle(const QString &name);

private:
    std::shared_ptr<dao::Database> db();

    AppState &m_state;
    const TextRules &m_rules;
    std::function<std::shared_ptr<dao::Database>()> m_database;
};
