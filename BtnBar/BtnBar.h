#pragma once

#include "BtnBar/BarLayout.h"
#include "BtnBar/BarModel.h"
#include "BtnBar/CItemCollection.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class BarPainter;
class FontTextMeasurer;

// The navigation button bar: a vertical stack of group buttons; the open group
// shows its item buttons between the group buttons above and below it.
//
// Its automation interface is the meta-object: properties, Q_INVOKABLE methods and
// the event signals keep their published names, and their dispatch ids are
// recorded as class info ("DispId.<member>", "DispId.Event.<event>"). A public
// entry point never lets an error escape: it records it for
// takeAutomationError(), which the host's wrapper reads after every call.
// Failures inside the bar's own event handlers are reported through Error.
class TAVRINE_EXPORT BtnBar : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ProgId", "Tavrine.BtnBar")
    Q_CLASSINFO("ClassId", "{29e855e7-f042-4899-9247-4755543bf3ff}")
    Q_CLASSINFO("DefaultInterface", "_BtnBar")
    Q_CLASSINFO("DefaultInterfaceId", "{4d7cce3c-843f-4d87-b402-6e709c472dbc}")
    Q_CLASSINFO("EventInterface", "__BtnBar")
    Q_CLASSINFO("EventInterfaceId", "{12949367-20fc-4ef1-9bcf-7b53a2d3844e}")
    Q_CLASSINFO("DefaultEvent", "ItemClick")

    Q_CLASSINFO("DispId.Groups", "0x4003001D")
    Q_CLASSINFO("DispId.Items", "0x4003001E")
    Q_CLASSINFO("DispId.hwnd", "0x68030019")
    Q_CLASSINFO("DispId.CurrentGroup", "0x68030009")
    Q_CLASSINFO("DispId.BorderStyle", "0x68030025")
    Q_CLASSINFO("DispId.ItemHeight", "0x68030008")
    Q_CLASSINFO("DispId.ItemWidth", "0x68030007")
    Q_CLASSINFO("DispId.ItemCaptionPos", "0x68030015")
    Q_CLASSINFO("DispId.ImageList", "0x68030006")
    Q_CLASSINFO("DispId.ShowCaptions", "0x68030005")
    Q_CLASSINFO("DispId.BackColor", "0x68030004")
    Q_CLASSINFO("DispId.ItemVertGap", "0x68030014")
    Q_CLASSINFO("DispId.GroupBtnVGap", "0x68030024")
    Q_CLASSINFO("DispId.BorderVGap", "0x68030023")
    Q_CLASSINFO("DispId.BorderHGap", "0x68030022")
    Q_CLASSINFO("DispId.ShowFocusBorder", "0x68030021")
    Q_CLASSINFO("DispId.GroupBtnHeight", "0x68030020")
    Q_CLASSINFO("DispId.ScrollBtnSize", "0x6803001F")
    Q_CLASSINFO("DispId.ScrollBtnVGap", "0x6803001E")
    Q_CLASSINFO("DispId.ScrollBtnHGap", "0x6803001D")
    Q_CLASSINFO("DispId.ItemTextColor", "0x68030003")
    Q_CLASSINFO("DispId.AddGroup", "0x6003000A")
    Q_CLASSINFO("DispId.AddItem", "0x6003000B")
    Q_CLASSINFO("DispId.RemoveGroup", "0x6003000C")
    Q_CLASSINFO("DispId.RemoveItem", "0x6003000D")
    Q_CLASSINFO("DispId.ChangeGroup", "0x6003000E")
    Q_CLASSINFO("DispId.Refresh", "0x6003000F")
    Q_CLASSINFO("DispId.Clear", "0x60030010")
    Q_CLASSINFO("DispId.HitTest", "0x60030029")
    Q_CLASSINFO("DispId.Event.ItemClick", "1")
    Q_CLASSINFO("DispId.Event.GroupClick", "2")
    Q_CLASSINFO("DispId.Event.MouseDown", "3")
    Q_CLASSINFO("DispId.Event.MouseUp", "4")

    Q_CLASSINFO("Description.BorderStyle", "The style of the control's border (flat or  3D)")
    Q_CLASSINFO("Description.ItemHeight", "The height of the item buttons.")
    Q_CLASSINFO("Description.ItemWidth", "The width of the item buttons.")
    Q_CLASSINFO("Description.ItemCaptionPos",
                "Determines where the item captions appear relative to the item image (below or to the right).")
    Q_CLASSINFO("Description.ShowCaptions", "Determines if item button captions are displayed.")
    Q_CLASSINFO("Description.BackColor", "The background color of the control.")
    Q_CLASSINFO("Description.ItemVertGap", "The vertical gap between the item buttons.")
    Q_CLASSINFO("Description.GroupBtnVGap", "The vertical gap between each group button.")
    Q_CLASSINFO("Description.BorderVGap",
                "The vertical gap between the top and bottom edges of the group buttons and the control border.")
    Q_CLASSINFO("Description.BorderHGap",
                "The horizontal gap between the left and right edges of the group buttons and the control border.")
    Q_CLASSINFO("Description.ShowFocusBorder",
                "Determines if group button focus borders are shown when the mouse is moved over a group button.")
    Q_CLASSINFO("Description.GroupBtnHeight", "The height of the Group buttons.")
    Q_CLASSINFO("Description.ScrollBtnSize", "The size of the scroll buttons (represents height and width).")
    Q_CLASSINFO("Description.ScrollBtnVGap",
                "The vertical gap between the scroll buttons and the nearest group button.")
    Q_CLASSINFO("Description.ScrollBtnHGap", "The gap between the Scroll buttons and the right edge of the control.")
    Q_CLASSINFO("Description.ItemTextColor", "The color of the caption text for the item buttons.")

    Q_PROPERTY(CItemCollection *Groups READ Groups WRITE setGroups)
    Q_PROPERTY(CItemCollection *Items READ Items WRITE setItems)
    Q_PROPERTY(int hwnd READ hwnd)
    Q_PROPERTY(QString CurrentGroup READ CurrentGroup)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(short ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(short ItemWidth READ ItemWidth WRITE setItemWidth)
    Q_PROPERTY(int ItemCaptionPos READ ItemCaptionPos WRITE setItemCaptionPos)
    Q_PROPERTY(QString ImageList READ ImageList WRITE setImageList)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE setShowCaptions)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(short ItemVertGap READ ItemVertGap WRITE setItemVertGap)
    Q_PROPERTY(short GroupBtnVGap READ GroupBtnVGap WRITE setGroupBtnVGap)
    Q_PROPERTY(short BorderVGap READ BorderVGap WRITE setBorderVGap)
    Q_PROPERTY(short BorderHGap READ BorderHGap WRITE setBorderHGap)
    Q_PROPERTY(bool ShowFocusBorder READ ShowFocusBorder WRITE setShowFocusBorder)
    Q_PROPERTY(short GroupBtnHeight READ GroupBtnHeight WRITE setGroupBtnHeight)
    Q_PROPERTY(short ScrollBtnSize READ ScrollBtnSize WRITE setScrollBtnSize)
    Q_PROPERTY(short ScrollBtnVGap READ ScrollBtnVGap WRITE setScrollBtnVGap)
    Q_PROPERTY(short ScrollBtnHGap READ ScrollBtnHGap WRITE setScrollBtnHGap)
    Q_PROPERTY(uint ItemTextColor READ ItemTextColor WRITE setItemTextColor)

public:
    // Initialize: start values, then a layout pass over the empty bar.
    explicit BtnBar(QWidget *parent = nullptr);
    ~BtnBar() override;

    // Properties of the automation interface.
    CItemCollection *Groups();
    void setGroups(CItemCollection *collection);
    CItemCollection *Items();
    void setItems(CItemCollection *collection);
    int hwnd() const;
    QString CurrentGroup() const { return m_model->currentGroup(); }
    int BorderStyle() const { return m_model->settings.borderStyle; }
    void setBorderStyle(int value);
    short ItemHeight() const { return m_model->settings.itemHeight; }
    void setItemHeight(short value);
    short ItemWidth() const { return m_model->settings.itemWidth; }
    void setItemWidth(short value);
    int ItemCaptionPos() const { return m_model->settings.itemCaptionPos; }
    void setItemCaptionPos(int value);
    QString ImageList();
    void setImageList(const QString &value);
    bool ShowCaptions() const { return m_model->settings.showCaptions; }
    void setShowCaptions(bool value);
    uint BackColor() const { return m_model->settings.backColor; }
    void setBackColor(uint value);
    short ItemVertGap() const { return m_model->settings.itemVertGap; }
    void setItemVertGap(short value);
    short GroupBtnVGap() const { return m_model->settings.groupBtnVGap; }
    void setGroupBtnVGap(short value);
    short BorderVGap() const { return m_model->settings.borderVGap; }
    void setBorderVGap(short value);
    short BorderHGap() const { return m_model->settings.borderHGap; }
    void setBorderHGap(short value);
    bool ShowFocusBorder() const { return m_model->settings.showFocusBorder; }
    void setShowFocusBorder(bool value);
    short GroupBtnHeight() const { return m_model->settings.groupBtnHeight; }
    void setGroupBtnHeight(short value);
    short ScrollBtnSize() const { return m_model->settings.scrollBtnSize; }
    void setScrollBtnSize(short value);
    short ScrollBtnVGap() const { return m_model->settings.scrollBtnVGap; }
    void setScrollBtnVGap(short value);
    short ScrollBtnHGap() const { return m_model->settings.scrollBtnHGap; }
    void setScrollBtnHGap(short value);
    uint ItemTextColor() const { return m_model->settings.itemTextColor; }
    void setItemTextColor(uint value);

    // Methods of the automation interface.
    Q_INVOKABLE void AddGroup(const QString &Caption, const QString &Key, short Position = 0);
    Q_INVOKABLE void AddItem(const QString &GroupKey, const QString &Caption, const QString &Key, short ImageIndex,
                             short Position = 0);
    Q_INVOKABLE void RemoveGroup(const QString &GroupKey);
    Q_INVOKABLE void RemoveItem(const QString &ItemKey);
    Q_INVOKABLE void ChangeGroup(const QString &GroupKey);
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void Clear();
    Q_INVOKABLE QString HitTest(float X, float Y);

    // The error of the last public entry point: {"number", "description"}, number 0
    // when it succeeded. Reading it clears it.
    Q_INVOKABLE QVariantMap takeAutomationError() { return m_error.take(); }

    // Lifecycle events raised by the container.
    Q_INVOKABLE void InitProperties() {}
    Q_INVOKABLE void ReadProperties(QObject *bag);
    Q_INVOKABLE void WriteProperties(QObject *bag);
    Q_INVOKABLE void Terminate();

    // Library-internal members (the property page and tests).
    BarModel &model() { return *m_model; }
    CItemPtr SelectedItem() const { return m_model->selectedItem; }
    void setSelectedItem(const CItemPtr &item) { m_model->selectedItem = item; }
    CItemPtr FirstVisibleItem() const { return m_model->firstVisibleItem; }
    void setFirstVisibleItem(const CItemPtr &item) { m_model->firstVisibleItem = item; }
    short LastDesignGroup() const { return m_model->lastDesignGroup; }
    void setLastDesignGroup(short position) { m_model->lastDesignGroup = position; }
    QObject *ImageListControl() const { return m_imageListControl; }
    // The container's ambient user mode: false while the host window is designed.
    bool ambientUserMode() const { return m_userMode; }
    void setAmbientUserMode(bool userMode) { m_userMode = userMode; }
    // The host window's objects in their order, and the first named name
    // (case ignored).
    QList<QObject *> HostControls() const;
    QObject *FindParentControl(const QString &name) const;
    // These throw AutomationError.
    void LayoutAndPaint();
    void RedrawAll();
    void DrawItem(CItem &item);
    void changeGroup(const QString &groupKey);
    BarMetrics metrics() const;
    BarLayout layout() const;
    const QImage &face() const { return m_face; }
    // The captions that do not fit their room on the bar (a group button's width,
    // the bar's width under or beside an item), for checking the look.
    QStringList cutCaptions() const;
    // A bar's own mouse handling, with twips as the automation events give them.
    void handleMouseDown(short button, short shift, float x, float y);
    void handleMouseMove(short button, short shift, float x, float y);
    void handleMouseUp(short button, short shift, float x, float y);

signals:
    void ItemClick(const QString &ItemKey);
    void GroupClick(const QString &GroupKey);
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    // A failure inside one of the bar's own event handlers.
    void Error(int Number, const QString &Description);
    // The container's property-change notice.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    template<typename F>
    void setAndNotify(const char *name, F &&store);
    template<typename F>
    void inHandler(F &&body);
    void resolveImageList();
    void ensureFace();
    BarPainter painter(const BarLayout &layout);
    void showGroupFocus(CItem &group, bool on);
    void redrawItem(CItem &item);
    void unwindPress();

    BarModel *m_model;
    QImage m_face;
    bool m_faceRatioQueued = false;
    mutable QPointer<QObject> m_imageListControl;
    // One measurer for the bar's life: layouts in use keep a reference to it.
    std::unique_ptr<FontTextMeasurer> m_measurer;
    AutomationErrorSlot m_error;
    bool m_userMode = true;
};
