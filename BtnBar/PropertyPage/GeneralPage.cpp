/*
 * A design-time page for editing a bar's groups, items and general settings. SelectionChanged
 * takes the first selected control as the bar, loads its settings into the controls, chooses a
 * group and item by 1-based position and shows them; ApplyChanges writes them back. Each button
 * and frame call goes through run, which does nothing without a bar and turns an AutomationError
 * into the failed() signal. After a bar call, check() turns any failure the bar recorded into a
 * thrown error. A group or item edit is committed by removing the old entry and re-adding it at
 * the same position, and the old entry is restored when the re-add is refused.
 */
#include "BtnBar/PropertyPage/GeneralPage.h"

#include "BtnBar/AutomationError.h"
#include "BtnBar/BtnBar.h"
#include "BtnBar/ImageListAccess.h"
#include "BtnBar/PropertyPage/ImageScroller.h"
#include "BtnBar/PropertyPage/NumericBox.h"
#include "BtnBar/PropertyPage/PageMessageBox.h"
#include "BtnBar/PropertyPage/PagePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Shared by the group and item adds.
const QString blankText = QStringLiteral("Caption or Key cannot be blank.");
const QString blankTitle = QStringLiteral("Missing Caption or Key");
const QString keyInUseTitle = QStringLiteral("Key in Use");

} // namespace

GeneralPage::GeneralPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("General"));
    // setupUi creates the controls, so it must run before connectControls wires them.
    setupUi(this);
    connectControls();
}

QString GeneralPage::caption()
{
    return QStringLiteral("General");
}

void GeneralPage::connectControls()
{
    auto markChanged = [this] { setChanged(true); };
    // Both typing and choosing an entry set up the scroller again; the handler ignores them while
    // the list is being filled.
    connect(cboImageList, &QComboBox::editTextChanged, this, &GeneralPage::imageListChanged);
    connect(cboImageList, &QComboBox::currentIndexChanged, this, &GeneralPage::imageListChanged);
    // Caption position and its label are only usable while captions are shown.
    connect(chkShowCaptions, &QCheckBox::toggled, this, [this](bool ticked) {
        setChanged(true);
        cboCaptionPos->setEnabled(ticked);
        Label8->setEnabled(ticked);
    });
    // A new caption position is a change to apply like any other setting.
    connect(cboCaptionPos, &QComboBox::currentIndexChanged, this, markChanged);
    // Size edits only mark the page changed; the values reach the bar in ApplyChanges.
    for (NumericBox *box : {txtItemHeight, txtItemWidth, txtGroupBtnHeight, txtGroupVertGap})
        connect(box, &QLineEdit::textChanged, this, markChanged);
    connect(scrImage, &ImageScroller::Change, this, &GeneralPage::scrollerChanged);

    // Clicks go through run, so a failure is reported through failed() rather than escaping the
    // slot, and nothing happens without a bar.
    auto onClick = [this](QAbstractButton *button, std::function<void()> action) {
        connect(button, &QAbstractButton::clicked, this, [this, action] { run(action); });
    };
    // Position 0 appends, and the page then selects the new last entry; Insert passes the shown
    // entry's position, and the selection stays at that position.
    onClick(cmdAddGroup, [this] { AddGroupFromFields(0); });
    onClick(cmdInsertGroup, [this] { AddGroupFromFields(m_selectedGroupIndex); });
    onClick(cmdDeleteGroup, [this] { deleteGroup(); });
    // Up and down move the selection, not the groups.
    onClick(cmdGroupUp, [this] { selectGroup(-1); });
    onClick(cmdGroupDn, [this] { selectGroup(+1); });
    onClick(cmdAddItem, [this] { AddItemFromFields(0); });
    onClick(cmdInsertItem, [this] { AddItemFromFields(m_selectedItemIndex); });
    onClick(cmdDeleteItem, [this] { deleteItem(); });
    onClick(cmdItemUp, [this] { selectItem(-1); });
    onClick(cmdItemDn, [this] { selectItem(+1); });
}

// ---------------------------------------------------------------------------
// The frame's side

void GeneralPage::setSelectedControls(const QList<QObject *> &controls)
{
    // Held as QPointer, so a control destroyed later reads back as null from SelectedControls.
    m_selectedControls.clear();
    for (QObject *control : controls)
        m_selectedControls.append(control);
}

QList<QObject *> GeneralPage::SelectedControls() const
{
    QList<QObject *> controls;
    for (const QPointer<QObject> &control : m_selectedControls)
        controls.append(control.data());
    return controls;
}

void GeneralPage::setChanged(bool changed)
{
    // Emits only when the value actually changes.
    if (m_changed == changed)
        return;
    m_changed = changed;
    emit ChangedChanged(changed);
}

void GeneralPage::run(const std::function<void()> &operation)
{
    // Only AutomationError is caught; any other exception leaves run.
    try {
        if (m_bar)
            operation();
    } catch (const AutomationError &error) {
        emit failed(error.number(), error.description(), QStringLiteral("Tavrine"));
    }
}

void GeneralPage::check()
{
    const QVariantMap error = m_bar->takeAutomationError();
    // 0 means the bar's last call succeeded; any other number is thrown with the recorded
    // description.
    const int number = error.value(QStringLiteral("number")).toInt();
    if (number != 0)
        throw AutomationError(number, error.value(QStringLiteral("description")).toString());
}

CItemCollection &GeneralPage::groups()
{
    return *m_bar->Groups();
}

CItemCollection &GeneralPage::items()
{
    return *m_bar->Items();
}

QString GeneralPage::selectedGroupKey()
{
    // Callers must have a group selected (index > 0), since positions are 1-based.
    return groups().at(m_selectedGroupIndex)->Key();
}

int GeneralPage::message(const QString &text, const QString &title, int style)
{
    return PageMessageBox::show(this, text, title, style);
}

void GeneralPage::SelectionChanged()
{
    // When the first control is not a BtnBar, m_bar is null and run skips the whole load.
    m_bar = m_selectedControls.isEmpty() ? nullptr : qobject_cast<BtnBar *>(m_selectedControls.first().data());
    run([this] {
        chkShowCaptions->setChecked(m_bar->ShowCaptions());
        // The bar's position is 1-based and the combo's 0-based: position 2 selects the second
        // entry, and an out-of-range value selects nothing (-1).
        const int position = m_bar->ItemCaptionPos() - 1;
        cboCaptionPos->setCurrentIndex(position >= 0 && position < cboCaptionPos->count() ? position : -1);
        cboImageList->setEditText(m_bar->ImageList());
        txtItemWidth->setText(QString::number(m_bar->ItemWidth()));
        txtItemHeight->setText(QString::number(m_bar->ItemHeight()));
        txtGroupBtnHeight->setText(QString::number(m_bar->GroupBtnHeight()));
        txtGroupVertGap->setText(QString::number(m_bar->GroupBtnVGap()));

        const int groupCount = groups().count();
        // Start at the first group, or 0 when there are none.
        m_selectedGroupIndex = groupCount > 0 ? 1 : 0;
        // A remembered group beyond the groups there are (some were deleted
        // without applying) opens the last one.
        if (m_bar->LastDesignGroup() != 0 && m_selectedGroupIndex > 0)
            m_selectedGroupIndex = short(qBound(1, int(m_bar->LastDesignGroup()), groupCount));

        // The combo is filled before the scroller reads its text, and the group is shown before
        // the item because showing a group picks its first item.
        FillImageListCombo();
        SetupImageScroller();
        ShowSelectedGroup();
        ShowSelectedItem();
        EnableItemControls(groupCount > 0);
        m_bar->Refresh();
        check();
    });
}

void GeneralPage::ApplyChanges()
{
    run([this] {
        // Reset's destructor clears the flag when the lambda exits, also when a check throws.
        m_applying = true;
        struct Reset
        {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_applying};

        // The item goes first: committing the group shows its first item again,
        // and the item edits must not be lost to that.
        CommitItemFields();
        // The shown item is kept as an object because re-adding the group moves the selection to
        // that group's first item; afterwards it is shown again if it still belongs to the
        // selected group.
        const CItemPtr shownItem = m_selectedItemIndex > 0 ? items().at(m_selectedItemIndex) : CItemPtr();
        CommitGroupFields();
        if (shownItem && m_selectedGroupIndex > 0) {
            const int at = items().indexOf(shownItem.get());
            if (at > 0 && at != m_selectedItemIndex && shownItem->Group() == selectedGroupKey()) {
                m_selectedItemIndex = short(at);
                ShowSelectedItem();
            }
        }

        // Every setter is followed by check, so the first refused setting stops the rest from
        // being applied.
        m_bar->setShowCaptions(chkShowCaptions->isChecked());
        check();
        // With no caption position chosen, the bar keeps its own.
        if (cboCaptionPos->currentIndex() >= 0) {
            m_bar->setItemCaptionPos(cboCaptionPos->currentIndex() + 1);
            check();
        }
        // Typed text that matches no entry stores an empty image list name.
        m_bar->setImageList(selectedImageListEntry());
        check();
        m_bar->setItemWidth(NumericBox::numberOf(txtItemWidth->text()));
        check();
        m_bar->setItemHeight(NumericBox::numberOf(txtItemHeight->text()));
        check();
        m_bar->setGroupBtnHeight(NumericBox::numberOf(txtGroupBtnHeight->text()));
        check();
        m_bar->setGroupBtnVGap(NumericBox::numberOf(txtGroupVertGap->text()));
        check();
        // Stored for SelectionChanged, which reopens this group next time.
        if (m_selectedGroupIndex > 0)
            m_bar->setLastDesignGroup(m_selectedGroupIndex);
        m_bar->Refresh();
        check();
    });
}

// ---------------------------------------------------------------------------
// Groups

bool GeneralPage::AddGroupFromFields(short position)
{
    const QString caption = txtGroupCaption->text();
    const QString key = txtGroupKey->text();
    // Blank fields show a message and leave the bar untouched.
    if (caption.isEmpty() || key.isEmpty()) {
        message(blankText, blankTitle, PageMessageBox::Exclamation);
        return false;
    }
    m_bar->AddGroup(caption, key, position);
    try {
        check();
    } catch (const AutomationError &error) {
        // Only a duplicate key is handled here; any other failure reaches run.
        if (error.number() != AutomationError::DuplicateKey)
            throw;
        message(QStringLiteral("Key is already in use by another group."), keyInUseTitle, PageMessageBox::Exclamation);
        return false;
    }
    // An appended group is the last one, so it becomes the selection; an insert keeps the index.
    if (position == 0)
        m_selectedGroupIndex = short(groups().count());
    // The group is in: a failure from here on (a redraw) leaves it there.
    try {
        ShowSelectedGroup();
        // Adds made during ApplyChanges are part of applying and must not mark the page changed
        // again.
        if (!m_applying)
            setChanged(true);
        m_bar->Refresh();
        check();
    } catch (const AutomationError &) {
    }
    return true;
}

bool GeneralPage::CommitGroupFields()
{
    if (m_selectedGroupIndex == 0)
        return false;
    bool result = true;
    const CItemPtr group = groups().at(m_selectedGroupIndex);
    const QString newKey = txtGroupKey->text();
    // Unchanged fields re-add nothing; the bar is still refreshed.
    if (newKey != group->Key() || txtGroupCaption->text() != group->Caption()) {
        const QString oldCaption = group->Caption();
        const QString oldKey = group->Key();
        groups().removeKey(oldKey);
        // The group's items follow it to its new key.
        std::vector<CItemPtr> carried;
        if (newKey != oldKey) {
            for (const CItemPtr &item : items().objects()) {
                if (item->Group() == oldKey) {
                    item->setGroup(newKey);
                    carried.push_back(item);
                }
            }
        }
        // Re-adds at the same position. If this is refused (blank or duplicate), the carried items
        // go back to the old key and the old group is re-added from the restored fields.
        result = AddGroupFromFields(m_selectedGroupIndex);
        if (!result) {
            for (const CItemPtr &item : carried)
                item->setGroup(oldKey);
            txtGroupCaption->setText(oldCaption);
            txtGroupKey->setText(oldKey);
            AddGroupFromFields(m_selectedGroupIndex);
        }
    }
    m_bar->Refresh();
    check();
    return result;
}

void GeneralPage::ShowSelectedGroup()
{
    // With no group, the item index is cleared too and the item controls are disabled.
    if (m_selectedGroupIndex == 0) {
        txtGroupCaption->clear();
        txtGroupKey->clear();
        m_selectedItemIndex = 0;
        EnableItemControls(false);
        return;
    }
    const CItemPtr group = groups().at(m_selectedGroupIndex);
    txtGroupCaption->setText(group->Caption());
    txtGroupKey->setText(group->Key());
    // The bar switches to the shown group; then that group's first item is selected, or none when
    // it has no items.
    m_bar->ChangeGroup(group->Key());
    check();
    EnableItemControls(true);
    setChanged(true);
    m_selectedItemIndex = FirstItemOfGroup(group->Key());
    ShowSelectedItem();
}

void GeneralPage::deleteGroup()
{
    if (m_selectedGroupIndex == 0)
        return;
    const CItemPtr group = groups().at(m_selectedGroupIndex);
    const QString text = QStringLiteral("Are you sure you want to delete '") + group->Caption() +
                         QStringLiteral("' and all of its items?");
    // Only an explicit Yes deletes.
    if (message(text, QStringLiteral("Delete Group"), PageMessageBox::YesNoExclamationDefaultNo) != PageMessageBox::Yes)
        return;
    m_bar->RemoveGroup(group->Key());
    check();
    const short count = short(groups().count());
    // Example with 3 groups: deleting group 3 selects 2, deleting group 1 selects 2 (the last
    // one), deleting group 2 keeps 2, now the former third. The last group deleted gives 0.
    if (m_selectedGroupIndex > count || m_selectedGroupIndex == 1)
        m_selectedGroupIndex = count;
    m_bar->Refresh();
    check();
    ShowSelectedGroup();
    setChanged(true);
}

void GeneralPage::selectGroup(int step)
{
    if (m_selectedGroupIndex == 0)
        return;
    // The selection moves only when the commit succeeded; qBound keeps it at the first or last
    // group at the ends.
    if (CommitGroupFields())
        m_selectedGroupIndex = short(qBound(1, m_selectedGroupIndex + step, groups().count()));
    ShowSelectedGroup();
}

// ---------------------------------------------------------------------------
// Items

bool GeneralPage::AddItemFromFields(short position)
{
    // Items need a group to belong to.
    if (groups().count() == 0) {
        message(QStringLiteral("There are currently no groups available.  Create at least one group before "
                               "adding an item."),
                QStringLiteral("No Groups"), PageMessageBox::Exclamation);
        return false;
    }
    const QString caption = txtItemCaption->text();
    const QString key = txtItemKey->text();
    if (caption.isEmpty() || key.isEmpty()) {
        message(blankText, blankTitle, PageMessageBox::Exclamation);
        return false;
    }
    const QString groupKey = selectedGroupKey();
    // The item joins the shown group with the scroller's image index.
    m_bar->AddItem(groupKey, caption, key, short(scrImage->scrollValue()), position);
    try {
        check();
    } catch (const AutomationError &error) {
        if (error.number() != AutomationError::DuplicateKey)
            throw;
        message(QStringLiteral("Key is already in use by another item."), keyInUseTitle, PageMessageBox::Exclamation);
        return false;
    }
    // An appended item is the last one, so it becomes the selection.
    if (position == 0)
        m_selectedItemIndex = short(items().count());
    ShowSelectedItem();
    if (!m_applying)
        setChanged(true);
    m_bar->LayoutAndPaint();
    m_bar->repaint();
    return true;
}

bool GeneralPage::CommitItemFields()
{
    if (m_selectedItemIndex == 0 || m_selectedGroupIndex == 0)
        return false;
    bool result = true;
    const CItemPtr item = items().at(m_selectedItemIndex);
    // A change to the image, key or caption re-adds the item.
    if (scrImage->scrollValue() != item->ImageIndex() || txtItemKey->text() != item->Key() ||
        txtItemCaption->text() != item->Caption()) {
        const QString oldCaption = item->Caption();
        const QString oldKey = item->Key();
        const short oldImage = item->ImageIndex();
        // The bar's first visible and selected items are compared by object, and afterwards they
        // are pointed at the entry now at that position, since the re-add puts a different entry
        // there.
        const bool wasFirstVisible = m_bar->FirstVisibleItem() == item;
        const bool wasSelected = m_bar->SelectedItem() == item;
        items().removeKey(oldKey);
        result = AddItemFromFields(m_selectedItemIndex);
        if (!result) {
            txtItemCaption->setText(oldCaption);
            txtItemKey->setText(oldKey);
            scrImage->setScrollValue(oldImage);
            AddItemFromFields(m_selectedItemIndex);
        }
        const CItemPtr now = items().at(m_selectedItemIndex);
        if (wasFirstVisible)
            m_bar->setFirstVisibleItem(now);
        if (wasSelected)
            m_bar->setSelectedItem(now);
    }
    m_bar->Refresh();
    check();
    return result;
}

void GeneralPage::ShowSelectedItem()
{
    if (m_selectedItemIndex == 0) {
        ClearItemFields();
        return;
    }
    const CItemPtr item = items().at(m_selectedItemIndex);
    // The image list is looked up by the combo's text; the picture is only shown when that object
    // is an image list.
    QObject *imageList = m_bar->FindParentControl(cboImageList->currentText());
    txtItemCaption->setText(item->Caption());
    txtItemKey->setText(item->Key());
    if (PagePicture::isImageList(imageList))
        showPicture(PagePicture::of(imageList, item->ImageIndex()));
    // The scroller shows the item's image also without an image list, so that
    // committing the item keeps the image it has.
    scrImage->setScrollValue(item->ImageIndex());
    m_bar->setSelectedItem(item);
    m_bar->Refresh();
    check();
}

short GeneralPage::FirstItemOfGroup(const QString &groupKey)
{
    if (m_selectedGroupIndex == 0)
        return 0;
    // Linear scan: with items in groups A, B, B, the first item of B is at 2.
    const int count = items().count();
    for (int i = 1; i <= count; ++i) {
        if (items().at(i)->Group() == groupKey)
            return short(i);
    }
    return 0;
}

void GeneralPage::EnableItemControls(bool enabled)
{
    // Disabling also clears the item fields.
    if (!enabled)
        ClearItemFields();
    for (QLineEdit *box : {txtItemCaption, txtItemKey}) {
        box->setEnabled(enabled);
        GeneralPageForm::setBoxBackground(box, enabled);
    }
    for (QWidget *control :
         std::initializer_list<QWidget *>{scrImage, cmdItemUp, cmdItemDn, cmdAddItem, cmdInsertItem, cmdDeleteItem})
        control->setEnabled(enabled);
}

void GeneralPage::ClearItemFields()
{
    txtItemCaption->clear();
    txtItemKey->clear();
    showPicture(QPixmap());
}

void GeneralPage::deleteItem()
{
    if (m_selectedGroupIndex == 0 || m_selectedItemIndex == 0)
        return;
    // Removes the shown item by its key.
    m_bar->RemoveItem(items().at(m_selectedItemIndex)->Key());
    check();
    const short count = short(items().count());
    // Clamps to the new count; with no items left this gives 0.
    if (m_selectedItemIndex > count)
        m_selectedItemIndex = count;
    if (m_selectedItemIndex > 0) {
        const QString key = selectedGroupKey();
        auto inGroup = [&] { return items().at(m_selectedItemIndex)->Group() == key; };
        // Looks forward for an item of the same group, then backward, else 0. Items A1, B1, A2
        // with A2 deleted: index 3 becomes 2 (B1), the forward search stops at the count, and the
        // backward search reaches 1 (A1).
        while (m_selectedItemIndex < count && !inGroup())
            ++m_selectedItemIndex;
        if (!inGroup()) {
            while (m_selectedItemIndex > 1 && !inGroup())
                --m_selectedItemIndex;
            if (!inGroup())
                m_selectedItemIndex = 0;
        }
    }
    m_bar->Refresh();
    check();
    ShowSelectedItem();
    setChanged(true);
}

void GeneralPage::selectItem(int step)
{
    if (m_selectedGroupIndex == 0)
        return;
    const int count = items().count();
    // The first position (moving up) and the last (moving down) are taken from the whole list, not
    // from the group.
    if (step < 0 ? m_selectedItemIndex <= 1 : m_selectedItemIndex == count)
        return;
    if (CommitItemFields()) {
        const QString key = selectedGroupKey();
        // Walks the whole list in the step's direction, skipping other groups' items; finding none
        // keeps the current item.
        for (int i = m_selectedItemIndex + step; i >= 1 && i <= count; i += step) {
            if (items().at(i)->Group() == key) {
                m_selectedItemIndex = short(i);
                break;
            }
        }
    }
    ShowSelectedItem();
}

// ---------------------------------------------------------------------------
// Image list and image

void GeneralPage::imageListChanged()
{
    // Ignored while the combo is being filled, and without a bar.
    if (m_fillingImageList || !m_bar)
        return;
    SetupImageScroller();
    setChanged(true);
}

void GeneralPage::scrollerChanged()
{
    ShowScrollerImage();
    setChanged(true);
}

void GeneralPage::FillImageListCombo()
{
    // Guards the combo's signals while it is cleared and refilled.
    m_fillingImageList = true;
    cboImageList->clear();
    cboImageList->clearEditText();
    for (QObject *control : m_bar->HostControls()) {
        // Objects without a name are parts of other controls, not controls of the form.
        if (!control->objectName().isEmpty())
            cboImageList->addItem(control->objectName());
    }
    const QString imageList = m_bar->ImageList();
    // A name that is not among the entries selects nothing (-1).
    cboImageList->setCurrentIndex(imageList.isEmpty() ? -1 : FindComboIndex(imageList));
    m_fillingImageList = false;
}

short GeneralPage::FindComboIndex(const QString &text)
{
    for (int i = 0; i < cboImageList->count(); ++i) {
        if (cboImageList->itemText(i) == text)
            return short(i);
    }
    return -1;
}

QString GeneralPage::selectedImageListEntry() const
{
    const int index = cboImageList->currentIndex();
    // The name counts only when the edit text still equals the chosen entry.
    if (index < 0 || cboImageList->itemText(index) != cboImageList->currentText())
        return QString();
    return cboImageList->itemText(index);
}

void GeneralPage::SetupImageScroller()
{
    QObject *imageList = m_bar->FindParentControl(cboImageList->currentText());
    // No control by that name disables the scroller, and ShowScrollerImage then clears the
    // picture.
    if (!imageList) {
        scrImage->setEnabled(false);
        ShowScrollerImage();
        return;
    }
    try {
        // A control that is not an image list is handled like a failure in the catch below.
        if (!PagePicture::isImageList(imageList))
            throw AutomationError(AutomationError::NoSuchMember);
        const int count = ImageListAccess(imageList).count();
        if (count >= 1) {
            // Max 1 and Min the count: the top end is the highest index.
            scrImage->setScrollRange(count, 1);
            scrImage->setEnabled(true);
            // Shows the scroller's image and marks the page changed.
            scrollerChanged();
        }
        // An image list with no images leaves the scroller disabled.
        scrImage->setEnabled(count >= 1);
        ShowScrollerImage();
    } catch (const AutomationError &) {
        scrImage->setEnabled(false);
        showPicture(QPixmap());
    }
}

void GeneralPage::ShowScrollerImage()
{
    QObject *imageList = m_bar->FindParentControl(cboImageList->currentText());
    showPicture(imageList ? PagePicture::of(imageList, scrImage->scrollValue()) : QPixmap());
}

void GeneralPage::showPicture(const QPixmap &picture)
{
    // A null picture clears the label instead of setting an empty pixmap.
    if (picture.isNull())
        picItemImage->clear();
    else
        picItemImage->setPixmap(picture);
}
