// One class: the recordset's cursor (keyset walk, moves, edits, finds and
// bookmarks over one shared position and row cache). Kept whole past 600 lines
// because each part reads and changes that same state; the statements' text
// (KeysetSql), the row cache (RowCache), snapshot reading (SnapshotRows) and
// the relation errors (RelationErrors) live in files of their own.
#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/KeysetSql.h"
#include "platform/dao/RelationErrors.h"
#include "platform/dao/RowCache.h"
#include "platform/dao/SnapshotRows.h"
#include "platform/dao/TextFold.h"
#include "platform/dao/ValueConverter.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace dao {

using detail::Connection;
using detail::KeysetSql;
using detail::quoteId;
using detail::RowCache;
using detail::Statement;
using detail::TableInfo;

namespace {

// Also the number of parameters bound in one lookup by id: loadByIds binds exactly this many, with
// Null in the unused ones.
constexpr int BlockSize = 64;      // rows of a first block, and ids in one lookup by id
// A walk that keeps going in one direction reads blocks of 64, 128, 256, 512, then 1024 rows each
// time after that.
constexpr int MaxBlockSize = 1024; // a long walk doubles its blocks up to this

// Compares values the way a find on a snapshot needs. Null equals only Null, text compares folded
// through TextFold, dates as date-times, booleans as bools, and anything else as numbers when both
// convert to double. For example, 1 and "1.0" compare equal because both convert to 1.0.
bool valuesEqual(const QVariant &a, const QVariant &b, int type)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (Field::isText(type))
        return TextFold::equal(a.toString(), b.toString());
    if (type == dbDate)
        return a.toDateTime() == b.toDateTime();
    if (type == dbBoolean)
        return a.toBool() == b.toBool();
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB)
        return da == db;
    // Values that do not both convert to numbers fall back to a folded text comparison.
    return TextFold::equal(a.toString(), b.toString());
}

} // namespace

// Only the shared handles are set here; openTable and openSnapshot fill in the type, fields and
// rows.
Recordset::Recordset(std::shared_ptr<Database> database, std::shared_ptr<Connection> connection)
    : m_database(std::move(database))
    , m_connection(std::move(connection))
{
}

// A keyset not yet read whole is still registered with the connection, and its callback holds this
// raw pointer. It must be removed before the object goes away.
Recordset::~Recordset()
{
    if (m_connection && !m_idsComplete)
        m_connection->removePendingKeyset(this);
}

// On a keyset this reads every remaining id, so a call in the middle of a walk costs a full ids
// statement.
int Recordset::size() const
{
    if (m_type == Type::Snapshot)
        return int(m_rows.size());
    completeKeyset();
    return int(m_ids.size());
}

bool Recordset::hasPosition(int position) const
{
    if (position < 0)
        return false;
    if (m_type == Type::Snapshot)
        return position < int(m_rows.size());
    if (position < int(m_ids.size()))
        return true;
    if (m_idsComplete)
        return false;
    // Asking for exactly the next unknown position reads one forward block from there with its
    // values, which also extends m_ids. Any farther position needs the whole keyset.
    if (position == int(m_ids.size()))
        loadRows(position, 1); // the next row of a walk: read on, with the values
    else
        completeKeyset();
    return position < int(m_ids.size());
}

void Recordset::completeKeyset() const
{
    if (m_idsComplete)
        return;
    std::vector<qint64> ids;
    ids.reserve(m_ids.size() * 2);
    {
        // Reads every id again and merges the result into m_ids.
        Statement st = m_connection->prepare(m_sql.ids());
        while (st.step())
            ids.push_back(sqlite3_column_int64(st.raw(), 0));
    }
    // When the fresh list begins with exactly the known ids, it replaces them: known {5,9} and
    // fresh {5,9,12} give {5,9,12}. Otherwise the known positions stay and the new ids are
    // appended: known {5,9} and fresh {5,7,9} give {5,9,7}.
    if (ids.size() >= m_ids.size() && std::equal(m_ids.begin(), m_ids.end(), ids.begin())) {
        m_ids = std::move(ids);
    } else {
        // Changed behind this connection (by another program): the rows known so far keep
        // their positions, the others follow them.
        const QSet<qint64> known(m_ids.begin(), m_ids.end());
        for (qint64 id : ids)
            if (!known.contains(id))
                m_ids.push_back(id);
    }
    markKeysetComplete();
}

void Recordset::markKeysetComplete() const
{
    // New ids may have been added, so the id-to-position hash is marked for a rebuild. The
    // connection no longer needs to complete this keyset before a change.
    m_idsComplete = true;
    m_positionsValid = false;
    if (m_connection)
        m_connection->removePendingKeyset(this);
}

std::shared_ptr<Recordset> Recordset::openTable(std::shared_ptr<Database> database,
                                                std::shared_ptr<const TableInfo> table)
{
    auto connection = database->sharedConnection();
    std::shared_ptr<Recordset> rs(new Recordset(std::move(database), connection));
    rs->m_type = Type::Keyset;
    rs->m_table = table;
    rs->m_name = table->name;
    rs->m_fields = table->fields;
    rs->m_sql = KeysetSql(*table, BlockSize);
    {
        // The first row only: a walk reads the rest of the keyset together with the values,
        // and whatever needs the whole keyset reads it then.
        Statement st = connection->prepare(rs->m_sql.ids() + QStringLiteral(" LIMIT 1"));
        if (st.step())
            rs->m_ids.push_back(st.columnInt(0));
    }
    // An empty table has nothing more to read, so its keyset counts as complete and is never
    // registered.
    rs->m_idsComplete = rs->m_ids.empty();
    // The connection runs this callback before any change through it, so the keyset is read whole
    // first. The raw pointer stays valid because close and the destructor unregister it.
    if (!rs->m_idsComplete)
        connection->addPendingKeyset(rs.get(), [r = rs.get()] { r->completeKeyset(); });
    // No field is read in blocks yet; each field joins the block reads when it is first asked for.
    rs->m_inBlocks.assign(size_t(rs->m_fields.size()), 0);
    rs->m_current = rs->m_ids.empty() ? -1 : 0;
    return rs;
}

// Reads every row at open through readSnapshot and keeps the values in m_rows. With no table or
// keyset, checkUpdatable refuses all writes.
std::shared_ptr<Recordset> Recordset::openSnapshot(std::shared_ptr<Database> database, const QString &name,
                                                   const QString &sql, const QVariantList &parameters)
{
    auto connection = database->sharedConnection();
    std::shared_ptr<Recordset> rs(new Recordset(std::move(database), connection));
    rs->m_type = Type::Snapshot;
    rs->m_name = name;
    detail::SnapshotRows read = detail::readSnapshot(*connection, sql, parameters);
    rs->m_fields = std::move(read.fields);
    rs->m_rows = std::move(read.rows);
    rs->m_current = rs->m_rows.empty() ? -1 : 0;
    return rs;
}

void Recordset::checkOpen() const
{
    if (!m_open || !m_database || !m_database->isOpen())
        throw Error::make(ErrorCode::ObjectInvalid);
}

void Recordset::checkUpdatable() const
{
    if (m_type == Type::Snapshot)
        throw Error::make(ErrorCode::ReadOnly);
    m_database->checkWritable();
}

// Unregisters first, then sets m_idsComplete so the destructor does not unregister again. Dropping
// both shared handles makes every later checked call fail in checkOpen.
void Recordset::close()
{
    if (m_connection && !m_idsComplete)
        m_connection->removePendingKeyset(this);
    m_idsComplete = true;
    m_open = false;
    m_ids.clear();
    m_rows.clear();
    m_positions.clear();
    m_cache = RowCache();
    m_connection.reset();
    m_database.reset();
}

QList<Field> Recordset::fields() const
{
    checkOpen();
    return m_fields;
}

int Recordset::fieldCount() const
{
    checkOpen();
    return int(m_fields.size());
}

// Field names match case-insensitively, but the small cache matches spellings exactly, so "Name"
// and "NAME" take one slot each. At most 16 spellings are kept; later ones are still found by the
// scan.
int Recordset::fieldIndex(const QString &name) const
{
    // Callers name the same few fields row after row: remember the spellings seen.
    for (const auto &seen : m_seenNames)
        if (seen.first == name)
            return seen.second;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
            if (m_seenNames.size() < 16)
                m_seenNames.append({name, i});
            return i;
        }
    }
    throw Error::make(ErrorCode::ItemNotFound, name);
}

bool Recordset::bof() const
{
    checkOpen();
    // Before the first row when the position is -1, or when there is no row at all.
    return m_current < 0 || !hasPosition(0);
}

bool Recordset::eof() const
{
    checkOpen();
    // A position of -1 counts as 0, so an empty recordset is at both bof and eof.
    return !hasPosition(std::max(m_current, 0));
}

int Recordset::recordCount() const
{
    checkOpen();
    // A deleted current row stays in m_ids until the next move, so it is subtracted here.
    return size() - (m_currentDeleted ? 1 : 0);
}

void Recordset::settleDeleted(int)
{
    // Removes the deleted row's id so the row after it takes over its position. The hash and the
    // cached block are dropped because every later position shifts down by one.
    if (!m_currentDeleted)
        return;
    m_currentDeleted = false;
    if (m_current >= 0 && m_current < size()) {
        m_ids.erase(m_ids.begin() + m_current);
        m_positionsValid = false;
        m_positions.clear();
        m_cache.generation = RowCache::Stale;
    }
}

void Recordset::leaveRow()
{
    // Leaving a row throws away any pending AddNew or Edit values without writing them.
    if (m_editMode != dbEditNone) {
        m_editMode = dbEditNone;
        m_buffer.clear();
        m_changed.clear();
    }
}

// loadDirection tells the next value read how to read: a block ahead (1), a block behind (-1), or
// only this row with every field (0).
void Recordset::moveTo(int position, int loadDirection)
{
    m_current = position;
    m_loadDirection = loadDirection;
}

void Recordset::moveFirst()
{
    checkOpen();
    leaveRow();
    settleDeleted(1);
    // Uses hasPosition(0) rather than size(), so an unfinished keyset is not read whole just to
    // move to the first row.
    if (!hasPosition(0))
        throw Error::make(ErrorCode::NoCurrentRecord);
    moveTo(0, 1);
}

void Recordset::moveLast()
{
    checkOpen();
    leaveRow();
    settleDeleted(-1);
    // size() reads the whole keyset, which moving to the last row needs.
    if (size() == 0)
        throw Error::make(ErrorCode::NoCurrentRecord);
    moveTo(size() - 1, -1);
}

void Recordset::moveNext()
{
    checkOpen();
    leaveRow();
    if (m_currentDeleted) {
        // No increment here, because settleDeleted erases the deleted row's id.
        settleDeleted(1); // the next row has moved into the current position
    } else {
        if (eof())
            throw Error::make(ErrorCode::NoCurrentRecord);
        ++m_current;
    }
    // Running past the end leaves the position at size(), which eof reports; this is no error.
    if (!hasPosition(m_current)) {
        m_current = size();
        return;
    }
    moveTo(m_current, 1);
}

void Recordset::movePrevious()
{
    checkOpen();
    leaveRow();
    if (m_currentDeleted) {
        // settleDeleted erases the row at m_current, so the previous row is at m_current - 1.
        settleDeleted(-1);
        --m_current;
    } else {
        if (bof())
            throw Error::make(ErrorCode::NoCurrentRecord);
        --m_current;
    }
    // Before the first row the position is -1, which bof reports.
    if (m_current < 0) {
        m_current = -1;
        return;
    }
    // Clamps a position that lies past the end to the last row.
    if (m_current >= size())
        m_current = size() - 1;
    moveTo(m_current, -1);
}

// Adds a field to the set that every later block reads, and rebuilds the block statements with the
// new column list. A field already in the set changes nothing.
void Recordset::readFieldInBlocks(int index) const
{
    if (m_inBlocks[size_t(index)])
        return;
    m_inBlocks[size_t(index)] = 1;
    m_blockFields.push_back(index);
    QStringList columns;
    for (int f : m_blockFields)
        columns.append(quoteId(m_fields.at(f).name));
    m_sql.readFields(columns);
}

void Recordset::loadRows(int position, int direction) const
{
    // Direction 0, a jump, reads just that row with every field.
    if (direction == 0) {
        loadSingle(position);
        return;
    }
    // A walk that goes on from the block before reads twice as far ahead as last time.
    const bool goesOn = m_cache.count > 0 &&
                        (direction > 0 ? position == m_cache.first + m_cache.count : position == m_cache.first - 1);
    const int rows = goesOn ? std::clamp(m_blockRows * 2, BlockSize, MaxBlockSize) : BlockSize;
    const int known = int(m_ids.size());
    int first = position;
    int last = position + rows; // exclusive
    // Only a complete keyset bounds a forward block. An incomplete one may read past the known ids
    // and extend them.
    if (m_idsComplete)
        last = std::min(known, last);
    if (direction < 0) {
        first = std::max(0, position - rows + 1);
        last = position + 1;
    }
    int count = last - first;
    // Remembered so the next block of the same walk can double it.
    m_blockRows = rows;
    m_cache.reset(first, count, int(m_fields.size()), &m_blockFields);
    // Read the block as a range of the key, and take its rows while they are the keyset's rows
    // in turn. A row added, deleted or given another key by anyone since the open breaks the
    // run; the rest of the block is then read by id.
    int matched = 0;
    const bool inTurn = readRange(first, count, matched);
    // A block past the known ids shows how the keyset ends. A range read that stayed in turn but
    // matched fewer than count rows reached the key's end, so the keyset is complete. A read out
    // of turn means the table changed, so the keyset is read whole.
    if (!m_idsComplete && first + count > known) {
        if (inTurn && matched < count)
            markKeysetComplete(); // the key's range ran out: the keyset's last row was read
        else if (!inTurn)
            completeKeyset();
    }
    // Shrinks the block to the rows that exist. For example, a block [64,192) over a 100-row
    // keyset keeps 36 slots.
    if (first + count > int(m_ids.size())) {
        count = int(m_ids.size()) - first;
        m_cache.count = count;
    }
    // The slots the range read did not fill are read by their ids, at most BlockSize per
    // statement.
    for (int slot = matched; slot < count; slot += BlockSize)
        loadByIds(slot, std::min(count, slot + BlockSize));
    // The block is valid only for the connection's generation at the time it was read.
    m_cache.generation = m_connection->generation();
}

// Reads rows of the key's range from position first on into the cache, while they are the
// keyset's rows in turn; rows past the part of the keyset read so far are its next rows.
// False when a row out of turn ended the read.
bool Recordset::readRange(int first, int count, int &matched) const
{
    // Past the rows known so far, the range starts at the last known row, read again and skipped.
    bool skip = first >= int(m_ids.size());
    // When the block starts at the next unknown position, the range starts from the last known id.
    // For example, with ids {5,9} and first = 2, the anchor is 9, and its row is read again and
    // skipped.
    const qint64 anchor = m_ids[size_t(skip ? first - 1 : first)];
    // Each range statement covers a later part of the key. The next one runs only if the one
    // before ran out before count rows matched.
    for (int part = 0; matched < count && part < m_sql.rangeReads().size(); ++part) {
        Statement st = m_connection->prepare(m_sql.rangeReads().at(part));
        sqlite3_bind_int64(st.raw(), 1, anchor);
        // Parameter 1 is the anchor id. Parameter 2 is the number of rows still wanted, plus one
        // for the skipped anchor row.
        sqlite3_bind_int(st.raw(), 2, count - matched + (skip ? 1 : 0));
        while (matched < count && st.step()) {
            const qint64 id = sqlite3_column_int64(st.raw(), 0);
            if (skip) {
                skip = false;
                // The anchor row must come back first; any other row means the key order changed
                // since the open.
                if (id != anchor)
                    return false;
                continue;
            }
            const size_t at = size_t(first + matched);
            // Within the known ids, a row must match the keyset's id at its position. Past them,
            // each row is appended as the keyset's next id, which invalidates the position hash.
            if (at < m_ids.size()) {
                if (id != m_ids[at])
                    return false;
            } else {
                m_ids.push_back(id);
                m_positionsValid = false;
            }
            m_cache.store(matched++, st.raw(), 1);
        }
    }
    // If the anchor row never came back, skip is still set and the read counts as out of turn.
    return !skip;
}

// Reads the cache slots [firstSlot, endSlot) (at most BlockSize) by their row ids.
void Recordset::loadByIds(int firstSlot, int endSlot) const
{
    const int count = endSlot - firstSlot;
    std::vector<std::pair<qint64, int>> idSlots;
    idSlots.reserve(size_t(count));
    // Every one of the BlockSize parameters is bound, with the ids first and Null in the rest, so
    // one statement text serves any count up to BlockSize.
    Statement st = m_connection->prepare(m_sql.idsRead());
    for (int k = 0; k < BlockSize; ++k) {
        if (k < count) {
            const int slot = firstSlot + k;
            const qint64 id = m_ids[size_t(m_cache.first + slot)];
            sqlite3_bind_int64(st.raw(), k + 1, id);
            idSlots.emplace_back(id, slot);
        } else {
            sqlite3_bind_null(st.raw(), k + 1);
        }
    }
    // Sorting the (id, slot) pairs lets each returned row find its slot by binary search, whatever
    // order the rows come in. An id with no row leaves its slot not found, which reads as deleted.
    std::sort(idSlots.begin(), idSlots.end());
    while (st.step()) {
        const qint64 id = sqlite3_column_int64(st.raw(), 0);
        auto it = std::lower_bound(idSlots.begin(), idSlots.end(), std::make_pair(id, -1));
        if (it != idSlots.end() && it->first == id)
            m_cache.store(it->second, st.raw(), 1);
    }
}

void Recordset::loadSingle(int position) const
{
    // Resets the block growth, so a walk that follows a jump starts again at BlockSize rows.
    m_blockRows = 0;
    // A null field list means the single row is read with every field.
    m_cache.reset(position, 1, int(m_fields.size()), nullptr);
    Statement st = m_connection->prepare(m_sql.single());
    sqlite3_bind_int64(st.raw(), 1, m_ids[size_t(position)]);
    if (st.step())
        m_cache.store(0, st.raw(), 1);
    m_cache.generation = m_connection->generation();
}

const RowCache::Cell *Recordset::currentCell(int index) const
{
    if (!hasPosition(m_current))
        throw Error::make(ErrorCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw Error::make(ErrorCode::RecordDeleted);
    // The cache is used only when it holds this position and was read in the connection's current
    // generation.
    if (m_cache.holds(m_current, m_connection->generation())) {
        const int slot = m_current - m_cache.first;
        // The block looked for this row but got none, so the row was deleted through another
        // handle.
        if (!m_cache.found(slot))
            throw Error::make(ErrorCode::RecordDeleted); // deleted through another handle
        // The cell is null when this block did not read the field.
        if (const RowCache::Cell *cell = m_cache.cell(slot, index))
            return cell;
    }
    // Not read yet: this row, or this field of it. A field asked for once is read in every
    // block from now on.
    if (m_loadDirection != 0)
        readFieldInBlocks(index);
    // Rereads from the current position in the same direction, so a field missed mid-walk rereads
    // the block, now with that field.
    loadRows(m_current, m_loadDirection);
    const int slot = m_current - m_cache.first;
    if (!m_cache.found(slot))
        throw Error::make(ErrorCode::RecordDeleted);
    return m_cache.cell(slot, index);
}

QVariant Recordset::value(const QString &field) const
{
    checkOpen();
    return value(fieldIndex(field));
}

QVariant Recordset::value(int index) const
{
    checkOpen();
    if (index < 0 || index >= m_fields.size())
        throw Error::make(ErrorCode::ItemNotFound, QString::number(index));
    const int type = m_fields.at(index).type;
    // While editing, the pending buffer is the source, converted back from storage form.
    if (m_editMode != dbEditNone)
        return ValueConverter::fromStorage(m_buffer.at(index), type);
    if (m_type == Type::Snapshot) {
        if (m_current < 0 || m_current >= size())
            throw Error::make(ErrorCode::NoCurrentRecord);
        return m_rows[size_t(m_current)].at(index);
    }
    // A keyset turns the cached cell into a QVariant only at this point.
    return m_cache.value(*currentCell(index), type);
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    checkOpen();
    setValue(fieldIndex(field), value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    checkOpen();
    if (index < 0 || index >= m_fields.size())
        throw Error::make(ErrorCode::ItemNotFound, QString::number(index));
    if (m_editMode == dbEditNone)
        throw Error::make(ErrorCode::UpdateWithoutEdit);
    // Converts at once, so a value that does not fit fails here rather than in update. Marking the
    // field changed puts it in the INSERT or UPDATE column list.
    m_buffer[index] = ValueConverter::toStorage(m_fields.at(index), value);
    m_changed[index] = true;
}

void Recordset::addNew()
{
    checkOpen();
    checkUpdatable();
    m_buffer.clear();
    // A default value that cannot be converted leaves that field Null rather than failing AddNew.
    for (const Field &f : std::as_const(m_fields)) {
        QVariant v;
        try {
            v = ValueConverter::toStorage(f, f.defaultValue);
        } catch (const Error &) {
        }
        m_buffer.append(v);
    }
    // No field starts as changed, so the INSERT lists only the fields set after AddNew.
    m_changed = QList<bool>(m_fields.size(), false);
    m_editMode = dbEditAdd;
}

void Recordset::edit()
{
    checkOpen();
    checkUpdatable();
    if (!hasPosition(m_current))
        throw Error::make(ErrorCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw Error::make(ErrorCode::RecordDeleted);
    // Reset before the buffer is read, so an exception from currentCell leaves the recordset out
    // of edit mode.
    m_editMode = dbEditNone;
    m_cache.generation = RowCache::Stale; // edit starts from the row as stored now
    // Direction 0 makes currentCell read only this row, with every field, fresh from the file.
    m_loadDirection = 0;
    QVariantList buffer;
    for (int i = 0; i < m_fields.size(); ++i)
        buffer.append(m_cache.stored(*currentCell(i)));
    m_buffer = buffer;
    m_changed = QList<bool>(m_fields.size(), false);
    // The row's id is kept so update targets this row even if positions shift in the meantime.
    m_editId = m_ids[size_t(m_current)];
    m_editMode = dbEditInProgress;
}

void Recordset::cancelUpdate()
{
    checkOpen();
    if (m_editMode == dbEditNone)
        throw Error::make(ErrorCode::UpdateWithoutEdit);
    leaveRow();
}

void Recordset::update()
{
    checkOpen();
    if (m_editMode == dbEditNone)
        throw Error::make(ErrorCode::UpdateWithoutEdit);
    checkUpdatable();
    const bool adding = m_editMode == dbEditAdd;
    // An add checks every field and an edit only the changed ones. Null in a key or required
    // field, or empty text in a key or required text field, is refused before any statement runs.
    // The mode and the pending values stay.
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        if (!adding && !m_changed.at(i))
            continue;
        const QVariant &v = m_buffer.at(i);
        if (v.isNull() && f.inKey)
            throw Error::make(ErrorCode::NullKey);
        if (v.isNull() && f.required)
            throw Error::make(ErrorCode::RequiredNull, f.name);
        if (Field::isText(f.type) && (f.inKey || f.required) && !v.isNull() && v.toString().isEmpty())
            throw Error::make(ErrorCode::ZeroLengthString, f.name);
    }
    // Fields never set are left out of the statement.
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_changed.at(i)) {
            columns.append(quoteId(m_fields.at(i).name));
            values.append(m_buffer.at(i));
        }
    }
    if (adding) {
        try {
            Statement st = m_connection->prepare(KeysetSql::insert(*m_table, columns));
            st.bindAll(values);
            st.run();
        } catch (const Error &e) {
            // A relation refusal goes to raiseWriteRefused together with the pending values; if
            // that call returns, the original error is rethrown.
            if (e.number() == ErrorCode::RelatedRecordsExist)
                detail::raiseWriteRefused(*m_connection, *m_table, m_buffer);
            throw;
        }
        const qint64 id = sqlite3_last_insert_rowid(m_connection->handle());
        // The new row is appended to the keyset whatever its key is. The hash gets the new row
        // only when it is already built.
        m_ids.push_back(id);
        if (m_positionsValid)
            m_positions.insert(id, int(m_ids.size()) - 1);
        m_lastModified = Bookmark{id};
    } else {
        if (!columns.isEmpty()) {
            int changed = 0;
            try {
                Statement st = m_connection->prepare(KeysetSql::update(*m_table, columns));
                st.bindAll(values);
                // The row's id is bound after the changed values.
                st.bind(int(values.size()) + 1, m_editId);
                changed = st.run();
            } catch (const Error &e) {
                if (e.number() == ErrorCode::RelatedRecordsExist)
                    detail::raiseWriteRefused(*m_connection, *m_table, m_buffer);
                throw;
            }
            // No changed row means the row no longer exists.
            if (changed == 0)
                throw Error::make(ErrorCode::RecordDeleted);
        }
        // An edit with nothing changed runs no statement but still counts as the last modified
        // row.
        m_lastModified = Bookmark{m_editId};
    }
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_changed.clear();
}

void Recordset::deleteRecord()
{
    checkOpen();
    checkUpdatable();
    leaveRow();
    if (m_current < 0 || m_current >= size())
        throw Error::make(ErrorCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw Error::make(ErrorCode::RecordDeleted);
    // The row is deleted by id. Its id stays in m_ids, and it stays current with m_currentDeleted
    // set until the next move, find or bookmark settles it.
    const qint64 id = m_ids[size_t(m_current)];
    int changed = 0;
    try {
        Statement st = m_connection->prepare(KeysetSql::remove(*m_table));
        st.bind(1, id);
        changed = st.run();
    } catch (const Error &e) {
        if (e.number() == ErrorCode::RelatedRecordsExist)
            detail::raiseDeleteRefused(*m_connection, *m_table);
        throw;
    }
    if (changed == 0)
        throw Error::make(ErrorCode::RecordDeleted);
    m_currentDeleted = true;
    // Dropping the block stops any later read from returning the deleted row's old values.
    m_cache.generation = RowCache::Stale;
}

int Recordset::positionOf(qint64 id) const
{
    // Needs the whole keyset. The hash is rebuilt whenever it has been marked invalid, and an id
    // not in the keyset gives -1.
    completeKeyset();
    if (!m_positionsValid) {
        m_positions.clear();
        m_positions.reserve(qsizetype(m_ids.size()));
        for (size_t i = 0; i < m_ids.size(); ++i)
            m_positions.insert(m_ids[i], int(i));
        m_positionsValid = true;
    }
    return m_positions.value(id, -1);
}

void Recordset::findFirst(const Criteria &criteria)
{
    find(criteria, FindDirection::First);
}

void Recordset::findNext(const Criteria &criteria)
{
    find(criteria, FindDirection::Next);
}

void Recordset::findPrevious(const Criteria &criteria)
{
    find(criteria, FindDirection::Previous);
}

void Recordset::findLast(const Criteria &criteria)
{
    find(criteria, FindDirection::Last);
}

// Moves to the best matching position in the given direction. With no match the position stays
// where it is and noMatch() is true.
void Recordset::find(const Criteria &criteria, FindDirection direction)
{
    checkOpen();
    if (criteria.isEmpty())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("find criteria"));
    QList<int> indexes;
    QVariantList values; // storage form
    for (const auto &c : criteria) {
        const int index = fieldIndex(c.first);
        QVariant v;
        try {
            v = ValueConverter::toStorage(m_fields.at(index), c.second);
        } catch (const Error &e) {
            // A value of the wrong type fails as a criteria mismatch.
            if (e.number() != ErrorCode::FieldTooSmall)
                throw Error::make(ErrorCode::CriteriaTypeMismatch, m_fields.at(index).name);
            v = c.second.toString(); // longer than the field: matches nothing, but is no failure
        }
        indexes.append(index);
        values.append(v);
    }
    leaveRow();
    // Bounds for Next and Previous, relative to the current row (or to the gap a deleted row left).
    int after = m_current;
    int before = m_current;
    // After a delete, the next row has moved into m_current. Next must accept that position (after
    // = m_current - 1), while Previous stays bounded below it.
    if (m_currentDeleted) {
        settleDeleted(0);
        after = m_current - 1;
    }
    const int n = size();
    // Example: with after = before = 5 and matches at 2, 7 and 9, Next picks 7, Previous 2, First
    // 2 and Last 9.
    auto better = [&](int pos, int best) {
        switch (direction) {
        case FindDirection::First: return best < 0 || pos < best;
        case FindDirection::Last: return best < 0 || pos > best;
        case FindDirection::Next: return pos > after && (best < 0 || pos < best);
        case FindDirection::Previous: return pos < before && (best < 0 || pos > best);
        }
        return false;
    };
    int best = -1;
    // A snapshot compares every row in memory.
    if (m_type == Type::Snapshot) {
        for (int pos = 0; pos < n; ++pos) {
            if (!better(pos, best))
                continue;
            bool all = true;
            for (int k = 0; k < indexes.size() && all; ++k) {
                const int type = m_fields.at(indexes.at(k)).type;
                all = valuesEqual(m_rows[size_t(pos)].at(indexes.at(k)),
                                  ValueConverter::fromStorage(values.at(k), type), type);
            }
            if (all)
                best = pos;
        }
    } else {
        QVariantList bound;
        // Null criteria bind no parameter, so the statement text depends on which fields are given
        // and which of them are Null. The text is cached per shape, with each field index stored
        // as one byte.
        QByteArray shape; // which fields, and which of them are matched against Null
        for (int k = 0; k < indexes.size(); ++k) {
            shape.append(char(indexes.at(k))).append(values.at(k).isNull() ? 'n' : 'v');
            if (!values.at(k).isNull())
                bound.append(values.at(k));
        }
        QString &sql = m_findSql[shape];
        if (sql.isEmpty()) {
            QList<QPair<QString, bool>> columns;
            for (int k = 0; k < indexes.size(); ++k)
                columns.append({quoteId(m_fields.at(indexes.at(k)).name), values.at(k).isNull()});
            sql = KeysetSql::find(*m_table, columns);
        }
        Statement st = m_connection->prepare(sql);
        st.bindAll(bound);
        while (st.step()) {
            // A matching row that is not in the keyset, such as one added elsewhere since the
            // open, gets -1 and is skipped.
            const int pos = positionOf(sqlite3_column_int64(st.raw(), 0));
            if (pos < 0 || !better(pos, best))
                continue;
            best = pos;
            m_blockRows = 0;
            // The best row so far is kept in the cache as a single row, so moving to it needs no
            // reread.
            m_cache.reset(pos, 1, int(m_fields.size()), nullptr);
            m_cache.store(0, st.raw(), 1);
        }
        // The cache is marked stale when there is no match, since it may hold a row from another
        // position.
        m_cache.generation = best >= 0 ? m_connection->generation() : RowCache::Stale;
    }
    m_noMatch = best < 0;
    if (best >= 0)
        moveTo(best, 1);
}

Bookmark Recordset::bookmark() const
{
    checkOpen();
    if (!hasPosition(m_current))
        throw Error::make(ErrorCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw Error::make(ErrorCode::RecordDeleted);
    // A keyset bookmark is the row id, so it survives position shifts; a snapshot's bookmark is
    // the position.
    return Bookmark{m_type == Type::Keyset ? m_ids[size_t(m_current)] : qint64(m_current)};
}

void Recordset::setBookmark(const Bookmark &bookmark)
{
    checkOpen();
    leaveRow();
    // A deleted current row is settled first, because settling shifts positions.
    settleDeleted(0);
    int pos = -1;
    if (bookmark.isValid())
        pos = m_type == Type::Keyset ? positionOf(bookmark.id) : (bookmark.id < size() ? int(bookmark.id) : -1);
    if (pos < 0)
        throw Error::make(ErrorCode::NotValidBookmark);
    // Direction 0 reads only the bookmarked row, with every field.
    moveTo(pos, 0);
}

Bookmark Recordset::lastModified() const
{
    checkOpen();
    // Set only by a successful update, so it is invalid until the first add or edit is stored.
    if (!m_lastModified.isValid())
        throw Error::make(ErrorCode::NoCurrentRecord);
    return m_lastModified;
}

} // namespace dao
