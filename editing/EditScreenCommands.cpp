/*
 * Drives the Edit screen's entry cycle. New and Modify switch m_mode to Adding or Modifying,
 * enable the current page's field frame and focus its first box. OK saves through the page,
 * updates the Edit list row and returns to Idle through Cancel, and Next runs OK and then New.
 * m_mode gates fieldEdited and OK, while m_editedKey holds the key of the entry being modified so
 * OK can find its row. Cancel is the common reset: New runs it, a refused Modify runs it, and a
 * successful OK ends with it.
 */
#include "editing/EditScreen.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "editing/TrackPage.h"
#include "editing/store/CatalogueEditor.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// The Edit screens' mode: New, Modify, Cancel, OK and Next, and the field
// frame and buttons that follow the mode.

namespace {

// Skips a null action, since the host's menu or toolbar lookup may return none.
void setEnabled(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

// ---- commands ----

void EditScreen::Sync_Edit_Labels()
{
    EditPage *current = page();
    // With no page or no field frame there is nothing to follow, so the captions are left as they
    // are.
    if (!current || !current->fieldFrame())
        return;
    // Captions take the frame's enabled state, so they grey out and come back together with the
    // boxes.
    for (QLabel *caption : current->captions())
        caption->setEnabled(current->fieldFrame()->isEnabled());
}

void EditScreen::enableFieldFrame(bool enabled)
{
    if (EditPage *current = page())
        current->fieldFrame()->setEnabled(enabled);
    // Runs even when no page is current, because it does its own null check.
    Sync_Edit_Labels();
}

void EditScreen::focusFirstField()
{
    EditPage *current = page();
    // The box is the one the page's look names as its first field; the main window is shown before
    // the focus is set.
    if (QLineEdit *field = current ? box(current->look().firstField) : nullptr) {
        if (QWidget *window = m_screens.mainWindow())
            window->show();
        field->setFocus();
    }
}

void EditScreen::setTabOrderAfterLast()
{
    EditPage *current = page();
    QWidget *previous = current ? box(current->look().lastField) : nullptr;
    if (!previous)
        return;
    // Chains Tab from the page's last box through Next, OK and Cancel in that order. Each button
    // becomes the predecessor for the following one.
    for (const char *name : {"cmdNext", "cmdOK", "cmdCancel"}) {
        QWidget::setTabOrder(previous, button(QString::fromLatin1(name)));
        previous = button(QString::fromLatin1(name));
    }
}

// The first change typed or chosen in a field of an entry being added or
// modified offers OK and Next; nothing else does.
void EditScreen::fieldEdited()
{
    // Nothing changes while Idle or while LoadState is "Load".
    if (m_mode == Mode::Idle || m_state.LoadState == QLatin1String("Load"))
        return;
    m_commands.Enable_Commit_Buttons();
    button(QStringLiteral("cmdOK"))->setEnabled(true);
    button(QStringLiteral("cmdNext"))->setEnabled(true);
}

void EditScreen::cmdCancel_Click()
{
    // Back to Idle: only New stays offered, OK and Next go off, and the fields are cleared and
    // locked.
    m_commands.Enable_New_Only();
    m_mode = Mode::Idle;
    button(QStringLiteral("cmdOK"))->setEnabled(false);
    button(QStringLiteral("cmdNext"))->setEnabled(false);
    QPushButton *track = button(Control::cmdTrack);
    // A cmdTrack captioned "&Back" stays enabled so the trip can still return; only the "&Track"
    // caption is disabled here.
    if (track->text() == QLatin1String("&Track"))
        track->setEnabled(false);
    enableFieldFrame(false);
    if (EditPage *current = page())
        current->clearFields();
    // On the Track Title screen New needs a CD chosen in the list. With no pressed and no selected
    // row, New is disabled in both the menu and the toolbar.
    if (onTrackPage() && !pressedRow() && !selectedItem(m_lvwEdit)) {
        setEnabled(m_commands.menuItem(Control::mnuFileNew), false);
        setEnabled(m_commands.toolbarButton(Control::tbrEdit, QStringLiteral("New")), false);
    }
    // The search box takes the focus only while it is enabled and the Edit frame is visible.
    if (m_txtEditSearch->isEnabled() && m_fraEdit->isVisible()) {
        if (QWidget *window = m_screens.mainWindow())
            window->show();
        m_txtEditSearch->setFocus();
    }
}

void EditScreen::mnuFileNew_Click()
{
    EditPage *current = page();
    if (!current)
        return;
    // On the track page a new track belongs to the selected CD, so with none selected nothing
    // happens.
    if (onTrackPage() && !selectedItem(m_lvwEdit))
        return;
    m_state.MsgTitle = QStringLiteral("New");
    // Cancel runs first, so any half-edited entry is cleared and the buttons are reset before
    // Adding begins.
    cmdCancel_Click();
    setMessage(QStringLiteral("Fill in information and click OK to add to the list."));
    enableFieldFrame(true);
    m_mode = Mode::Adding;
    // An empty m_editedKey means no stored entry is being edited, so OK saves with an empty
    // original key.
    m_editedKey.clear();
    m_trackPage->forgetTrack();
    if (onTrackPage())
        m_trackPage->startNewOn(selectedItem(m_lvwEdit)->text(0));
    else
        current->startNew();
    focusFirstField();
    setTabOrderAfterLast();
}

void EditScreen::mnuEditModify_Click()
{
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    EditPage *current = page();
    if (!item || !current)
        return;
    m_state.MsgTitle = QStringLiteral("Modify");
    setMessage(QStringLiteral("Make changes and click OK to modify and add back to the list."));
    const QString text = item->text(0);
    // A non-empty refusal from the page blocks the edit: it is shown as an error and the screen is
    // reset to Idle.
    if (const QString refusal = current->modifyRefusal(text); !refusal.isEmpty()) {
        m_state.MsgText = refusal;
        Show_Error(m_state);
        cmdCancel_Click();
        return;
    }
    if (onTrackPage()) {
        try {
            QString title;
            // startModify returns the entry's key in title. When it returns false, the mode and
            // buttons stay as they were.
            if (!m_trackPage->startModify(text, title))
                return;
            m_commands.Enable_Commit_Buttons();
            m_mode = Mode::Modifying;
            m_editedKey = title;
            enableFieldFrame(true);
        } catch (const std::exception &error) {
            m_state.MsgTitle = heading().trimmed();
            reportDatabaseError(error);
            return;
        }
    } else {
        // The fields show the selected entry (a row click or the View's opening).
        if (m_editedKey.compare(text, Qt::CaseInsensitive) != 0)
            Display_Edit_Item();
        m_commands.Enable_Commit_Buttons();
        m_mode = Mode::Modifying;
        enableFieldFrame(true);
    }
    button(QStringLiteral("cmdOK"))->setEnabled(true);
    button(QStringLiteral("cmdNext"))->setEnabled(true);
    focusFirstField();
    setTabOrderAfterLast();
}

// Returns true only when the entry was stored. cmdNext and the CD trips go on only on true.
bool EditScreen::cmdOK_Click()
{
    EditPage *current = page();
    if (m_mode == Mode::Idle || !current)
        return false;
    m_state.MsgTitle = heading();
    const bool adding = m_mode == Mode::Adding;
    // Adding saves with an empty key; modifying passes m_editedKey, the key the entry had when
    // Modify began.
    const QString originalKey = adding ? QString() : m_editedKey;
    CatalogueEditor::Outcome out;
    try {
        out = current->save(originalKey, adding);
    } catch (const std::exception &error) {
        // A thrown store error leaves the mode unchanged, so the user can retry or cancel.
        m_state.SaveOK = false;
        reportDatabaseError(error);
        return false;
    }
    if (!out.ok) {
        m_state.MsgText = out.message;
        Show_Error(m_state);
        // Validation may name a box by a short name. For example, "txtTime0" becomes "txtTime(0)",
        // and names not in the map pass through unchanged. A name with no matching box falls back
        // to the two combo boxes.
        static const QHash<QString, QString> boxes = {{QStringLiteral("txtPrice"), QStringLiteral("txtPrice(2)")},
                                                      {QStringLiteral("txtDate"), QStringLiteral("txtDate(2)")},
                                                      {QStringLiteral("txtTime0"), QStringLiteral("txtTime(0)")},
                                                      {QStringLiteral("txtTime1"), QStringLiteral("txtTime(1)")}};
        const QString name = boxes.value(out.focus, out.focus);
        if (QWidget *field = box(name))
            field->setFocus();
        else if (name == QLatin1String("cboArtist"))
            cboArtist()->setFocus();
        else if (name == QLatin1String("cboStyle"))
            cboStyle()->setFocus();
        return false;
    }

    // The list follows the stored entry.
    if (!onTrackPage()) {
        QTreeWidgetItem *row = nullptr;
        // On a merge the row for mergedFrom is deleted (deleting a null result is a no-op), and
        // the existing row for storedKey is selected.
        if (out.merged) {
            delete findExact(m_lvwEdit, out.mergedFrom);
            row = findExact(m_lvwEdit, out.storedKey);
        } else if (adding) {
            row = listRow(out.storedKey);
            m_lvwEdit->addTopLevelItem(row);
            m_state.ListCount = m_lvwEdit->topLevelItemCount();
            // The count names the rows the list now shows.
            m_status.setPanelText(Control::sbrEdit, Panel::Count,
                                  QStringLiteral("Count: ") + QString::number(m_state.ListCount));
        } else {
            // Modifying rekeys the row found under the old key; if no row is found, nothing is
            // renamed and nothing is selected.
            row = findExact(m_lvwEdit, originalKey);
            if (row)
                setRowKey(row, out.storedKey);
        }
        // Sorted again in the order a heading click chose, else by text ascending.
        m_lvwEdit->sortItems(0, m_lvwEdit->isSortingEnabled() ? m_lvwEdit->header()->sortIndicatorOrder()
                                                              : Qt::AscendingOrder);
        selectItem(row);
        // After a merge m_editedKey keeps its previous value.
        if (!out.merged)
            m_editedKey = out.storedKey;
    }
    setMessage(out.status);
    // A View that opened this editor gets the stored title back, except after a merge.
    if (m_openedFromView && m_returnItemSink && !out.merged)
        m_returnItemSink(m_state.StoredTitle);
    m_mode = Mode::Idle;
    // Cancel clears the fields, so Display_Edit_Item runs after it to refill them from the
    // selection.
    cmdCancel_Click();
    Display_Edit_Item();
    m_txtEditSearch->setEnabled(true);
    if (onTrackPage())
        m_trackPage->scrollToStored(adding);
    return true;
}

void EditScreen::cmdNext_Click()
{
    // A new entry starts only after a successful save. A failed save leaves the current entry open
    // with the focus on the named field.
    if (cmdOK_Click())
        mnuFileNew_Click();
}
