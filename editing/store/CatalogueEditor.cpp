/*
 * Carries out the Edit screens' saves: each one checks the typed fields in a fixed order, stops at
 * the first failure with a message and a focus target in the Outcome, and otherwise writes the
 * entry through the store helpers inside inTransaction. Titles and magazine names are normalised
 * by writing them to m_state.EntryText, calling m_rules.Apply_SmartTitle() and reading
 * m_state.StoredTitle back, so those three must be used in that order. Every save clears
 * m_state.SaveOK first and sets it again only after the transaction has returned. The database
 * comes from the provider on each call, and db() throws when there is none.
 */
#include "editing/store/CatalogueEditor.h"

#include "core/AppState.h"
#include "core/TextRules.h"
#include "editing/store/ArtistStyleRules.h"
#include "editing/store/EditValues.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDate>

#include <cmath>
#include <stdexcept>

namespace {

// Wraps text in double quotes for messages and status texts, e.g. Abba becomes "Abba".
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

using store::inTransaction;
using store::rowByKey;
using store::storeRow;
using store::textOrNull;
using store::writeRow;

// state and rules are held by reference, so both must outlive the editor; the provider is kept and
// called again on every database access.
CatalogueEditor::CatalogueEditor(AppState &state, const TextRules &rules,
                                 std::function<std::shared_ptr<dao::Database>()> database)
    : m_state(state)
    , m_rules(rules)
    , m_database(std::move(database))
{
}

bool CatalogueEditor::setCdField(const QString &cdTitle, const QString &field, const QString &value)
{
    // Any other field name is a caller's mistake and is thrown as std::invalid_argument, not as
    // the layer's numbered error.
    if (field != QLatin1String("Artist") && field != QLatin1String("Music Style"))
        throw std::invalid_argument("a CD takes an artist or a music style here");
    if (cdTitle.isEmpty())
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("Discs"));
    auto database = db();
    bool written = false;
    // written is set inside the lambda through the by-reference capture; if inTransaction throws,
    // the exception propagates and nothing is returned.
    inTransaction([&] {
        written = storeRow(*database, QStringLiteral("Discs"), QStringLiteral("CD Title"), cdTitle, {{field, value}});
    });
    return written;
}

std::shared_ptr<dao::Database> CatalogueEditor::db()
{
    // An empty provider and a provider that yields null are treated alike, so no caller ever
    // dereferences a null database.
    auto database = m_database ? m_database() : nullptr;
    if (!database)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    return database;
}

bool CatalogueEditor::exists(const QString &table, const QString &keyField, const QString &key)
{
    // Opens the whole table and searches it; a row is found exactly when noMatch() is false
    // afterwards.
    auto rs = db()->openRecordset(table);
    rs->findFirst(keyField, key);
    return !rs->noMatch();
}

CatalogueEditor::Outcome CatalogueEditor::saveCd(const CdFields &f, const QString &originalKey)
{
    Outcome out;
    // The boxes keep their typed texts unless the price or date test below rewrites them.
    out.priceText = f.price;
    out.dateText = f.date;
    // Cleared before any test, so every early refusal returns with SaveOK false.
    m_state.SaveOK = false;
    if (f.title.isEmpty()) {
        out.message = QStringLiteral("CD Title is required.");
        out.focus = QStringLiteral("txtCDTitle");
        return out;
    }
    m_state.EntryText = f.title;
    m_rules.Apply_SmartTitle();
    const QString title = m_state.StoredTitle;
    // Checked a second time because the smart-title rules can turn a non-empty entry into a blank
    // title.
    if (title.trimmed().isEmpty()) {
        out.message = QStringLiteral("CD Title is required.");
        out.focus = QStringLiteral("txtCDTitle");
        return out;
    }
    // The duplicate search is skipped when only the letter case differs from the original key, so
    // renaming "abba gold" to "Abba Gold" does not find its own row. This refusal sets no focus,
    // so the focus stays where it is.
    if (title.toUpper() != originalKey.toUpper() &&
        exists(QStringLiteral("Discs"), QStringLiteral("CD Title"), title)) {
        out.message = QStringLiteral("The title ") + quoted(title) + QStringLiteral(" already exists.");
        return out;
    }
    if (f.artist.isEmpty()) {
        out.message = QStringLiteral("Artist is required.");
        out.focus = QStringLiteral("cboArtist");
        return out;
    }
    if (f.style.isEmpty()) {
        out.message = QStringLiteral("Music Style is required.");
        out.focus = QStringLiteral("cboStyle");
        return out;
    }
    QVariant price;
    // An empty price leaves price as a null QVariant, which is stored in Purchase Price as a null.
    if (!f.price.isEmpty()) {
        const std::optional<double> amount = EditValues::parsePrice(f.price);
        if (!amount) {
            out.message = QStringLiteral("Price must be numeric.");
            out.focus = QStringLiteral("txtPrice");
            return out;
        }
        // The small tolerance keeps 999.99 from being refused when parsing gives a value a hair
        // above it.
        if (*amount > 999.99 + 1e-9) {
            out.message = QStringLiteral("Price cannot be greater than $999.99.");
            out.focus = QStringLiteral("txtPrice");
            return out;
        }
        // Rounds to four decimals: 12.345678 becomes 123456.78, then 123457, then 12.3457; the box
        // is rewritten from this rounded value.
        price = std::round(*amount * 10000.0) / 10000.0;
        out.priceText = EditValues::priceText(price);
    }
    QVariant date;
    if (!f.date.isEmpty()) {
        const std::optional<QDate> day = EditValues::parseDate(f.date);
        if (!day) {
            out.message = QStringLiteral("Date must be a valid date.");
            out.focus = QStringLiteral("txtDate");
            return out;
        }
        // Only a day after today is refused; today's date is accepted.
        if (QDate::currentDate().daysTo(*day) > 0) {
            out.message = QStringLiteral("Purchase Date cannot be greater than today's date.");
            out.focus = QStringLiteral("txtDate");
            return out;
        }
        date = *day;
        out.dateText = EditValues::dateText(date);
    }

    // When the combo still shows its "add new" entry, the placeholder artist or style is stored
    // instead.
    const QString artist = f.artist == addNewArtist() ? unknownArtist() : f.artist;
    const QString style = f.style == addNewStyle() ? unknownStyle() : f.style;
    const QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("CD Title"), title},       {QStringLiteral("Artist"), artist},
        {QStringLiteral("Music Style"), style},    {QStringLiteral("CD Player Display"), textOrNull(f.display)},
        {QStringLiteral("Purchase Price"), price}, {QStringLiteral("Purchase Date"), date}};
    auto database = db();
    // With an empty originalKey storeRow adds a row; otherwise it rewrites the row that has that
    // key, title changes included.
    inTransaction([&] {
        out.written = storeRow(*database, QStringLiteral("Discs"), QStringLiteral("CD Title"), originalKey, values);
    });
    // Reached only if the transaction did not throw, so a database failure leaves SaveOK false and
    // ok false.
    m_state.SaveOK = true;
    out.ok = true;
    out.storedKey = title;
    out.status = quoted(title) + (originalKey.isEmpty() ? QStringLiteral(" added successfully.")
                                                        : QStringLiteral(" updated successfully."));
    return out;
}

CatalogueEditor::Outcome CatalogueEditor::saveArtist(const QString &first, const QString &last, const QString &group,
                                                     const QString &originalKey)
{
    Outcome out;
    m_state.SaveOK = false;
    // The two tests run on the raw boxes, before ArtistStyleRules builds a key, so a person and a
    // group are never mixed in one row.
    if (first.isEmpty() && last.isEmpty() && group.isEmpty()) {
        out.message = QStringLiteral("First Name, Last Name or Group is required.");
        out.focus = QStringLiteral("txtFirst");
        return out;
    }
    if (!group.isEmpty() && (!first.isEmpty() || !last.isEmpty())) {
        out.message = QStringLiteral("First or Last Name and Group cannot both be filled in.");
        out.focus = QStringLiteral("txtFirst");
        return out;
    }
    const ArtistStyleRules::ArtistName name =
        ArtistStyleRules(m_state, m_rules, m_database).artistName(first, last, group);
    const QString key = name.key;
    const QString display = name.display;
    // A key can be blank even when a box is filled, e.g. when a box holds only spaces.
    if (key.trimmed().isEmpty()) {
        out.message = QStringLiteral("First Name, Last Name or Group is required.");
        out.focus = QStringLiteral("txtFirst");
        return out;
    }
    auto database = db();
    // True for a new artist with any key, because originalKey is then empty.
    const bool keyChanges = key.toUpper() != originalKey.toUpper();
    if (keyChanges) {
        auto rs = database->openRecordset(QStringLiteral("Artists"));
        rs->findFirst(QStringLiteral("Artist"), key);
        if (!rs->noMatch()) {
            // When adding, the refusal names the existing artist by its Display Artist text, not
            // by the key that was typed.
            if (originalKey.isEmpty()) {
                out.message = QStringLiteral("The artist ") +
                              quoted(rs->value(QStringLiteral("Display Artist")).toString()) +
                              QStringLiteral(" already exists.");
                return out;
            }
            // The modified artist's new key is another artist's: its CDs pass to that one.
            const QString target = rs->value(QStringLiteral("Artist")).toString();
            // Moving the CDs and deleting the old artist share one transaction, so a failure in
            // either step rolls both back and no CD is left naming a deleted artist.
            inTransaction([&] {
                database->execute(QStringLiteral("UPDATE [Discs] SET [Artist] = ? WHERE [Artist] = ?"),
                                  {target, originalKey});
                store::executeChanging(*database, QStringLiteral("DELETE FROM [Artists] WHERE [Artist] = ?"),
                                       {originalKey}, 1, QStringLiteral("Artists"));
            });
            m_state.SaveOK = true;
            out.ok = out.written = out.merged = true;
            out.mergedFrom = originalKey;
            out.storedKey = target;
            out.status = quoted(originalKey) + QStringLiteral(" updated to  ") + quoted(target) +
                         QStringLiteral("  successfully.");
            return out;
        }
    }
    // The row is written only when the key is new or unchanged apart from letter case; a clash
    // with another artist took the merge path above.
    const QList<QPair<QString, QVariant>> values = {{QStringLiteral("First Name"), textOrNull(first)},
                                                    {QStringLiteral("Last Name"), textOrNull(last)},
                                                    {QStringLiteral("Group"), textOrNull(group)},
                                                    {QStringLiteral("Display Artist"), display},
                                                    {QStringLiteral("Artist"), key}};
    inTransaction([&] {
        out.written = storeRow(*database, QStringLiteral("Artists"), QStringLiteral("Artist"), originalKey, values);
    });
    m_state.SaveOK = true;
    out.ok = true;
    out.storedKey = key;
    out.status = quoted(display) + (originalKey.isEmpty() ? QStringLiteral(" added successfully.")
                                                          : QStringLiteral(" updated successfully."));
    return out;
}

CatalogueEditor::Outcome CatalogueEditor::saveMusicStyle(const QString &name, const QString &originalKey)
{
    Outcome out;
    m_state.SaveOK = false;
    const QString key = ArtistStyleRules(m_state, m_rules, m_database).musicStyleKey(name);
    // Here the duplicate test comes before the required test and is skipped for an empty key, so a
    // blank name falls through to "Music Style is required.".
    if (key.toUpper() != originalKey.toUpper() && !key.isEmpty() &&
        exists(QStringLiteral("Music Styles"), QStringLiteral("Music Style"), key)) {
        out.message = QStringLiteral("The music style ") + quoted(key) + QStringLiteral(" already exists.");
        return out;
    }
    // Also refuses a non-blank name whose key comes back empty.
    if (name.trimmed().isEmpty() || key.isEmpty()) {
        out.message = QStringLiteral("Music Style is required.");
        out.focus = QStringLiteral("txtStyle");
        return out;
    }
    auto database = db();
    const QList<QPair<QString, QVariant>> values = {{QStringLiteral("Music Style"), key}};
    inTransaction([&] {
        out.written =
            storeRow(*database, QStringLiteral("Music Styles"), QStringLiteral("Music Style"), originalKey, values);
    });
    m_state.SaveOK = true;
    out.ok = true;
    out.storedKey = key;
    out.status = quoted(key) + (originalKey.isEmpty() ? QStringLiteral(" added successfully.")
                                                      : QStringLiteral(" updated successfully."));
    return out;
}

CatalogueEditor::Outcome CatalogueEditor::saveMagazine(const QString &name, const QString &slotCount,
                                                       const QString &originalKey)
{
    Outcome out;
    m_state.SaveOK = false;
    m_state.EntryText = name;
    m_rules.Apply_SmartTitle();
    const QString key = m_state.StoredTitle;
    // Like the music style, the duplicate test runs first and ignores a change of letter case
    // only.
    if (key.toUpper() != originalKey.toUpper() && !key.isEmpty() &&
        exists(QStringLiteral("Magazines"), QStringLiteral("Magazine"), key)) {
        out.message = QStringLiteral("The new magazine title ") + quoted(key) + QStringLiteral(" already exists.");
        out.focus = QStringLiteral("txtMagTitle");
        return out;
    }
    if (name.trimmed().isEmpty() || key.isEmpty()) {
        out.message = QStringLiteral("Magazine is required.");
        out.focus = QStringLiteral("txtMagTitle");
        return out;
    }
    // Set once for the three slot refusals below and cleared after them, so a successful save
    // returns no focus.
    out.focus = QStringLiteral("txtSlots");
    if (slotCount.isEmpty()) {
        out.message = QStringLiteral("Number of Slots is required.");
        return out;
    }
    const std::optional<double> count = EditValues::parseNumber(slotCount);
    if (!count) {
        out.message = QStringLiteral("Number of Slots must be numeric.");
        return out;
    }
    // The range is tested on the parsed value before rounding: 4.6 is refused, 5.4 passes and is
    // stored as 5, 999.4 is stored as 999, and 999.6 is refused.
    if (*count < 5 || *count > 999) {
        out.message = QStringLiteral("Number of Slots must be between 5 and 999.");
        return out;
    }
    out.focus.clear();
    auto database = db();
    const QList<QPair<QString, QVariant>> values = {{QStringLiteral("Magazine"), key},
                                                    {QStringLiteral("Slots"), int(std::lround(*count))}};
    inTransaction([&] {
        out.written = storeRow(*database, QStringLiteral("Magazines"), QStringLiteral("Magazine"), originalKey, values);
    });
    m_state.SaveOK = true;
    out.ok = true;
    out.storedKey = key;
    out.status = quoted(key) + (originalKey.isEmpty() ? QStringLiteral(" added successfully.")
                                                      : QStringLiteral(" updated successfully."));
    return out;
}

CatalogueEditor::Outcome CatalogueEditor::saveTrack(const TrackFields &f)
{
    Outcome out;
    out.minutesText = f.minutes;
    out.secondsText = f.seconds;
    m_state.SaveOK = false;
    if (f.title.isEmpty()) {
        // The caption names the track in the message, e.g. "Track 4 is required.".
        out.message = f.caption + QStringLiteral(" is required.");
        out.focus = QStringLiteral("txtTrack");
        return out;
    }
    QVariant minutes, seconds;
    // The length is tested only when either box is filled; with both empty, Minutes and Seconds
    // are stored as nulls.
    if (!f.minutes.isEmpty() || !f.seconds.isEmpty()) {
        // An empty minutes box next to filled seconds counts as 0, so "" and "30" store 0:30.
        if (out.minutesText.isEmpty())
            out.minutesText = QStringLiteral("0");
        const std::optional<double> m = EditValues::parseNumber(out.minutesText);
        if (!m) {
            out.message = QStringLiteral("Length Minutes must be numeric.");
            out.focus = QStringLiteral("txtTime0");
            return out;
        }
        // The minutes box is rewritten to the rounded whole number, e.g. "3.6" becomes "4".
        out.minutesText = QString::number(std::lround(*m));
        const std::optional<double> s = EditValues::parseNumber(f.seconds);
        if (!s) {
            out.message = QStringLiteral("Length Seconds must be numeric.");
            out.focus = QStringLiteral("txtTime1");
            return out;
        }
        // Tested before rounding: 59.4 passes and is stored as 59, while 59.6 is refused.
        if (*s > 59) {
            out.message = QStringLiteral("Length Seconds must be less than 60.");
            out.focus = QStringLiteral("txtTime1");
            return out;
        }
        // Pads the typed text only, e.g. "5" becomes "05"; the seconds text is otherwise left as
        // typed.
        if (out.secondsText.size() == 1)
            out.secondsText.prepend(QLatin1Char('0'));
        minutes = int(std::lround(*m));
        seconds = int(std::lround(*s));
    }
    m_state.EntryText = f.title;
    m_rules.Apply_SmartTitle();
    const QString title = m_state.StoredTitle;
    auto database = db();
    // A copy, so the lambda can replace a number of 0 or less with the new track's number without
    // touching f.
    int number = f.number;
    inTransaction([&] {
        // The highest number is read inside the same transaction as the insert. A CD with no
        // tracks yields a null maximum, which toInt turns into 0, so its first track gets number
        // 1.
        if (number <= 0) {
            auto last = database->openRecordset(
                QStringLiteral("SELECT max([Track Number]) FROM [Tracks] WHERE [CD Title] = ?"), {f.cdTitle});
            number = last->value(0).toInt() + 1;
            last->close();
            auto rs = database->openRecordset(QStringLiteral("Tracks"));
            out.written = writeRow(*rs,
                                   {{QStringLiteral("CD Title"), f.cdTitle},
                                    {QStringLiteral("Track Number"), number},
                                    {QStringLiteral("Track Title"), title},
                                    {QStringLiteral("Minutes"), minutes},
                                    {QStringLiteral("Seconds"), seconds}},
                                   true);
        } else {
            // An existing track is found by its CD title together with its number; only its title
            // and length are rewritten.
            auto rs = rowByKey(*database, QStringLiteral("Tracks"),
                               {{QStringLiteral("CD Title"), f.cdTitle}, {QStringLiteral("Track Number"), number}});
            out.written = writeRow(*rs,
                                   {{QStringLiteral("Track Title"), title},
                                    {QStringLiteral("Minutes"), minutes},
                                    {QStringLiteral("Seconds"), seconds}},
                                   false);
        }
    });
    m_state.SaveOK = true;
    out.ok = true;
    out.storedKey = title;
    // The status quotes the title as typed and picks added or updated from f.number, while
    // storedKey holds the title after the smart-title rules.
    out.status = quoted(f.title) +
                 (f.number <= 0 ? QStringLiteral(" added successfully.") : QStringLiteral(" updated successfully."));
    return out;
}
