#pragma once

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

// One save-as dialog as it was asked for.
struct AskedFileDialog
{
    QString title;
    QString proposed;
    QString folder;
    QString filter;
};

// Test seam of the file and print dialogs of the report windows, in the manner of the
// message boxes' script. While an object of this class exists, every dialog asked for is
// recorded; a dialog whose answer was queued is not shown: the queued file name (or the
// queued print answer) is taken as the user's. An empty file name is a cancelled dialog.
// With a PDF path set, every print goes into that PDF instead of the chosen printer.
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    void queueFileName(const QString &fileName) { m_fileNames.append(fileName); }
    void queueFileDialogCancel() { m_fileNames.append(QString()); }
    void queuePrintDialog(bool accepted) { m_printAnswers.append(accepted); }
    void setPdfOutput(const QString &path) { m_pdfOutput = path; }

    const QList<AskedFileDialog> &fileDialogs() const { return m_fileDialogs; }
    int printDialogs() const { return m_printDialogs; }
    int pendingAnswers() const { return m_fileNames.size() + m_printAnswers.size(); }
    QString pdfOutput() const { return m_pdfOutput; }

    static DialogScript *active();

private:
    friend class ReportDialogs;
    QList<QString> m_fileNames;
    QList<bool> m_printAnswers;
    QList<AskedFileDialog> m_fileDialogs;
    int m_printDialogs = 0;
    QString m_pdfOutput;
    DialogScript *m_previous = nullptr;
};

// The dialogs the report windows open.
class ReportDialogs
{
public:
    // The save-as dialog (it asks before replacing a file); "" when cancelled.
    static QString saveFileName(QWidget *parent, const QString &title, const QString &proposed, const QString &folder,
                                const QString &filter);
    // Points the printer at the chosen printer (or the script's PDF).
    static void choosePrinter(QPrinter &printer, const QString &printerName);
    // The print dialog with one copy and start page 1; false when cancelled.
    static bool printDialog(QWidget *parent, QPrinter &printer);
};
