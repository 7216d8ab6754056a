/*
 * Shared helpers for the data access tests: errorOf turns a call into the error number it throws,
 * workspace reaches the engine's single default workspace, and cell reads one value from a query.
 */
#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <gtest/gtest.h>
#include <functional>

// The engine error number a call throws; 0 when it throws none.
inline int errorOf(const std::function<void()> &call)
{
    // Only dao::Error is caught; any other exception leaves errorOf and fails the test that called
    // it.
    try {
        call();
    } catch (const dao::Error &e) {
        return e.number();
    }
    return 0;
}

inline dao::Workspace &workspace()
{
    // Every test uses this same workspace of the engine singleton, so databases and transactions
    // opened by one call are visible to the next.
    return dao::Engine::instance().defaultWorkspace();
}

inline QVariant cell(const std::shared_ptr<dao::Database> &db, const QString &sql, const QVariantList &params = {})
{
    auto rs = db->openRecordset(sql, params);
    // The first column of the first row, or a null QVariant when the query returns no rows.
    return rs->eof() ? QVariant() : rs->value(0);
}
