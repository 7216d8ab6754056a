#include "editing/EditScreen.h"

#include "core/AppState.h"
#include "core/CaptionText.h"
#include "core/TextRules.h"
#include "core/HelpTopicNumbers.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "editing/CdPage.h"
#include "editing/TrackPage.h"
#include "editing/store/CatalogueEditor.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// The Edit screens' input: presses on the lists and frames, the popups, the
// drag of a CD, the trips from a CD to its tracks or a new artist or music style
// and back, and opening a View row for editing.

namespace {

constexpr int ListHelp = HelpTopic::EditList;

int px(double twips)
{
    return EditPageContext::px(twips);
}

// A row's text in quotes, as a part of a popup caption.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + captionText(text) + QLatin1Char('"');
}

// A popup entry under the name the host runs it by.
QAction *addNamedAction(QMenu *menu, const QString &caption, QLatin1StringView name)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

void EditScreen::buildPopup()
{
    m_popupEdit = new QMenu(m_fraEdit);
    m_popupEdit->setObjectName(Control::mnuPopupEdit);
    m_popupNew = addNamedAction(m_popupEdit, QStringLiteral("&New"), Control::mnuPopupEditNew);
    m_popupModify = addNamedAction(m_popupEdit, QStringLiteral("&Modify"), Control::mnuPopupEditModify);
    m_popupDelete = addNamedAction(m_popupEdit, QStringLiteral("&Delete"), Control::mnuPopupEditDelete);
    m_popupEdit->addSeparator();
    m_popupHelp = addNamedAction(m_popupEdit, QStringLiteral("&What's This?"), Control::mnuPopupEditHelp);

    m_popupEditCD = new QMenu(m_fraEdit);
    m_popupEditCD->setObjectName(Control::mnuPopupEditCD);
    m_popupCDArtist = addNamedAction(m_popupEditCD, QStringLiteral("New &Artist"), Control::mnuPopupEditCDArtist);
    m_popupCDStyle = addNamedAction(m_popupEditCD, QStringLiteral("New &Music Style"), Control::mnuPopupEditCDStyle);

    // The Edit frame's popup: the edit commands, the CD's new entries and What's This.
    m_popup = new QMenu(m_fraEdit);
    m_popup->setObjectName(Control::mnuPopup);
    m_popup->addMenu(m_popupEdit)->setText(QStringLiteral("Edit"));
    m_popup->addMenu(m_popupEditCD)->setText(QStringLiteral("EditCD"));
    auto *whatsThis = new QMenu(m_popup);
    whatsThis->setObjectName(Control::mnuPopupHelp);
    m_popupWhatsThis = addNamedAction(whatsThis, QStringLiteral("&What's This?"), Control::mnuPopupWhatsThisHelp);
    m_popup->addMenu(whatsThis)->setText(QStringLiteral("WhatsThisHelp"));
    m_fraEdit->installEventFilter(this);
}

// ---- registration ----

QTreeWidgetItem *EditScreen::pressedRow() const
{
    // A row taken out of the list since its press is no longer pressed.
    return m_pressedRow && m_lvwEdit->indexOfTopLevelItem(m_pressedRow) >= 0 ? m_pressedRow : nullptr;
}

void EditScreen::lvwEdit_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    m_pressedRow = m_lvwEdit->itemAt(pos);
    if (!m_pressedRow) {
        m_lvwEdit->clearSelection();
        cmdCancel_Click();
        return;
    }
    // On the Track Title screen the marker waits for the click that shows the CD.
    if (onTrackPage())
        return;
    selectItem(m_pressedRow);
    // A left press on the CD screen may also start the CD's drag towards the Magazine
    // Assignment window (the assignment windows watch the list for it).
    if (button == Qt::LeftButton)
        return;
    if (button == Qt::RightButton) {
        // The right-clicked row is shown first, so that the popup's Modify and
        // Delete act on it and not on the entry shown before.
        if (m_mode == Mode::Idle) {
            Display_Edit_Item();
            selectItem(m_pressedRow ? m_pressedRow : selectedItem(m_lvwEdit));
        }
        showPopup();
        m_pressedRow = nullptr;
        return;
    }
    m_pressedRow = nullptr;
}

void EditScreen::setEditPopupCaptions(const QString &rowText)
{
    m_popupNew->setText(QStringLiteral("&New ") + ScreenNames::name(m_state.CurrentScreen));
    m_popupModify->setText(QStringLiteral("&Modify ") + quoted(rowText));
    m_popupDelete->setText(QStringLiteral("&Delete ") + quoted(rowText));
}

void EditScreen::runEditPopupChoice(QAction *chosen)
{
    if (!chosen)
        return;
    if (chosen == m_popupNew)
        m_operations.runOperation(Control::mnuPopupEditNew);
    else if (chosen == m_popupModify)
        m_operations.runOperation(Control::mnuPopupEditModify);
    else if (chosen == m_popupDelete)
        m_operations.runOperation(Control::mnuPopupEditDelete);
    else if (chosen == m_popupHelp || chosen == m_popupWhatsThis)
        m_help.showWhatsThis(m_lvwEdit, ListHelp);
    else if (chosen == m_popupCDArtist)
        mnuPopupEditCDArtist_Click();
    else if (chosen == m_popupCDStyle)
        mnuPopupEditCDStyle_Click();
}

void EditScreen::showPopup()
{
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (!item)
        return;
    setEditPopupCaptions(item->text(0));
    runEditPopupChoice(m_popupRunner ? m_popupRunner(m_popupEdit) : nullptr);
}

// A right press on the Edit frame itself, while a row of the Edit list is pressed.
void EditScreen::fraEdit_MouseDown(Qt::MouseButton button, const QPoint &)
{
    if (button != Qt::RightButton)
        return;
    QTreeWidgetItem *row = pressedRow();
    if (!row)
        return;
    if (m_mode == Mode::Idle)
        Display_Edit_Item();
    else
        selectItem(row);
    m_pressedRow = nullptr;
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (!item)
        return;
    setEditPopupCaptions(item->text(0));
    // The CD's new entries store the CD first: only while one is being edited.
    const bool editingCd = onCdPage() && m_mode != Mode::Idle;
    m_popupCDArtist->setEnabled(editingCd);
    m_popupCDStyle->setEnabled(editingCd);
    QAction *chosen = m_popupRunner ? m_popupRunner(m_popup) : nullptr;
    m_popupCDArtist->setEnabled(true);
    m_popupCDStyle->setEnabled(true);
    runEditPopupChoice(chosen);
}

// The CD frame is enabled only while a CD is added or modified.
void EditScreen::fraEditCD_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !onCdPage() || m_mode == Mode::Idle)
        return;
    runEditPopupChoice(m_popupRunner ? m_popupRunner(m_popupEditCD) : nullptr);
}

void EditScreen::lvwEdit_DblClick()
{
    if (!selectedItem(m_lvwEdit))
        return;
    if (onTrackPage()) {
        m_commands.Enable_New_Only();
        Display_Edit_Songs();
    } else {
        if (m_mode == Mode::Idle)
            Display_Edit_Item();
        m_commands.Enable_Item_Buttons();
        mnuEditModify_Click();
    }
    clearSearchQuietly();
}

void EditScreen::lvwEdit_ColumnClick(int column)
{
    m_sortDescending = (column == m_sortColumn && m_sortScreen == m_state.CurrentScreen) ? !m_sortDescending : false;
    m_sortColumn = column;
    m_sortScreen = m_state.CurrentScreen;
    m_lvwEdit->setSortingEnabled(true);
    m_lvwEdit->sortItems(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void EditScreen::lvwSongs_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    m_trackPage->lvwSongs_MouseDown(button, pos);
}

bool EditScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_lvwEditViewport && watched == m_lvwEditViewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            lvwEdit_MouseDown(mouse->button(), mouse->position().toPoint());
            return mouse->button() != Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                lvwEdit_MouseDown(mouse->button(), mouse->position().toPoint());
                if (m_pressedRow && !onTrackPage())
                    m_pressedRow = nullptr;
                lvwEdit_DblClick();
            }
            return true;
        }
    } else if (m_lvwSongsViewport && watched == m_lvwSongsViewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            lvwSongs_MouseDown(mouse->button(), mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && lvwSongs()->itemAt(mouse->position().toPoint()) &&
                m_mode == Mode::Idle)
                m_commands.Enable_Item_Buttons();
            return mouse->button() != Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (selectedItem(lvwSongs()) && m_mode == Mode::Idle) {
                m_commands.Enable_Item_Buttons();
                mnuEditModify_Click();
            }
            return true;
        }
    } else if (watched == m_fraEdit || (m_cdPage && watched == m_cdPage->frame())) {
        // A press on the frame itself: one on a child is the child's.
        if (event->type() == QEvent::MouseButtonPress) {
            auto *frame = static_cast<QWidget *>(watched);
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!frame->childAt(mouse->position().toPoint()) && mouse->button() == Qt::RightButton) {
                if (watched == m_fraEdit)
                    fraEdit_MouseDown(mouse->button(), mouse->position().toPoint());
                else
                    fraEditCD_MouseDown(mouse->button());
                return true;
            }
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, line, [line] {
                if (line->hasFocus())
                    line->selectAll();
            });
        } else if (event->type() == QEvent::FocusOut && m_controls.firstCapBoxes.contains(line) &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving the box for another control: not the window going inactive or
            // closing, nor a popup menu over it (the box keeps the focus then).
            QString text = line->text();
            m_rules->Apply_FirstCap(text);
            if (text != line->text())
                line->setText(text);
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the search box ----

void EditScreen::clearSearchQuietly()
{
    if (m_txtEditSearch->text().isEmpty())
        return;
    m_state.LoadState = QStringLiteral("Select");
    m_txtEditSearch->clear();
    m_state.LoadState.clear();
}

void EditScreen::txtEditSearch_Change()
{
    if (m_state.LoadState == QLatin1String("Select"))
        return;
    const QString text = m_txtEditSearch->text();
    if (m_state.SearchText.isEmpty() && text.isEmpty())
        return;
    for (int i = 0; i < m_lvwEdit->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_lvwEdit->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            // Selected without the row click: the fields keep what they show.
            QSignalBlocker block(m_lvwEdit);
            selectItem(item);
            break;
        }
    }
    m_state.SearchText = text;
}

// ---- trips from a CD to its tracks, a new artist or a new music style ----

bool EditScreen::switchTo(Screen screen)
{
    m_screens.ItemClick({ScreenGroup::Edit, screen});
    return m_state.CurrentScreen == screen && m_state.CurrentMode == ScreenMode::Edit;
}

void EditScreen::showBackButton()
{
    QPushButton *track = button(Control::cmdTrack);
    track->setText(QStringLiteral("&Back"));
    track->show();
    track->setEnabled(true);
    m_fraButtons->resize(px(4350), m_fraButtons->height());
    layoutButtons();
}

// The trip's CD in the refilled list, by its whole title.
void EditScreen::locateCd(const QString &title)
{
    if (QTreeWidgetItem *item = findExact(m_lvwEdit, title))
        selectItem(item);
}

bool EditScreen::handOverToCd(const QString &field, const QString &value)
{
    try {
        m_editor->setCdField(m_tripCd, field, value);
    } catch (const std::exception &error) {
        m_state.MsgTitle = heading().trimmed();
        reportDatabaseError(error);
        return false;
    }
    return true;
}

void EditScreen::cmdTrack_Click()
{
    if (button(Control::cmdTrack)->text() == QLatin1String("&Back")) {
        const QString cd = m_tripCd;
        // What the boxes show is stored (when typed) and handed to the CD; shown
        // and locked, it is handed over as it stands.
        EditPage *current = page();
        const QString field = current ? current->handOverField() : QString();
        if (!field.isEmpty()) {
            if (current->typedAny()) {
                if (m_mode != Mode::Idle && !cmdOK_Click())
                    return;
                if (!m_editedKey.isEmpty() && !handOverToCd(field, m_editedKey))
                    return;
            }
        } else if (onTrackPage()) {
            if (current->typedAny() && m_mode != Mode::Idle && !cmdOK_Click())
                return;
        }
        if (!switchTo(Screen::CDTitle))
            return;
        m_tripCd.clear();
        locateCd(cd);
        Display_Edit_Item();
        m_commands.Enable_Item_Buttons();
        mnuEditModify_Click();
        button(Control::cmdTrack)->setText(QStringLiteral("&Track"));
        return;
    }
    if (!onCdPage() || !cmdOK_Click())
        return;
    const QString cd = m_editedKey;
    if (!switchTo(Screen::TrackTitle))
        return;
    m_tripCd = cd;
    showBackButton();
    locateCd(cd);
    lvwEdit_DblClick();
    if (m_state.SongCount == 0)
        mnuFileNew_Click();
}

void EditScreen::newEntryTrip(Screen screen)
{
    if (!onCdPage() || m_mode == Mode::Idle || !cmdOK_Click())
        return;
    const QString cd = m_editedKey;
    if (!switchTo(screen))
        return;
    m_tripCd = cd;
    showBackButton();
    m_commands.Enable_New_Only();
    mnuFileNew_Click();
}

void EditScreen::mnuPopupEditCDArtist_Click()
{
    newEntryTrip(Screen::Artist);
}

void EditScreen::mnuPopupEditCDStyle_Click()
{
    newEntryTrip(Screen::MusicStyle);
}

// ---- editing the item selected in a View ----

void EditScreen::Edit_Selected_Item()
{
    QTreeView *lvwView = m_screens.list(Control::lvwView);
    const QAbstractItemModel *model = lvwView ? lvwView->model() : nullptr;
    if (!model || !lvwView->selectionModel())
        return;
    const QModelIndexList selected = lvwView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.constFirst().row();
    auto cell = [&](const QString &heading) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString().trimmed() == heading)
                return model->index(row, c).data().toString();
        }
        return QString();
    };
    const QString rowText = model->index(row, 0).data().toString();
    const bool track = onTrackPage();
    const QString key = track ? cell(QStringLiteral("CD Title")) : rowText;
    const QString trackNumber = track ? cell(QStringLiteral("No.")) : QString();

    Load_Edit();
    m_openedFromView = true;
    if (QWidget *window = m_screens.mainWindow())
        window->show();
    QTreeWidgetItem *item = findExact(m_lvwEdit, key);
    selectItem(item);
    m_commands.Enable_Item_Buttons();
    if (!track) {
        Display_Edit_Item();
    } else {
        Display_Edit_Songs();
        if (item)
            m_trackPage->selectSong(trackNumber);
    }
    if (item)
        mnuEditModify_Click();
    if (m_returnItemSink)
        m_returnItemSink(rowText);
    m_commands.Show_Back();
    setMessage(QStringLiteral("Click Back button to return to previous window."));
}
