#pragma once

#include "lookup/LookupAccount.h"

#include <QObject>
#include <QPointer>

class AppState;
class CddbAccount;

// The online commands' account on the program's CDDB account: its client, the
// identity dialog as the registration, the match chooser and the disc data dialog.
class CddbAccountLookup : public QObject, public LookupAccount
{
    Q_OBJECT

public:
    CddbAccountLookup(CddbAccount &account, AppState &state, QObject *parent = nullptr);

    CddbClient &client() override;
    bool isRegistered() const override;
    bool registerUser(QWidget *parent) override;
    std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool exact, QWidget *parent) override;
    std::optional<CddbDisc> viewAndSubmit(const CddbDisc &disc, QWidget *parent) override;

private:
    QPointer<CddbAccount> m_account;
    AppState &m_state;
};
