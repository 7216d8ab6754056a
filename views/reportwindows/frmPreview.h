#pragma once

#include "views/reports/PreparedReport.h"

#include <QMainWindow>

#include <functional>

class HostHelp;
class ReportViewer;
class RowAccess;

// The preview window: the pages of the report, its menus, and its placement and zoom kept in
// the Appearance row. It says when it ends (closed), however it is closed.
class frmPreview : public QMainWindow
{
    Q_OBJECT
public:
    struct Actions
    {
        // Print_It with the print dialog; throws on a failure.
        std::function<void(const BuiltReport &)> print;
        // Shows the export dialog for the report; calls done when that dialog has closed.
        std::function<void(const BuiltReport &, std::function<void()> done)> exportReport;
        std::function<void(const QString &)> showError;
    };

    frmPreview(BuiltReport report, RowAccess &appearance, HostHelp &help, Actions actions, QWidget *parent = nullptr);

    ReportViewer *viewer() const { return m_viewer; }
    const BuiltReport &report() const { return m_report; }

    // The design size in twips.
    static constexpr int designWidth = 8760;
    static constexpr int designHeight = 7995;

    void mnuFilePrint_Click();
    void mnuFileExport_Click();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeWindow();
    void storePlacement();
    void storeZoom(int level);

    BuiltReport m_report;
    RowAccess &m_appearance;
    HostHelp &m_help;
    Actions m_actions;
    ReportViewer *m_viewer;
    bool m_ended = false;
};
