// The main window's controls: frames, lists, status bars and the navigation bar, placed in twips.

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainShared.h"

#include "core/ScreenServices.h"
#include "mainwindow/NavBarImages.h"
#include "mainwindow/PanelStatusBar.h"
#include "mainwindow/commands/MainCommands.h"
#include "platform/control/ControlLoader.h"
#include "platform/control/StoredControlData.h"
#include "platform/desktop/TextFit.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// ---------------------------------------------------------------------------
// Controls

void frmMain::createControls()
{
    // The client keeps the layout's smallest size; on a screen too small for it,
    // the window scrolls it instead of cutting controls off.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("frmMainScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    m_scroll->setWidget(m_client);
    setCentralWidget(m_scroll);

    m_commands = m_options.makeCommands ? m_options.makeCommands(this) : std::make_unique<MainCommands>(this, m_state);
    if (QMenuBar *bar = m_commands->menuBar())
        setMenuBar(bar);
    for (const QString &name : MainWindowControls::Toolbars) {
        if (QWidget *bar = m_commands->toolbar(name)) {
            bar->setParent(m_client);
            bar->setObjectName(name);
        }
    }
    m_commands->onDriveChosen([this](int index) {
        if (m_drives)
            m_drives->mnuDrivesLetter_Click(index);
    });

    m_lblPage = new QLabel(m_client);
    m_lblPage->setObjectName(QStringLiteral("lblPage"));
    m_lblPage->setFrameShape(QFrame::Panel);
    m_lblPage->setFrameShadow(QFrame::Sunken);
    m_lblPage->setTextFormat(Qt::PlainText);
    QFont headingFont = m_lblPage->font();
    headingFont.setBold(true);
    m_lblPage->setFont(headingFont);

    createScreens();
    createStatusBars();
    createNavigationBar();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(1);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (PlayerLink *player = m_navigator->playerLink())
            tolerant("Timer1", [player] { player->restorePlayMode(); });
    });

    m_client->installEventFilter(this);
    Hide_All_Screens();
}

QFrame *frmMain::addFrame(const QString &name, QWidget *parent, bool visible)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setVisible(visible);
    m_frames.insert(name, frame);
    return frame;
}

void frmMain::setUpList(QTreeView *list, const QString &name)
{
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    m_lists.insert(name, list);
}

QTreeWidget *frmMain::addList(const QString &name, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(0);
    setUpList(list, name);
    return list;
}

// A list whose screen fills it through a model of its own.
void frmMain::addModelList(const QString &name, QWidget *parent)
{
    setUpList(new QTreeView(parent), name);
}

void frmMain::createScreens()
{
    QFrame *player = addFrame(Control::fraPlayer, m_client, false);
    addList(Control::lvwPlayList, player);
    addList(Control::lvwCddbList, player)->hide();
    addList(Control::lvwOffline, addFrame(Control::fraOffline, m_client, false));
    addModelList(Control::lvwView, addFrame(Control::fraView, m_client, false));
    addFrame(Control::fraReport, m_client, false);
    QFrame *edit = addFrame(Control::fraEdit, m_client, false);
    m_commands->setEditList(addList(Control::lvwEdit, edit));
    // The Edit screens' field frames and button frame; their screens fill and show them.
    for (QLatin1StringView name :
         {Control::fraEditCD, Control::fraEditArtist, Control::fraEditStyle, Control::fraEditMag})
        addFrame(name, edit, false);
    QFrame *songs = addFrame(Control::fraEditSongs, edit, false);
    addList(Control::lvwSongs, songs);
    addFrame(Control::fraEditTrack, songs, true);
    addFrame(Control::fraButtons, edit, false);
    addFrame(Control::fraOptions, m_client, false);
    addFrame(Control::fraVolume, m_client, false);
    // The CDDB Link screen's customer panel, in the place of the player's transport panel.
    QFrame *customer = addFrame(Control::fraCDDBCustomer, player, false);
    place(customer, 120, 1250, 3650, 2850);
}

PanelStatusBar *frmMain::addStatusBar(const QString &name, const QList<QPair<QString, int>> &panels)
{
    QList<PanelStatusBar::Panel> list;
    for (const auto &[key, width] : panels)
        list.append({key, width});
    auto *bar = new PanelStatusBar(name, list, m_twipsPerPixel, m_client);
    m_statusBars.insert(name, bar);
    return bar;
}

void frmMain::createStatusBars()
{
    // The Message panel takes what the layout leaves; the others are fixed.
    PanelStatusBar *player = addStatusBar(
        Control::sbrPlayer, {{Panel::Message, 0}, {Panel::Count, 1700}, {Panel::Volume, 2100}, {Panel::Time, 1400}});
    // The volume frame lies over this bar's "Volume" panel.
    TextFit::markBackdrop(player);
    addStatusBar(Control::sbrCDDB, {{Panel::Message, 0}, {Panel::Count, 1700}, {Panel::Time, 1950}});
    addStatusBar(Control::sbrOffline, {{Panel::Message, 0}, {Panel::Count, 1500}, {Panel::Link, 700}});
    addStatusBar(Control::sbrEdit, {{Panel::Message, 0}, {Panel::Count, 1400}});
}

void frmMain::createNavigationBar()
{
    m_fraNavBar = new QFrame(m_client);
    m_fraNavBar->setObjectName(QStringLiteral("fraNavBar"));
    m_fraNavBar->setFrameShape(QFrame::NoFrame);
    m_imgNavBar = NavBarImages::createImageList(this);

    // The bar is created from the window's stored data; without it the window cannot load.
    const StoredControlData data = StoredControlData::readFile(QStringLiteral(":/controls/frmMain.obrMain.ctl"));
    m_obrMain = ControlLoader().create(data, m_fraNavBar);
    if (auto *widget = qobject_cast<QWidget *>(m_obrMain.object())) {
        widget->setObjectName(QStringLiteral("obrMain"));
        // The bar writes its captions in the window's own font.
        widget->setFont(font());
        m_fraNavBar->setFocusProxy(widget);
    }
    m_obrMain.connectEvent(QStringLiteral("ItemClick"), [this](const QVariantList &args) {
        if (!args.isEmpty())
            ItemClick(args.constFirst().toString());
    });
    m_obrMain.connectEvent(QStringLiteral("GroupClick"), [this](const QVariantList &args) {
        if (!args.isEmpty())
            GroupClick(args.constFirst().toString());
    });
}
