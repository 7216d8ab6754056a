/*
 * Supplies the catalogue store's write steps: a default-workspace transaction, a fresh lookup of a
 * row by key, a row write that skips unchanged rows, and a statement run that checks its
 * changed-row count. storeRow joins the lookup and writeRow, choosing add or edit by whether an
 * original key was given; a missing row or a wrong count throws 3021.
 */
#include "editing/store/StoreWrites.h"

#include "editing/store/EditValues.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"

#include <QDate>

#include <cmath>

namespace store {

void inTransaction(const std::function<void()> &write)
{
    dao::Workspace &workspace = dao::Engine::instance().defaultWorkspace();
    workspace.beginTrans();
    try {
        write();
        workspace.commitTrans();
    } catch (...) {
        workspace.rollback();
        throw;
    }
}

std::shared_ptr<dao::Recordset> rowByKey(dao::Database &db, const QString &table, const dao::Recordset::Criteria &key)
{
    auto rs = db.openRecordset(table);
    rs->findFirst(key);
    if (rs->noMatch())
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, table);
    return rs;
}

namespace {

bool sameValue(const QVariant &stored, const QVariant &wanted)
{
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() == wanted.isNull();
    // Numbers count as equal within 0.00005: stored 12.99 and wanted 12.99004 match, so no edit is
    // made.
    if (wanted.typeId() == QMetaType::Double || wanted.typeId() == QMetaType::Int)
        return std::fabs(stored.toDouble() - wanted.toDouble()) < 0.00005;
    // A date matches either as the first ten characters of the stored text parsed as a date, or as
    // the stored value read as a date.
    if (wanted.typeId() == QMetaType::QDate)
        return EditValues::parseDate(stored.toString().left(10)) == wanted.toDate() ||
               stored.toDate() == wanted.toDate();
    // Letter case counts here: a change of case is a change to store.
    return stored.toString() == wanted.toString();
}

} // namespace

bool writeRow(dao::Recordset &rs, const QList<QPair<QString, QVariant>> &values, bool adding)
{
    if (!adding) {
        // Every field is compared before any edit, so an unchanged row is never opened for editing
        // and false is returned.
        bool differs = false;
        for (const auto &[field, value] : values)
            differs = differs || !sameValue(rs.value(field), value);
        if (!differs)
            return false;
        rs.edit();
    } else {
        rs.addNew();
    }
    for (const auto &[field, value] : values)
        rs.setValue(field, value);
    rs.update();
    return true;
}

bool storeRow(dao::Database &db, const QString &table, const QString &keyField, const QString &originalKey,
              const QList<QPair<QString, QVariant>> &values)
{
    // An empty original key means a new row. Otherwise the key's row is found afresh, and 3021
    // throws when it is gone.
    if (originalKey.isEmpty())
        return writeRow(*db.openRecordset(table), values, true);
    return writeRow(*rowByKey(db, table, {{keyField, originalKey}}), values, false);
}

void executeChanging(dao::Database &db, const QString &sql, const QVariantList &parameters, int expected,
                     const QString &table)
{
    if (db.execute(sql, parameters) != expected)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, table);
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace store
