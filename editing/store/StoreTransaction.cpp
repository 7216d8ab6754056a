/*
 * Wraps writes in a default-workspace transaction, and checks a statement's changed-row count,
 * throwing 3021 when it differs.
 */
#include "editing/store/StoreTransaction.h"

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

namespace StoreTransaction {

void run(const std::function<void()> &write)
{
    dao::Workspace &workspace = dao::Engine::instance().defaultWorkspace();
    workspace.beginTrans();
    try {
        write();
        workspace.commitTrans();
    } catch (...) {
        // The rollback comes before the rethrow, so the caller gets the first error with nothing
        // of the write stored.
        workspace.rollback();
        throw;
    }
}

void expectRows(dao::Database &db, const QString &table, const QString &sql, const QVariantList &parameters, int rows)
{
    if (db.execute(sql, parameters) != rows)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, table);
}

} // namespace StoreTransaction
