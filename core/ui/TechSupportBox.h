#pragma once

#include <QDialog>

class QPushButton;

// frmTechSupport: the "Technical Support" box with its three pictures. Not modal,
// fixed size, one instance at a time, centred on the screen.
class TechSupportBox : public QDialog
{
    Q_OBJECT

public:
    // Shows the box, or brings the open one to the front.
    static TechSupportBox *showSupport(const QString &versionText, QWidget *parent = nullptr);
    static TechSupportBox *openInstance();

    QPushButton *cmdOK() const { return m_cmdOK; }

private:
    TechSupportBox(const QString &versionText, QWidget *parent);

    QPushButton *m_cmdOK = nullptr;
};
