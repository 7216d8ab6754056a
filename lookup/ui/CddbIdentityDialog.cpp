/*
 * Builds the "CDDB Registration" dialog and guards its OK button. accept runs problem, which
 * checks the edited identity in a fixed order and returns the first complaint, and the dialog
 * closes only when there is none. identity() lays the edited fields over the original identity, so
 * fields the dialog does not show pass through. The static edit runs the dialog on an account and
 * reports a failed store in an error box.
 */
#include "lookup/ui/CddbIdentityDialog.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/ui/OneLineValidator.h"
#include "lookup/CddbAccount.h"
#include "platform/cddb/CddbClient.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// This is a loose address check: exactly one @ with text on each side, and no whitespace or
// control characters. So a@b passes, while @b, a@, a@@b and "a b@c" fail.
bool isEmail(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == text.size() - 1 || text.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (const QChar c : text) {
        if (c.isSpace() || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

CddbIdentityDialog::CddbIdentityDialog(const CddbIdentity &identity, QWidget *parent)
    : QDialog(parent)
    , m_original(identity)
    , m_userName(new QLineEdit(identity.userName, this))
    , m_email(new QLineEdit(identity.email, this))
    , m_server(new QLineEdit(identity.server, this))
    , m_consent(new QCheckBox(QStringLiteral("Send my e-mail address with the disc data I submit"), this))
    , m_test(new QRadioButton(QStringLiteral("Test only: the server checks what I submit and stores nothing"), this))
    , m_submit(new QRadioButton(QStringLiteral("Submit: the server stores what I submit"), this))
    , m_problem(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmCddbRegistration"));
    setWindowTitle(QStringLiteral("CDDB Registration"));
    setModal(true);
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    m_email->setObjectName(QStringLiteral("txtEmail"));
    m_server->setObjectName(QStringLiteral("txtServer"));
    m_consent->setObjectName(QStringLiteral("chkConsent"));
    m_test->setObjectName(QStringLiteral("optTest"));
    m_submit->setObjectName(QStringLiteral("optSubmit"));
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    OneLineValidator::install(m_userName, 64);
    OneLineValidator::install(m_email, 128);
    OneLineValidator::install(m_server, 256);
    // While the server box is empty it shows the installation's server as placeholder text.
    m_server->setPlaceholderText(identity.installationServer);
    m_consent->setChecked(identity.submitConsent);
    (identity.submitMode == CddbSubmitMode::Submit ? m_submit : m_test)->setChecked(true);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *intro = new QLabel(QStringLiteral("The CDDB server knows you by the name below. Your e-mail address is sent "
                                            "only with disc data you submit, and only when you allow it."),
                             this);
    intro->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&User name:"), m_userName);
    form->addRow(QStringLiteral("&E-mail:"), m_email);
    form->addRow(QStringLiteral("CDDB &server:"), m_server);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_consent);
    layout->addWidget(m_test);
    layout->addWidget(m_submit);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CddbIdentityDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CddbIdentityDialog::reject);
    m_problem->hide();
}

CddbIdentity CddbIdentityDialog::identity() const
{
    CddbIdentity id = m_original;
    id.userName = m_userName->text().trimmed();
    id.email = m_email->text().trimmed();
    id.server = m_server->text().trimmed();
    id.submitConsent = m_consent->isChecked();
    // Both radio buttons have this dialog as parent, so auto-exclusion keeps just one of them
    // checked, and "not Submit" means Test.
    id.submitMode = m_submit->isChecked() ? CddbSubmitMode::Submit : CddbSubmitMode::Test;
    return id;
}

QString CddbIdentityDialog::problem() const
{
    const CddbIdentity id = identity();
    if (id.userName.isEmpty())
        return QStringLiteral("Enter a user name.");
    // An empty address is allowed here; an address that is given must pass isEmail.
    if (!id.email.isEmpty() && !isEmail(id.email))
        return QStringLiteral("The e-mail address is not complete.");
    // Consent means an address is to be sent, so it is refused while the e-mail is empty.
    if (id.submitConsent && id.email.isEmpty())
        return QStringLiteral("Enter the e-mail address to send with submissions.");
    // The server in effect must form a valid query URL for the client, whether the user typed it
    // or it is the installation's.
    if (!CddbClient::queryUrl(id.serverInEffect()).isValid())
        return QStringLiteral("Enter a CDDB server as a host name, host:port or an http address.");
    return QString();
}

void CddbIdentityDialog::accept()
{
    // The label is set on every OK, so the text of a problem the user has corrected disappears on
    // the next try.
    const QString why = problem();
    m_problem->setText(why);
    m_problem->setVisible(!why.isEmpty());
    if (why.isEmpty())
        QDialog::accept();
}

bool CddbIdentityDialog::edit(CddbAccount &account, AppState &state, QWidget *parent)
{
    CddbIdentityDialog dialog(account.identity(), parent);
    // Storing happens only after OK. The return value comes from the account, so Cancel reports
    // the registration the account already had.
    if (dialog.exec() == QDialog::Accepted && !account.storeIdentity(dialog.identity())) {
        state.MsgTitle = QStringLiteral("CDDB Registration");
        state.MsgText = QStringLiteral("Your CDDB registration could not be saved; it holds until Orvak ends.");
        Show_Error(state);
    }
    return account.isRegistered();
}
