#pragma once

#include <QObject>
#include <QPointer>

class QTreeView;
class QTreeWidget;

// Keeps the main window's own list control named "lvwView" (a QTreeWidget, which
// cannot take a model) in step with the View screens' model-based list: the main
// window places and sizes its control and reads and writes its column widths for
// the layout; the View list takes that place and those widths, and gives the
// control its headings and widths back. The main window's control stays hidden
// and empty.
class HostListMirror : public QObject
{
    Q_OBJECT

public:
    HostListMirror(QTreeWidget *hostList, QTreeView *list, QObject *parent = nullptr);

    // After a fill: the host control gets the list's headings and widths.
    void copyColumns();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followGeometry();
    void hostSectionResized(int section, int oldSize, int newSize);
    void listSectionResized(int section, int oldSize, int newSize);

    QPointer<QTreeWidget> m_hostList;
    QPointer<QTreeView> m_list;
    bool m_copying = false;
};
