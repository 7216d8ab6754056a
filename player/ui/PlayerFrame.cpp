/*
 * Builds the player's controls in code on the main window's fraPlayer, lvwPlayList and fraVolume:
 * disc labels, a bottom panel with track labels, two transport toolbars, two hold-to-seek buttons,
 * the list's columns, and the volume picture and slider. Each is placed by design twips that px
 * converts at the current font's scale. Widget events become this object's signals. A press filter
 * on the list tells a check-box click from choosing an entry, and the m_filling and
 * m_settingVolume flags keep changes made by code from being reported as the user's.
 */
#include "player/ui/PlayerFrame.h"

#include "platform/desktop/TextFit.h"
#include "player/ui/PlayerPictures.h"

#include "platform/desktop/Rounding.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QFontMetricsF>

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString toolTipOf(const QString &key)
{
    // The four seek keys get descriptive tips; any other key is its own tip.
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

// The main window lays its design twips out scaled by how much wider the
// letters of the font in use run than the design font's (6 pixels at 96 DPI);
// the player's controls follow the same scale.
double PlayerFrame::twipsPerPixel()
{
    // The scale is taken from the application font at every call, so later conversions follow a
    // font change.
    return TextFit::twipsPerPixel(QApplication::font());
}

int PlayerFrame::px(double twips)
{
    // Rounding is half to even: at 10 twips per pixel, 245 twips gives 24 pixels and 255 gives 26.
    return int(roundHalfEven(twips / twipsPerPixel()));
}

double PlayerFrame::tw(double pixels)
{
    // There is no rounding, so px of tw gives back the pixel count.
    return pixels * twipsPerPixel();
}

PlayerFrame::PlayerFrame(QFrame *fraPlayer, QTreeWidget *lvwPlayList, QFrame *fraVolume, QObject *parent)
    : QObject(parent)
    , m_fraPlayer(fraPlayer)
    , m_list(lvwPlayList)
    , m_fraVolume(fraVolume)
{
    // The widgets are built at once; build leaves out the list and volume parts when lvwPlayList
    // or fraVolume is null.
    build();
}

QLabel *PlayerFrame::addLabel(QWidget *parent, const QString &name, const QString &caption, double left, double top,
                              double width, double height, bool rightAligned)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setGeometry(px(left), px(top), px(width), px(height));
    // At 15 twips per pixel, a box at 120 twips that is 255 wide spans pixels 8 to 24. A caption
    // needing 20 pixels moves the label to start at 5 and keeps its right edge at 24; the left
    // never goes below 0.
    if (!caption.isEmpty() && rightAligned) {
        // A caption wider in the font in use than the design's box grows away from
        // the value it names, to the left.
        // Measured on the label itself: its frames are not placed yet.
        const int needed = label->sizeHint().width();
        if (needed > label->width()) {
            const int right = label->geometry().right();
            label->setGeometry(std::max(0, right + 1 - needed), label->y(), needed, label->height());
        }
    }
    return label;
}

// A value box starts right of the caption that names it, when that caption grew
// past the design's box in the font in use; its right edge stays.
static void clearOfCaptions(QLabel *value)
{
    // Value labels are created with no text, so only captions are tested, and only those already
    // added: a caption must be created before the value box it names. The value's left moves to 4
    // pixels past each overlapping caption's right edge, and its right edge stays.
    QRect box = value->geometry();
    for (QObject *child : value->parentWidget()->children()) {
        auto *caption = qobject_cast<QLabel *>(child);
        if (!caption || caption == value || caption->text().isEmpty())
            continue;
        if (caption->geometry().intersects(box))
            box.setLeft(caption->geometry().right() + 4);
    }
    value->setGeometry(box);
}

// A title label: window-coloured, single border; an ampersand shows as typed.
QLabel *PlayerFrame::addTitleLabel(QWidget *parent, const QString &name, double left, double top, double width,
                                   double height)
{
    QLabel *label = addLabel(parent, name, QString(), left, top, width, height, false);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    label->setIndent(2);
    clearOfCaptions(label);
    return label;
}

// A track display: white on black, single border, 12 points.
QLabel *PlayerFrame::addTrackLabel(QWidget *parent, const QString &name, double left, double top, double width,
                                   double height, bool rightAligned)
{
    QLabel *label = addLabel(parent, name, QString(), left, top, width, height, rightAligned);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    // The 12-point size is only a starting value for lblTrackTitle; showTrack sets that label's
    // size for each track.
    font.setPointSize(12);
    label->setFont(font);
    clearOfCaptions(label);
    return label;
}

QToolBar *PlayerFrame::addTransportBar(QWidget *parent, const QString &name, const QStringList &keys,
                                       const QStringList &toolTips)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 0; i < keys.size(); ++i) {
        const QString key = keys.at(i);
        // Each action carries its key in the "Key" property, which transportButton searches. A tip
        // list shorter than the keys, such as the empty one for tbrVCR1, leaves the key as the
        // tip.
        QAction *button = bar->addAction(key);
        button->setObjectName(key);
        button->setProperty("Key", key);
        button->setToolTip(toolTips.value(i, key));
        connect(button, &QAction::triggered, this, [this, key] { emit transportClicked(key); });
    }
    return bar;
}

QAbstractButton *PlayerFrame::addHoldButton(QWidget *parent, const QString &name, const QString &caption,
                                            const QString &toolTip, double left)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setIcon(PlayerPictures::transport(caption));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Every hold button gets the same design top and size; only its left differs. It stays hidden
    // until setTransportReady(true) shows it, and its pressed and released signals carry its
    // object name.
    button->setGeometry(px(left), px(2190), px(705), px(540));
    button->hide();
    connect(button, &QAbstractButton::pressed, this, [this, name] { emit holdPressed(name); });
    connect(button, &QAbstractButton::released, this, [this, name] { emit holdReleased(name); });
    return button;
}

void PlayerFrame::build()
{
    QFrame *frame = m_fraPlayer;
    // Each caption is added before its value box, as clearOfCaptions needs.
    addLabel(frame, QStringLiteral("lblCD"), QStringLiteral("CD"), 120, 240, 255, 255, true);
    m_lblCDTitle = addTitleLabel(frame, QStringLiteral("lblCDTitle"), 480, 240, 3195, 285);
    addLabel(frame, QStringLiteral("lblArtist"), QStringLiteral("Artist"), 120, 600, 375, 255, true);
    m_lblArtistName = addTitleLabel(frame, QStringLiteral("lblArtistName"), 600, 600, 3075, 285);
    addLabel(frame, QStringLiteral("lblStyle"), QStringLiteral("Music Style"), 120, 960, 855, 255, true);
    m_lblStyleName = addTitleLabel(frame, QStringLiteral("lblStyleName"), 1050, 960, 2625, 285);

    m_fraPlayBottom = new QFrame(frame);
    m_fraPlayBottom->setObjectName(QStringLiteral("fraPlayBottom"));
    m_fraPlayBottom->setFrameShape(QFrame::StyledPanel);
    m_fraPlayBottom->setGeometry(px(120), px(1250), px(3650), px(2850));
    QFrame *bottom = m_fraPlayBottom;
    m_lblTrackTitle = addTrackLabel(bottom, QStringLiteral("lblTrackTitle"), 120, 195, 3435, 500, false);
    m_lblTrack = addTrackLabel(bottom, QStringLiteral("lblTrack"), 120, 700, 435, 405, true);
    addLabel(bottom, QStringLiteral("lblLength"), QStringLiteral("Track Length"), 1680, 800, 975, 255, true);
    m_lblTrackTime = addTrackLabel(bottom, QStringLiteral("lblTrackTime"), 2760, 700, 795, 405, true);
    m_lblTimeDef = addLabel(bottom, QStringLiteral("lblTimeDef"), QStringLiteral("Track Time Elapsed"), 240, 1200, 2385,
                            255, true);
    m_lblTime = addTrackLabel(bottom, QStringLiteral("lblTime"), 2760, 1125, 795, 405, true);

    m_tbrVCR1 = addTransportBar(bottom, QStringLiteral("tbrVCR1"),
                                {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                                 QStringLiteral("Stop"), QStringLiteral("Eject")},
                                {});
    m_tbrVCR1->setGeometry(px(90), px(1545), px(3495), px(600));
    const QStringList seekKeys = {QStringLiteral("Prev"), QStringLiteral("Next"), QStringLiteral("Rewind"),
                                  QStringLiteral("Forward")};
    QStringList seekTips;
    for (const QString &key : seekKeys)
        seekTips.append(toolTipOf(key));
    m_tbrVCR2 = addTransportBar(bottom, QStringLiteral("tbrVCR2"), seekKeys, seekTips);
    m_tbrVCR2->setGeometry(px(360), px(2160), px(3000), px(600));
    // Every transport button starts with its own key as picture; setPicture also records it in the
    // "Picture" property.
    for (const QString &key : {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                               QStringLiteral("Stop"), QStringLiteral("Eject"), QStringLiteral("Prev"),
                               QStringLiteral("Next"), QStringLiteral("Rewind"), QStringLiteral("Forward")})
        setPicture(key, key);
    m_cmdRewind = addHoldButton(bottom, QStringLiteral("cmdRewind"), QStringLiteral("Rewind"),
                                QStringLiteral("Fast Rewind"), 1920);
    m_cmdFF =
        addHoldButton(bottom, QStringLiteral("cmdFF"), QStringLiteral("Forward"), QStringLiteral("Fast Forward"), 2640);
    // Captions wider in the font in use than the design's boxes grow away from each
    // other: Rewind to the left, Forward to the right.
    const int rewindRight = m_cmdRewind->geometry().right();
    TextFit::widenToText(m_cmdRewind);
    m_cmdRewind->move(rewindRight + 1 - m_cmdRewind->width(), m_cmdRewind->y());
    TextFit::widenToText(m_cmdFF);

    if (m_list) {
        m_list->setColumnCount(4);
        m_list->setHeaderLabels(
            {QStringLiteral("X"), QStringLiteral("No."), QStringLiteral("Track Title"), QStringLiteral("Time ")});
        m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        m_list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The viewport filter records each press before the list handles it; the itemClicked
        // handler below compares against that record.
        m_list->viewport()->installEventFilter(this);
        connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
            if (!m_list || !item)
                return;
            const int row = m_list->indexOfTopLevelItem(item);
            // A click on the row that was pressed, whose box state changed since the press, was a
            // box toggle. For example, a press on row 2 with its box clear that ends with the box
            // ticked emits no entryClicked, and the current row goes back to the one current at
            // the press.
            if (row == m_pressedRow && item->checkState(0) != m_pressedCheck) {
                // The click ticked or cleared the entry's box: that is the bypass
                // only; the entry is neither played nor chosen.
                restoreCurrentRow(m_currentAtPress);
                return;
            }
            // Entries are reported 1-based, so the first row is 1.
            emit entryClicked(row + 1);
        });
        connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
            // Only column 0 holds the box. Changes made while setRows fills are ignored, and the
            // entry is reported 1-based with its new state.
            if (m_filling || column != 0 || !m_list || !item)
                return;
            emit entryChecked(m_list->indexOfTopLevelItem(item) + 1, item->checkState(0) == Qt::Checked);
        });
    }

    if (m_fraVolume) {
        m_imgVolume = new QLabel(m_fraVolume);
        m_imgVolume->setObjectName(QStringLiteral("imgVolume"));
        m_imgVolume->setGeometry(px(60), px(0), px(240), px(240));
        m_imgVolume->setPixmap(PlayerPictures::volume(VolumePicture::Volume, px(240)));
        m_sliVolume = new QSlider(Qt::Horizontal, m_fraVolume);
        m_sliVolume->setObjectName(QStringLiteral("sliVolume"));
        // The range is positions 0 to 12 with a page step of 1, so Page Up and Page Down also move
        // one position.
        m_sliVolume->setRange(0, MaxPosition);
        m_sliVolume->setPageStep(1);
        // As high as its frame (240 twips), so that none of it runs past the frame's bottom.
        m_sliVolume->setGeometry(px(300), px(0), px(1215), px(240));
        // The slider applies what the user chose (sliVolume.Click): a drag once it
        // ends, a click or a key at once; a value the player sets applies nothing.
        connect(m_sliVolume, &QSlider::valueChanged, this, [this] {
            if (!m_settingVolume && !m_sliVolume->isSliderDown())
                emit volumeChosen();
        });
        connect(m_sliVolume, &QSlider::sliderReleased, this, [this] { emit volumeChosen(); });
    }
    // The frame starts with empty track labels and the transport not ready: play buttons disabled,
    // the toolbar's seek buttons shown and the hold buttons hidden.
    clearTrack();
    setTransportReady(false);
}

bool PlayerFrame::eventFilter(QObject *watched, QEvent *event)
{
    // What a press on the player list finds, before the list acts on it: the
    // entry under it with the state of its box, and the entry chosen so far.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QTreeWidgetItem *item = m_list->itemAt(press->position().toPoint());
        // An empty area gives row -1 and an unchecked state, and with no current item
        // m_currentAtPress is -1 too. The event is always passed on, never consumed.
        m_pressedRow = item ? m_list->indexOfTopLevelItem(item) : -1;
        m_pressedCheck = item ? item->checkState(0) : Qt::Unchecked;
        m_currentAtPress = m_list->indexOfTopLevelItem(m_list->currentItem());
    }
    return QObject::eventFilter(watched, event);
}

void PlayerFrame::restoreCurrentRow(int row)
{
    // Signals are blocked so that putting the row back emits no list signals. A row of -1, or one
    // past the end, clears the selection and the current item instead.
    const bool blocked = m_list->blockSignals(true);
    if (QTreeWidgetItem *item = m_list->topLevelItem(row)) {
        m_list->setCurrentItem(item);
    } else {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
    m_list->blockSignals(blocked);
}

void PlayerFrame::setTransportPanelVisible(bool visible)
{
    m_fraPlayBottom->setVisible(visible);
}

void PlayerFrame::setPicture(const QString &key, const QString &picture)
{
    // An unknown key changes nothing.
    QAction *button = transportButton(key);
    if (!button)
        return;
    button->setProperty("Picture", picture);
    button->setIcon(PlayerPictures::transport(picture));
}

QString PlayerFrame::buttonPicture(const QString &key) const
{
    const QAction *button = transportButton(key);
    return button ? button->property("Picture").toString() : QString();
}

QAction *PlayerFrame::transportButton(const QString &key) const
{
    // Both toolbars are searched by the "Key" property; a key on neither gives null.
    for (QToolBar *bar : {m_tbrVCR1, m_tbrVCR2}) {
        for (QAction *action : bar->actions()) {
            if (action->property("Key").toString() == key)
                return action;
        }
    }
    return nullptr;
}

QAbstractButton *PlayerFrame::holdButton(const QString &name) const
{
    if (name == QLatin1String("cmdFF"))
        return m_cmdFF;
    if (name == QLatin1String("cmdRewind"))
        return m_cmdRewind;
    return nullptr;
}

void PlayerFrame::showTrack(const TrackDisplay &track)
{
    m_lblTime->setText(track.time);
    m_lblTrack->setText(track.track);
    m_lblTrackTitle->setText(track.title);
    // The title's point size comes with each track.
    QFont font = m_lblTrackTitle->font();
    font.setPointSize(track.titlePointSize);
    m_lblTrackTitle->setFont(font);
    m_lblTrackTime->setText(track.length);
}

void PlayerFrame::clearTrack(Reach)
{
    // The reach is not used here: this frame always clears its own four track labels.
    for (QLabel *label : {m_lblTrack, m_lblTrackTitle, m_lblTrackTime, m_lblTime})
        label->clear();
}

void PlayerFrame::setTransportReady(bool ready, Reach)
{
    // Ready enables Restart, Play, Pause, Stop, Prev and Next, hides the toolbar's Rewind and
    // Forward actions and shows the hold buttons; not ready does the reverse. Eject is left alone
    // and has its own setter.
    for (const QString &key : {QStringLiteral("Restart"), QStringLiteral("Play"), QStringLiteral("Pause"),
                               QStringLiteral("Stop"), QStringLiteral("Prev"), QStringLiteral("Next")})
        transportButton(key)->setEnabled(ready);
    transportButton(QStringLiteral("Rewind"))->setVisible(!ready);
    transportButton(QStringLiteral("Forward"))->setVisible(!ready);
    m_cmdRewind->setVisible(ready);
    m_cmdFF->setVisible(ready);
    // The bar ends after its last shown button, so that the hold-to-seek buttons
    // standing in place of its own two lie beside it, not on it.
    m_tbrVCR2->resize(std::min(px(3000), m_tbrVCR2->sizeHint().width()), m_tbrVCR2->height());
}

void PlayerFrame::setTransportState(TransportState state)
{
    m_transportState = state;
    // Each of Play, Pause and Stop shows its coloured picture only in its own state. Playing, for
    // example, gives PlayGreen on Play with the plain Pause and Stop pictures.
    setPicture(QStringLiteral("Play"),
               state == TransportState::Playing ? QStringLiteral("PlayGreen") : QStringLiteral("Play"));
    setPicture(QStringLiteral("Pause"),
               state == TransportState::Paused ? QStringLiteral("PauseRed") : QStringLiteral("Pause"));
    setPicture(QStringLiteral("Stop"),
               state == TransportState::Stopped ? QStringLiteral("StopRed") : QStringLiteral("Stop"));
}

void PlayerFrame::setTime(const QString &time)
{
    m_lblTime->setText(time);
}

void PlayerFrame::setTimeDefinition(const QString &text)
{
    m_lblTimeDef->setText(text);
}

void PlayerFrame::setEjectEnabled(bool enabled)
{
    transportButton(QStringLiteral("Eject"))->setEnabled(enabled);
}

QString PlayerFrame::discTitle() const
{
    return m_lblCDTitle->text();
}

void PlayerFrame::setDiscTitle(const QString &title)
{
    m_lblCDTitle->setText(title);
}

void PlayerFrame::setArtistAndStyle(const QString &artist, const QString &style)
{
    m_lblArtistName->setText(artist);
    m_lblStyleName->setText(style);
}

void PlayerFrame::setDiscLabelsVisible(bool visible)
{
    for (QLabel *label : {m_lblCDTitle, m_lblArtistName, m_lblStyleName}) {
        if (label)
            label->setVisible(visible);
    }
}

void PlayerFrame::setColumns(const QList<double> &widths)
{
    if (!m_list)
        return;
    // Widths are in twips. Entries past the fourth, or beyond the number given, are ignored, and a
    // negative width becomes 0.
    for (int c = 0; c < 4 && c < widths.size(); ++c)
        m_list->header()->resizeSection(c, std::max(0, px(widths.at(c))));
}

QList<double> PlayerFrame::columnWidths() const
{
    QList<double> widths;
    if (m_list) {
        // Widths come back in unrounded twips, one per header section, in the form setColumns
        // takes.
        for (int c = 0; c < m_list->header()->count(); ++c)
            widths.append(tw(m_list->header()->sectionSize(c)));
    }
    return widths;
}

void PlayerFrame::setRows(const QList<PlayListRow> &rows)
{
    if (!m_list)
        return;
    // m_filling and the blocked signals both keep the refill from being reported as checks. The
    // press record is reset afterwards so that a click after a refill is not matched against a
    // press made before it.
    m_filling = true;
    const bool blocked = m_list->blockSignals(true);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    for (const PlayListRow &row : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, row.text);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        item->setText(1, row.slot);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, row.title);
        item->setText(3, row.time);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_list->blockSignals(blocked);
    m_filling = false;
    m_pressedRow = -1;
    m_currentAtPress = -1;
}

void PlayerFrame::clearRows()
{
    setRows({});
}

void PlayerFrame::selectEntry(int index)
{
    if (!m_list)
        return;
    // index is 1-based; 0 or a value past the last row does nothing. Signals are blocked while the
    // item becomes current, so a choice made by code emits nothing, and the list then scrolls to
    // it.
    QTreeWidgetItem *item = m_list->topLevelItem(index - 1);
    if (!item)
        return;
    const bool blocked = m_list->blockSignals(true);
    m_list->setCurrentItem(item);
    m_list->blockSignals(blocked);
    m_list->scrollToItem(item);
}

void PlayerFrame::focusPlayList()
{
    if (m_list)
        m_list->setFocus();
}

int PlayerFrame::volumePosition() const
{
    // Gives 0 when there is no slider.
    return m_sliVolume ? m_sliVolume->value() : 0;
}

void PlayerFrame::setVolumePosition(int position)
{
    if (!m_sliVolume)
        return;
    // m_settingVolume keeps the valueChanged handler from emitting volumeChosen. setValue also
    // clamps the position to 0 through 12, and sliderReleased does not fire for it.
    m_settingVolume = true;
    m_sliVolume->setValue(position);
    m_settingVolume = false;
}

void PlayerFrame::setVolumePicture(VolumePicture picture)
{
    // The picture is stored in m_volumePicture even when there is no image label, and the pixmap
    // is drawn at the label's width.
    m_volumePicture = picture;
    if (m_imgVolume)
        m_imgVolume->setPixmap(PlayerPictures::volume(picture, m_imgVolume->width()));
}

void PlayerFrame::setVolumeEnabled(bool enabled)
{
    // Disabling the whole frame disables the picture and the slider together.
    if (m_fraVolume)
        m_fraVolume->setEnabled(enabled);
}

QList<QPair<QWidget *, int>> PlayerFrame::helpTargets() const
{
    QList<QPair<QWidget *, int>> targets = {
        {m_lblCDTitle, 2011}, {m_lblArtistName, 1005}, {m_lblStyleName, 2012},  {m_lblTime, 3015},
        {m_lblTrack, 3013},   {m_lblTrackTime, 3014},  {m_lblTrackTitle, 3012},
    };
    // The list and the volume controls join the targets only when they exist.
    if (m_list)
        targets.append({m_list, 2020});
    if (m_imgVolume)
        targets.append({m_imgVolume, 4030});
    if (m_sliVolume)
        targets.append({m_sliVolume, 4090});
    return targets;
}

void PlayerFrame::setSharedLabelTopics(int artistTopic, int styleTopic)
{
    // The What's This handler reads the topic from the control's tag.
    m_lblArtistName->setProperty("Tag", QString::number(artistTopic));
    m_lblStyleName->setProperty("Tag", QString::number(styleTopic));
}
