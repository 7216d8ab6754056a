#pragma once

#include "views/PrefixIndex.h"
#include "views/ViewRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// The View list's rows as a table model: the row text in the first column and
// one keyed cell per further column. Read-only for the user; the Magazine
// Assignment drop changes cells and removes rows through setCell and removeRowAt.
class ViewListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ViewListModel(QObject *parent = nullptr);

    // Replaces headings, alignment, keys and rows at once. A refill under the
    // same columns replaces only the rows: the view keeps its headings and their
    // sizes instead of setting them up anew.
    struct Column
    {
        QString heading;
        QString key;
        bool rightAligned = false;
        bool operator==(const Column &) const = default;
    };
    void reset(const QList<Column> &columns, ViewRows rows);
    // No columns and no rows.
    void clear();

    // Without the general model's checks through rowCount() and columnCount():
    // the list's layout asks for the index of every row.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        return !parent.isValid() && row >= 0 && column >= 0 && row < m_rows.rowCount() && column < m_columns.size()
                   ? createIndex(row, column)
                   : QModelIndex();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    QStringList headings() const;
    // The row text (first column).
    QString rowText(int row) const;
    // A cell by its key ("Magazine", "Slot", "CD Title", "Artist", "Track Number");
    // "" when the row or the key is not there.
    QString cell(int row, const QString &key) const;
    bool setCell(int row, const QString &key, const QString &text);
    void removeRowAt(int row);
    // Appends a row at the end (not sorted into place): its text and its cells by key.
    void appendRow(const QString &text, const QHash<QString, QString> &cells);

    // The first row whose text begins with prefix, letter case ignored; -1 when none.
    int findItem(const QString &prefix) const { return m_search.findPrefix(prefix); }
    // The first row whose text equals text (letter case ignored), else the first
    // that begins with it; -1 when none.
    int findReturnItem(const QString &text) const;

    const ViewRows &rows() const { return m_rows; }
    std::size_t searchMemoryUsed() const { return m_search.memoryUsed(); }

    // The drag's data type: the disc's CD title, magazine and slot, one per line.
    static QString discMimeType();

private:
    int columnOfKey(const QString &key) const;

    QList<Column> m_columns;
    ViewRows m_rows;
    PrefixIndex m_search; // over m_rows' first column, rebuilt by every reset
};
