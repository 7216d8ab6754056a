#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/TextFold.h"
#include "platform/dao/ValueConverter.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace dao {

using detail::Connection;
using detail::quoteId;
using detail::Statement;
using detail::TableInfo;

namespace {

constexpr int BlockSize = 64;      // rows of a first block, and ids in one lookup by id
constexpr int MaxBlockSize = 1024; // a long walk doubles its blocks up to this

QVariant storageOf(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    }
}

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
    return TextFold::equal(a.toString(), b.toString());
}

} // namespace

Recordset::Recordset(std::shared_ptr<Database> database, std::shared_ptr<Connection> connection)
    : m_database(std::move(database))
    , m_connection(std::move(connection))
{
}

Recordset::~Recordset()
{
    if (m_connection && !m_idsComplete)
        m_connection->removePendingKeyset(this);
}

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
        Statement st = m_connection->prepare(m_idsSql);
        while (st.step())
            ids.push_back(sqlite3_column_int64(st.raw(), 0));
    }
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
    QStringList order;
    for (int k : table->keyColumns)
        order.append(quoteId(table->fields.at(k).name));
    const bool keyed = !order.isEmpty();
    if (!keyed)
        order.append(QStringLiteral("rowid"));
    const QString from = quoteId(table->name);
    const QString orderBy = order.join(QLatin1Char(','));
    // Ordered by the primary key, this reads only its index.
    rs->m_idsSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(from, orderBy);
    {
        // The first row only: a walk reads the rest of the keyset together with the values,
        // and whatever needs the whole keyset reads it then.
        Statement st = connection->prepare(rs->m_idsSql + QStringLiteral(" LIMIT 1"));
        if (st.step())
            rs->m_ids.push_back(st.columnInt(0));
    }
    rs->m_idsComplete = rs->m_ids.empty();
    if (!rs->m_idsComplete)
        connection->addPendingKeyset(rs.get(), [r = rs.get()] { r->completeKeyset(); });
    // A block read as a range of the key: ?1 the id of the block's first row, ?2 the rows.
    // Each comparison takes the key column's collation, so the rows come in the order of the
    // ids above.
    if (keyed) {
        const auto startOf = [&](const QString &column) {
            return QStringLiteral("(SELECT %1 FROM %2 WHERE rowid = ?1)").arg(column, from);
        };
        for (int j = int(order.size()) - 1; j >= 0; --j) {
            QStringList where;
            for (int i = 0; i < j; ++i)
                where.append(QStringLiteral("%1 = %2").arg(order.at(i), startOf(order.at(i))));
            const bool last = j == int(order.size()) - 1;
            where.append(
                QStringLiteral("%1 %2 %3")
                    .arg(order.at(j), last ? QStringLiteral(">=") : QStringLiteral(">"), startOf(order.at(j))));
            rs->m_rangeFrom.append(QStringLiteral(" FROM %1 WHERE %2 ORDER BY %3 LIMIT ?2")
                                       .arg(from, where.join(QLatin1String(" AND ")), orderBy));
        }
    } else {
        rs->m_rangeFrom.append(QStringLiteral(" FROM %1 WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2").arg(from));
    }
    QStringList params;
    for (int i = 1; i <= BlockSize; ++i)
        params.append(QStringLiteral("?%1").arg(i));
    rs->m_idsFrom = QStringLiteral(" FROM %1 WHERE rowid IN (%2)").arg(from, params.join(QLatin1Char(',')));
    rs->m_inBlocks.assign(size_t(rs->m_fields.size()), 0);
    for (const QString &part : std::as_const(rs->m_rangeFrom))
        rs->m_rangeSql.append(QStringLiteral("SELECT rowid") + part);
    rs->m_blockSql = QStringLiteral("SELECT rowid") + rs->m_idsFrom;
    rs->m_singleSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(table->columnList, from);
    rs->m_current = rs->m_ids.empty() ? -1 : 0;
    return rs;
}

std::shared_ptr<Recordset> Recordset::openSnapshot(std::shared_ptr<Database> database, const QString &name,
                                                   const QString &sql, const QVariantList &parameters)
{
    auto connection = database->sharedConnection();
    std::shared_ptr<Recordset> rs(new Recordset(std::move(database), connection));
    rs->m_type = Type::Snapshot;
    rs->m_name = name;
    Statement st = connection->prepareOnce(sql);
    if (!sqlite3_stmt_readonly(st.raw()))
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("a recordset needs a SELECT"));
    if (sqlite3_bind_parameter_count(st.raw()) != parameters.size())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("parameter count"));
    st.bindAll(parameters);
    const int columns = st.columnCount();
    QList<bool> typed;
    for (int c = 0; c < columns; ++c) {
        const char *decl = sqlite3_column_decltype(st.raw(), c);
        Field f =
            decl ? Field::fromDeclaredType(QString::fromUtf8(sqlite3_column_name(st.raw(), c)), QString::fromUtf8(decl))
                 : Field();
        f.name = QString::fromUtf8(sqlite3_column_name(st.raw(), c));
        f.ordinal = c;
        rs->m_fields.append(f);
        typed.append(decl != nullptr);
    }
    while (st.step()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QVariant v = storageOf(st.raw(), c);
            if (!typed.at(c) && !v.isNull()) {
                Field &f = rs->m_fields[c];
                f.type = v.typeId() == QMetaType::LongLong ? dbLong
                         : v.typeId() == QMetaType::Double ? dbDouble
                                                           : dbMemo;
                f.size = Field::defaultSize(f.type);
                typed[c] = true;
            }
            row.append(v);
        }
        rs->m_rows.push_back(row);
    }
    for (QVariantList &row : rs->m_rows)
        for (int c = 0; c < columns; ++c)
            row[c] = ValueConverter::fromStorage(row.at(c), rs->m_fields.at(c).type);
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
    return m_current < 0 || !hasPosition(0);
}

bool Recordset::eof() const
{
    checkOpen();
    return !hasPosition(std::max(m_current, 0));
}

int Recordset::recordCount() const
{
    checkOpen();
    return size() - (m_currentDeleted ? 1 : 0);
}

void Recordset::settleDeleted(int)
{
    if (!m_currentDeleted)
        return;
    m_currentDeleted = false;
    if (m_current >= 0 && m_current < size()) {
        m_ids.erase(m_ids.begin() + m_current);
        m_positionsValid = false;
        m_positions.clear();
        m_cache.generation = ~quint64(0);
    }
}

void Recordset::leaveRow()
{
    if (m_editMode != dbEditNone) {
        m_editMode = dbEditNone;
        m_buffer.clear();
        m_changed.clear();
    }
}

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
    if (!hasPosition(0))
        throw Error::make(ErrorCode::NoCurrentRecord);
    moveTo(0, 1);
}

void Recordset::moveLast()
{
    checkOpen();
    leaveRow();
    settleDeleted(-1);
    if (size() == 0)
        throw Error::make(ErrorCode::NoCurrentRecord);
    moveTo(size() - 1, -1);
}

void Recordset::moveNext()
{
    checkOpen();
    leaveRow();
    if (m_currentDeleted) {
        settleDeleted(1); // the next row has moved into the current position
    } else {
        if (eof())
            throw Error::make(ErrorCode::NoCurrentRecord);
        ++m_current;
    }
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
        settleDeleted(-1);
        --m_current;
    } else {
        if (bof())
            throw Error::make(ErrorCode::NoCurrentRecord);
        --m_current;
    }
    if (m_current < 0) {
        m_current = -1;
        return;
    }
    if (m_current >= size())
        m_current = size() - 1;
    moveTo(m_current, -1);
}

void Recordset::resetCache(int first, int count, const std::vector<int> *fields) const
{
    const int columns = int(m_fields.size());
    m_cache.first = first;
    m_cache.count = count;
    m_cache.width = fields ? int(fields->size()) : columns;
    m_cache.cellOf.assign(size_t(columns), -1);
    for (int c = 0; c < m_cache.width; ++c)
        m_cache.cellOf[size_t(fields ? (*fields)[size_t(c)] : c)] = c;
    // Cells of a row are all written when it is found, and never read when it is not.
    m_cache.cells.resize(size_t(count) * size_t(m_cache.width));
    m_cache.found.assign(size_t(count), 0);
    m_cache.text.clear();
}

void Recordset::storeRow(int slot, sqlite3_stmt *stmt, int firstColumn) const
{
    const int width = m_cache.width;
    Cell *row = m_cache.cells.data() + size_t(slot) * size_t(width);
    for (int c = 0; c < width; ++c) {
        Cell &cell = row[c];
        const int col = firstColumn + c;
        cell.type = sqlite3_column_type(stmt, col);
        switch (cell.type) {
        case SQLITE_INTEGER: cell.i = sqlite3_column_int64(stmt, col); break;
        case SQLITE_FLOAT: cell.d = sqlite3_column_double(stmt, col); break;
        case SQLITE_NULL: break;
        default: {
            const char *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
            cell.length = sqlite3_column_bytes(stmt, col);
            cell.offset = int(m_cache.text.size());
            m_cache.text.append(p, size_t(cell.length));
            cell.type = SQLITE_TEXT;
            break;
        }
        }
    }
    m_cache.found[size_t(slot)] = 1;
}

void Recordset::readFieldInBlocks(int index) const
{
    if (m_inBlocks[size_t(index)])
        return;
    m_inBlocks[size_t(index)] = 1;
    m_blockFields.push_back(index);
    QString columns = QStringLiteral("SELECT rowid");
    for (int f : m_blockFields)
        columns += QLatin1Char(',') + quoteId(m_fields.at(f).name);
    m_rangeSql.clear();
    for (const QString &part : std::as_const(m_rangeFrom))
        m_rangeSql.append(columns + part);
    m_blockSql = columns + m_idsFrom;
}

void Recordset::loadRows(int position, int direction) const
{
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
    if (m_idsComplete)
        last = std::min(known, last);
    if (direction < 0) {
        first = std::max(0, position - rows + 1);
        last = position + 1;
    }
    int count = last - first;
    m_blockRows = rows;
    resetCache(first, count, &m_blockFields);
    // Read the block as a range of the key, and take its rows while they are the keyset's rows
    // in turn. A row added, deleted or given another key by anyone since the open breaks the
    // run; the rest of the block is then read by id.
    int matched = 0;
    const bool inTurn = readRange(first, count, matched);
    if (!m_idsComplete && first + count > known) {
        if (inTurn && matched < count)
            markKeysetComplete(); // the key's range ran out: the keyset's last row was read
        else if (!inTurn)
            completeKeyset();
    }
    if (first + count > int(m_ids.size())) {
        count = int(m_ids.size()) - first;
        m_cache.count = count;
    }
    for (int slot = matched; slot < count; slot += BlockSize)
        loadByIds(slot, std::min(count, slot + BlockSize));
    m_cache.generation = m_connection->generation();
}

// Reads rows of the key's range from position first on into the cache, while they are the
// keyset's rows in turn; rows past the part of the keyset read so far are its next rows.
// False when a row out of turn ended the read.
bool Recordset::readRange(int first, int count, int &matched) const
{
    // Past the rows known so far, the range starts at the last known row, read again and skipped.
    bool skip = first >= int(m_ids.size());
    const qint64 anchor = m_ids[size_t(skip ? first - 1 : first)];
    for (int part = 0; matched < count && part < m_rangeSql.size(); ++part) {
        Statement st = m_connection->prepare(m_rangeSql.at(part));
        sqlite3_bind_int64(st.raw(), 1, anchor);
        sqlite3_bind_int(st.raw(), 2, count - matched + (skip ? 1 : 0));
        while (matched < count && st.step()) {
            const qint64 id = sqlite3_column_int64(st.raw(), 0);
            if (skip) {
                skip = false;
                if (id != anchor)
                    return false;
                continue;
            }
            const size_t at = size_t(first + matched);
            if (at < m_ids.size()) {
                if (id != m_ids[at])
                    return false;
            } else {
                m_ids.push_back(id);
                m_positionsValid = false;
            }
            storeRow(matched++, st.raw(), 1);
        }
    }
    return !skip;
}

// Reads the cache slots [firstSlot, endSlot) (at most BlockSize) by their row ids.
void Recordset::loadByIds(int firstSlot, int endSlot) const
{
    const int count = endSlot - firstSlot;
    std::vector<std::pair<qint64, int>> idSlots;
    idSlots.reserve(size_t(count));
    Statement st = m_connection->prepare(m_blockSql);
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
    std::sort(idSlots.begin(), idSlots.end());
    while (st.step()) {
        const qint64 id = sqlite3_column_int64(st.raw(), 0);
        auto it = std::lower_bound(idSlots.begin(), idSlots.end(), std::make_pair(id, -1));
        if (it != idSlots.end() && it->first == id)
            storeRow(it->second, st.raw(), 1);
    }
}

void Recordset::loadSingle(int position) const
{
    m_blockRows = 0;
    resetCache(position, 1, nullptr);
    Statement st = m_connection->prepare(m_singleSql);
    sqlite3_bind_int64(st.raw(), 1, m_ids[size_t(position)]);
    if (st.step())
        storeRow(0, st.raw(), 1);
    m_cache.generation = m_connection->generation();
}

const Recordset::Cell *Recordset::currentCell(int index) const
{
    if (!hasPosition(m_current))
        throw Error::make(ErrorCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw Error::make(ErrorCode::RecordDeleted);
    if (m_cache.generation == m_connection->generation() && m_current >= m_cache.first &&
        m_current < m_cache.first + m_cache.count) {
        const int slot = m_current - m_cache.first;
        if (!m_cache.found[size_t(slot)])
            throw Error::make(ErrorCode::RecordDeleted); // deleted through another handle
        const int c = m_cache.cellOf[size_t(index)];
        if (c >= 0)
            return &m_cache.cells[size_t(slot) * size_t(m_cache.width) + size_t(c)];
    }
    // Not read yet: this row, or this field of it. A field asked for once is read in every
    // block from now on.
    if (m_loadDirection != 0)
        readFieldInBlocks(index);
    loadRows(m_current, m_loadDirection);
    const int slot = m_current - m_cache.first;
    if (!m_cache.found[size_t(slot)])
        throw Error::make(ErrorCode::RecordDeleted);
    return &m_cache.cells[size_t(slot) * size_t(m_cache.width) + size_t(m_cache.cellOf[size_t(index)])];
}

QVariant Recordset::cellValue(const Cell &cell, int type) const
{
    switch (cell.type) {
    case SQLITE_NULL: return type == dbBoolean ? QVariant(false) : QVariant();
    case SQLITE_INTEGER:
        switch (type) {
        case dbBoolean: return QVariant(cell.i != 0);
        case dbInteger:
        case dbLong: return QVariant(int(cell.i));
        case dbCurrency:
        case dbDouble: return QVariant(double(cell.i));
        case dbText:
        case dbMemo: return QVariant(QString::number(cell.i));
        default: return QVariant(cell.i);
        }
    case SQLITE_FLOAT: return ValueConverter::fromStorage(QVariant(cell.d), type);
    default: {
        QString s = QString::fromUtf8(m_cache.text.data() + cell.offset, cell.length);
        if (type == dbDate)
            return ValueConverter::fromStorage(QVariant(s), type);
        return QVariant(std::move(s));
    }
    }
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
    if (m_editMode != dbEditNone)
        return ValueConverter::fromStorage(m_buffer.at(index), type);
    if (m_type == Type::Snapshot) {
        if (m_current < 0 || m_current >= size())
            throw Error::make(ErrorCode::NoCurrentRecord);
        return m_rows[size_t(m_current)].at(index);
    }
    return cellValue(*currentCell(index), type);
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
    m_buffer[index] = ValueConverter::toStorage(m_fields.at(index), value);
    m_changed[index] = true;
}

void Recordset::addNew()
{
    checkOpen();
    checkUpdatable();
    m_buffer.clear();
    for (const Field &f : std::as_const(m_fields)) {
        QVariant v;
        try {
            v = ValueConverter::toStorage(f, f.defaultValue);
        } catch (const Error &) {
        }
        m_buffer.append(v);
    }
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
    m_editMode = dbEditNone;
    m_cache.generation = ~quint64(0); // edit starts from the row as stored now
    m_loadDirection = 0;
    QVariantList buffer;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Cell &c = *currentCell(i);
        switch (c.type) {
        case SQLITE_NULL: buffer.append(QVariant()); break;
        case SQLITE_INTEGER: buffer.append(QVariant(c.i)); break;
        case SQLITE_FLOAT: buffer.append(QVariant(c.d)); break;
        default: buffer.append(QString::fromUtf8(m_cache.text.data() + c.offset, c.length)); break;
        }
    }
    m_buffer = buffer;
    m_changed = QList<bool>(m_fields.size(), false);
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
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_changed.at(i)) {
            columns.append(quoteId(m_fields.at(i).name));
            values.append(m_buffer.at(i));
        }
    }
    const QString table = quoteId(m_table->name);
    if (adding) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 1; i <= columns.size(); ++i)
                marks.append(QStringLiteral("?%1").arg(i));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        try {
            Statement st = m_connection->prepare(sql);
            st.bindAll(values);
            st.run();
        } catch (const Error &e) {
            if (e.number() == ErrorCode::RelatedRecordsExist)
                raiseWriteError(QStringLiteral("insert"), m_buffer);
            throw;
        }
        const qint64 id = sqlite3_last_insert_rowid(m_connection->handle());
        m_ids.push_back(id);
        if (m_positionsValid)
            m_positions.insert(id, int(m_ids.size()) - 1);
        m_lastModified = Bookmark{id};
    } else {
        if (!columns.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < columns.size(); ++i)
                sets.append(QStringLiteral("%1 = ?%2").arg(columns.at(i)).arg(i + 1));
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                    .arg(table, sets.join(QLatin1Char(',')))
                                    .arg(columns.size() + 1);
            int changed = 0;
            try {
                Statement st = m_connection->prepare(sql);
                st.bindAll(values);
                st.bind(int(values.size()) + 1, m_editId);
                changed = st.run();
            } catch (const Error &e) {
                if (e.number() == ErrorCode::RelatedRecordsExist)
                    raiseWriteError(QStringLiteral("update"), m_buffer);
                throw;
            }
            if (changed == 0)
                throw Error::make(ErrorCode::RecordDeleted);
        }
        m_lastModified = Bookmark{m_editId};
    }
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_changed.clear();
}

void Recordset::raiseWriteError(const QString &operation, const QVariantList &newValues) const
{
    // A relation refused the change. Either a row this one refers to is missing (3201), or rows
    // of another table still refer to this one (3200).
    if (operation != QLatin1String("delete")) {
        for (const detail::ForeignKey &fk : m_table->foreignKeys) {
            QStringList where;
            QVariantList values;
            bool anyNull = false;
            for (int i = 0; i < fk.from.size(); ++i) {
                const int index = m_table->indexOf(fk.from.at(i));
                const QVariant v = index >= 0 ? newValues.value(index) : QVariant();
                anyNull = anyNull || v.isNull();
                where.append(QStringLiteral("%1 = ?%2").arg(quoteId(fk.to.at(i))).arg(i + 1));
                values.append(v);
            }
            if (anyNull)
                continue;
            Statement st = m_connection->prepareOnce(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                                         .arg(quoteId(fk.parent), where.join(QLatin1String(" AND "))));
            st.bindAll(values);
            if (!st.step())
                throw Error::make(ErrorCode::RelatedRecordRequired, fk.parent);
        }
    }
    QString child;
    for (const QString &other : m_connection->tableNames()) {
        auto info = m_connection->table(other);
        for (const detail::ForeignKey &fk : info->foreignKeys) {
            if (fk.parent.compare(m_table->name, Qt::CaseInsensitive) == 0 &&
                (child.isEmpty() || fk.onDelete.compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) != 0))
                child = info->name;
        }
    }
    throw Error::make(ErrorCode::RelatedRecordsExist, child);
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
    const qint64 id = m_ids[size_t(m_current)];
    int changed = 0;
    try {
        Statement st =
            m_connection->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteId(m_table->name)));
        st.bind(1, id);
        changed = st.run();
    } catch (const Error &e) {
        if (e.number() == ErrorCode::RelatedRecordsExist)
            raiseWriteError(QStringLiteral("delete"), QVariantList());
        throw;
    }
    if (changed == 0)
        throw Error::make(ErrorCode::RecordDeleted);
    m_currentDeleted = true;
    m_cache.generation = ~quint64(0);
}

int Recordset::positionOf(qint64 id) const
{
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
    if (m_currentDeleted) {
        settleDeleted(0);
        after = m_current - 1;
    }
    const int n = size();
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
        QByteArray shape; // which fields, and which of them are matched against Null
        for (int k = 0; k < indexes.size(); ++k) {
            shape.append(char(indexes.at(k))).append(values.at(k).isNull() ? 'n' : 'v');
            if (!values.at(k).isNull())
                bound.append(values.at(k));
        }
        QString &sql = m_findSql[shape];
        if (sql.isEmpty()) {
            QStringList where;
            int parameter = 0;
            for (int k = 0; k < indexes.size(); ++k) {
                const QString col = quoteId(m_fields.at(indexes.at(k)).name);
                if (values.at(k).isNull())
                    where.append(col + QLatin1String(" IS NULL"));
                else
                    where.append(QStringLiteral("%1 = ?%2").arg(col).arg(++parameter));
            }
            sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3")
                      .arg(m_table->columnList, quoteId(m_table->name), where.join(QLatin1String(" AND ")));
        }
        Statement st = m_connection->prepare(sql);
        st.bindAll(bound);
        while (st.step()) {
            const int pos = positionOf(sqlite3_column_int64(st.raw(), 0));
            if (pos < 0 || !better(pos, best))
                continue;
            best = pos;
            m_blockRows = 0;
            resetCache(pos, 1, nullptr);
            storeRow(0, st.raw(), 1);
        }
        m_cache.generation = best >= 0 ? m_connection->generation() : ~quint64(0);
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
    return Bookmark{m_type == Type::Keyset ? m_ids[size_t(m_current)] : qint64(m_current)};
}

void Recordset::setBookmark(const Bookmark &bookmark)
{
    checkOpen();
    leaveRow();
    settleDeleted(0);
    int pos = -1;
    if (bookmark.isValid())
        pos = m_type == Type::Keyset ? positionOf(bookmark.id) : (bookmark.id < size() ? int(bookmark.id) : -1);
    if (pos < 0)
        throw Error::make(ErrorCode::NotValidBookmark);
    moveTo(pos, 0);
}

Bookmark Recordset::lastModified() const
{
    checkOpen();
    if (!m_lastModified.isValid())
        throw Error::make(ErrorCode::NoCurrentRecord);
    return m_lastModified;
}

} // namespace dao
