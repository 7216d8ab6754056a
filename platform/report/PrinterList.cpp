/*
 * Builds the printer choices from the print system's queues, plus a fixed PDF file entry that
 * offered adds last and startPrinter falls back to.
 */
#include "platform/report/PrinterList.h"

#include <QPrinterInfo>

namespace PrinterList {

PrinterEntry pdfPrinter()
{
    return {QStringLiteral("PDF File"), QStringLiteral("File"), QStringLiteral("PDF")};
}

bool isPdfPrinter(const QString &name)
{
    // Only the name is compared; port and driver play no part.
    return name == pdfPrinter().name;
}

QList<PrinterEntry> systemPrinters()
{
    QList<PrinterEntry> list;
    // A queue names no port; its location stands in for it.
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        list.append({info.printerName(), info.location(), info.makeAndModel()});
    return list;
}

PrinterEntry systemDefault()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default queue every field is empty, which startPrinter takes as none.
    if (info.isNull())
        return {};
    return {info.printerName(), info.location(), info.makeAndModel()};
}

QList<PrinterEntry> offered(QList<PrinterEntry> queues)
{
    queues.append(pdfPrinter());
    return queues;
}

PrinterEntry startPrinter(const PrinterEntry &systemDefault)
{
    return systemDefault.name.isEmpty() ? pdfPrinter() : systemDefault;
}

} // namespace PrinterList
