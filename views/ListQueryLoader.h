#pragma once

#include "views/ViewRows.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dao {
class Database;
}
struct ViewScreenDef;

// The View list's fill from the catalogue: on a connection of its own (opened by
// path, without the password), it replaces the stored query "Sort View" with the
// list's SQL (the stored copy) and reads the rows of that SQL once into compact
// storage. The rows always belong to the SQL asked for.
//
// ListCount counts every row of the query, also those the unassigned filter
// leaves out. A failure leaves no rows, ListCount 0 and the error's text.
class ListQueryLoader
{
public:
    static QString queryName() { return QStringLiteral("Sort View"); }

    struct Result
    {
        ViewRows rows;
        int ListCount = 0;
        bool ok = false;
        QString error;
    };

    // ListSql is the whole SELECT; unassignedOnly applies "Display unassigned".
    Result load(const QString &databasePath, const ViewScreenDef &def, const QString &ListSql, bool unassignedOnly);

    // The list state of the last fill (a refill of the same file keeps the connection).
    std::shared_ptr<dao::Database> ListDb() const { return m_listDb; }
    QString ListSql() const { return m_listSql; }

    struct FileId
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileId &) const = default;
    };

private:
    void openListDb(const QString &databasePath);
    void replaceStoredQuery(const QString &sql);
    void readRows(const ViewScreenDef &def, const QString &sql, bool unassignedOnly, Result &result);

    std::shared_ptr<dao::Database> m_listDb;
    QString m_listSql;
    QString m_listPath;
    FileId m_listFile;
    // The size of the last fill's rows: a refill reserves that much at once
    // instead of growing its storage step by step beside the rows still shown.
    std::size_t m_lastRows = 0;
    std::size_t m_lastPoolBytes = 0;
    std::vector<std::size_t> m_lastDistinct;
};
