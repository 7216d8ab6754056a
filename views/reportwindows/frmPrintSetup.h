#pragma once

#include "platform/report/PrinterList.h"

#include <QDialog>
#include <QList>
#include <QString>

class AppState;
class HostHelp;
class QComboBox;
class QLabel;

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
