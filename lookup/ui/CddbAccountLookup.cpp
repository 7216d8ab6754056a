/*
 * Adapts the program's CDDB account to the online commands' LookupAccount interface, each method
 * handing over to the account or to one of the lookup dialogs. Registration runs the identity
 * dialog and stores what the user accepted. Choosing a match goes to CddbMatchChooser. Viewing a
 * disc runs the disc data dialog with a callback that stores the identity once the user consents.
 */
#include "lookup/ui/CddbAccountLookup.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "lookup/CddbAccount.h"
#include "lookup/ui/CddbDiscDialog.h"
#include "lookup/ui/CddbIdentityDialog.h"
#include "lookup/ui/CddbMatchChooser.h"

CddbAccountLookup::CddbAccountLookup(CddbAccount &account, AppState &state, QObject *parent)
    : QObject(parent)
    , m_account(&account)
    , m_state(state)
{
}

CddbClient &CddbAccountLookup::client()
{
    return m_account->client();
}

bool CddbAccountLookup::isRegistered() const
{
    // A null account pointer reads as not registered.
    return m_account && m_account->isRegistered();
}

bool CddbAccountLookup::registerUser(QWidget *parent)
{
    CddbIdentityDialog dialog(m_account->identity(), parent);
    // Storing is tried only after OK, and the result is read back from the account, so Cancel or a
    // failed store reports whatever registration the account holds.
    if (dialog.exec() == QDialog::Accepted && !m_account->storeIdentity(dialog.identity())) {
        m_state.MsgTitle = QStringLiteral("CDDB Registration");
        m_state.MsgText = QStringLiteral("Your CDDB registration could not be kept in your settings; it holds until "
                                         "Orvak ends.");
        Show_Error(m_state);
    }
    return isRegistered();
}

std::optional<CddbMatch> CddbAccountLookup::chooseMatch(const QList<CddbMatch> &matches, bool exact, QWidget *parent)
{
    return CddbMatchChooser::choose(matches, exact, parent);
}

std::optional<CddbDisc> CddbAccountLookup::viewAndSubmit(const CddbDisc &disc, QWidget *parent)
{
    // The callback keeps its own guarded pointer, so if the account is gone by the time consent is
    // given, storing returns false.
    QPointer<CddbAccount> account = m_account;
    CddbDiscDialog dialog(
        disc, m_account->client(), m_account->identity(),
        [account](const CddbIdentity &identity) { return account && account->storeIdentity(identity); }, m_state,
        parent);
    // A disc comes back only when the server took a submission; closing, cancelling or a refused
    // submission all give nullopt.
    if (dialog.exec() != QDialog::Accepted || !dialog.wasSubmitted())
        return std::nullopt;
    return dialog.submittedDisc();
}
