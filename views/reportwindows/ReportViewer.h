#pragma once

#include "platform/report/ReportPages.h"

#include <QWidget>

class QComboBox;
class QScrollArea;
class PagesView;

// The viewer of the preview window: the pages one below the other at a zoom level in per cent,
// with a zoom choice above them.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);

    void setPages(const ReportPages &pages);
    const ReportPages &pages() const;

    static QList<int> zoomLevels() { return {25, 50, 75, 100, 125, 150, 200, 300, 400}; }
    int zoom() const { return m_zoom; }
    // A level outside the list is taken as the nearest one; 0 (none stored) is 100.
    void setZoom(int level);

signals:
    void zoomChanged(int level);

private:
    QComboBox *m_zoomBox;
    QScrollArea *m_scroll;
    PagesView *m_view;
    int m_zoom = 100;
};
