#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// frmAbout: the About box. Borderless, black, not modal, one instance at a time,
// centred on the screen. Shows a picture, the version line and the attribution of
// the CDDB-protocol service the program is set up to use.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *defaultCddbServer = "gnudb.gnudb.org";

    // Shows the box, or brings the open one to the front.
    static AboutBox *showAbout(const QString &applicationTitle, int majorVersion, int minorVersion,
                               const QString &cddbServer, QWidget *parent = nullptr);
    static AboutBox *openInstance();

    static QString versionLine(int majorVersion, int minorVersion);
    static QString attribution(const QString &cddbServer);

    QLabel *lblVersion() const { return m_lblVersion; }
    QLabel *lblDisclaimer() const { return m_lblDisclaimer; }
    QPushButton *cmdOK() const { return m_cmdOK; }

private:
    AboutBox(const QString &applicationTitle, int majorVersion, int minorVersion, const QString &cddbServer,
             QWidget *parent);

    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDisclaimer = nullptr;
    QPushButton *m_cmdOK = nullptr;
};
