/*
 * Serves the View list's rows from a ViewRows table, with a PrefixIndex over their first column
 * for searching, and keeps the two in step. reset, appendRow and removeRowAt change the rows
 * between the matching begin and end signals, and they update the index before the end signal is
 * sent. Cells are found by column key. Rows the model lets go of are passed to ViewRows::recycle
 * so the next fill can reuse their storage.
 */
#include "views/ViewListModel.h"

#include "core/ui/PlainToolTip.h"

#include <QMimeData>

#include <utility>

ViewListModel::ViewListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ViewListModel::reset(const QList<Column> &columns, ViewRows rows)
{
    ViewRows shown;
    // New columns, or none, reset the whole model so that the header is built anew. Under the same
    // columns the old rows are removed and the new ones inserted, so the header keeps its section
    // sizes. clear() passes no columns, so it always takes this first path.
    if (columns != m_columns || columns.isEmpty()) {
        beginResetModel();
        m_columns = columns;
        // The old rows stay alive in shown until the views have been told of the change, and are
        // recycled at the end.
        shown = std::exchange(m_rows, std::move(rows));
        m_search.build(m_rows, 0);
        endResetModel();
    } else {
        // Guarded because an empty list would make the last row -1, which beginRemoveRows does not
        // accept.
        if (m_rows.rowCount() > 0) {
            beginRemoveRows(QModelIndex(), 0, m_rows.rowCount() - 1);
            shown = std::exchange(m_rows, ViewRows());
            // The index is emptied along with the rows, so it never points at rows that are gone.
            m_search.clear();
            endRemoveRows();
        }
        const int added = rows.rowCount();
        if (added > 0)
            beginInsertRows(QModelIndex(), 0, added - 1);
        m_rows = std::move(rows);
        // The index covers the new rows before the views learn of them.
        m_search.build(m_rows, 0);
        if (added > 0)
            endInsertRows();
    }
    ViewRows::recycle(std::move(shown)); // the rows shown before
}

void ViewListModel::clear()
{
    ViewRows none;
    // Zero columns and zero rows.
    none.clear(0);
    reset({}, std::move(none));
}

int ViewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ViewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ViewListModel::data(const QModelIndex &index, int role) const
{
    // A column is checked against the rows' own column count. An index past it yields an empty
    // QVariant.
    if (!index.isValid() || index.row() >= m_rows.rowCount() || index.column() >= m_rows.columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return m_rows.text(index.row(), index.column());
    case Qt::ToolTipRole: return plainToolTip(m_rows.text(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return int((m_columns.at(index.column()).rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant ViewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns.at(section).heading;
    if (role == Qt::TextAlignmentRole)
        return int((m_columns.at(section).rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags ViewListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QStringList ViewListModel::headings() const
{
    QStringList out;
    for (const Column &column : m_columns)
        out.append(column.heading);
    return out;
}

int ViewListModel::columnOfKey(const QString &key) const
{
    // Starts at 1: the first column is the row text, reached through rowText, so a key naming it
    // gives -1. For columns Title and Magazine, the key "Magazine" gives 1.
    for (int i = 1; i < m_columns.size(); ++i) {
        if (m_columns.at(i).key == key)
            return i;
    }
    return -1;
}

QString ViewListModel::rowText(int row) const
{
    if (row < 0 || row >= m_rows.rowCount() || m_columns.isEmpty())
        return QString();
    return m_rows.text(row, 0);
}

QString ViewListModel::cell(int row, const QString &key) const
{
    const int column = columnOfKey(key);
    if (row < 0 || row >= m_rows.rowCount() || column < 0)
        return QString();
    return m_rows.text(row, column);
}

bool ViewListModel::setCell(int row, const QString &key, const QString &text)
{
    const int column = columnOfKey(key);
    if (row < 0 || row >= m_rows.rowCount() || column < 0)
        return false;
    // Only the display role is reported as changed.
    m_rows.setText(row, column, text);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

void ViewListModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeRow(row);
    // The index drops the row too, so the positions of later rows shift in step.
    m_search.removeRow(row);
    endRemoveRows();
}

void ViewListModel::appendRow(const QString &text, const QHash<QString, QString> &cells)
{
    if (m_columns.isEmpty())
        return;
    const int row = m_rows.rowCount();
    beginInsertRows(QModelIndex(), row, row);
    for (int column = 0; column < m_columns.size(); ++column) {
        // Column 0 takes the row text. Every other column takes the cell under its key, and a
        // missing key adds an empty text.
        const QByteArray utf8 = (column == 0 ? text : cells.value(m_columns.at(column).key)).toUtf8();
        m_rows.addCell(utf8.constData(), int(utf8.size()));
    }
    // The whole index is rebuilt for each appended row.
    m_search.build(m_rows, 0);
    endInsertRows();
}

int ViewListModel::findReturnItem(const QString &text) const
{
    // An exact match wins: "Blue" picks the row "Blue" even when "Blue Moon" comes before it.
    const int equal = m_search.findEqual(text);
    return equal >= 0 ? equal : m_search.findPrefix(text);
}
