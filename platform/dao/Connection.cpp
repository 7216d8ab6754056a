#include "platform/dao/Connection.h"

#include "platform/dao/Error.h"
#include "platform/dao/PasswordVerifier.h"
#include "platform/dao/TextFold.h"
#include "platform/dao/ValueConverter.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <sqlite3.h>

namespace dao::detail {

namespace {

// Holds weak pointers only, so the registry never keeps a connection open; expired entries are
// swept in acquire when a new connection is added.
QHash<QString, std::weak_ptr<Connection>> &registry()
{
    static QHash<QString, std::weak_ptr<Connection>> r;
    return r;
}

// Collation callback for UNICASE: passes both UTF-8 byte runs with their lengths to TextFold,
// whose negative, zero or positive result SQLite uses for ordering.
int collate(void *, int na, const void *a, int nb, const void *b)
{
    return TextFold::compareUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL in any argument makes the result NULL, as SQL's own LIKE does, before any text is
    // read.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // Zero means no escape character. With three arguments the escape must be exactly one code
    // point, counted in UCS-4 so a character outside the BMP still counts as one.
    char32_t escape = 0;
    if (argc == 3) {
        const auto *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const QString es = QString::fromUtf8(e, sqlite3_value_bytes(argv[2]));
        const QList<uint> cps = es.toUcs4();
        if (cps.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = cps.first();
    }
    // like(pattern, text [, escape]): X LIKE Y calls like(Y, X).
    const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    // Byte lengths are passed, so neither string needs a terminator; the match becomes 1 or 0.
    sqlite3_result_int(ctx, TextFold::like(pattern, np, text, nt, escape) ? 1 : 0);
}

// Turns a column's stored default expression into a value: NULL gives a null value, a quoted
// literal gives a string, then an integer is tried, then a double, and anything else, such as
// CURRENT_TIMESTAMP, stays as its text.
QVariant parseDefault(const QVariant &sqlDefault)
{
    if (sqlDefault.isNull())
        return QVariant();
    QString s = sqlDefault.toString().trimmed();
    // Peels each enclosing pair of parentheses and trims between, so "( (3) )" becomes "(3)" and
    // then "3".
    while (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    // The quotes are dropped and doubled quotes collapse, so 'it''s' yields it's.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        return s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    // Integers are tried before doubles so 42 stays an integer rather than 42.0.
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return QVariant(n);
    const double d = s.toDouble(&ok);
    if (ok)
        return QVariant(d);
    return s;
}

} // namespace

// Overrides both the two- and three-argument like, so LIKE and LIKE ... ESCAPE both fold case
// through TextFold. Works on any native handle, not only those opened by acquire.
void Connection::registerFunctions(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, Collation, SQLITE_UTF8, nullptr, collate, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
}

// The check order picks the error: an empty path or a missing directory is InvalidPath, a missing
// file or a directory is FileNotFound. The canonical path is the registry key, so a relative
// spelling or a symlink of an open file gets the live connection without opening anything.
std::shared_ptr<Connection> Connection::acquire(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.dir().exists())
        throw Error::make(ErrorCode::InvalidPath, path);
    if (!info.exists() || !info.isFile())
        throw Error::make(ErrorCode::FileNotFound, path);
    const QString canonical = info.canonicalFilePath();
    auto &reg = registry();
    if (auto existing = reg.value(canonical).lock())
        return existing;

    sqlite3 *db = nullptr;
    const QByteArray native = QFile::encodeName(canonical);
    // The program uses its connections from one thread (the GUI thread), so SQLite's own locking is off.
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even on failure, so it is closed before throwing.
        sqlite3_close_v2(db);
        throw Error::make(ErrorCode::FileNotFound, path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Reading sqlite_master forces SQLite to read the file, so a non-database or a locked file
    // shows up here rather than on first use. The low byte of the extended code is the primary
    // code: busy or locked becomes FileInUse, anything else UnrecognizedFormat.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw Error::make(ErrorCode::FileInUse, path);
        throw Error::make(ErrorCode::UnrecognizedFormat, path);
    }
    // SQLite starts each connection with foreign keys off, so every open turns them on.
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    registerFunctions(db);
    auto conn = std::make_shared<Connection>(db, canonical);
    conn->hasPassword = PasswordVerifier::hasPassword(db);
    for (auto it = reg.begin(); it != reg.end();) {
        if (it.value().expired())
            it = reg.erase(it);
        else
            ++it;
    }
    reg.insert(canonical, conn);
    return conn;
}

// Connections whose last owner has gone are skipped but stay in the registry.
QList<std::shared_ptr<Connection>> Connection::all()
{
    QList<std::shared_ptr<Connection>> out;
    for (const auto &w : std::as_const(registry()))
        if (auto c = w.lock())
            out.append(c);
    return out;
}

Connection::Connection(sqlite3 *db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{
}

// An open transaction is rolled back and cached statements finalized before the close;
// sqlite3_close_v2 defers the real close while any other statement is still unfinalized.
Connection::~Connection()
{
    if (txDepth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    sqlite3_close_v2(m_db);
}

// Cached by exact SQL text with SQLITE_PREPARE_PERSISTENT, so the same text reuses one
// sqlite3_stmt; the false flag leaves it to the cache rather than to the Statement. A failed
// prepare throws through raise and caches nothing.
Statement Connection::prepare(const QString &sql)
{
    if (sqlite3_stmt *s = m_cache.value(sql))
        return Statement(this, s, false);
    sqlite3_stmt *s = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK)
        raise(rc);
    m_cache.insert(sql, s);
    return Statement(this, s, false);
}

// Not cached; the true flag makes the returned Statement its owner.
Statement Connection::prepareOnce(const QString &sql)
{
    sqlite3_stmt *s = nullptr;
    const QByteArray u = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &s, &tail);
    if (rc != SQLITE_OK)
        raise(rc);
    // Text of only whitespace or comments compiles to no statement.
    if (!s)
        throw Error::make(ErrorCode::SyntaxError, QStringLiteral("empty statement"));
    // Only the first statement is compiled; a tail beyond whitespace and one semicolon is refused,
    // so "SELECT 1;" passes but "SELECT 1; DELETE FROM t" throws.
    if (tail && *tail) {
        const QByteArray rest = QByteArray(tail).trimmed();
        if (!rest.isEmpty() && rest != ";") {
            sqlite3_finalize(s);
            throw Error::make(ErrorCode::SyntaxError, QStringLiteral("more than one statement"));
        }
    }
    return Statement(this, s, true);
}

void Connection::exec(const QString &sql)
{
    execRaw(sql.toUtf8().constData());
}

void Connection::execRaw(const char *sql)
{
    // Any text might write, so pending keysets are completed first; the error comes from the
    // connection's state in raise, which is why the message buffer is only freed.
    beforeChange();
    char *msg = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        raise(rc);
}

// Cached by case-folded name, so "Orders" and "ORDERS" share one definition. A view, or a name
// tableNames leaves out, gives nullptr.
std::shared_ptr<const TableInfo> Connection::table(const QString &name)
{
    const QString key = name.toCaseFolded();
    if (auto t = m_tables.value(key))
        return t;
    const QString stored = objectName(name);
    if (stored.isEmpty() || !tableNames().contains(stored))
        return nullptr;
    auto info = std::make_shared<TableInfo>();
    info->name = stored;
    {
        // hidden = 0 drops hidden columns from the listing; pk is each column's position in the
        // primary key, 0 for none.
        Statement st = prepareOnce(QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?) WHERE hidden = 0 ORDER BY cid"));
        st.bind(1, stored);
        QList<QPair<int, int>> pk;
        while (st.step()) {
            Field f = Field::fromDeclaredType(st.column(0).toString(), st.column(1).toString());
            f.required = st.columnInt(2) != 0;
            f.ordinal = int(info->fields.size());
            f.defaultValue = ValueConverter::fromStorage(parseDefault(st.column(3)), f.type);
            const int pkIndex = int(st.columnInt(4));
            f.inKey = pkIndex > 0;
            if (pkIndex > 0)
                pk.append({pkIndex, f.ordinal});
            info->fields.append(f);
        }
        // Sorting by key position gives keyColumns in key order: with columns id, a, b and PRIMARY
        // KEY (b, id), pk holds (2,0) and (1,2), so keyColumns becomes 2, 0.
        std::sort(pk.begin(), pk.end());
        for (const auto &p : pk)
            info->keyColumns.append(p.second);
    }
    {
        // A multi-column foreign key comes as one row per column pair sharing an id; a new
        // ForeignKey starts when the id changes, and seq ordering keeps from and to paired.
        Statement st = prepareOnce(QStringLiteral(
            "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?) "
            "ORDER BY id, seq"));
        st.bind(1, stored);
        qint64 lastId = -1;
        while (st.step()) {
            if (st.columnInt(0) != lastId) {
                lastId = st.columnInt(0);
                info->foreignKeys.append(
                    ForeignKey{st.column(1).toString(), {}, {}, st.column(4).toString(), st.column(5).toString()});
            }
            ForeignKey &fk = info->foreignKeys.last();
            fk.from.append(st.column(2).toString());
            fk.to.append(st.column(3).toString());
        }
    }
    QStringList cols;
    for (const Field &f : std::as_const(info->fields))
        cols.append(quoteId(f.name));
    info->columnList = cols.join(QLatin1Char(','));
    m_tables.insert(key, info);
    return info;
}

// Names beginning with sqlite_, SQLite's internal tables, and orvak_password are left out.
QStringList Connection::tableNames()
{
    QStringList out;
    Statement st = prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                       "AND name <> 'orvak_password' ORDER BY rowid"));
    while (st.step())
        out.append(st.column(0).toString());
    return out;
}

QStringList Connection::viewNames()
{
    QStringList out;
    Statement st = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY rowid"));
    while (st.step())
        out.append(st.column(0).toString());
    return out;
}

// COLLATE NOCASE folds ASCII letters only. The stored spelling is returned so later SQL names the
// object as created; tables and views share this lookup, so a view cannot be created under a
// table's name.
QString Connection::objectName(const QString &name)
{
    Statement st = prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE "
                       "AND name <> 'orvak_password'"));
    st.bind(1, name);
    return st.step() ? st.column(0).toString() : QString();
}

QString Connection::viewSql(const QString &name)
{
    Statement st =
        prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    st.bind(1, name);
    if (!st.step())
        return QString();
    const QString sql = st.column(0).toString();
    // The stored text is "CREATE VIEW <name> AS <select>"; the query's text is the select.
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|\\S+)\\s+AS\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern skips the CREATE VIEW head whether the name is double-quoted with doubled
    // quotes, bracketed or bare; without a match the whole stored text is returned.
    const auto m = head.match(sql);
    return m.hasMatch() ? sql.mid(m.capturedLength()) : sql;
}

void Connection::addPendingKeyset(const void *owner, std::function<void()> complete)
{
    m_pendingKeysets.emplace_back(owner, std::move(complete));
}

// Erases every entry of that owner, so a recordset withdraws its completion when it no longer
// needs it.
void Connection::removePendingKeyset(const void *owner)
{
    std::erase_if(m_pendingKeysets, [owner](const auto &p) { return p.first == owner; });
}

// Runs completions newest first. Each is moved out and popped before it runs, so a completion that
// adds or removes keysets does not disturb the entry being run.
void Connection::beforeChange()
{
    while (!m_pendingKeysets.empty()) {
        const auto complete = std::move(m_pendingKeysets.back().second);
        m_pendingKeysets.pop_back();
        complete();
    }
}

// Cached statements may be compiled against the old schema, so all are finalized and definitions
// dropped; the bump changes generation() even when no row changed.
void Connection::schemaChanged()
{
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    m_tables.clear();
    ++m_schemaGeneration;
}

// Row changes count in the low bits and schema changes are shifted up 40 bits: after 5 row changes
// and 2 schema changes the value is 2·2^40 + 5 = 2199023255557.
quint64 Connection::generation() const
{
    return quint64(sqlite3_total_changes64(m_db)) + (m_schemaGeneration << 40);
}

// Depth 0 opens the real transaction; deeper levels use savepoints named by the depth before the
// increment, so the second level is dao_1. Depth rises only after the statement succeeds.
void Connection::beginLevel()
{
    if (txDepth == 0)
        execRaw("BEGIN");
    else
        exec(QStringLiteral("SAVEPOINT dao_%1").arg(txDepth));
    ++txDepth;
}

// The savepoint name is depth minus one to match beginLevel: at depth 3 it releases dao_2.
void Connection::commitLevel()
{
    if (txDepth == 0)
        throw Error::make(ErrorCode::NoTransaction);
    if (txDepth == 1)
        execRaw("COMMIT");
    else
        exec(QStringLiteral("RELEASE dao_%1").arg(txDepth - 1));
    --txDepth;
}

// Depth is lowered first, so it then names the innermost savepoint: depth 3 rolls back to dao_2.
// ROLLBACK TO leaves the savepoint open, hence the RELEASE in the same text. Definitions are
// dropped too, since undone statements may have changed the schema.
void Connection::rollbackLevel()
{
    if (txDepth == 0)
        throw Error::make(ErrorCode::NoTransaction);
    --txDepth;
    ++m_schemaGeneration; // rows may have gone back: cached row values are stale
    m_tables.clear();
    if (txDepth == 0)
        execRaw("ROLLBACK");
    else
        exec(QStringLiteral("ROLLBACK TO dao_%1; RELEASE dao_%1").arg(txDepth));
}

// Extended codes pick out constraint kinds first; anything else falls to the primary code in the
// low byte.
void Connection::raise(int rc, const QString &context)
{
    const int ext = sqlite3_extended_errcode(m_db);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: throw Error::make(ErrorCode::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // The message ends in table.column, so "NOT NULL constraint failed: orders.qty" yields
        // qty.
        const QString col = msg.section(QLatin1Char('.'), -1);
        throw Error::make(ErrorCode::RequiredNull, col);
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY: throw Error::make(ErrorCode::RelatedRecordsExist, context);
    case SQLITE_CONSTRAINT_TRIGGER: // ON DELETE RESTRICT reports through its action
        if (msg.contains(QLatin1String("FOREIGN KEY")))
            throw Error::make(ErrorCode::RelatedRecordsExist, context);
        break;
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw Error::make(ErrorCode::Locked);
    case SQLITE_READONLY: throw Error::make(ErrorCode::ReadOnly);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: throw Error::make(ErrorCode::UnrecognizedFormat, m_path);
    case SQLITE_ERROR:
        // "no such table: x" yields x; any other plain error is reported as a syntax error with
        // the whole message.
        if (msg.startsWith(QLatin1String("no such table")))
            throw Error::make(ErrorCode::NoSuchTableOrQuery, msg.section(QLatin1String(": "), 1));
        throw Error::make(ErrorCode::SyntaxError, msg);
    default: throw Error::make(ErrorCode::Reserved, msg);
    }
}

} // namespace dao::detail
