/*
 * A separate remote-control window for the player. It builds its own transport bars, hold-to-seek
 * buttons, volume slider and track displays, laid out in twips and converted to pixels, and
 * forwards every click, seek press, volume move, F1 press and close to the RemoteCommands context.
 * The player drives it back through showTrack, setTransportState, setVolumePosition and related
 * calls, and m_settingVolume keeps those calls from being reported back as user actions. Bar
 * buttons are found by their "Key" property, and the picture each one shows is kept in "Picture".
 * The window can hide into a tray icon, created on first use, or minimize when no tray exists.
 */
#include "player/ui/frmRemote.h"

#include "core/ui/WindowPlacement.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/Twips.h"
#include "player/ui/PlayerFrame.h"
#include "player/ui/PlayerPictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

// When set, this overrides the system-tray check; when empty, trayAvailable asks Qt.
std::optional<bool> trayForTests;

int px(double twips)
{
    return PlayerFrame::px(twips);
}

// Four keys get a longer tool tip, and any other key becomes its own tip; for example, "Play"
// gives "Play".
QString toolTipOf(const QString &key)
{
    if (key == QLatin1String("Prev"))
        return QStringLiteral("Previous Track");
    if (key == QLatin1String("Next"))
        return QStringLiteral("Next Track");
    if (key == QLatin1String("Rewind"))
        return QStringLiteral("Fast Rewind");
    if (key == QLatin1String("Forward"))
        return QStringLiteral("Fast Forward");
    return key;
}

} // namespace

// Title, system menu, minimize and close buttons on a fixed-size frame; no maximize button is
// requested.
frmRemote::frmRemote(RemoteCommands &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmRemote"));
    setWindowTitle(caption());
    ProgramIcon::apply(this);
    build();
}

frmRemote::~frmRemote()
{
    // The tray icon is hidden before the window and its child icon go away.
    if (m_tray)
        m_tray->hide();
}

void frmRemote::setTrayAvailableForTests(std::optional<bool> available)
{
    trayForTests = available;
}

bool frmRemote::trayAvailable()
{
    return trayForTests ? *trayForTests : QSystemTrayIcon::isSystemTrayAvailable();
}

// Each key becomes an action whose object name and "Key" property are the key itself; button()
// finds actions by that property, and a trigger reports the key to the context.
QToolBar *frmRemote::addBar(const QString &name, const QStringList &keys, double left, double top, double width,
                            double height)
{
    auto *bar = new QToolBar(m_fraPlayBottom);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const QString &key : keys) {
        QAction *action = bar->addAction(key);
        action->setObjectName(key);
        action->setProperty("Key", key);
        action->setToolTip(toolTipOf(key));
        connect(action, &QAction::triggered, this, [this, key] { m_context.remoteButtonClicked(key); });
    }
    // The height is never less than the bar's size hint, so its buttons are not clipped when the
    // design height converts to fewer pixels.
    bar->setGeometry(px(left), px(top), px(width), std::max(px(height), bar->sizeHint().height()));
    return bar;
}

// A display: white on black, single border, 12 points.
QLabel *frmRemote::addDisplay(const QString &name, double left, double top, double width, double height,
                              bool rightAligned)
{
    auto *label = new QLabel(m_fraPlayBottom);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setGeometry(px(left), px(top), px(width), px(height));
    return label;
}

// A press reports its direction, and a release ends the seek with no direction. The buttons start
// hidden; setTransportReady shows them in place of the bar's own Rewind and Forward.
QAbstractButton *frmRemote::addHoldButton(const QString &name, const QString &toolTip, double left, bool forward)
{
    auto *button = new QToolButton(m_fraPlayBottom);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setIcon(PlayerPictures::transport(forward ? QStringLiteral("Forward") : QStringLiteral("Rewind")));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(px(left), px(750), px(325), px(325));
    button->hide();
    connect(button, &QAbstractButton::pressed, this, [this, forward] { m_context.remoteSeekPressed(forward); });
    connect(button, &QAbstractButton::released, this, [this] { m_context.remoteSeekReleased(); });
    return button;
}

void frmRemote::build()
{
    m_fraPlayBottom = new QFrame(this);
    m_fraPlayBottom->setObjectName(QStringLiteral("fraPlayBottom"));
    // The frame starts at its design size and is grown further down to cover its children.
    m_fraPlayBottom->setGeometry(px(120), 0, px(6435), px(1215));

    m_tbrVCR1 = addBar(QStringLiteral("tbrVCR1"),
                       {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                        QStringLiteral("Stop"), QStringLiteral("Eject"), QStringLiteral("Mute")},
                       120, 240, 2350, 390);
    m_tbrVCR2 =
        addBar(QStringLiteral("tbrVCR2"),
               {QStringLiteral("Prev"), QStringLiteral("Next"), QStringLiteral("Rewind"), QStringLiteral("Forward")},
               120, 720, 1560, 390);
    // Every bar key except Mute shows the picture of the same name; setTransportState later swaps
    // in the coloured variants.
    for (const QString &key : {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                               QStringLiteral("Stop"), QStringLiteral("Eject"), QStringLiteral("Prev"),
                               QStringLiteral("Next"), QStringLiteral("Rewind"), QStringLiteral("Forward")})
        setPicture(key, key);
    // PlayerPictures::transport draws no shape for "Mute", so this button shows the loudspeaker
    // instead.
    button(QStringLiteral("Mute"))->setIcon(QIcon(PlayerPictures::volume(VolumePicture::Volume, 32)));

    m_cmdRewind = addHoldButton(QStringLiteral("cmdRewind"), QStringLiteral("Fast Rewind"), 960, false);
    m_cmdFF = addHoldButton(QStringLiteral("cmdFF"), QStringLiteral("Fast Forward"), 1300, true);

    m_sliVolume = new QSlider(Qt::Horizontal, m_fraPlayBottom);
    m_sliVolume->setObjectName(QStringLiteral("sliVolume"));
    m_sliVolume->setRange(0, MaxPosition);
    // A page step of 1 makes a click on the groove move the slider by only one position.
    m_sliVolume->setPageStep(1);
    m_sliVolume->setGeometry(px(1650), px(775), px(1200), px(255));
    // sliVolume.Change: every change of its position the user makes.
    connect(m_sliVolume, &QSlider::valueChanged, this, [this](int position) {
        // m_settingVolume is true only inside setVolumePosition, so moves made by the player are
        // not reported back as the user's choice.
        if (!m_settingVolume)
            m_context.remoteVolumeChanged(position);
    });

    m_imgVolume = new QLabel(m_fraPlayBottom);
    m_imgVolume->setObjectName(QStringLiteral("imgVolume"));
    m_imgVolume->setGeometry(px(2500), px(325), px(240), px(240));
    m_imgVolume->setPixmap(PlayerPictures::volume(VolumePicture::Volume, m_imgVolume->width()));

    m_lblTrackTitle = addDisplay(QStringLiteral("lblTrackTitle"), 2880, 195, 3435, 495, false);
    m_lblTrack = addDisplay(QStringLiteral("lblTrack"), 2880, 720, 435, 405, true);
    auto *length = new QLabel(QStringLiteral("Track Length"), m_fraPlayBottom);
    length->setObjectName(QStringLiteral("lblDisp3"));
    length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    length->setGeometry(px(3600), px(840), px(975), px(255));
    // A caption wider in the font in use than the design's box grows to the left.
    if (const int needed = length->sizeHint().width(); needed > length->width()) {
        // The right edge stays fixed. For example, with right() at 324 and 100 pixels needed, the
        // new left edge is 324 + 1 - 100 = 225, and right() is still 324.
        const int right = length->geometry().right();
        length->setGeometry(right + 1 - needed, length->y(), needed, length->height());
    }
    m_lblTrackTime = addDisplay(QStringLiteral("lblTrackTime"), 4680, 720, 795, 405, true);
    m_lblTime = addDisplay(QStringLiteral("lblTime"), 5520, 720, 795, 405, true);

    // The union of the direct children's rectangles, including any bar taller than its design or
    // any caption widened above. The frame grows to hold them with margins of 120 twips to the
    // right and 90 below.
    QRect used;
    for (QWidget *child : m_fraPlayBottom->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        used |= child->geometry();
    m_fraPlayBottom->resize(std::max(m_fraPlayBottom->width(), used.right() + px(120)),
                            std::max(m_fraPlayBottom->height(), used.bottom() + px(90)));
    // The window keeps at least its design size of 6645 by 1290 twips, or grows to hold the frame
    // plus a right margin.
    setFixedSize(std::max(px(6645), m_fraPlayBottom->geometry().right() + px(90)),
                 std::max(px(1290), m_fraPlayBottom->geometry().bottom() + 1));

    // F1 opens the remote player's help topic, but not with Shift alone.
    auto *help = new QAction(this);
    help->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_F1),
                        QKeySequence(Qt::ALT | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F1)});
    // The shortcut works only while this window is active.
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { m_context.remoteHelp(); });
    addAction(help);

    // The window starts with empty displays and disabled transport, showing the bar's Rewind and
    // Forward until the player reports that it is ready.
    clearTrack();
    setTransportReady(false);
}

void frmRemote::setPicture(const QString &key, const QString &picture)
{
    if (QAction *action = button(key)) {
        // The picture name is stored so that buttonPicture can read back which variant is shown;
        // an unknown key changes nothing.
        action->setProperty("Picture", picture);
        action->setIcon(PlayerPictures::transport(picture));
    }
}

QAction *frmRemote::button(const QString &key) const
{
    // A linear search of both bars that returns null for an unknown key. setTransportReady,
    // setVolumeEnabled and playEnabled use the result directly, so they depend on the keys created
    // in build().
    for (QToolBar *bar : {m_tbrVCR1, m_tbrVCR2}) {
        for (QAction *action : bar->actions()) {
            if (action->property("Key").toString() == key)
                return action;
        }
    }
    return nullptr;
}

QAbstractButton *frmRemote::holdButton(const QString &name) const
{
    if (name == QLatin1String("cmdFF"))
        return m_cmdFF;
    if (name == QLatin1String("cmdRewind"))
        return m_cmdRewind;
    return nullptr;
}

QString frmRemote::buttonPicture(const QString &key) const
{
    const QAction *action = button(key);
    return action ? action->property("Picture").toString() : QString();
}

QList<QPair<QWidget *, int>> frmRemote::helpTargets() const
{
    // The display and volume controls, each paired with its help topic number.
    return {{m_lblTrackTitle, 3012}, {m_lblTrack, 3013},  {m_lblTrackTime, 3014},
            {m_lblTime, 3015},       {m_imgVolume, 4030}, {m_sliVolume, 4090}};
}

void frmRemote::showTrack(const TrackDisplay &track)
{
    m_lblTime->setText(track.time);
    m_lblTrack->setText(track.track);
    m_lblTrackTitle->setText(track.title);
    QFont font = m_lblTrackTitle->font();
    // Only the title label takes the track's point size; the other displays keep the 12 points set
    // in addDisplay.
    font.setPointSize(track.titlePointSize);
    m_lblTrackTitle->setFont(font);
    m_lblTrackTime->setText(track.length);
}

// Reach is not used: this window has only one set of displays.
void frmRemote::clearTrack(Reach)
{
    for (QLabel *label : {m_lblTrack, m_lblTrackTitle, m_lblTrackTime, m_lblTime})
        label->clear();
}

void frmRemote::fitSeekBar()
{
    // The bar ends after its last shown button, so that the hold-to-seek buttons
    // standing in place of its own two lie beside it.
    m_tbrVCR2->resize(std::min(px(1560), m_tbrVCR2->sizeHint().width()), m_tbrVCR2->height());
}

void frmRemote::setTransportReady(bool ready, Reach)
{
    // When ready, six buttons are enabled, the bar's Rewind and Forward are hidden, and the hold
    // buttons are shown; when not ready, the reverse applies. Eject and Mute are left as they are.
    for (const QString &key : {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                               QStringLiteral("Stop"), QStringLiteral("Prev"), QStringLiteral("Next")})
        button(key)->setEnabled(ready);
    button(QStringLiteral("Rewind"))->setVisible(!ready);
    button(QStringLiteral("Forward"))->setVisible(!ready);
    m_cmdRewind->setVisible(ready);
    m_cmdFF->setVisible(ready);
    fitSeekBar();
}

void frmRemote::setTransportState(TransportState state)
{
    m_transportState = state;
    // Each of the three buttons shows its coloured picture only in its own state; for example,
    // Playing gives PlayGreen with plain Pause and Stop.
    setPicture(QStringLiteral("Play"),
               state == TransportState::Playing ? QStringLiteral("PlayGreen") : QStringLiteral("Play"));
    setPicture(QStringLiteral("Pause"),
               state == TransportState::Paused ? QStringLiteral("PauseRed") : QStringLiteral("Pause"));
    setPicture(QStringLiteral("Stop"),
               state == TransportState::Stopped ? QStringLiteral("StopRed") : QStringLiteral("Stop"));
}

void frmRemote::setTime(const QString &time)
{
    m_lblTime->setText(time);
}

int frmRemote::volumePosition() const
{
    return m_sliVolume->value();
}

void frmRemote::setVolumePosition(int position)
{
    // A position the player sets is the stored one already: nothing to apply.
    m_settingVolume = true;
    // Any valueChanged emitted by setValue arrives while the flag is still set.
    m_sliVolume->setValue(position);
    m_settingVolume = false;
}

void frmRemote::setVolumePicture(VolumePicture picture)
{
    m_volumePicture = picture;
    // The picture is redrawn at the label's current width.
    m_imgVolume->setPixmap(PlayerPictures::volume(picture, m_imgVolume->width()));
}

void frmRemote::setVolumeEnabled(bool enabled)
{
    m_sliVolume->setEnabled(enabled);
    button(QStringLiteral("Mute"))->setEnabled(enabled);
}

void frmRemote::setCaption(const QString &text)
{
    if (windowTitle() != text)
        setWindowTitle(text);
}

bool frmRemote::playEnabled() const
{
    // This follows setTransportReady, which enables or disables Play.
    return button(QStringLiteral("Play"))->isEnabled();
}

// The whole frame stays inside the free area of its screen: the first place is measured
// from the free area's corner for the design's narrower window, and a stored place may
// come from a larger screen. The frame is known only once the window manager has framed
// the window, so the place is kept again then.
void frmRemote::placeAt(QPoint place)
{
    // The stored place is in twips.
    move(Twips::toPixels(place.x()), Twips::toPixels(place.y()));
    keepFrameInside(this);
}

void frmRemote::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepFrameInside(this);
}

QPoint frmRemote::place() const
{
    // The pixel position is converted to twips and rounded to the nearest whole twip.
    return QPoint(int(std::lround(Twips::fromPixels(x()))), int(std::lround(Twips::fromPixels(y()))));
}

QRect frmRemote::screenArea() const
{
    const QScreen *screen = screenOf(*this);
    // With no screen, a 1024 by 768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const auto twips = [](int pixels) { return int(std::lround(Twips::fromPixels(pixels))); };
    // The far edges are converted from one past the last pixel and then reduced by one. At 15
    // twips a pixel, a right pixel of 1023 gives 15360 - 1 = 15359 rather than 1023 * 15 = 15345.
    return QRect(QPoint(twips(area.left()), twips(area.top())),
                 QPoint(twips(area.right() + 1) - 1, twips(area.bottom() + 1) - 1));
}

void frmRemote::putInTray()
{
    if (!trayAvailable()) {
        // No tray to live in: the window waits minimized in the task list.
        showMinimized();
        return;
    }
    // The icon and its menu are built once and reused each time the window goes into the tray.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setObjectName(QStringLiteral("TrayIcon"));
        m_tray->setToolTip(caption());
        m_trayMenu = new QMenu(QStringLiteral("Popup Open"), this);
        m_trayMenu->setObjectName(QStringLiteral("mnuPopupOpen"));
        QAction *open = m_trayMenu->addAction(QStringLiteral("Open"));
        open->setObjectName(QStringLiteral("mnuPopupRestore"));
        connect(open, &QAction::triggered, this, &frmRemote::showWindow);
        m_tray->setContextMenu(m_trayMenu);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a double click restores the window; the menu's Open entry does the same.
            if (reason == QSystemTrayIcon::DoubleClick)
                showWindow();
        });
    }
    m_tray->show();
    hide();
}

void frmRemote::showWindow()
{
    // The minimized flag is cleared first so that show brings the window back restored before it
    // is raised and activated.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmRemote::closeWindow()
{
    close();
}

void frmRemote::closeEvent(QCloseEvent *event)
{
    // The context receives the place in twips. A true result keeps the window loaded: the close is
    // refused, and the window hides when a tray icon exists or minimizes otherwise. A false result
    // hides the tray icon and lets the close proceed.
    if (m_context.remoteClosing(place())) {
        // Still loaded: back into the tray (or the task list).
        event->ignore();
        if (m_tray)
            hide();
        else
            showMinimized();
        return;
    }
    if (m_tray)
        m_tray->hide();
    event->accept();
}
