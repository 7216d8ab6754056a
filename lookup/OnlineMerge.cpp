/*
 * Decides, partly by asking the user, how a disc found online enters the catalogue, and then
 * writes it. merge() works out the Discs row to overlay or add, the title, the artist and the
 * music style, and collects the answers in a Plan without writing. The one exception is a declined
 * overlay of an existing title, which has linkOnly() store the CD ID alone. write() then, in one
 * transaction, checks that the row is still there, adds the new artist and style, writes the Discs
 * row, moves the CD ID to it and has writeTracks() write the tracks. smartTitle() works through
 * the shared AppState fields EntryText and StoredTitle, so each call overwrites them.
 */
#include "lookup/OnlineMerge.h"

#include "core/AppState.h"
#include "core/Names.h"
#include "core/TextRules.h"
#include "core/TitleText.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "player/PlayListText.h"

#include <QMap>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString UnknownArtist = QStringLiteral("*Unknown Artist*");
const QString UnknownStyle = QStringLiteral("*Unknown Style*");
// CD audio frames per second, turning track lengths in frames into seconds.
constexpr int FramesPerSecond = 75;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString notUsed(const QString &name)
{
    return QStringLiteral("CDDB Link information not used to update ") + quoted(name) + QStringLiteral(".");
}

// Every word with a capital first letter and the others small ("the BAND" gives "The Band").
QString wordCaps(const QString &text)
{
    // Splits on single spaces; the caller simplifies the text first, so runs of blanks do not
    // reach here.
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (word.isEmpty())
            continue;
        // The first whole character, so a letter outside the BMP is capitalised too.
        const QString first = TitleText::firstCharacter(word);
        word = first.toUpper() + word.mid(first.size()).toLower();
    }
    return words.join(QLatin1Char(' '));
}

bool sameKey(const QString &a, const QString &b)
{
    // Compares case-folded text, so titles that differ only in letter case count as one key.
    return a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

// What the questions decided, written afterwards in one go.
struct OnlineMerge::Plan
{
    QString rowKey; // the Discs row to overlay; "" adds one
    QString title;
    QString artist;
    QString style;
    // Only the tracks are written; the Discs row stays as it is.
    bool tracksOnly = false;
    // The artist row that write() adds, set when the name matched no stored artist.
    std::optional<ArtistRow> newArtist;
    // Set when the style matched no stored one, so that write() adds plan.style.
    bool newStyle = false;
};

OnlineMerge::OnlineMerge(AppState &state, const TextRules &rules, MergeQuestions &questions,
                         std::shared_ptr<dao::Database> database)
    : m_state(state)
    , m_rules(rules)
    , m_questions(questions)
    , m_database(std::move(database))
    , m_store([db = m_database] { return db; })
    , m_artists(state, rules, [db = m_database] { return db; })
{
}

QString OnlineMerge::smartTitle(const QString &text) const
{
    // Goes through the text rules' shared fields: the input is set as EntryText and the result
    // read from StoredTitle.
    m_state.EntryText = text;
    m_rules.Apply_SmartTitle();
    return m_state.StoredTitle;
}

QString OnlineMerge::storedTitle(const QString &title)
{
    // With no title there is no lookup. An empty result means no row.
    if (title.isEmpty())
        return QString();
    const std::optional<DiscRow> disc = m_store.disc(title);
    // Returns the row's title as stored, which is the key the later statements match.
    return disc ? disc->title : QString();
}

OnlineMerge::Result OnlineMerge::merge(const OnlineDisc &disc, const DiscSnapshot &snapshot, const Options &options)
{
    Plan plan;
    const bool linked = !snapshot.linkedTitle.isEmpty();

    // A linked disc with tracksOnly keeps its row's title, artist and style, writes only tracks,
    // and is asked nothing.
    if (linked && options.tracksOnly) {
        plan.rowKey = snapshot.linkedTitle;
        plan.title = snapshot.linkedTitle;
        plan.artist = snapshot.artist;
        plan.style = snapshot.style;
        plan.tracksOnly = true;
        return write(plan, disc, snapshot);
    }

    // The online title is simplified, made a smart title and cut to 50 characters before any
    // comparison.
    const QString title = TitleText::cutToLength(smartTitle(disc.title.simplified()), 50);
    if (title.isEmpty()) {
        Result refused;
        // Without a title there is no key to write under, so nothing is stored and the caller
        // reports this message.
        refused.message = QStringLiteral("CDDB Link found no CD title for this CD; nothing was stored.");
        return refused;
    }
    plan.title = title;

    // An unlinked disc whose online title is already stored overlays that row once the user
    // agrees, or at once with bypassQuestion; otherwise a new row is added.
    if (!linked) {
        const QString existing = storedTitle(title);
        if (!existing.isEmpty() && !options.bypassQuestion) {
            const QString text = QStringLiteral("The CDDB Link has determined the CD Title to be ") + title +
                                 QStringLiteral(", which already exists in your Orvak database.  ") +
                                 QStringLiteral("Do you want to overlay the CD's existing information with the "
                                                "CDDB Link's data?");
            // Declining still links the disc: the existing row gets the CD ID and nothing else
            // changes.
            if (m_questions.warnYesNo(text) != MergeQuestions::Answer::Yes) {
                m_questions.status(notUsed(title));
                linkOnly(existing, snapshot.cdId);
                Result result;
                result.outcome = Outcome::LinkedOnly;
                result.title = existing;
                return result;
            }
        }
        // This is empty when the title is not stored yet, which makes write() add a row.
        plan.rowKey = existing;
    } else {
        const QString shown = snapshot.linkedTitle;
        if (!options.bypassQuestion) {
            const QString overlay =
                QStringLiteral("Do you want to overlay the CD's existing information with the CDDB Link's data?");
            // The titles are compared exactly here, so a title differing only in case gets the
            // longer question.
            const QString text = title == shown ? overlay
                                                : QStringLiteral("The existing CD title ") + quoted(shown) +
                                                      QStringLiteral(" does not match the title retrieved online - '") +
                                                      title + QStringLiteral("\".  ") + overlay;
            if (m_questions.warnYesNo(text) != MergeQuestions::Answer::Yes) {
                m_questions.status(notUsed(shown));
                Result result;
                result.outcome = Outcome::Declined;
                result.title = shown;
                return result;
            }
        }
        // The linked row is overlaid and, through plan.title, may be renamed.
        plan.rowKey = shown;
        // The online title may be another disc's: the disc keeps its own title then.
        if (!sameKey(title, shown) && !storedTitle(title).isEmpty()) {
            if (!options.bypassQuestion) {
                const QString text = QStringLiteral("The CDDB Link has determined the CD Title to be ") + title +
                                     QStringLiteral(", which another CD in your Orvak database already has.  ") +
                                     QStringLiteral("Do you want to keep the title ") + quoted(shown) +
                                     QStringLiteral(" and overlay the rest of the CD's information with the CDDB "
                                                    "Link's data?");
                if (m_questions.warnYesNo(text) != MergeQuestions::Answer::Yes) {
                    m_questions.status(notUsed(shown));
                    Result result;
                    result.outcome = Outcome::Declined;
                    result.title = shown;
                    return result;
                }
            }
            // The other row keeps the online title and this disc keeps its own.
            plan.title = shown;
        }
    }

    // Both steps may ask questions, but they only fill the plan; the writing comes after.
    artistStep(disc.artist, snapshot, plan);
    styleStep(disc.genre, snapshot, options, plan);
    return write(plan, disc, snapshot);
}

bool OnlineMerge::artistStep(const QString &online, const DiscSnapshot &snapshot, Plan &plan)
{
    // The online name is simplified and capitalised word by word before any lookup.
    const QString name = wordCaps(online.simplified());
    if (name.isEmpty()) {
        // No artist online: the disc keeps the one it shows.
        plan.artist = snapshot.artist.isEmpty() ? UnknownArtist : snapshot.artist;
        return false;
    }
    // The artist found is used under the key its row holds.
    if (const std::optional<ArtistRow> found = m_artists.findArtistByDisplay(TitleText::cutToLength(name, 50))) {
        plan.artist = found->key;
        return false;
    }
    // The group-or-person questions are asked here, to build the new row's key.
    const ArtistRow row = newArtist(name);
    // An artist stored under the same key with another display name is the one meant.
    if (const std::optional<ArtistRow> existing = m_artists.findArtist(row.key)) {
        plan.artist = existing->key;
        return false;
    }
    // Returns true for a new artist; the plan carries the row for write() to add.
    plan.artist = row.key;
    plan.newArtist = row;
    return true;
}

// A new artist as a group or a person, by its blanks and the user's answers.
ArtistRow OnlineMerge::newArtist(const QString &name)
{
    ArtistRow row;
    // The display name is cut to 50 characters; first and last names are cut to 20.
    row.display = TitleText::cutToLength(name, 50);
    const auto group = [&] {
        // A group's key comes from the whole name and is also stored as its group.
        row.key = m_artists.artistName(QString(), QString(), name).key;
        row.group = row.key;
    };
    const auto person = [&](const QString &first, const QString &last) {
        row.first = store::textOrNull(TitleText::cutToLength(first, 20));
        row.last = store::textOrNull(TitleText::cutToLength(last, 20));
        row.key =
            m_artists.artistName(TitleText::cutToLength(first, 20), TitleText::cutToLength(last, 20), QString()).key;
    };

    const QString question = QString(ApplicationTitle) + QStringLiteral(" cannot determine if the artist ") +
                             quoted(name) + QStringLiteral(" is a group or an individual.") + CrLf + CrLf +
                             QStringLiteral("Press 'Yes' if ") + quoted(name) + QStringLiteral(" is a group.") + CrLf;
    // The spaces choose the question: one word, a name starting with "the " or "a " (taken as a
    // group without asking), two words, or more.
    const qsizetype first = name.indexOf(QLatin1Char(' '));
    const QString lower = name.toLower();
    // For one word, Yes makes a group, No a first name, and Cancel or any other answer a last
    // name.
    if (first < 0) {
        const MergeQuestions::Answer answer =
            m_questions.askYesNoCancel(question + QStringLiteral("Press 'No' if ") + quoted(name) +
                                       QStringLiteral(" is the artist's first name.  ") + CrLf +
                                       QStringLiteral("Press 'Cancel' if it is the artist's last name."));
        if (answer == MergeQuestions::Answer::Yes)
            group();
        else if (answer == MergeQuestions::Answer::No)
            person(name, QString());
        else
            person(QString(), name);
    } else if (lower.startsWith(QLatin1String("the ")) || lower.startsWith(QLatin1String("a "))) {
        group();
    } else if (name.indexOf(QLatin1Char(' '), first + 1) < 0) {
        // For two words, Yes makes a group; any other answer takes the first word as the first
        // name and the rest as the last name.
        const MergeQuestions::Answer answer = m_questions.askYesNo(question + QStringLiteral("Press 'No' if ") +
                                                                   quoted(name) + QStringLiteral(" is an individual."));
        if (answer == MergeQuestions::Answer::Yes)
            group();
        else
            person(name.left(first), name.mid(first + 1));
    } else {
        // For three words or more, No splits at the second space and Cancel at the first: "Jo Ann
        // Smith" gives first "Jo Ann", last "Smith" on No, and first "Jo", last "Ann Smith" on
        // Cancel.
        const qsizetype second = name.indexOf(QLatin1Char(' '), first + 1);
        const QString afterFirst = name.mid(first + 1);
        const QString afterSecond = name.mid(second + 1);
        const MergeQuestions::Answer answer = m_questions.askYesNoCancel(
            question + QStringLiteral("Press 'No' if ") + quoted(afterSecond) +
            QStringLiteral(" is the artist's last name.  ") + CrLf + QStringLiteral("Press 'Cancel' if ") +
            quoted(afterFirst) + QStringLiteral(" is the artist's last name."));
        if (answer == MergeQuestions::Answer::Yes)
            group();
        else if (answer == MergeQuestions::Answer::No)
            person(name.left(second), afterSecond);
        else
            person(name.left(first), afterFirst);
    }
    return row;
}

void OnlineMerge::styleStep(const QString &genre, const DiscSnapshot &snapshot, const Options &options, Plan &plan)
{
    // The genre becomes a music style key; an empty key means no usable style.
    const QString name = m_artists.musicStyleKey(genre.simplified());
    if (name.isEmpty()) {
        // No style online: the disc keeps the one it shows.
        plan.style = snapshot.style.isEmpty() ? UnknownStyle : snapshot.style;
        return;
    }
    // A style stored under that key keeps its stored spelling; otherwise the key itself becomes
    // the new style.
    const QString existing = m_store.musicStyle(name).value_or(QString());
    const QString style = existing.isEmpty() ? name : existing;
    const QString shown = snapshot.style;
    // The user is asked only when the disc shows another style; a disc showing none takes the
    // online style without a question.
    if (!shown.isEmpty() && shown != style && !options.bypassQuestion) {
        const QString text = QStringLiteral("The CDDB Link has determined the music style to be ") + style +
                             QStringLiteral(", which is different from your existing value of ") + shown +
                             QStringLiteral(".") + CrLf + CrLf + QStringLiteral("Do you want to overlay ") + shown +
                             QStringLiteral(" with ") + style + QStringLiteral("?");
        // When declined, the shown style stays and newStyle stays false, so nothing is added.
        if (m_questions.warnYesNo(text) != MergeQuestions::Answer::Yes) {
            m_questions.status(notUsed(style));
            plan.style = shown;
            return;
        }
    }
    plan.style = style;
    plan.newStyle = existing.isEmpty();
}

void OnlineMerge::linkOnly(const QString &title, const QString &cdId)
{
    // Both updates run in one transaction: the title's row gets the CD ID, then any other row
    // holding that ID loses it.
    store::inTransaction([&] {
        dao::Database &db = *m_database;
        store::executeChanging(db, QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ? WHERE \"CD Title\" = ?"),
                               {cdId, title}, 1, QStringLiteral("Discs"));
        // One CD ID belongs to one title.
        db.execute(QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = NULL WHERE \"CD ID\" = ? AND \"CD Title\" <> ?"),
                   {cdId, title});
    });
}

OnlineMerge::Result OnlineMerge::write(const Plan &plan, const OnlineDisc &disc, const DiscSnapshot &snapshot)
{
    Result result;
    store::inTransaction([&] {
        dao::Database &db = *m_database;
        // The row to overlay is looked up again inside the transaction. If it has gone since the
        // questions, the write stops with this message and the outcome is not set to Merged.
        if (!plan.rowKey.isEmpty() && storedTitle(plan.rowKey).isEmpty()) {
            result.message = QStringLiteral("The CD ") + quoted(plan.rowKey) +
                             QStringLiteral(" is no longer in your Orvak database; nothing was stored.");
            return;
        }
        // Artist and style are added before the Discs row that names them, since the catalogue
        // refuses a row whose artist or style it does not know.
        if (plan.newArtist)
            m_artists.addArtist(*plan.newArtist);
        if (plan.newStyle)
            m_artists.findOrAddMusicStyle(plan.style);

        if (plan.tracksOnly) {
            // The disc's row keeps what it shows.
        } else if (plan.rowKey.isEmpty()) {
            store::executeChanging(db,
                                   QStringLiteral("INSERT INTO \"Discs\" (\"CD Title\", \"Artist\", \"Music Style\", "
                                                  "\"CD ID\") VALUES (?, ?, ?, ?)"),
                                   {plan.title, plan.artist, plan.style, snapshot.cdId}, 1, QStringLiteral("Discs"));
            result.added = true;
        } else {
            // This UPDATE also renames the row from rowKey to plan.title when the two differ.
            store::executeChanging(db,
                                   QStringLiteral("UPDATE \"Discs\" SET \"CD Title\" = ?, \"Artist\" = ?, "
                                                  "\"Music Style\" = ?, \"CD ID\" = ? WHERE \"CD Title\" = ?"),
                                   {plan.title, plan.artist, plan.style, snapshot.cdId, plan.rowKey}, 1,
                                   QStringLiteral("Discs"));
        }
        // The CD ID now belongs to plan.title alone; tracksOnly leaves every row's CD ID as it
        // was.
        if (!plan.tracksOnly)
            db.execute(
                QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = NULL WHERE \"CD ID\" = ? AND \"CD Title\" <> ?"),
                {snapshot.cdId, plan.title});
        // Tracks are written under plan.title, the row's name after the update.
        result.rows = writeTracks(plan.title, disc, snapshot);
        result.outcome = Outcome::Merged;
    });
    // A write stopped for a missing row returns with only its message.
    if (result.outcome != Outcome::Merged)
        return result;
    result.title = plan.title;
    result.artist = plan.artist;
    result.style = plan.style;
    result.newArtist = plan.newArtist.has_value();
    result.newStyle = plan.newStyle;
    m_questions.status(quoted(plan.title) + (result.added ? QStringLiteral(" added successfully.")
                                                          : QStringLiteral(" updated successfully.")));
    return result;
}

// The disc's tracks by number: the online title where there is one, else the
// stored one; the disc's own lengths; Bypass as stored. Stored tracks past the
// disc's last are removed.
QList<PlayListRow> OnlineMerge::writeTracks(const QString &title, const OnlineDisc &disc, const DiscSnapshot &snapshot)
{
    dao::Database &db = *m_database;
    QMap<int, QString> stored;
    // Stored titles by track number, kept where the online title is blank.
    for (const StoredTrack &track : m_store.tracksOf(title))
        stored.insert(track.number, track.title);

    QList<PlayListRow> rows;
    for (int n = 1; n <= snapshot.trackCount; ++n) {
        PlayListRow row;
        row.text = QString::number(n);
        row.slot = row.text;
        // value() gives an empty title for a track beyond the online list.
        const QString online = TitleText::cutToLength(smartTitle(disc.trackTitles.value(n - 1).simplified()), 65);
        // The length comes from the disc's own table: 17100 frames are 228 seconds, so 3 minutes
        // 48. A track missing from the table gets 0.
        const qint64 seconds = n - 1 < snapshot.toc.size() ? snapshot.toc.at(n - 1).lengthFrames / FramesPerSecond : 0;
        const int minutes = int(seconds / 60);
        const int rest = int(seconds % 60);
        // A stored track is updated and keeps its Bypass. A new track is inserted, with Bypass 0,
        // only when it has an online title.
        if (stored.contains(n)) {
            row.title = online.isEmpty() ? stored.value(n) : online;
            store::executeChanging(db,
                                   QStringLiteral("UPDATE \"Tracks\" SET \"Track Title\" = ?, \"Minutes\" = ?, "
                                                  "\"Seconds\" = ? WHERE \"CD Title\" = ? AND \"Track Number\" = ?"),
                                   {row.title, minutes, rest, title, n}, 1, QStringLiteral("Tracks"));
        } else if (!online.isEmpty()) {
            row.title = online;
            store::executeChanging(db,
                                   QStringLiteral("INSERT INTO \"Tracks\" (\"CD Title\", \"Track Number\", "
                                                  "\"Track Title\", \"Minutes\", \"Seconds\", \"Bypass\") "
                                                  "VALUES (?, ?, ?, ?, ?, 0)"),
                                   {title, n, row.title, minutes, rest}, 1, QStringLiteral("Tracks"));
        }
        // A track with no title gets no time, and its row shows only the number.
        if (!row.title.isEmpty())
            row.time = TrackTime::text(minutes, rest);
        rows.append(row);
    }
    // Stored tracks past the disc's last are removed: tracks 13 and 14 of a 12-track disc go.
    db.execute(QStringLiteral("DELETE FROM \"Tracks\" WHERE \"CD Title\" = ? AND \"Track Number\" > ?"),
               {title, snapshot.trackCount});
    return rows;
}
