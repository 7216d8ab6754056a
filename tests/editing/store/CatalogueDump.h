#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/RowView.h"

#include <QFile>
#include <QStringList>

// Every row of every table of a catalogue, in storage order, each value with its
// storage type: two dumps are equal exactly when the tables hold the same values.
inline QStringList catalogueDump(dao::Database &db)
{
    QStringList tables;
    db.readRows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                               " ORDER BY name"),
                {}, [&](const dao::RowView &row) { tables.append(row.text(0).toString()); });
    QStringList rows;
    for (const QString &table : tables) {
        db.readRows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table), {},
                    [&](const dao::RowView &row) {
                        QStringList values{table};
                        for (int c = 0; c < row.columnCount(); ++c) {
                            const QVariant v = row.value(c);
                            values.append(v.isNull() ? QStringLiteral("NULL")
                                                     : QLatin1String(v.typeName()) + QLatin1Char(':') + v.toString());
                        }
                        rows.append(values.join(QLatin1Char('|')));
                    });
    }
    return rows;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
