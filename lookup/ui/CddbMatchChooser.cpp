/*
 * Shows a modal dialog that lists CDDB matches by artist/title and category, and returns the match
 * the user picks. The constructor adds one row per match, in the same order as the stored list, so
 * chosen() can use a row's index to pick its match. For an exact query the first row starts
 * selected. For close matches nothing is selected, so OK stays disabled until the user clicks a
 * row. choose() builds the dialog on the stack, runs exec(), and reads the choice only when the
 * dialog was accepted.
 */
#include "lookup/ui/CddbMatchChooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CddbMatchChooser::CddbMatchChooser(const QList<CddbMatch> &matches, bool exact, QWidget *parent)
    : QDialog(parent)
    , m_matches(matches)
    , m_prompt(new QLabel(this))
    , m_list(new QTreeWidget(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmCddbMatches"));
    setWindowTitle(QStringLiteral("CDDB Matches"));
    setModal(true);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_list->setObjectName(QStringLiteral("lvwMatches"));
    m_prompt->setWordWrap(true);
    m_prompt->setText(exact ? QStringLiteral("Several CDDB entries match this disc. Choose the one to use.")
                            : QStringLiteral("The CDDB server found no exact match for this disc, only the close "
                                             "matches below. Choose one only if it is this disc."));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Artist / Title"), QStringLiteral("Category")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    for (const CddbMatch &m : matches)
        new QTreeWidgetItem(m_list, {m.title, m.category});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    // Only exact results start with a row picked. Close results leave OK disabled until the user
    // picks, even when the list holds a single match.
    if (exact && !matches.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list);
    layout->addWidget(m_buttons);
    resize(520, 300);

    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    // OK is enabled only while a row is current. Activating a row (double click or Enter) accepts
    // the dialog directly.
    ok->setEnabled(m_list->currentItem() != nullptr);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [ok](QTreeWidgetItem *current) { ok->setEnabled(current != nullptr); });
    connect(m_list, &QTreeWidget::itemActivated, this, &CddbMatchChooser::accept);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CddbMatchChooser::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CddbMatchChooser::reject);
}

std::optional<CddbMatch> CddbMatchChooser::chosen() const
{
    // With no current item the index is -1, so the result is nothing rather than a match.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_matches.size())
        return std::nullopt;
    return m_matches[row];
}

std::optional<CddbMatch> CddbMatchChooser::choose(const QList<CddbMatch> &matches, bool exact, QWidget *parent)
{
    CddbMatchChooser chooser(matches, exact, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosen();
}
