#include "views/ListQueryLoader.h"

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/RowView.h"
#include "platform/dao/Workspace.h"
#include "views/ViewScreenDef.h"

#include <QFile>
#include <QLoggingCategory>
#include <QVarLengthArray>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcViewList, "orvak.views.list")

ListQueryLoader::Result ListQueryLoader::load(const QString &databasePath, const ViewScreenDef &def,
                                              const QString &ListSql, bool unassignedOnly)
{
    Result result;
    result.rows.clear(int(def.columns.size()));
    m_listSql = ListSql;
    try {
        openListDb(databasePath);
        replaceStoredQuery(ListSql);
        readRows(def, ListSql, unassignedOnly, result);
        result.ok = true;
    } catch (const dao::Error &error) {
        result.rows.clear(int(def.columns.size()));
        result.ListCount = 0;
        result.error = error.description();
        qCWarning(lcViewList).noquote() << "The list cannot be read:" << error.number() << result.error;
    }
    return result;
}

namespace {

// The file a path names now: a catalogue copied or restored into its place is
// another file.
ListQueryLoader::FileId fileId(const QString &path)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

} // namespace

void ListQueryLoader::openListDb(const QString &databasePath)
{
    // A refill of the same catalogue file keeps its connection, and with it the
    // pages SQLite has cached; anything else opens the file afresh.
    const FileId file = fileId(databasePath);
    if (m_listDb && m_listDb->isOpen() && m_listPath == databasePath && file.inode != 0 && file == m_listFile)
        return;
    m_listDb.reset();
    m_listPath.clear();
    m_listDb = dao::Engine::instance().defaultWorkspace().openDatabase(databasePath);
    m_listPath = databasePath;
    m_listFile = file;
}

void ListQueryLoader::replaceStoredQuery(const QString &sql)
{
    // "Sort View" is the stored copy of the list's query. The rows are read from
    // the SQL itself, so a copy that cannot be replaced (a read-only catalogue,
    // another program holding the file) never puts another query's rows in the
    // list. The connection retries a busy catalogue for a moment first.
    try {
        QString select = sql.trimmed();
        while (select.endsWith(QLatin1Char(';')))
            select.chop(1);
        if (m_listDb->queryDefNames().contains(queryName())) {
            // A refill of the same query (Refresh, the unassigned box) keeps the copy.
            if (m_listDb->queryDef(queryName()).sql().trimmed() == select.trimmed())
                return;
            m_listDb->deleteQueryDef(queryName());
        }
        m_listDb->createQueryDef(queryName(), sql);
    } catch (const dao::Error &error) {
        qCWarning(lcViewList).noquote() << "Cannot store the list's query:" << error.number() << error.description();
    }
}

void ListQueryLoader::readRows(const ViewScreenDef &def, const QString &sql, bool unassignedOnly, Result &result)
{
    // The rows are read once, as SQLite's own UTF-8, into the list's storage: a
    // large list keeps no second copy of its rows and converts a text only when
    // it is shown.
    const bool filtered = unassignedOnly && def.filterEnabled;
    const int magazine = def.magazineQueryColumn;
    const int slot = def.slotQueryColumn;
    QVarLengthArray<int, 8> queryColumns;
    for (const ViewColumn &column : def.columns)
        queryColumns.append(column.queryColumn);
    static const char blank[] = " ";
    ViewRows &rows = result.rows;
    rows.reserve(m_lastRows, m_lastPoolBytes, m_lastDistinct);
    result.ListCount = m_listDb->readRows(sql, {}, [&](const dao::RowView &row) {
        const bool unassigned = row.isNull(magazine);
        if (filtered && !unassigned)
            return;
        const bool blanks = def.blankUnassigned && unassigned;
        for (const int q : queryColumns) {
            if (blanks && (q == magazine || q == slot))
                rows.addCell(blank, 1);
            else
                rows.addCell(row.utf8(q)); // a Null reads as a null view and is kept as Null
        }
    });
    m_lastDistinct = rows.distinctCounts();
    rows.squeeze();
    m_lastRows = std::size_t(rows.rowCount());
    m_lastPoolBytes = rows.poolBytes();
}
