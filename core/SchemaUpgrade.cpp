/*
 * Upgrades the option and layout tables one step at a time. Each step recognises the earlier
 * layout by a field count, a field size or a Null value, and does nothing otherwise, so a run on a
 * current catalogue changes nothing. The Properties steps run in a fixed order inside one
 * transaction: the fields are appended first, so that writeOptionDefaults can read and set Volume
 * and the other new fields. Appearance follows in a transaction of its own.
 */
#include "core/SchemaUpgrade.h"

#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"

#include <QDir>

namespace {

const QString propertiesTable = QStringLiteral("Properties");
const QString appearanceTable = QStringLiteral("Appearance");
const QString playerAppField = QStringLiteral("Player App");

// Runs one step of the upgrade inside a transaction of the default workspace.
template<typename Step>
void inTransaction(Step step)
{
    dao::Workspace &ws = dao::Engine::instance().defaultWorkspace();
    // The transaction commits only after step returns; any exception rolls it back and is rethrown
    // unchanged to the caller.
    ws.beginTrans();
    try {
        step();
    } catch (...) {
        ws.rollback();
        throw;
    }
    ws.commitTrans();
}

// The single row of a one-row table, opened and made current.
std::shared_ptr<dao::Recordset> singleRow(dao::Database &db, const QString &table)
{
    auto rs = db.openRecordset(table);
    rs->moveFirst();
    return rs;
}

} // namespace

SchemaUpgrade::SchemaUpgrade(dao::Database &catalogueDb, QString programFolder)
    : m_db(catalogueDb)
    , m_programFolder(std::move(programFolder))
{
}

void SchemaUpgrade::Upgrade_Database_Schema()
{
    upgradeProperties();
    upgradeAppearance();
}

void SchemaUpgrade::upgradeProperties()
{
    inTransaction([this] {
        appendPropertiesFields();
        widenPlayerApp();
        writeOptionDefaults();
    });
}

void SchemaUpgrade::appendPropertiesFields()
{
    dao::TableDef properties = m_db.tableDef(propertiesTable);
    // Exactly 13 fields marks the earlier layout; any other count, including the current 18,
    // leaves the table untouched, so a repeated run appends nothing.
    if (properties.fieldCount() != earlierPropertiesFields)
        return;
    // The appended fields read as Null in the existing row until writeOptionDefaults fills them
    // within the same transaction.
    properties.append(properties.createField(QStringLiteral("Volume"), dao::dbLong));
    properties.append(properties.createField(QStringLiteral("Export Char"), dao::dbText, 1));
    properties.append(properties.createField(QStringLiteral("Export String"), dao::dbText, 1));
    properties.append(properties.createField(QStringLiteral("Export Path"), dao::dbText, exportPathSize));
    properties.append(properties.createField(QStringLiteral("Remote Player"), dao::dbBoolean));
}

void SchemaUpgrade::widenPlayerApp()
{
    dao::TableDef properties = m_db.tableDef(propertiesTable);
    // Only a 50-character Player App is widened; one already at 150 characters is skipped.
    if (properties.field(playerAppField).size != earlierPlayerAppSize)
        return;

    // The old value is read out first because deleting the field discards it; an empty or Null
    // value is remembered as empty.
    QString remembered;
    {
        auto rs = singleRow(m_db, propertiesTable);
        const QVariant value = rs->value(playerAppField);
        if (!value.isNull() && !value.toString().isEmpty())
            remembered = value.toString();
        // Closed before the field is deleted; the row is reopened below so that it sees the new
        // field.
        rs->close();
    }

    // Deleting and appending makes Player App the last field; every reader goes by name.
    properties.deleteField(playerAppField);
    properties.append(properties.createField(playerAppField, dao::dbText, playerAppSize));

    auto rs = singleRow(m_db, propertiesTable);
    rs->edit();
    // An empty remembered value is written back as Null, never as an empty string.
    rs->setValue(playerAppField, remembered.isEmpty() ? QVariant() : QVariant(remembered));
    rs->update();
    rs->close();
}

void SchemaUpgrade::writeOptionDefaults()
{
    auto rs = singleRow(m_db, propertiesTable);
    // A non-Null Volume leaves the row unchanged, so the defaults are written once and never
    // overwrite options already set.
    if (!rs->value(QStringLiteral("Volume")).isNull()) {
        rs->close();
        return;
    }
    rs->edit();
    rs->setValue(QStringLiteral("Volume"), 30000);
    rs->setValue(QStringLiteral("Export Char"), QStringLiteral(","));
    rs->setValue(QStringLiteral("Export String"), QStringLiteral("\""));
    // cleanPath tidies the joined path: a program folder "/opt/orvak/" gives "/opt/orvak//Export",
    // which is cleaned to "/opt/orvak/Export".
    rs->setValue(QStringLiteral("Export Path"), QDir::cleanPath(m_programFolder + QStringLiteral("/Export")));
    rs->setValue(QStringLiteral("Remote Player"), true);
    rs->update();
    rs->close();
}

void SchemaUpgrade::upgradeAppearance()
{
    dao::TableDef appearance = m_db.tableDef(appearanceTable);
    // The count is checked before the transaction starts; a table with any count other than 46
    // gets neither new fields nor values.
    if (appearance.fieldCount() != earlierAppearanceFields)
        return;
    // The lambda captures appearance by reference, so the fields are appended to the same TableDef
    // whose count was just checked.
    inTransaction([&] {
        for (const char *name : {"Main Top", "Main Left", "Remote Top", "Remote Left"})
            appearance.append(appearance.createField(QString::fromLatin1(name), dao::dbLong));

        auto rs = singleRow(m_db, appearanceTable);
        rs->edit();
        // The four new fields get these fixed starting values in the single row instead of staying
        // Null.
        rs->setValue(QStringLiteral("Main Top"), -1);
        rs->setValue(QStringLiteral("Main Left"), 0);
        rs->setValue(QStringLiteral("Remote Top"), -1);
        rs->setValue(QStringLiteral("Remote Left"), 0);
        rs->update();
        rs->close();
    });
}
