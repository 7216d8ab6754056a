#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class AppState;
class HostHelp;
class QComboBox;
class QLabel;

// One printer of the system's list: its name, where it is (the queue's location) and its make.
struct PrinterEntry
{
    QString name;
    QString port;
    QString driver;
};

// The system's printers in the order the print system gives them.
QList<PrinterEntry> systemPrinters();

// Print Setup: chooses the printer reports print on, for the rest of the run.
class frmPrintSetup : public QDialog
{
    Q_OBJECT
public:
    frmPrintSetup(AppState &state, HostHelp &help, QList<PrinterEntry> printers, QWidget *parent = nullptr);

    QComboBox *cmbPrinter() const { return m_printer; }
    QLabel *lblPort() const { return m_port; }

    void cmbPrinter_Click();
    void cmdOK_Click();

private:
    AppState &m_state;
    QList<PrinterEntry> m_printers;
    QComboBox *m_printer;
    QLabel *m_port;
};
