/*
 * Rewrites the stored names of discs, artists, music styles and magazines, and the track titles,
 * into the form the TitleText rules give under the catalogue's FirstCap and Sort Display options.
 * NameRenormaliser::run may store one of those options first, then runs a Run inside one
 * store::inTransaction. The Run reads every row and works out its new text, drops key changes that
 * would collide, and writes keys table by table in an order that frees each target key first.
 * Last, it rewrites track titles under their discs' new titles. A progress callback hears of each
 * row read and each row examined, and every write must change exactly one row.
 */
#include "editing/store/NameRenormaliser.h"

#include "core/TitleText.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "platform/dao/TextFold.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// The longest track title and music style the rule may produce; discs, group artists and magazines
// use TitleText::storedLength.
constexpr int trackTitleLength = 65;
constexpr int musicStyleLength = 25;

QString textOf(const dao::RowView &row, int column)
{
    return row.isNull(column) ? QString() : row.text(column).toString();
}

// One row of a table whose name is its key, with what the rule makes of it.
struct KeyRow
{
    QString name;  // the stored key
    QString fresh; // the rule's output
    bool changes = false;
    bool group = false; // an artist stored as a group: "Group" is written too
};

struct KeyTable
{
    // These table and key column names go into SQL text; they come only from the fixed list in
    // readAll.
    const char *table;
    const char *keyField;
    std::vector<KeyRow> rows;
};

struct TrackRow
{
    QString cdTitle;
    int number = 0;
    QString fresh;
    bool changes = false;
};

class Run
{
public:
    Run(dao::Database &db, const NameRenormaliser::Progress &progress)
        : m_db(db)
        , m_progress(progress)
    {
    }

    NameRenormaliser::Report go(const std::optional<NameRenormaliser::Option> &option)
    {
        // The option is stored before readOptions runs, so this run uses the new value; its field
        // is one of the two that run() accepts.
        if (option)
            store::executeChanging(m_db, QStringLiteral("UPDATE [Properties] SET [%1] = ?").arg(option->field),
                                   {int(option->value)}, 1, QStringLiteral("Properties"));
        readOptions();
        // The bar's range holds every row twice: once as it is read, once as it is
        // examined (and written when it changes), so that it moves from the start.
        m_total = 2 * countRows();
        tell();
        readAll();
        qint64 rows = qint64(m_tracks.size());
        for (const KeyTable &t : m_keyTables)
            rows += qint64(t.rows.size());
        // Once the real counts are known, the range becomes rows read plus rows still to examine:
        // counting 40 rows gives 80, and if 42 are then read, done is 42 and the range becomes 84,
        // so each row still has one step left.
        m_total = m_done + rows;
        for (KeyTable &t : m_keyTables) {
            // Collisions are settled for a table before any of its writes, so write only sees key
            // changes that can all land.
            settleCollisions(t);
            write(t);
        }
        writeTracks();
        m_report.examined = m_examined;
        return m_report;
    }

private:
    void readOptions()
    {
        m_db.readRows(QStringLiteral("SELECT [FirstCap], [Sort Display] FROM [Properties] LIMIT 1"), {},
                      [&](const dao::RowView &row) {
                          // Both options are read as on/off flags from one Properties row; with no
                          // row, both stay false.
                          m_firstCap = row.integer(0) != 0;
                          m_sortDisplay = row.integer(1) != 0;
                      });
    }

    qint64 countRows()
    {
        qint64 rows = 0;
        m_db.readRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM [Discs]) + (SELECT COUNT(*) FROM [Artists])"
                                     " + (SELECT COUNT(*) FROM [Music Styles]) + (SELECT COUNT(*) FROM [Magazines])"
                                     " + (SELECT COUNT(*) FROM [Tracks])"),
                      {}, [&](const dao::RowView &row) { rows = row.integer(0); });
        return rows;
    }

    // The stored form of a title and whether the row changes: it differs from the value
    // with its double quotes replaced (case counts), and is not empty.
    void titleRule(const QString &value, int length, QString &fresh, bool &changes) const
    {
        fresh = TitleText::smartTitle(value, m_sortDisplay, m_firstCap, length);
        changes = !fresh.isEmpty() && fresh != TitleText::replaceQuotes(value);
    }

    void readAll()
    {
        m_keyTables = {{"Discs", "CD Title", {}},
                       {"Artists", "Artist", {}},
                       {"Music Styles", "Music Style", {}},
                       {"Magazines", "Magazine", {}}};
        m_db.readRows(QStringLiteral("SELECT [CD Title] FROM [Discs] ORDER BY [CD Title]"), {},
                      [&](const dao::RowView &row) {
                          KeyRow r;
                          r.name = textOf(row, 0);
                          titleRule(r.name, TitleText::storedLength, r.fresh, r.changes);
                          m_keyTables[0].rows.push_back(std::move(r));
                          advance();
                      });
        m_db.readRows(
            QStringLiteral("SELECT [Artist], [First Name], [Last Name], [Group] FROM [Artists] ORDER BY [Artist]"), {},
            [&](const dao::RowView &row) {
                KeyRow r;
                r.name = textOf(row, 0);
                r.group = !row.isNull(3);
                // The placeholder artist keeps its name: fresh equals the name and changes stays
                // false.
                if (dao::TextFold::equal(r.name, QStringLiteral("*Unknown Artist*"))) {
                    r.fresh = r.name;
                } else if (r.group) {
                    const QString group = textOf(row, 3);
                    // A group's key comes from its Group field, so the row also changes when the
                    // stored key differs from the rule's output, even if the group text needs no
                    // change.
                    titleRule(group, TitleText::storedLength, r.fresh, r.changes);
                    r.changes = !r.fresh.isEmpty() && (r.changes || r.fresh != r.name);
                } else {
                    // A person's key is built from first and last name; it changes on any
                    // non-empty difference from the stored key.
                    r.fresh = TitleText::artistDisplay(textOf(row, 1), textOf(row, 2), m_sortDisplay, m_firstCap);
                    r.changes = !r.fresh.isEmpty() && r.fresh != r.name;
                }
                m_keyTables[1].rows.push_back(std::move(r));
                advance();
            });
        m_db.readRows(QStringLiteral("SELECT [Music Style] FROM [Music Styles] ORDER BY [Music Style]"), {},
                      [&](const dao::RowView &row) {
                          KeyRow r;
                          r.name = textOf(row, 0);
                          if (dao::TextFold::equal(r.name, QStringLiteral("*Unknown Style*")))
                              r.fresh = r.name;
                          else
                              titleRule(r.name, musicStyleLength, r.fresh, r.changes);
                          m_keyTables[2].rows.push_back(std::move(r));
                          advance();
                      });
        m_db.readRows(QStringLiteral("SELECT [Magazine] FROM [Magazines] ORDER BY [Magazine]"), {},
                      [&](const dao::RowView &row) {
                          KeyRow r;
                          r.name = textOf(row, 0);
                          titleRule(r.name, TitleText::storedLength, r.fresh, r.changes);
                          m_keyTables[3].rows.push_back(std::move(r));
                          advance();
                      });
        m_db.readRows(QStringLiteral("SELECT [CD Title], [Track Number], [Track Title] FROM [Tracks]"
                                     " ORDER BY [CD Title], [Track Number]"),
                      {}, [&](const dao::RowView &row) {
                          TrackRow r;
                          r.cdTitle = textOf(row, 0);
                          r.number = int(row.integer(1));
                          // A track with a Null title gets no new text and never changes.
                          if (!row.isNull(2))
                              titleRule(textOf(row, 2), trackTitleLength, r.fresh, r.changes);
                          m_tracks.push_back(std::move(r));
                          advance();
                      });
    }

    // Rows whose new key another row holds afterwards keep their names and are reported;
    // keeping one name can take a key another row meant to have, so this repeats.
    void settleCollisions(KeyTable &t)
    {
        for (bool again = true; again;) {
            again = false;
            // holders counts each row under its folded final key: the new one when the row
            // changes, otherwise its current one.
            QHash<QString, int> holders;
            for (const KeyRow &r : t.rows)
                ++holders[dao::TextFold::fold(r.changes ? r.fresh : r.name)];
            for (KeyRow &r : t.rows) {
                // If X would become Z while row Z keeps its name, Z counts 2 and X stays as it is;
                // if two rows both want Z, both stay. Either stay puts an old name back into the
                // count, so the loop runs until a pass reverts nothing.
                if (r.changes && holders.value(dao::TextFold::fold(r.fresh)) > 1) {
                    r.changes = false;
                    m_report.collisions.append({QLatin1String(t.table), r.name, r.fresh});
                    again = true;
                }
            }
        }
    }

    // Writes the changed keys, each once its new key is free: a row whose new key another
    // row still holds waits until that row has moved on.
    void write(KeyTable &t)
    {
        // held is the set of folded keys the table holds at this moment, updated after each write.
        QSet<QString> held;
        for (const KeyRow &r : t.rows)
            held.insert(dao::TextFold::fold(r.name));
        const QString key = QLatin1Char('[') + QLatin1String(t.keyField) + QLatin1Char(']');
        const QString table = QLatin1String(t.table);
        const QString sql = QStringLiteral("UPDATE [%1] SET %2 = ? WHERE %2 = ?").arg(table, key);
        const QString groupSql = QStringLiteral("UPDATE [Artists] SET [Artist] = ?, [Group] = ? WHERE [Artist] = ?");
        auto tryWrite = [&](KeyRow &r) {
            const QString from = dao::TextFold::fold(r.name);
            const QString to = dao::TextFold::fold(r.fresh);
            // A row whose new key folds to its own current key writes at once; otherwise it waits
            // while another row still holds the target.
            if (from != to && held.contains(to))
                return false;
            if (r.group)
                store::executeChanging(m_db, groupSql, {r.fresh, r.fresh, r.name}, 1, table);
            else
                store::executeChanging(m_db, sql, {r.fresh, r.name}, 1, table);
            held.remove(from);
            held.insert(to);
            ++m_report.changed;
            if (t.table == QLatin1String("Discs"))
                m_discTitles.insert(from, r.fresh);
            return true;
        };
        std::vector<KeyRow *> waiting;
        for (KeyRow &r : t.rows) {
            if (r.changes && !tryWrite(r))
                waiting.push_back(&r);
            // Each row counts one examination in this first pass, changed or not; waiting rows are
            // not counted again.
            step();
        }
        // With A→B and B→C, A waits because B is held, B writes, and the next pass writes A. A
        // pass that writes nothing leaves only rows waiting on each other, such as A→B with B→A.
        while (!waiting.empty()) {
            std::vector<KeyRow *> still;
            for (KeyRow *r : waiting)
                if (!tryWrite(*r))
                    still.push_back(r);
            if (still.size() == waiting.size()) {
                // Names that would take each other's places: left as they are.
                for (KeyRow *r : still)
                    m_report.collisions.append({table, r->name, r->fresh});
                break;
            }
            waiting = std::move(still);
        }
    }

    void writeTracks()
    {
        const QString sql =
            QStringLiteral("UPDATE [Tracks] SET [Track Title] = ? WHERE [CD Title] = ? AND [Track Number] = ?");
        for (const TrackRow &r : m_tracks) {
            if (r.changes) {
                // The CD's title may have changed above; the relation carried it into its tracks.
                const QString cd = m_discTitles.value(dao::TextFold::fold(r.cdTitle), r.cdTitle);
                store::executeChanging(m_db, sql, {r.fresh, cd, r.number}, 1, QStringLiteral("Tracks"));
                ++m_report.changed;
            }
            step();
        }
    }

    // One row examined after all are read.
    void step()
    {
        ++m_examined;
        advance();
    }
    // One more row read or examined.
    void advance()
    {
        // Capped at the total so the bar never passes full when more rows are read than were
        // counted.
        m_done = std::min(m_done + 1, m_total);
        tell();
    }
    void tell()
    {
        if (m_progress)
            m_progress(m_done, m_total);
    }

    dao::Database &m_db;
    // Held by reference, so the Progress passed to run must outlive the Run, which exists only for
    // that call.
    const NameRenormaliser::Progress &m_progress;
    bool m_firstCap = false;
    bool m_sortDisplay = false;
    std::vector<KeyTable> m_keyTables;
    std::vector<TrackRow> m_tracks;
    QHash<QString, QString> m_discTitles; // folded old title -> new title
    qint64 m_examined = 0;
    qint64 m_done = 0;  // rows read and rows examined, for the progress
    qint64 m_total = 0; // every row twice
    NameRenormaliser::Report m_report;
};

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

NameRenormaliser::NameRenormaliser(std::function<std::shared_ptr<dao::Database>()> database)
    : m_database(std::move(database))
{
}

NameRenormaliser::Report NameRenormaliser::run(const std::optional<Option> &option, const Progress &progress)
{
    // Only these two fields may be given, because the field name is put into the text of the
    // UPDATE in Run::go.
    if (option && option->field != QLatin1String("FirstCap") && option->field != QLatin1String("Sort Display"))
        throw std::invalid_argument("only the text options are stored with the names");
    auto db = m_database ? m_database() : nullptr;
    // A missing provider or a null database throws NoCurrentRecord naming the catalogue.
    if (!db)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("catalogue"));
    Report report;
    // The whole run, including the option write, is one transaction: a failed write anywhere
    // leaves every name as it was.
    store::inTransaction([&] { report = Run(*db, progress).go(option); });
    return report;
}

QString NameRenormaliser::reportText(const Report &report)
{
    QString text = QStringLiteral("Process was successful.  %1 out of %2 items were changed.")
                       .arg(report.changed)
                       .arg(report.examined);
    if (report.collisions.isEmpty())
        return text;
    text += QStringLiteral("\r\n\r\nNot changed, because another item already has the new name:");
    constexpr int shown = 10;
    // At most ten collisions are listed; with 13, the text ends with "and 3 more."
    for (qsizetype i = 0; i < report.collisions.size() && i < shown; ++i) {
        const Collision &c = report.collisions.at(i);
        text += QStringLiteral("\r\n") + quoted(c.name) + QStringLiteral(" (would be ") + quoted(c.newName) +
                QLatin1Char(')');
    }
    if (report.collisions.size() > shown)
        text += QStringLiteral("\r\nand %1 more.").arg(report.collisions.size() - shown);
    return text;
}
