#pragma once

#include "platform/cddb/CddbTypes.h"

#include <QList>

#include <optional>

class CddbClient;
class QWidget;

// The user's standing towards the CDDB server and the windows that go with it,
// as the online commands use them: the client, the registration (the user's
// identity), the choice among matches and the disc data dialog.
class LookupAccount
{
public:
    virtual ~LookupAccount() = default;

    virtual CddbClient &client() = 0;
    virtual bool isRegistered() const = 0;
    // Offers the registration (the identity dialog); true when the user is
    // registered afterwards. A registration that cannot be kept is reported here.
    virtual bool registerUser(QWidget *parent) = 0;
    virtual std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool exact, QWidget *parent) = 0;
    // The disc data dialog; the disc as submitted when the user changed it and
    // the server took it.
    virtual std::optional<CddbDisc> viewAndSubmit(const CddbDisc &disc, QWidget *parent) = 0;
};
