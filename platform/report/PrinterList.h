#pragma once

#include <QList>
#include <QString>

// One printer of the list: its name, where it is (a print queue's location, or
// "File") and its make.
struct PrinterEntry
{
    QString name;
    QString port;
    QString driver;
};

// The printers reports can go to: the print system's queues, in its order, and
// always a PDF file printer after them, so that preview, printing and Print Setup
// work on a machine without a print server.
namespace PrinterList {

// The PDF file printer: printing on it writes a PDF file the user names.
PrinterEntry pdfPrinter();
bool isPdfPrinter(const QString &name);

// The print system's queues, in its order (none without a print server).
QList<PrinterEntry> systemPrinters();
// The print system's default queue; an empty name when it has none.
PrinterEntry systemDefault();

// The list offered to the user: the queues given, then the PDF file printer.
QList<PrinterEntry> offered(QList<PrinterEntry> queues);
// The printer reports start on: the queue given, else the PDF file printer.
PrinterEntry startPrinter(const PrinterEntry &systemDefault);

} // namespace PrinterList
