/*
 * Reads and rewrites the custom play list held in one CD title's Discs row, and joins it with that
 * disc's Tracks rows for display. tracks reads the stored list, and entries reads the disc's
 * tracks into a table by number and then walks the list, filling in title and time text. Each edit
 * goes through change. Inside one transaction it rereads the list, lets a small edit function
 * alter it by 1-based position, and writes it back, requiring exactly one Discs row to change.
 */
#include "editing/store/PlayListStore.h"

#include "core/PlayListText.h"
#include "editing/store/StoreWrites.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"

#include <QHash>

namespace {

QString timeText(const QVariant &minutes, const QVariant &seconds)
{
    if (seconds.isNull())
        return QString();
    // Minutes are cut to a whole number, seconds are padded to two digits and a space trails: 3
    // and 7 give "3:07 ".
    return QString::number(qint64(minutes.toDouble())) + QLatin1Char(':') +
           QStringLiteral("%1").arg(qint64(seconds.toDouble()), 2, 10, QLatin1Char('0')) + QLatin1Char(' ');
}

} // namespace

PlayListStore::PlayListStore(std::shared_ptr<dao::Database> database, QString title)
    : m_database(std::move(database))
    , m_title(std::move(title))
{
}

QList<int> PlayListStore::tracks() const
{
    bool found = false;
    QString stored;
    m_database->readRows(QStringLiteral("SELECT [Play List] FROM [Discs] WHERE [CD Title] = ?"), {m_title},
                         [&](const dao::RowView &row) {
                             found = true;
                             stored = row.value(0).toString();
                         });
    // No row for the title means the disc is gone; a found row with an empty list still reaches
    // parsePlayList.
    if (!found)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, m_title);
    return parsePlayList(stored);
}

QList<PlayListEntry> PlayListStore::entries() const
{
    struct Track
    {
        QString title;
        QString time;
    };
    QHash<int, Track> stored;
    m_database->readRows(
        QStringLiteral("SELECT [Track Number], [Track Title], [Minutes], [Seconds] FROM [Tracks] WHERE [CD Title] = ?"),
        {m_title}, [&](const dao::RowView &row) {
            // Track numbers key the table, so when a number is read twice the later row wins.
            stored.insert(int(row.value(0).toDouble()),
                          Track{row.value(1).toString(), timeText(row.value(2), row.value(3))});
        });
    QList<PlayListEntry> list;
    int position = 0;
    // The list is read again here. A number at several positions gets one entry per position, and
    // a number with no Tracks row keeps stored false and empty texts.
    for (int track : tracks()) {
        PlayListEntry entry;
        entry.position = ++position;
        entry.track = track;
        if (auto it = stored.constFind(track); it != stored.cend()) {
            entry.stored = true;
            entry.title = it->title;
            entry.time = it->time;
        }
        list.append(entry);
    }
    return list;
}

template<typename Change>
bool PlayListStore::change(Change change)
{
    // A change that finds no entry to change writes nothing; the transaction then
    // ends with only the read in it.
    bool changed = false;
    store::inTransaction([&] {
        QList<int> list = tracks();
        // The edit returns false for a position outside 1..size; then nothing is written and
        // changed stays false.
        if (!change(list))
            return;
        // Any count other than one changed Discs row throws 3021, and the whole transaction rolls
        // back.
        store::executeChanging(*m_database, QStringLiteral("UPDATE [Discs] SET [Play List] = ? WHERE [CD Title] = ?"),
                               {playListValue(list), m_title}, 1, m_title);
        changed = true;
    });
    return changed;
}

void PlayListStore::append(int track)
{
    change([&](QList<int> &list) {
        list.append(track);
        return true;
    });
}

bool PlayListStore::replace(int position, int track)
{
    return change([&](QList<int> &list) {
        if (position < 1 || position > list.size())
            return false;
        list[position - 1] = track;
        return true;
    });
}

bool PlayListStore::remove(int position)
{
    return change([&](QList<int> &list) {
        if (position < 1 || position > list.size())
            return false;
        list.removeAt(position - 1);
        return true;
    });
}

bool PlayListStore::swap(int first, int second)
{
    return change([&](QList<int> &list) {
        if (first < 1 || second < 1 || first > list.size() || second > list.size())
            return false;
        list.swapItemsAt(first - 1, second - 1);
        return true;
    });
}

void PlayListStore::clear()
{
    change([](QList<int> &list) {
        list.clear();
        return true;
    });
}
