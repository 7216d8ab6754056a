#pragma once

#include "platform/cddb/CddbIdentity.h"

#include <QDialog>

class AppState;
class CddbAccount;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "CDDB Registration": the user's name and e-mail towards the CDDB server, the
// consent to send the e-mail with submissions, whether submissions are only
// checked by the server ("test") or stored, and the server to ask (empty: the
// installation's). OK is refused, with the reason shown, while a value is unusable.
class CddbIdentityDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CddbIdentityDialog(const CddbIdentity &identity, QWidget *parent = nullptr);

    // Shows the dialog on the account's identity and stores what the user
    // accepted. Returns whether the user is registered afterwards; a failure to
    // write the settings is shown in a box titled "CDDB Registration".
    static bool edit(CddbAccount &account, AppState &state, QWidget *parent = nullptr);

    // The identity as edited; valid after accept().
    CddbIdentity identity() const;
    // Why the values cannot be kept, or "" when they can.
    QString problem() const;

    QLineEdit *txtUserName() const { return m_userName; }
    QLineEdit *txtEmail() const { return m_email; }
    QLineEdit *txtServer() const { return m_server; }
    QCheckBox *chkConsent() const { return m_consent; }
    QRadioButton *optSubmit() const { return m_submit; }
    QLabel *lblProblem() const { return m_problem; }
    QDialogButtonBox *buttons() const { return m_buttons; }

    void accept() override;

private:
    CddbIdentity m_original;
    QLineEdit *m_userName;
    QLineEdit *m_email;
    QLineEdit *m_server;
    QCheckBox *m_consent;
    QRadioButton *m_test;
    QRadioButton *m_submit;
    QLabel *m_problem;
    QDialogButtonBox *m_buttons;
};
