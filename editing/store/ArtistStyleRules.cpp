/*
 * Finds and adds artists and music styles, deriving their keys through the shared text rules.
 * artistName and musicStyleKey write the input into EntryText, run a rule and read StoredTitle
 * back. The find functions open a recordset and search one field. The add paths write one row
 * inside a transaction. Every database use goes through db, which throws when no database is
 * available.
 */
#include "editing/store/ArtistStyleRules.h"

#include "core/AppState.h"
#include "core/TextRules.h"
#include "core/TitleText.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

namespace {

ArtistRow artistOf(const dao::Recordset &rs)
{
    return {rs.value(QStringLiteral("Artist")).toString(), rs.value(QStringLiteral("Display Artist")).toString(),
            rs.value(QStringLiteral("First Name")), rs.value(QStringLiteral("Last Name")),
            rs.value(QStringLiteral("Group"))};
}

} // namespace

ArtistStyleRules::ArtistStyleRules(AppState &state, const TextRules &rules,
                                   std::function<std::shared_ptr<dao::Database>()> database)
    : m_state(state)
    , m_rules(rules)
    , m_database(std::move(database))
{
}

std::shared_ptr<dao::Database> ArtistStyleRules::db()
{
    // A missing provider and a provider that returns null end in the same error.
    auto database = m_database ? m_database() : nullptr;
    if (!database)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    return database;
}

ArtistStyleRules::ArtistName ArtistStyleRules::artistName(const QString &first, const QString &last,
                                                          const QString &group) const
{
    // A group name takes precedence over first and last names. For a person, the trimmed full name
    // goes into EntryText and the display rule sets StoredTitle. The returned key is StoredTitle
    // and the display is EntryText, as the rule leaves them.
    if (!group.isEmpty()) {
        m_state.EntryText = group;
        m_rules.Apply_SmartTitle();
    } else {
        m_state.EntryText = (first + QLatin1Char(' ') + last).trimmed();
        m_rules.Build_Artist_Display(first, last);
    }
    return {m_state.StoredTitle, m_state.EntryText};
}

QString ArtistStyleRules::musicStyleKey(const QString &name) const
{
    m_state.EntryText = name;
    m_rules.Apply_SmartTitle();
    // After the smart-title rule, the key is cut to 25 units, and the cut result is also left in
    // StoredTitle.
    m_state.StoredTitle = TitleText::cutToLength(m_state.StoredTitle, 25);
    return m_state.StoredTitle;
}

std::optional<ArtistRow> ArtistStyleRules::findArtist(const QString &key)
{
    auto rs = db()->openRecordset(QStringLiteral("Artists"));
    rs->findFirst(QStringLiteral("Artist"), key);
    if (rs->noMatch())
        return std::nullopt;
    return artistOf(*rs);
}

std::optional<ArtistRow> ArtistStyleRules::findArtistByDisplay(const QString &display)
{
    auto rs = db()->openRecordset(QStringLiteral("Artists"));
    rs->findFirst(QStringLiteral("Display Artist"), display);
    if (rs->noMatch())
        return std::nullopt;
    return artistOf(*rs);
}

void ArtistStyleRules::addArtist(const ArtistRow &row)
{
    auto database = db();
    store::inTransaction([&] {
        store::writeRow(*database->openRecordset(QStringLiteral("Artists")),
                        {{QStringLiteral("First Name"), row.first},
                         {QStringLiteral("Last Name"), row.last},
                         {QStringLiteral("Group"), row.group},
                         {QStringLiteral("Display Artist"), row.display},
                         {QStringLiteral("Artist"), row.key}},
                        true);
    });
}

ArtistStyleRules::FoundOrAdded<ArtistRow> ArtistStyleRules::findOrAddArtist(const QString &first, const QString &last,
                                                                            const QString &group)
{
    const ArtistName name = artistName(first, last, group);
    // A name that leaves only blanks cannot key a row, so the method throws instead of searching.
    if (name.key.trimmed().isEmpty())
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("Artists"));
    if (std::optional<ArtistRow> found = findArtist(name.key))
        return {*found, false};
    // For a group, the first and last name fields are null. For a person, they hold the names
    // passed through textOrNull.
    const ArtistRow row{name.key, name.display, group.isEmpty() ? store::textOrNull(first) : QVariant(),
                        group.isEmpty() ? store::textOrNull(last) : QVariant(), store::textOrNull(group)};
    addArtist(row);
    return {row, true};
}

ArtistStyleRules::FoundOrAdded<QString> ArtistStyleRules::findOrAddMusicStyle(const QString &name)
{
    const QString key = musicStyleKey(name);
    if (key.trimmed().isEmpty())
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("Music Styles"));
    auto database = db();
    auto rs = database->openRecordset(QStringLiteral("Music Styles"));
    rs->findFirst(QStringLiteral("Music Style"), key);
    // An existing style returns the name as stored, not the computed key.
    if (!rs->noMatch())
        return {rs->value(QStringLiteral("Music Style")).toString(), false};
    // The search recordset is closed before the transaction opens a new one for the insert.
    rs->close();
    store::inTransaction([&] {
        store::writeRow(*database->openRecordset(QStringLiteral("Music Styles")),
                        {{QStringLiteral("Music Style"), key}}, true);
    });
    return {key, true};
}
