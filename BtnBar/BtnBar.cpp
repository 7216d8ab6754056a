// One class: the bar control's automation surface (its properties, methods,
// events and mouse handling), each member a few lines over BarModel, BarLayout
// and BarPainter. Kept whole past 600 lines because every part is a member of
// the one control its hosts drive by name; its stored form (BarPropertyBag),
// layout, painting and band redraw already live in files of their own.
#include "BtnBar/BtnBar.h"

#include "BtnBar/AutomationColour.h"
#include "BtnBar/BandRedraw.h"
#include "BtnBar/BarPainter.h"
#include "BtnBar/BarPropertyBag.h"
#include "BtnBar/FontTextMeasurer.h"
#include "BtnBar/PaintEffects.h"
#include "BtnBar/PropertyBagAccess.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>


using namespace BarEnums;

namespace {
// Builds the automation button mask: left 1, right 2, middle 4. For moves, several held buttons
// combine, e.g. left+right gives 3.
short buttonOf(Qt::MouseButtons buttons)
{
    short result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

// Shift 1, Control 2, Alt 4, combined the same way as the button mask.
short shiftOf(Qt::KeyboardModifiers modifiers)
{
    short result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= 1;
    if (modifiers & Qt::ControlModifier)
        result |= 2;
    if (modifiers & Qt::AltModifier)
        result |= 4;
    return result;
}

// Runs one step of loading or saving; a failing step is skipped.
template<typename F>
void step(F &&body)
{
    try {
        body();
    } catch (const AutomationError &) {
    }
}
} // namespace

BtnBar::BtnBar(QWidget *parent)
    : QWidget(parent)
    , m_model(new BarModel(this))
    , m_measurer(std::make_unique<FontTextMeasurer>(font(), 15, 15))
{
    // Moves with no button held must reach handleMouseMove so items raise and focus borders show
    // on hover.
    setMouseTracking(true);
    // paintEvent covers the whole widget with the face, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ensureFace();
    // A layout failure during construction is dropped; the bar starts with whatever was drawn.
    step([&] { LayoutAndPaint(); });
    m_model->terminating = false;
}

BtnBar::~BtnBar()
{
    Terminate();
}

// ---------------------------------------------------------------------------
// Geometry and drawing

BarMetrics BtnBar::metrics() const
{
    BarMetrics m;
    // Twips per pixel is 1440 twips per inch divided by dpi. At 96 dpi that is 15, so a
    // 200-pixel-wide bar is 3000 twips wide. qMax keeps a reported dpi of 0 from dividing by zero.
    m.tx = 1440.0 / qMax(1, logicalDpiX());
    m.ty = 1440.0 / qMax(1, logicalDpiY());
    m.width = width() * m.tx;
    m.height = height() * m.ty;
    return m;
}

BarLayout BtnBar::layout() const
{
    const BarMetrics m = metrics();
    // The measurer is brought up to the current font and scale before each layout, since either
    // may have changed since the last one.
    m_measurer->update(font(), m.tx, m.ty);
    return BarLayout(*m_model, m, *m_measurer);
}

BarPainter BtnBar::painter(const BarLayout &layout)
{
    // Makes sure the painter draws on a face that matches the widget's current size and ratio.
    ensureFace();
    return BarPainter(m_face, *m_model, layout, palette(), font(), m_imageListControl, m_userMode);
}

// The face has the bar's size at the device pixel ratio of the screen it is on, so
// that captions and lines are drawn sharp; it is addressed in logical pixels.
void BtnBar::ensureFace()
{
    // Gives a zero-sized widget a 1 x 1 face, so a face always exists.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    const qreal ratio = devicePixelRatioF();
    // The face is rebuilt only when the size or ratio changed, and a new face starts filled with
    // the back colour. Example: 100 x 40 logical at ratio 1.5 gives a 150 x 60 image.
    if (PaintEffects::logicalSize(m_face) != wanted || m_face.devicePixelRatio() != ratio) {
        QImage face(qCeil(wanted.width() * ratio), qCeil(wanted.height() * ratio), QImage::Format_RGB32);
        face.setDevicePixelRatio(ratio);
        face.fill(AutomationColour::toColor(m_model->settings.backColor, palette()));
        m_face = face;
    }
}

void BtnBar::LayoutAndPaint()
{
    BarLayout l = layout();
    BarPainter p = painter(l);
    // Neither clears the face nor schedules a repaint. Callers that need either use RedrawAll.
    l.layoutAndPaint(&p);
}

// Clears the face, lays out and repaints everything, and shows the new face.
// It does not yield to pending events: that could re-enter the host while it is
// still building the bar.
void BtnBar::RedrawAll()
{
    BarLayout l = layout();
    BarPainter p = painter(l);
    p.clear();
    // On failure the widget is still updated, so the screen shows what was drawn before the error,
    // and the error is passed on.
    try {
        l.layoutAndPaint(&p);
    } catch (...) {
        update();
        throw;
    }
    update();
}

void BtnBar::DrawItem(CItem &item)
{
    redrawItem(item);
}

// Redraws one item button: its area ends exactly as after a full redraw.
void BtnBar::redrawItem(CItem &item)
{
    BarLayout l = layout();
    BarPainter p = painter(l);
    // The item's area is clipped to the face, so the band never reaches past the image.
    const QRect band = p.itemArea(item) & QRect(QPoint(0, 0), PaintEffects::logicalSize(m_face));
    // During layout, or when the item is off the face, the item is drawn straight onto the face
    // with no band rebuild.
    if (m_model->inLayout || band.isEmpty()) {
        p.drawItem(item);
        update(band);
        return;
    }
    try {
        BandRedraw::redraw(m_face, band, AutomationColour::toColor(m_model->settings.backColor, palette()), l,
                           [&](QImage &image) {
                               // BandRedraw is given a factory, so it can paint onto an image of
                               // its own with the same layout, palette and font.
                               return BarPainter(image, *m_model, l, palette(), font(), m_imageListControl, m_userMode);
                           });
    } catch (...) {
        update(band);
        throw;
    }
    update(band);
}

QStringList BtnBar::cutCaptions() const
{
    QStringList cut;
    const BarLayout l = layout();
    const QFontMetrics fm(font());
    for (const CItemPtr &g : m_model->groups()->objects()) {
        const PixelRect r = l.groupButtonRect(*g);
        // A group caption counts as cut when its trimmed width exceeds the button's inner width,
        // its width less 2 pixels.
        if (fm.horizontalAdvance(g->Caption().trimmed()) > r.right - r.left - 2)
            cut.append(g->Caption());
    }
    // Item captions are checked only when captions are shown and a group is open, and only for
    // items shown in that group.
    if (!m_model->settings.showCaptions || !m_model->openGroup)
        return cut;
    for (const CItemPtr &item : m_model->items()->objects()) {
        if (!m_model->isShownIn(*item, m_model->openGroup.get()))
            continue;
        const int width = fm.horizontalAdvance(item->Caption().trimmed());
        // With the caption below, the room is the bar width less 4. With the caption to the right,
        // it runs from the caption's x to 2 pixels short of the edge. Example: width 100 and
        // caption x 40 give room 58.
        const int room = m_model->settings.itemCaptionPos == BarEnums::icBottom
                             ? this->width() - 4
                             : this->width() - 2 - l.itemCaptionPos(*item).x();
        if (width > room)
            cut.append(item->Caption());
    }
    return cut;
}

void BtnBar::showGroupFocus(CItem &group, bool on)
{
    BarLayout l = layout();
    BarPainter p = painter(l);
    // Only the rectangles the painter reports as changed are repainted.
    for (const QRect &r : p.showGroupFocus(group, on))
        update(r);
}

void BtnBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_face);
    // Moved to a screen of another pixel ratio: drawn again at the new one.
    if (!m_faceRatioQueued && !m_face.isNull() && m_face.devicePixelRatio() != devicePixelRatioF()) {
        m_faceRatioQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_faceRatioQueued = false;
                inHandler([&] {
                    ensureFace();
                    RedrawAll();
                });
            },
            Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------------------
// Image list

QList<QObject *> BtnBar::HostControls() const
{
    // All descendants of the top-level window, so controls anywhere on the form are found.
    return window()->findChildren<QObject *>();
}

QObject *BtnBar::FindParentControl(const QString &name) const
{
    // Every control of the form has a name; unnamed objects are parts of controls.
    if (name.isEmpty())
        return nullptr;
    // Names match regardless of case. The first match in findChildren order wins.
    const QString wanted = name.toLower();
    for (QObject *control : HostControls()) {
        if (control->objectName().toLower() == wanted)
            return control;
    }
    return nullptr;
}

void BtnBar::resolveImageList()
{
    // Holds nullptr when the name is empty or no control has it.
    m_imageListControl = FindParentControl(m_model->settings.imageList);
}

// ---------------------------------------------------------------------------
// Properties

CItemCollection *BtnBar::Groups()
{
    return m_model->groups();
}

void BtnBar::setGroups(CItemCollection *collection)
{
    m_error.guard([&] {
        m_model->setGroups(collection);
        emit propertyChanged(QStringLiteral("Groups"));
    });
}

CItemCollection *BtnBar::Items()
{
    return m_model->items();
}

void BtnBar::setItems(CItemCollection *collection)
{
    m_error.guard([&] {
        m_model->setItems(collection);
        emit propertyChanged(QStringLiteral("Items"));
    });
}

int BtnBar::hwnd() const
{
    // The native window id truncated to 32 bits, as the property is an int.
    return int(quint32(effectiveWinId()));
}

// Stores and notifies without redrawing. Setters that use it change only the stored value.
template<typename F>
void BtnBar::setAndNotify(const char *name, F &&store)
{
    m_error.guard([&] {
        store();
        emit propertyChanged(QString::fromLatin1(name));
    });
}

void BtnBar::setBorderStyle(int value)
{
    m_error.guard([&] {
        m_model->settings.borderStyle = value;
        emit propertyChanged(QStringLiteral("BorderStyle"));
        // The border style changes the drawing, so everything is redrawn.
        RedrawAll();
    });
}

void BtnBar::setItemHeight(short value)
{
    setAndNotify("ItemHeight", [&] { m_model->settings.itemHeight = value; });
}

void BtnBar::setItemWidth(short value)
{
    setAndNotify("ItemWidth", [&] {
        m_model->settings.itemWidth = value;
        // The column is re-centred once the new width is in place.
        layout().centreItemColumn();
    });
}

void BtnBar::setItemCaptionPos(int value)
{
    setAndNotify("ItemCaptionPos", [&] { m_model->settings.itemCaptionPos = value; });
}

QString BtnBar::ImageList()
{
    // Each read looks the control up again, so a control added after the name was set is found.
    resolveImageList();
    return m_model->settings.imageList;
}

void BtnBar::setImageList(const QString &value)
{
    m_error.guard([&] {
        m_model->settings.imageList = value;
        emit propertyChanged(QStringLiteral("ImageList"));
        resolveImageList();
    });
}

void BtnBar::setShowCaptions(bool value)
{
    setAndNotify("ShowCaptions", [&] { m_model->settings.showCaptions = value; });
}

void BtnBar::setBackColor(uint value)
{
    m_error.guard([&] {
        m_model->settings.backColor = value;
        emit propertyChanged(QStringLiteral("BackColor"));
        QPalette pal = palette();
        // The widget palette's Window colour follows the back colour, resolved against the palette
        // held before the change.
        pal.setColor(QPalette::Window, AutomationColour::toColor(value, palette()));
        setPalette(pal);
        RedrawAll();
    });
}

// Used for the short geometry settings. Each stores the value, notifies, then redraws everything.
#define BTNBAR_REDRAWING_SETTER(Name, member)                                                                          \
    void BtnBar::set##Name(short value)                                                                                \
    {                                                                                                                  \
        m_error.guard([&] {                                                                                            \
            m_model->settings.member = value;                                                                          \
            emit propertyChanged(QStringLiteral(#Name));                                                               \
            RedrawAll();                                                                                               \
        });                                                                                                            \
    }

BTNBAR_REDRAWING_SETTER(ItemVertGap, itemVertGap)
BTNBAR_REDRAWING_SETTER(GroupBtnVGap, groupBtnVGap)
BTNBAR_REDRAWING_SETTER(BorderVGap, borderVGap)
BTNBAR_REDRAWING_SETTER(BorderHGap, borderHGap)
BTNBAR_REDRAWING_SETTER(GroupBtnHeight, groupBtnHeight)
BTNBAR_REDRAWING_SETTER(ScrollBtnSize, scrollBtnSize)
BTNBAR_REDRAWING_SETTER(ScrollBtnVGap, scrollBtnVGap)
BTNBAR_REDRAWING_SETTER(ScrollBtnHGap, scrollBtnHGap)

#undef BTNBAR_REDRAWING_SETTER

void BtnBar::setShowFocusBorder(bool value)
{
    setAndNotify("ShowFocusBorder", [&] { m_model->settings.showFocusBorder = value; });
}

void BtnBar::setItemTextColor(uint value)
{
    setAndNotify("ItemTextColor", [&] { m_model->settings.itemTextColor = value; });
}

// ---------------------------------------------------------------------------
// Methods

void BtnBar::AddGroup(const QString &Caption, const QString &Key, short Position)
{
    m_error.guard([&] { m_model->addGroup(Caption, Key, Position); });
}

void BtnBar::AddItem(const QString &GroupKey, const QString &Caption, const QString &Key, short ImageIndex,
                     short Position)
{
    m_error.guard([&] { m_model->addItem(GroupKey, Caption, Key, ImageIndex, Position); });
}

void BtnBar::RemoveGroup(const QString &GroupKey)
{
    m_error.guard([&] { m_model->removeGroup(GroupKey); });
}

void BtnBar::RemoveItem(const QString &ItemKey)
{
    m_error.guard([&] { m_model->removeItem(ItemKey); });
}

void BtnBar::ChangeGroup(const QString &GroupKey)
{
    m_error.guard([&] { changeGroup(GroupKey); });
}

// The group is looked up first: a key that is not present fails before the focus
// border, the scroll position or anything else has changed, so the items keep
// the positions they are drawn at and a click still finds what is shown.
void BtnBar::changeGroup(const QString &groupKey)
{
    const CItemPtr group = m_model->groups()->byKey(groupKey);
    if (m_model->hotGroup) {
        // The hot group is cleared before its border is turned off, so showGroupFocus runs with no
        // group still marked hot.
        const CItemPtr hot = m_model->hotGroup;
        m_model->hotGroup.reset();
        showGroupFocus(*hot, false);
    }
    // The scroll state is reset, so the new group is shown from its first item.
    m_model->firstVisibleItem.reset();
    m_model->scrolledDown = false;
    m_model->moreBelow = false;
    layout().layoutGroups(group, nullptr);
    // During layout no redraw is made here.
    if (!m_model->inLayout)
        RedrawAll();
}

void BtnBar::Refresh()
{
    m_error.guard([&] {
        resolveImageList();
        RedrawAll();
    });
}

void BtnBar::Clear()
{
    m_error.guard([&] {
        m_model->removeAll();
        RedrawAll();
    });
}

QString BtnBar::HitTest(float X, float Y)
{
    QString key;
    m_error.guard([&] {
        BarLayout l = layout();
        // Group buttons are tested before items. A point that hits nothing, or a failing lookup,
        // returns an empty key.
        CItemPtr found = l.groupAt(X, Y);
        if (!found)
            found = l.itemAt(X, Y);
        if (found)
            key = found->Key();
    });
    return key;
}

// ---------------------------------------------------------------------------
// Lifecycle

void BtnBar::Terminate()
{
    m_model->terminating = true;
}

void BtnBar::ReadProperties(QObject *bagObject)
{
    PropertyBagAccess bag(bagObject);
    BarPropertyBag::read(bag, *this);
    // Clears the stored error after loading, since failures were skipped step by step.
    m_error.clear();
}

void BtnBar::WriteProperties(QObject *bagObject)
{
    PropertyBagAccess bag(bagObject);
    BarPropertyBag::write(bag, *m_model);
    m_error.clear();
}

// ---------------------------------------------------------------------------
// Events of the control surface

template<typename F>
void BtnBar::inHandler(F &&body)
{
    // AutomationError ends the handler, releases any press and is reported through the Error
    // event. Other exceptions propagate.
    try {
        body();
    } catch (const AutomationError &error) {
        unwindPress();
        emit Error(error.number(), error.description());
    }
}

// After a failed handler: no button stays pressed, so the next click starts afresh.
void BtnBar::unwindPress()
{
    // Only an item still drawn down goes flat. Disabled or raised items keep their state.
    if (m_model->pressedItem && m_model->pressedItem->State() == isdown)
        m_model->pressedItem->setState(isFlat);
    m_model->pressedItem.reset();
    m_model->pressedGroup.reset();
    m_model->pressedScrollButton = 0;
    // Leaves the inLayout flag cleared, so later redraws use the band rebuild again.
    m_model->inLayout = false;
}

void BtnBar::resizeEvent(QResizeEvent *)
{
    inHandler([&] {
        ensureFace();
        // The face is resized first, since the layout and redraw draw onto it.
        layout().centreItemColumn();
        RedrawAll();
    });
}

void BtnBar::showEvent(QShowEvent *)
{
    // Only outside user mode does showing the bar resolve the image list and redraw.
    if (!m_userMode)
        inHandler([&] {
            resolveImageList();
            RedrawAll();
        });
}

void BtnBar::handleMouseDown(short button, short shift, float x, float y)
{
    BarModel &m = *m_model;
    // Each press starts with no pressed target. Only the left button, mask 1, picks one.
    m.pressedGroup.reset();
    m.pressedItem.reset();
    m.pressedScrollButton = 0;
    if (button == 1) {
        BarLayout l = layout();
        // Hit order is scroll buttons, then groups, then items. Returning 0 means no scroll button
        // was hit.
        m.pressedScrollButton = short(l.scrollButtonAt(x, y));
        if (m.pressedScrollButton == 0) {
            m.pressedGroup = l.groupAt(x, y);
            if (!m.pressedGroup) {
                m.pressedItem = l.itemAt(x, y);
                if (m.pressedItem) {
                    const CItemPtr item = m.pressedItem;
                    // A disabled item keeps its state but still becomes the pressed and hot item.
                    if (item->State() != isDisabled)
                        item->setState(isdown);
                    // The pressed item is the one under the pointer, also when no
                    // move reached it first (it came under a resting pointer by a
                    // scroll or a group change), so moving off it flattens it.
                    if (m.hotItem && m.hotItem != item && m.hotItem->State() == isUp) {
                        m.hotItem->setState(isFlat);
                        redrawItem(*m.hotItem);
                    }
                    m.hotItem = item;
                    redrawItem(*item);
                }
            }
        }
    }
    // MouseDown is raised for every button, after any press handling.
    emit MouseDown(button, shift, x, y);
}

void BtnBar::handleMouseMove(short, short, float x, float y)
{
    BarModel &m = *m_model;
    BarLayout l = layout();
    // Items are tested only when the pointer is not over a group button, so c stays null over
    // groups.
    const CItemPtr g = l.groupAt(x, y);
    CItemPtr c;
    if (g) {
        // Focus borders follow the pointer only when ShowFocusBorder is on.
        if (m.settings.showFocusBorder && g != m.hotGroup) {
            if (m.hotGroup)
                showGroupFocus(*m.hotGroup, false);
            m.hotGroup = g;
            showGroupFocus(*g, true);
        }
    } else {
        if (m.hotGroup && m.settings.showFocusBorder) {
            const CItemPtr hot = m.hotGroup;
            m.hotGroup.reset();
            showGroupFocus(*hot, false);
        }
        c = l.itemAt(x, y);
    }
    // Coming back onto the pressed item draws it down again, and it stays hot.
    if (m.pressedItem && c == m.pressedItem) {
        const CItemPtr pressed = m.pressedItem;
        if (pressed->State() != isdown && pressed->State() != isDisabled) {
            pressed->setState(isdown);
            redrawItem(*pressed);
        }
        m.hotItem = pressed;
        return;
    }
    // The item the pointer left goes flat unless it is disabled, and is redrawn either way.
    if (m.hotItem && m.hotItem != c) {
        const CItemPtr hot = m.hotItem;
        if (hot->State() != isDisabled)
            hot->setState(isFlat);
        redrawItem(*hot);
    }
    // While an item is pressed, no other item becomes hot.
    if (!c || m.pressedItem) {
        m.hotItem.reset();
    } else if (c->State() == isUp) {
        // already raised
    } else if (c->State() == isDisabled) {
        m.hotItem = c;
    } else {
        c->setState(isUp);
        redrawItem(*c);
        m.hotItem = c;
    }
}

void BtnBar::handleMouseUp(short button, short shift, float x, float y)
{
    BarModel &m = *m_model;
    if (button == 1) {
        BarLayout l = layout();
        const int s = l.scrollButtonAt(x, y);
        // A scroll happens only when release and press hit the same scroll button. Button 1
        // scrolls up.
        if (s != 0 && s == m.pressedScrollButton) {
            if (s == 1)
                l.scrollUp();
            else
                l.scrollDown();
            RedrawAll();
        } else {
            const CItemPtr g = l.groupAt(x, y);
            // A group click needs press and release on the same group and that group not already
            // open.
            if (m.pressedGroup && g == m.pressedGroup && g != m.openGroup) {
                const QString key = g->Key();
                changeGroup(key);
                emit GroupClick(key);
            } else {
                const CItemPtr c = l.itemAt(x, y);
                // An item click needs press and release on the same enabled item. The item is left
                // raised, since the pointer is still over it.
                if (m.pressedItem && c == m.pressedItem && c->State() != isDisabled) {
                    c->setState(isUp);
                    redrawItem(*c);
                    emit ItemClick(c->Key());
                }
            }
        }
    }
    // The pressed group and item are cleared after every release.
    m.pressedGroup.reset();
    m.pressedItem.reset();
    emit MouseUp(button, shift, x, y);
}

void BtnBar::mousePressEvent(QMouseEvent *event)
{
    // Pixel positions are converted to twips before the handlers run. Example: at 96 dpi, x = 10
    // pixels becomes 150.
    const BarMetrics m = metrics();
    const QPointF p = event->position();
    inHandler([&] {
        handleMouseDown(buttonOf(event->button()), shiftOf(event->modifiers()), float(p.x() * m.tx),
                        float(p.y() * m.ty));
    });
}

void BtnBar::mouseMoveEvent(QMouseEvent *event)
{
    const BarMetrics m = metrics();
    const QPointF p = event->position();
    inHandler([&] {
        handleMouseMove(buttonOf(event->buttons()), shiftOf(event->modifiers()), float(p.x() * m.tx),
                        float(p.y() * m.ty));
    });
}

void BtnBar::mouseReleaseEvent(QMouseEvent *event)
{
    const BarMetrics m = metrics();
    const QPointF p = event->position();
    inHandler([&] {
        handleMouseUp(buttonOf(event->button()), shiftOf(event->modifiers()), float(p.x() * m.tx), float(p.y() * m.ty));
    });
}

// The pointer left the control with no button held: the move that takes it out
// is handled as a move to a point outside every button, so a raised item goes
// flat again and a focus border goes off.
void BtnBar::leaveEvent(QEvent *)
{
    // While an item is pressed, leaving keeps the press and hover state as they are.
    if (m_model->pressedItem)
        return;
    const BarMetrics m = metrics();
    inHandler([&] { handleMouseMove(0, 0, float(-100 * m.tx), float(-100 * m.ty)); });
}
