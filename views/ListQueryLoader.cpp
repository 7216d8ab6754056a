#include "views/ListQueryLoader.h"

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/RowView.h"
#include "platform/dao/Workspace.h"
#include "views/ViewScreenDef.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcViewList, "orvak.views.list")

ListQueryLoader::Result ListQueryLoader::load(const QString &databasePath, const ViewScreenDef &def,
                                              const QString &ListSql, bool unassignedOnly)
{
    Result result;
    result.rows.clear(int(def.columns.size()));
    m_listSql = ListSql;
    try {
        m_listDb.reset();
        m_listDb = dao::Engine::instance().defaultWorkspace().openDatabase(databasePath);
        replaceStoredQuery(ListSql);
        readRows(def, unassignedOnly, result);
        result.ok = true;
    } catch (const dao::Error &error) {
        result.rows.clear(int(def.columns.size()));
        result.ListCount = 0;
        result.error = error.description();
        qCWarning(lcViewList).noquote() << "The list cannot be read:" << error.number() << result.error;
    }
    return result;
}

void ListQueryLoader::replaceStoredQuery(const QString &sql)
{
    // The query may not be there yet; a failure to create it shows when it is read back.
    try {
        m_listDb->deleteQueryDef(queryName());
    } catch (const dao::Error &) {
    }
    try {
        m_listDb->createQueryDef(queryName(), sql);
    } catch (const dao::Error &error) {
        qCWarning(lcViewList).noquote() << "Cannot store the list's query:" << error.number() << error.description();
    }
}

void ListQueryLoader::readRows(const ViewScreenDef &def, bool unassignedOnly, Result &result)
{
    const dao::QueryDef ListQuery = m_listDb->queryDef(queryName());
    // The rows are read straight from the stored query, once, into the list's
    // storage: a large list keeps no second copy of its rows.
    const bool filtered = unassignedOnly && def.filterEnabled;
    const int magazine = def.magazineQueryColumn;
    const int slot = def.slotQueryColumn;
    static const char16_t blank[] = u" ";
    ViewRows &rows = result.rows;
    result.ListCount = m_listDb->readRows(ListQuery.name(), {}, [&](const dao::RowView &row) {
        const bool unassigned = row.isNull(magazine);
        if (filtered && !unassigned)
            return;
        for (const ViewColumn &column : def.columns) {
            const int q = column.queryColumn;
            if (def.blankUnassigned && unassigned && (q == magazine || q == slot)) {
                rows.addCell(blank, 1);
                continue;
            }
            rows.addCell(row.text(q)); // a Null reads as a null view and is kept as Null
        }
    });
    rows.squeeze();
}
