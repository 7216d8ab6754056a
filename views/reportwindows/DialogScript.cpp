/*
 * Lets tests script the report windows' dialogs through a global stack of DialogScript objects.
 * Each new script becomes the active one, and its destructor restores the one before it, so
 * scripts end in reverse order of creation. The ReportDialogs functions check the active script
 * first: they record the request and, when an answer is queued, return it in place of the user's.
 * Only when no answer is queued do they open the real Qt dialog.
 */
#include "views/reportwindows/DialogScript.h"

#include "platform/report/PrinterList.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
DialogScript *g_active = nullptr;
}

DialogScript::DialogScript()
    : m_previous(g_active)
{
    g_active = this;
}

DialogScript::~DialogScript()
{
    g_active = m_previous;
}

DialogScript *DialogScript::active()
{
    return g_active;
}

QString ReportDialogs::saveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                    const QString &folder, const QString &filter)
{
    if (DialogScript *script = DialogScript::active()) {
        // The request is recorded even when the real dialog is then shown, so tests can check
        // titles and proposals either way.
        script->m_fileDialogs.append({title, proposed, folder, filter});
        if (!script->m_fileNames.isEmpty())
            return script->m_fileNames.takeFirst();
    }
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An empty proposal leaves the dialog's own default file name.
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // For example, a chosen "C:/a/b.csv" comes back as "C:\a\b.csv" on Windows.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void ReportDialogs::choosePrinter(QPrinter &printer, const QString &printerName)
{
    DialogScript *script = DialogScript::active();
    // A script's PDF path takes precedence over every printer. Because it sets an output file
    // name, printReport then asks for no file.
    if (script && !script->pdfOutput().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(script->pdfOutput());
        return;
    }
    // The PDF printer is given no output file here, so the caller must still ask for one.
    if (PrinterList::isPdfPrinter(printerName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    // An unknown printer name leaves the printer on its default device.
    if (!QPrinterInfo::printerInfo(printerName).isNull())
        printer.setPrinterName(printerName);
}

bool ReportDialogs::printDialog(QWidget *parent, QPrinter &printer)
{
    // The copy count and page range are reset before the script check, so a scripted answer sees
    // the same printer as a shown dialog. setFromTo(0, 0) clears any page range, so all pages
    // print unless the dialog sets one.
    printer.setCopyCount(1);
    printer.setFromTo(0, 0);
    if (DialogScript *script = DialogScript::active()) {
        ++script->m_printDialogs;
        if (!script->m_printAnswers.isEmpty())
            return script->m_printAnswers.takeFirst();
    }
    QPrintDialog dialog(&printer, parent);
    // Pages 1 to 9999 bound what the user may enter; the report's real page count is not
    // consulted.
    dialog.setMinMax(1, 9999);
    return dialog.exec() == QDialog::Accepted;
}
