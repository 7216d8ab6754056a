#pragma once

#include "platform/cddb/CddbTypes.h"

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;

// The list of entries a query offered, for the user to pick one or none. Close
// matches are said to be close, so that even a single one is confirmed.
class CddbMatchChooser : public QDialog
{
    Q_OBJECT
public:
    CddbMatchChooser(const QList<CddbMatch> &matches, bool exact, QWidget *parent = nullptr);

    // Shows the chooser and returns the match picked, or nothing when the user
    // chose none.
    static std::optional<CddbMatch> choose(const QList<CddbMatch> &matches, bool exact, QWidget *parent = nullptr);

    std::optional<CddbMatch> chosen() const;

    QTreeWidget *lvwMatches() const { return m_list; }
    QLabel *lblPrompt() const { return m_prompt; }
    QDialogButtonBox *buttons() const { return m_buttons; }

private:
    QList<CddbMatch> m_matches;
    QLabel *m_prompt;
    QTreeWidget *m_list;
    QDialogButtonBox *m_buttons;
};
