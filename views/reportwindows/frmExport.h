#pragma once

#include "views/reports/PreparedReport.h"
#include "views/reports/ReportExport.h"

#include <QDialog>

#include <functional>
#include <memory>

class AppState;
class HostHelp;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RowAccess;

// The export dialog ("Export Options"): format, delimiters and destination; the model writes
// the file. It says when it ends (closed), whether it exported, failed or was cancelled.
class frmExport : public QDialog, public ExportQuestions
{
    Q_OBJECT
public:
    frmExport(BuiltReport report, AppState &state, RowAccess &properties, HostHelp &help,
              std::function<void()> propertiesStored, QWidget *parent = nullptr);

    // The format entries in their order, with the engine's codes (0: none chosen).
    static QList<QPair<QString, int>> formats();

    void cboFormat_Click();
    void cmdDestPath_Click();
    void cmdExport_Click();

    bool confirmOverwrite(const QString &path) override;

    QComboBox *cboFormat() const { return m_format; }
    QLineEdit *txtDestPath() const { return m_destPath; }
    QLineEdit *txtFieldDel() const { return m_fieldDel; }
    QLineEdit *txtStringDel() const { return m_stringDel; }

signals:
    void closed();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void end();
    QString storedFolder() const;
    ExportFormat chosenFormat() const;

    BuiltReport m_report;
    AppState &m_state;
    RowAccess &m_properties;
    std::function<void()> m_propertiesStored;
    QComboBox *m_format;
    QGroupBox *m_charDelimiters;
    QGroupBox *m_file;
    QLineEdit *m_fieldDel;
    QLineEdit *m_stringDel;
    QLineEdit *m_destPath;
    QPushButton *m_destButton;
    QPushButton *m_export;
    QPushButton *m_cancel;
    QString m_filter;
    bool m_chosenInDialog = false;
    bool m_ended = false;
};
