#include "platform/dao/SchemaEditor.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Error.h"

#include <QSet>
#include <sqlite3.h>

namespace dao::detail {

namespace {

QString quotedList(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out.append(quoteId(n));
    return out.join(QLatin1String(", "));
}

} // namespace

SchemaEditor::SchemaEditor(Connection &connection)
    : m_connection(connection)
{
}

// A Boolean gets NOT NULL DEFAULT 0 whatever required says, other required fields get NOT NULL
// with no default, and text types take the connection's collation.
QString SchemaEditor::columnDefinition(const Field &f)
{
    QString def = quoteId(f.name) + QLatin1Char(' ') + f.declaredType();
    if (f.type == dbBoolean)
        def += QLatin1String(" NOT NULL DEFAULT 0"); // a Boolean is never Null
    else if (f.required)
        def += QLatin1String(" NOT NULL");
    if (Field::isText(f.type))
        def += QLatin1String(" COLLATE ") + QLatin1String(Connection::Collation);
    return def;
}

void SchemaEditor::appendField(const QString &table, const Field &field)
{
    auto info = m_connection.table(table);
    if (!info)
        throw Error::make(ErrorCode::ItemNotFound, table);
    if (field.name.trimmed().isEmpty())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("field name"));
    if (info->indexOf(field.name) >= 0)
        throw Error::make(ErrorCode::FieldDefinedTwice, field.name);
    Field f = field;
    // SQLite cannot add a NOT NULL column without a default, so only a Boolean, which gets DEFAULT
    // 0, may be required; the check runs even when the table is empty.
    if (f.required && f.type != dbBoolean)
        throw Error::make(ErrorCode::InvalidArgument,
                          QStringLiteral("a required field cannot be appended to a table with rows"));
    m_connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteId(info->name), columnDefinition(f)));
    m_connection.schemaChanged();
}

void SchemaEditor::deleteField(const QString &table, const QString &field)
{
    auto info = m_connection.table(table);
    if (!info)
        throw Error::make(ErrorCode::ItemNotFound, table);
    const int index = info->indexOf(field);
    if (index < 0)
        throw Error::make(ErrorCode::ItemNotFound, field);
    const QString name = info->fields.at(index).name;
    // Each refusal below reports FieldInIndex: the field is marked inKey, is used by one of this
    // table's relations or an index, or is a parent key of another table's relation.
    if (info->fields.at(index).inKey)
        throw Error::make(ErrorCode::FieldInIndex, name);
    for (const ForeignKey &fk : info->foreignKeys)
        if (fk.from.contains(name, Qt::CaseInsensitive))
            throw Error::make(ErrorCode::FieldInIndex, name);
    {
        Statement st = m_connection.prepareOnce(
            QStringLiteral("SELECT 1 FROM pragma_index_list(?1) AS l JOIN pragma_index_info(l.name) AS i "
                           "WHERE i.name = ?2 COLLATE NOCASE"));
        st.bind(1, info->name);
        st.bind(2, name);
        if (st.step())
            throw Error::make(ErrorCode::FieldInIndex, name);
    }
    // Referenced as a parent key by another table?
    for (const QString &other : m_connection.tableNames()) {
        auto o = m_connection.table(other);
        for (const ForeignKey &fk : o->foreignKeys)
            if (fk.parent.compare(info->name, Qt::CaseInsensitive) == 0 && fk.to.contains(name, Qt::CaseInsensitive))
                throw Error::make(ErrorCode::FieldInIndex, name);
    }
    try {
        m_connection.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteId(info->name), quoteId(name)));
        m_connection.schemaChanged();
        return;
    } catch (const Error &) {
        // SQLite refuses to drop a column that a stored query or a trigger still names;
        // the old engine dropped it anyway. Rebuild the table without it.
    }
    ColumnChange change;
    change.drop = name;
    rebuild(info->name, change);
}

void SchemaEditor::resizeTextField(const QString &table, const QString &field, int size)
{
    auto info = m_connection.table(table);
    if (!info)
        throw Error::make(ErrorCode::ItemNotFound, table);
    const int index = info->indexOf(field);
    if (index < 0)
        throw Error::make(ErrorCode::ItemNotFound, field);
    const Field &f = info->fields.at(index);
    // Only a dbText field qualifies, with a size from 1 to 255; e.g. size 0 or a Memo field throws
    // InvalidArgument.
    if (f.type != dbText || size < 1 || size > 255)
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("size of field '%1'").arg(f.name));
    {
        // If any stored text is longer than the new size (length counts characters), FieldTooSmall
        // is thrown before the rebuild starts.
        Statement st = m_connection.prepareOnce(
            QStringLiteral("SELECT 1 FROM %1 WHERE length(%2) > ?1 LIMIT 1").arg(quoteId(info->name), quoteId(f.name)));
        st.bind(1, size);
        if (st.step())
            throw Error::make(ErrorCode::FieldTooSmall, f.name);
    }
    ColumnChange change;
    change.resize = f.name;
    change.newSize = size;
    rebuild(info->name, change);
}

void SchemaEditor::rebuild(const QString &table, const ColumnChange &change)
{
    if (m_connection.txDepth > 0)
        throw Error::make(ErrorCode::TableInUse, table); // foreign keys cannot be switched off inside a transaction
    sqlite3 *db = m_connection.handle();
    // The new table is built under a temporary name and then renamed to the old one's name.
    const QString temp = QStringLiteral("orvak_rebuild_") + table;

    // Columns with their declared type, constraints and collation.
    QStringList columnDefs, kept, keyCols;
    {
        Statement st = m_connection.prepareOnce(QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid"));
        st.bind(1, table);
        QList<QPair<int, QString>> pk;
        while (st.step()) {
            const QString name = st.column(0).toString();
            if (!change.drop.isEmpty() && name.compare(change.drop, Qt::CaseInsensitive) == 0)
                continue;
            QString type = st.column(1).toString();
            // The resized column's declared type becomes TEXT(n), e.g. TEXT(40) for size 40, and
            // keeps its other parts.
            if (!change.resize.isEmpty() && name.compare(change.resize, Qt::CaseInsensitive) == 0)
                type = QStringLiteral("TEXT(%1)").arg(change.newSize);
            QString def = quoteId(name) + QLatin1Char(' ') + type;
            if (st.columnInt(2))
                def += QLatin1String(" NOT NULL");
            // dflt_value is SQL text as written in the schema, so it is appended unquoted.
            if (!st.column(3).isNull())
                def += QLatin1String(" DEFAULT ") + st.column(3).toString();
            const char *coll = nullptr;
            const QByteArray tn = table.toUtf8(), cn = name.toUtf8();
            if (sqlite3_table_column_metadata(db, "main", tn.constData(), cn.constData(), nullptr, &coll, nullptr,
                                              nullptr, nullptr) == SQLITE_OK &&
                coll && qstricmp(coll, "BINARY") != 0)
                def += QLatin1String(" COLLATE ") + QString::fromUtf8(coll);
            columnDefs.append(def);
            kept.append(quoteId(name));
            // pk is the column's 1-based position in the primary key (0 when it is not in the
            // key), so sorting by it restores the key's column order.
            if (st.columnInt(4) > 0)
                pk.append({int(st.columnInt(4)), name});
        }
        std::sort(pk.begin(), pk.end());
        for (const auto &p : pk)
            keyCols.append(p.second);
    }
    QStringList constraints;
    if (!keyCols.isEmpty())
        constraints.append(QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(keyCols)));
    {
        // Indexes of origin 'u' come from UNIQUE constraints and have no SQL of their own to
        // replay, so they are rewritten as table constraints.
        Statement st = m_connection.prepareOnce(
            QStringLiteral("SELECT l.name FROM pragma_index_list(?) AS l WHERE l.origin = 'u' ORDER BY l.seq"));
        st.bind(1, table);
        QStringList uniques;
        while (st.step())
            uniques.append(st.column(0).toString());
        for (const QString &idx : uniques) {
            Statement ci =
                m_connection.prepareOnce(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            ci.bind(1, idx);
            QStringList cols;
            while (ci.step())
                cols.append(ci.column(0).toString());
            constraints.append(QStringLiteral("UNIQUE (%1)").arg(quotedList(cols)));
        }
    }
    auto info = m_connection.table(table);
    for (const ForeignKey &fk : info->foreignKeys)
        constraints.append(
            QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON UPDATE %4 ON DELETE %5")
                .arg(quotedList(fk.from), quoteId(fk.parent), quotedList(fk.to), fk.onUpdate, fk.onDelete));
    QStringList dependents; // explicit indexes and triggers on the table
    {
        // Explicit indexes and triggers are saved as their CREATE statements because dropping the
        // table drops them too.
        Statement st = m_connection.prepareOnce(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL"));
        st.bind(1, table);
        while (st.step())
            dependents.append(st.column(0).toString());
    }

    m_connection.schemaChanged();
    m_connection.execRaw("PRAGMA foreign_keys=OFF");
    m_connection.execRaw("PRAGMA legacy_alter_table=ON");
    auto restore = [&] {
        sqlite3_exec(db, "PRAGMA legacy_alter_table=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        m_connection.schemaChanged();
    };
    try {
        m_connection.execRaw("BEGIN IMMEDIATE");
        try {
            m_connection.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                  .arg(quoteId(temp), (columnDefs + constraints).join(QLatin1String(", "))));
            const QString cols = kept.join(QLatin1Char(','));
            // Copying rowid keeps every row's id as it was.
            m_connection.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                                  .arg(quoteId(temp), cols, quoteId(table)));
            m_connection.exec(QStringLiteral("DROP TABLE %1").arg(quoteId(table)));
            m_connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(temp), quoteId(table)));
            // The saved indexes and triggers are recreated on the renamed table, which by now has
            // the original name again.
            for (const QString &sql : std::as_const(dependents))
                m_connection.exec(sql);
            {
                // No relation was enforced during the copy, so a row that breaks one fails the
                // rebuild here; column 2 of foreign_key_check is the parent table.
                Statement check = m_connection.prepareOnce(QStringLiteral("PRAGMA foreign_key_check"));
                if (check.step())
                    throw Error::make(ErrorCode::RelatedRecordRequired, check.column(2).toString());
            }
            m_connection.execRaw("COMMIT");
        } catch (...) {
            // ROLLBACK runs directly and its result is ignored, so the error that is rethrown is
            // the original one.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void SchemaEditor::addCaseCascadeTriggers()
{
    // Each trigger fires after a parent key update where the old and new keys compare equal under
    // the column's collation yet differ byte for byte. It then writes the new key into the child
    // rows that held the old one.
    for (const QString &child : m_connection.tableNames()) {
        auto info = m_connection.table(child);
        int n = 0;
        for (const ForeignKey &fk : info->foreignKeys) {
            // n counts every relation of the child, cascading or not, so each relation gets its
            // own trigger name; e.g. the second relation of child Orders ends in Orders_2.
            ++n;
            if (fk.onUpdate.compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) != 0)
                continue;
            QStringList sameFolded, differsExactly, sets, where;
            for (int i = 0; i < fk.to.size(); ++i) {
                const QString p = quoteId(fk.to.at(i));
                const QString c = quoteId(fk.from.at(i));
                sameFolded.append(QStringLiteral("old.%1 = new.%1").arg(p));
                // One key part that differs under BINARY is enough, so those tests are joined with
                // OR, while the folded equality must hold for all parts.
                differsExactly.append(QStringLiteral("old.%1 IS NOT new.%1 COLLATE BINARY").arg(p));
                sets.append(QStringLiteral("%1 = new.%2").arg(c, p));
                where.append(QStringLiteral("%1 = old.%2").arg(c, p));
            }
            const QString name = QStringLiteral("orvak_case_cascade_%1_%2").arg(child).arg(n);
            // IF NOT EXISTS lets this run again without failing on triggers that already exist.
            m_connection.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW "
                                             "WHEN (%4) AND (%5) BEGIN UPDATE %6 SET %7 WHERE %8; END")
                                  .arg(quoteId(name), quotedList(fk.to), quoteId(fk.parent),
                                       sameFolded.join(QLatin1String(" AND ")),
                                       differsExactly.join(QLatin1String(" OR ")), quoteId(child),
                                       sets.join(QLatin1String(", ")), where.join(QLatin1String(" AND "))));
        }
    }
    m_connection.schemaChanged();
}

} // namespace dao::detail
