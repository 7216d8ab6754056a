#pragma once

#include "platform/report/PrinterList.h"

#include "core/ui/ElidedText.h"

#include <QDialog>
#include <QList>
#include <QString>

class AppState;
class HostHelp;
class ElidedComboBox;
class ElidedLabel;

// Print Setup: chooses the printer reports print on, for the rest of the run.
class frmPrintSetup : public QDialog
{
    Q_OBJECT
public:
    frmPrintSetup(AppState &state, HostHelp &help, QList<PrinterEntry> printers, QWidget *parent = nullptr);

    ElidedComboBox *cmbPrinter() const { return m_printer; }
    ElidedLabel *lblPort() const { return m_port; }

    void cmbPrinter_Click();
    void cmdOK_Click();

private:
    AppState &m_state;
    QList<PrinterEntry> m_printers;
    ElidedComboBox *m_printer;
    ElidedLabel *m_port;
};
