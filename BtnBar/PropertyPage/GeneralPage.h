#pragma once

#include "BtnBar/CItemCollection.h"
#include "BtnBar/PropertyPage/GeneralPageForm.h"
#include "BtnBar/TavrineGlobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class BtnBar;

// The bar's design-time property page "General". A designer's property-page
// frame hands it the selected controls (it works on the first, a BtnBar),
// raises SelectionChanged before showing it and whenever the selection changes,
// reads Changed to offer Apply, and raises ApplyChanges on Apply or OK.
//
// Groups and items that the page appends, inserts, deletes or commits change the
// bar at once; the general settings reach it in ApplyChanges. A failure the page
// does not handle itself ends the operation that met it and is reported
// through failed().
class TAVRINE_EXPORT GeneralPage : public QWidget, private GeneralPageForm
{
    Q_OBJECT

public:
    explicit GeneralPage(QWidget *parent = nullptr);

    // The caption of the page's tab.
    static QString caption();

    void setSelectedControls(const QList<QObject *> &controls);
    QList<QObject *> SelectedControls() const;
    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

    void SelectionChanged();
    void ApplyChanges();

    // 1-based positions in the bar's Groups and Items of what the page shows; 0 for none.
    short SelectedGroupIndex() const { return m_selectedGroupIndex; }
    short SelectedItemIndex() const { return m_selectedItemIndex; }

signals:
    void ChangedChanged(bool changed);
    void failed(int number, const QString &description, const QString &source);

private:
    void connectControls();
    // Runs one operation started by the frame or by a control of the page.
    void run(const std::function<void()> &operation);
    // Raises the failure the bar recorded in its last call, if any.
    void check();
    CItemCollection &groups();
    CItemCollection &items();
    QString selectedGroupKey();
    int message(const QString &text, const QString &title, int style);

    bool AddGroupFromFields(short position);
    bool AddItemFromFields(short position);
    bool CommitGroupFields();
    bool CommitItemFields();
    void ShowSelectedGroup();
    void ShowSelectedItem();
    short FirstItemOfGroup(const QString &groupKey);
    void EnableItemControls(bool enabled);
    void ClearItemFields();
    void FillImageListCombo();
    short FindComboIndex(const QString &text);
    void SetupImageScroller();
    void ShowScrollerImage();
    QString selectedImageListEntry() const;
    void showPicture(const QPixmap &picture);

    void deleteGroup();
    void deleteItem();
    void selectGroup(int step);
    void selectItem(int step);
    void imageListChanged();
    void scrollerChanged();

    QList<QPointer<QObject>> m_selectedControls;
    QPointer<BtnBar> m_bar;
    short m_selectedGroupIndex = 0;
    short m_selectedItemIndex = 0;
    bool m_applying = false;
    bool m_fillingImageList = false;
    bool m_changed = false;
};
