/*
 * Lets a model-based QTreeView stand in for a hidden QTreeWidget. The view copies the widget's
 * geometry on each move or resize, and column widths pass both ways through the two headers'
 * sectionResized signals. m_copying marks a resize this class makes, so the echo from the other
 * header is ignored and the two handlers cannot call each other in a loop. copyColumns() belongs
 * after each fill of the view's model.
 */
#include "views/HostListMirror.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>

HostListMirror::HostListMirror(QTreeWidget *hostList, QTreeView *list, QObject *parent)
    : QObject(parent)
    , m_hostList(hostList)
    , m_list(list)
{
    // With either control missing, nothing is hidden, filtered or connected, and the object does
    // nothing.
    if (!m_hostList || !m_list)
        return;
    m_hostList->hide();
    m_hostList->installEventFilter(this);
    connect(m_hostList->header(), &QHeaderView::sectionResized, this, &HostListMirror::hostSectionResized);
    connect(m_list->header(), &QHeaderView::sectionResized, this, &HostListMirror::listSectionResized);
    followGeometry();
}

bool HostListMirror::eventFilter(QObject *watched, QEvent *event)
{
    // A Show of the host is undone at once, so it stays hidden whoever shows it.
    if (watched == m_hostList) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            followGeometry();
        else if (event->type() == QEvent::Show)
            m_hostList->hide();
    }
    // Events are only watched, never consumed, so the host still handles its own moves and
    // resizes.
    return QObject::eventFilter(watched, event);
}

void HostListMirror::followGeometry()
{
    if (m_hostList && m_list)
        m_list->setGeometry(m_hostList->geometry());
}

void HostListMirror::copyColumns()
{
    if (!m_hostList || !m_list || !m_list->model())
        return;
    m_copying = true;
    const QAbstractItemModel *model = m_list->model();
    const int columns = model->columnCount();
    QStringList headings;
    for (int c = 0; c < columns; ++c)
        headings.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    // Clearing keeps the host empty of items; it holds only headings and widths.
    m_hostList->clear();
    m_hostList->setColumnCount(columns);
    if (columns > 0)
        m_hostList->setHeaderLabels(headings);
    // Each resize here emits the host's sectionResized, which hostSectionResized ignores while
    // m_copying is set.
    for (int c = 0; c < columns; ++c)
        m_hostList->header()->resizeSection(c, m_list->header()->sectionSize(c));
    m_copying = false;
}

void HostListMirror::hostSectionResized(int section, int, int newSize)
{
    // Host sections beyond the view's columns have nothing to resize.
    if (m_copying || !m_list || section >= m_list->header()->count())
        return;
    m_copying = true;
    m_list->header()->resizeSection(section, newSize);
    m_copying = false;
}

void HostListMirror::listSectionResized(int section, int, int newSize)
{
    if (m_copying || !m_hostList || section >= m_hostList->columnCount())
        return;
    m_copying = true;
    m_hostList->header()->resizeSection(section, newSize);
    m_copying = false;
}
