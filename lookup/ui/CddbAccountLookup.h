#pragma once

#include "lookup/LookupAccount.h"

#include <QObject>
#include <QPointer>

class AppState;
class CddbAccount;
class MainHost;

// The online commands' account on the program's CDDB account: its client, the
// identity dialog as the registration, the match chooser and the disc data dialog.
class CddbAccountLookup : public QObject, public LookupAccount
{
    Q_OBJECT

public:
    CddbAccountLookup(CddbAccount &account, AppState &state, QObject *parent = nullptr);

    // Creates the File menu's online commands on the main window's CDDB account
    // and its CD Player and CDDB Link screens (the screen catalogue's entry).
    static void create(MainHost &host, AppState &state, QObject *owner);

    CddbClient &client() override;
    bool isRegistered() const override;
    bool registerUser(QWidget *parent) override;
    std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool exact, QWidget *parent) override;
    std::optional<CddbDisc> viewAndSubmit(const CddbDisc &disc, QWidget *parent) override;

private:
    QPointer<CddbAccount> m_account;
    AppState &m_state;
};
