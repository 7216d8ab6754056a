#include "editing/EditScreen.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/MainHost.h"
#include "core/MessageBoxes.h"
#include "core/PropertiesTextOptions.h"
#include "core/TextRules.h"
#include "core/host/ControlNames.h"
#include "editing/EditDelete.h"
#include "editing/TrackMoves.h"
#include "editing/store/CatalogueEditor.h"
#include "editing/store/CatalogueStore.h"
#include "editing/store/EditValues.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/desktop/TextFit.h"
#include <QApplication>
#include "platform/desktop/Twips.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcEditing, "orvak.editing")

namespace {

constexpr int OffScreen = -22000;
constexpr int ListHelp = HelpTopic::EditList;
constexpr int SongsHelp = HelpTopic::SongList;

int px(double twips)
{
    return TextFit::toPixels(twips, QApplication::font());
}

// One Edit screen: its field frame, F1 topic, button frame width, the entries its list shows and column.
struct EditScreenDef
{
    Screen screen;
    const char *frame;
    int helpTopic;
    bool track;
    int buttonsWidth;
    CatalogueStore::Kind kind;
    const char *header;
    const char *widthField;
    double designWidth;
};

const QList<EditScreenDef> &screenDefs()
{
    using Kind = CatalogueStore::Kind;
    static const QList<EditScreenDef> defs = {
        {Screen::CDTitle, "fraEditCD", 1024, true, 4350, Kind::Disc, "CD Title", "EditCD1", 3000},
        {Screen::Artist, "fraEditArtist", 1026, false, 3370, Kind::Artist, "Artist", "EditArtist1", 3000},
        {Screen::MusicStyle, "fraEditStyle", 1027, false, 3370, Kind::MusicStyle, "Music Style", "EditStyle1", 3000},
        {Screen::Magazine, "fraEditMag", 1025, false, 3370, Kind::Magazine, "Magazine", "EditMag1", 3000},
        {Screen::TrackTitle, "fraEditSongs", 2004, false, 3370, Kind::Disc, "CD Title", "EditSong1", 3000},
    };
    return defs;
}

const EditScreenDef *findDef(Screen screen)
{
    for (const EditScreenDef &def : screenDefs()) {
        if (screen == def.screen)
            return &def;
    }
    return nullptr;
}

void setVisible(QAction *action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

void setEnabled(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// The controls of the field frames, by their design names.
struct EditScreen::Fields
{
    QHash<QString, QLineEdit *> boxes;
    QHash<QString, QLabel *> labels;
    QHash<QString, QPushButton *> buttons;
    QHash<QString, QFrame *> frames;               // by screen name
    QHash<QString, QList<QLabel *>> captionLabels; // by screen name: the labels that follow the frame
    QSet<QLineEdit *> firstCapBoxes;
};

EditScreen::EditScreen(MainHost &host, AppState &state, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_state(state)
    , m_fields(std::make_unique<Fields>())
{
    m_propertiesRow = std::make_unique<DataControlRow>(m_host.dataControl(Control::datProperties));
    m_textOptions = std::make_unique<PropertiesTextOptions>(*m_propertiesRow);
    m_rules = std::make_unique<TextRules>(m_state, *m_textOptions);
    m_editor = std::make_unique<CatalogueEditor>(m_state, *m_rules, [this] { return catalogue(); });
    m_store = std::make_unique<CatalogueStore>([this] { return catalogue(); });
    m_popupRunner = [](QMenu *menu) { return menu->exec(QCursor::pos()); };
    buildControls();
    m_dragStarter = DiscDrag::starter(m_lvwEdit);
    m_delete = std::make_unique<EditDelete>(
        m_state,
        EditDelete::Screen{[this] { return m_lvwEdit; }, [this] { return m_lvwSongs; }, [this] { cmdCancel_Click(); },
                           [this] { Load_Edit(); }, [this] { Display_Edit_Songs(); },
                           [this](const QString &text) { setMessage(text); }},
        [this] { return catalogue(); });
    m_moves =
        std::make_unique<TrackMoves>(m_state,
                                     TrackMoves::Screen{[this] { return m_lvwEdit; }, [this] { return m_lvwSongs; },
                                                        [this] { Display_Edit_Songs(); }},
                                     [this] { return catalogue(); });
    connect(button(QStringLiteral("cmdUp")), &QPushButton::clicked, this, [this] { m_moves->cmdUp_Click(); });
    connect(button(QStringLiteral("cmdDown")), &QPushButton::clicked, this, [this] { m_moves->cmdDown_Click(); });
}

EditScreen::~EditScreen() = default;

// ---- controls ----

QFrame *EditScreen::subFrame(const QString &name, QWidget *parent)
{
    QFrame *frame = m_host.frame(name);
    if (!frame) {
        frame = new QFrame(parent);
        frame->setObjectName(name);
        frame->hide();
    }
    return frame;
}

QLabel *EditScreen::addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                             int helpId)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(px(left), px(top), px(width), px(255));
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
    if (label->sizeHint().height() > label->height())
        label->resize(label->width(), label->sizeHint().height());
    m_fields->labels.insert(name, label);
    if (helpId)
        m_host.offerWhatsThis(label, helpId);
    return label;
}

QLineEdit *EditScreen::addBox(QWidget *parent, const QString &name, int maxLength, int left, int top, int width,
                              int helpId, bool firstCap, bool centred)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setGeometry(px(left), px(top), px(width), std::max(px(285), box->sizeHint().height()));
    if (centred)
        box->setAlignment(Qt::AlignHCenter);
    box->installEventFilter(this);
    m_host.offerWhatsThis(box, helpId, true);
    connect(box, &QLineEdit::textEdited, this, &EditScreen::fieldEdited);
    m_fields->boxes.insert(name, box);
    if (firstCap)
        m_fields->firstCapBoxes.insert(box);
    return box;
}

void EditScreen::buildControls()
{
    m_fraEdit = m_host.frame(Control::fraEdit);
    if (!m_fraEdit)
        throw std::logic_error("the main window has no frame fraEdit");
    m_lvwEdit = qobject_cast<QTreeWidget *>(m_host.list(Control::lvwEdit));
    if (!m_lvwEdit)
        throw std::logic_error("the main window has no list lvwEdit");

    addLabel(m_fraEdit, QStringLiteral("lblArtist(2)"), QStringLiteral("Search"), 120, 270, 600, 1005)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtEditSearch = new QLineEdit(m_fraEdit);
    m_txtEditSearch->setObjectName(QStringLiteral("txtEditSearch"));
    m_txtEditSearch->setMaxLength(20);
    QLabel *search = m_fields->labels.value(QStringLiteral("lblArtist(2)"));
    m_txtEditSearch->setGeometry(search->geometry().right() + px(90), px(240), px(1800),
                                 std::max(px(285), m_txtEditSearch->sizeHint().height()));
    search->setBuddy(m_txtEditSearch);
    m_txtEditSearch->installEventFilter(this);
    m_host.offerWhatsThis(m_txtEditSearch, HelpTopic::SearchBox, true);
    connect(m_txtEditSearch, &QLineEdit::textChanged, this, &EditScreen::txtEditSearch_Change);

    m_lvwEdit->setColumnCount(1);
    m_lvwEdit->setRootIsDecorated(false);
    m_lvwEdit->setUniformRowHeights(true);
    m_lvwEdit->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_lvwEdit->header()->setSectionsClickable(true);
    m_lvwEdit->header()->setStretchLastSection(false);
    m_lvwEditViewport = m_lvwEdit->viewport();
    m_lvwEditViewport->installEventFilter(this);
    connect(m_lvwEdit->header(), &QHeaderView::sectionClicked, this, &EditScreen::lvwEdit_ColumnClick);
    connect(m_lvwEdit, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            Display_Edit_Item();
    });

    buildCdFrame();
    buildArtistFrame();
    buildStyleFrame();
    buildMagazineFrame();
    buildSongsFrame();
    buildButtons();
    buildPopup();
}

void EditScreen::buildCdFrame()
{
    QFrame *frame = subFrame(Control::fraEditCD, m_fraEdit);
    frame->resize(px(4350), px(3690));
    m_fields->frames.insert(QStringLiteral("CD Title"), frame);
    const int labelLeft = 120, labelWidth = 1350, boxLeft = 1560, boxWidth = 2640;
    struct Row
    {
        const char *label;
        const char *caption;
        int help;
    };
    const Row rows[] = {{"lblDisp(13)", "CD Title", 0},       {"lblDisp(16)", "Artist", 0},
                        {"lblDisp(15)", "Music Style", 0},    {"lblDisp(14)", "Changer Display", 0},
                        {"lblDisp(12)", "Purchase Price", 0}, {"lblDisp(11)", "Purchase Date", 0},
                        {"lblMagazine(0)", "Magazine", 2003}, {"lblSlot(0)", "Slot", 1060}};
    QList<QLabel *> captions;
    int top = 255;
    for (const Row &row : rows) {
        captions.append(addLabel(frame, QString::fromLatin1(row.label), QString::fromLatin1(row.caption), labelLeft,
                                 top + 15, labelWidth, row.help));
        top += 420;
    }
    m_fields->captionLabels.insert(QStringLiteral("CD Title"), captions);
    addBox(frame, QStringLiteral("txtCDTitle"), 50, boxLeft, 255, boxWidth, 1054, true, true);
    m_cboArtist = new QComboBox(frame);
    m_cboArtist->setObjectName(QStringLiteral("cboArtist"));
    m_cboArtist->setGeometry(px(boxLeft), px(675), px(boxWidth), std::max(px(315), m_cboArtist->sizeHint().height()));
    m_cboArtist->setProperty("Tag", 1122);
    m_cboStyle = new QComboBox(frame);
    m_cboStyle->setObjectName(QStringLiteral("cboStyle"));
    m_cboStyle->setGeometry(px(boxLeft), px(1095), px(boxWidth), std::max(px(315), m_cboStyle->sizeHint().height()));
    for (QComboBox *combo : {m_cboArtist, m_cboStyle})
        connect(combo, &QComboBox::activated, this, &EditScreen::fieldEdited);
    connect(m_cboArtist, &QComboBox::activated, this, &EditScreen::cboArtist_Click);
    connect(m_cboStyle, &QComboBox::activated, this, &EditScreen::cboStyle_Click);
    addBox(frame, QStringLiteral("txtDisplay(2)"), 20, boxLeft, 1515, boxWidth, 1057, true);
    addBox(frame, QStringLiteral("txtPrice(2)"), 20, boxLeft, 1935, boxWidth, 1058, false);
    addBox(frame, QStringLiteral("txtDate(2)"), 20, boxLeft, 2355, boxWidth, 1077, false);
    for (const auto &[name, top, help] :
         {std::tuple{"lblMagazine(2)", 2775, 2003}, std::tuple{"lblSlot(2)", 3195, 1060}}) {
        QLabel *value = addLabel(frame, QString::fromLatin1(name), QStringLiteral(" "), boxLeft, top, boxWidth, help);
        value->setFrameShape(QFrame::Box);
        value->setAutoFillBackground(true);
        value->setBackgroundRole(QPalette::Base);
        value->resize(px(boxWidth), std::max(px(285), value->sizeHint().height()));
    }
    alignFields(frame, captions);
    frame->installEventFilter(this);
}

void EditScreen::buildArtistFrame()
{
    QFrame *frame = subFrame(Control::fraEditArtist, m_fraEdit);
    frame->resize(px(4350), px(2400));
    m_fields->frames.insert(QStringLiteral("Artist"), frame);
    QList<QLabel *> captions;
    captions.append(addLabel(frame, QStringLiteral("lblArtist(1)"), QStringLiteral("Artist:"), 120, 180, 4100, 1005));
    captions.append(addLabel(frame, QStringLiteral("lblDisp(9)"), QStringLiteral("First Name"), 120, 630, 1350));
    captions.append(addLabel(frame, QStringLiteral("lblDisp(7)"), QStringLiteral("Last Name"), 120, 1050, 1350));
    captions.append(addLabel(frame, QStringLiteral("lblDisp(6)"), QStringLiteral("- or -"), 1560, 1440, 1350));
    captions.append(addLabel(frame, QStringLiteral("lblDisp(8)"), QStringLiteral("Group"), 120, 1875, 1350));
    m_fields->captionLabels.insert(QStringLiteral("Artist"), captions);
    addBox(frame, QStringLiteral("txtFirst"), 20, 1560, 615, 2640, 1082, true);
    addBox(frame, QStringLiteral("txtLast"), 20, 1560, 1035, 2640, 1083, true);
    addBox(frame, QStringLiteral("txtGroup"), 50, 1560, 1860, 2640, 1084, true);
    alignFields(frame, captions);
}

void EditScreen::buildStyleFrame()
{
    QFrame *frame = subFrame(Control::fraEditStyle, m_fraEdit);
    frame->resize(px(4350), px(900));
    m_fields->frames.insert(QStringLiteral("Music Style"), frame);
    m_fields->captionLabels.insert(
        QStringLiteral("Music Style"),
        {addLabel(frame, QStringLiteral("lblDisp(10)"), QStringLiteral("Music Style"), 120, 330, 1350)});
    addBox(frame, QStringLiteral("txtStyle"), 25, 1560, 315, 2640, 1085, true);
    alignFields(frame, m_fields->captionLabels.value(QStringLiteral("Music Style")));
}

void EditScreen::buildMagazineFrame()
{
    QFrame *frame = subFrame(Control::fraEditMag, m_fraEdit);
    frame->resize(px(4350), px(1320));
    m_fields->frames.insert(QStringLiteral("Magazine"), frame);
    m_fields->captionLabels.insert(
        QStringLiteral("Magazine"),
        {addLabel(frame, QStringLiteral("lblDisp(5)"), QStringLiteral("Magazine Title"), 120, 330, 1350),
         addLabel(frame, QStringLiteral("lblDisp(4)"), QStringLiteral("No. of Slots"), 120, 750, 1350)});
    addBox(frame, QStringLiteral("txtMagTitle"), 50, 1560, 315, 2640, 1080, true, true);
    addBox(frame, QStringLiteral("txtSlots"), 3, 1560, 735, 600, 1081, false);
    alignFields(frame, m_fields->captionLabels.value(QStringLiteral("Magazine")));
}

void EditScreen::buildSongsFrame()
{
    QFrame *frame = subFrame(Control::fraEditSongs, m_fraEdit);
    if (frame->height() < px(3000))
        frame->resize(px(4350), px(4800));
    else
        frame->resize(px(4350), frame->height());
    m_fields->frames.insert(QStringLiteral("Track Title"), frame);
    m_lvwSongs = qobject_cast<QTreeWidget *>(m_host.list(Control::lvwSongs));
    if (!m_lvwSongs) {
        m_lvwSongs = new QTreeWidget(frame);
        m_lvwSongs->setObjectName(Control::lvwSongs);
        m_lvwSongs->resize(px(4110), px(3350));
    }
    // The main window sizes the list and puts the track frame 240 twips below
    // it; the Move Songs row sits in that gap.
    m_lvwSongs->move(px(120), 0);
    m_lvwSongs->installEventFilter(this);
    m_lvwSongs->resize(px(4110), m_lvwSongs->height());
    m_lvwSongs->setRootIsDecorated(false);
    m_lvwSongs->setUniformRowHeights(true);
    m_lvwSongs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwSongs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwSongs->setContextMenuPolicy(Qt::NoContextMenu);
    m_lvwSongs->header()->setStretchLastSection(false);
    m_lvwSongsViewport = m_lvwSongs->viewport();
    m_lvwSongsViewport->installEventFilter(this);
    connect(m_lvwSongs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && m_mode == Mode::Idle)
            m_host.Enable_Item_Buttons();
    });

    m_fraEditTrack = subFrame(Control::fraEditTrack, frame);
    m_fraEditTrack->setFrameShape(QFrame::StyledPanel);
    const int trackTop = m_lvwSongs->y() + m_lvwSongs->height() + px(240);
    m_fraEditTrack->setGeometry(px(120), std::max(m_fraEditTrack->y(), trackTop), px(4110), px(1100));
    m_fields->frames.insert(Control::fraEditTrack, m_fraEditTrack);
    addLabel(m_fraEditTrack, QStringLiteral("fraEditTrackCaption"), QStringLiteral("Track"), 120, 60, 2000);
    addBox(m_fraEditTrack, QStringLiteral("txtTrack"), 65, 120, 330, 3870, 1062, true);
    QLabel *length =
        addLabel(m_fraEditTrack, QStringLiteral("lblLength"), QStringLiteral("Length (mm ss)"), 120, 750, 1500, 1063);
    m_fields->captionLabels.insert(QStringLiteral("Track Title"), {length});
    const int minutesLeft =
        std::max(1700, int(length->geometry().right() * TextFit::twipsPerPixel(QApplication::font())) + 90);
    addBox(m_fraEditTrack, QStringLiteral("txtTime(0)"), 3, minutesLeft, 720, 500, 1063, false);
    addBox(m_fraEditTrack, QStringLiteral("txtTime(1)"), 2, minutesLeft + 560, 720, 400, 1063, false);

    auto *up = new QPushButton(QStringLiteral("\u25b2"), frame);
    up->setObjectName(QStringLiteral("cmdUp"));
    auto *down = new QPushButton(QStringLiteral("\u25bc"), frame);
    down->setObjectName(QStringLiteral("cmdDown"));
    auto *move = new QLabel(QStringLiteral("Move Songs"), frame);
    move->setObjectName(QStringLiteral("lblMove"));
    m_fields->buttons.insert(QStringLiteral("cmdUp"), up);
    m_fields->buttons.insert(QStringLiteral("cmdDown"), down);
    m_fields->labels.insert(QStringLiteral("lblMove"), move);
    for (QWidget *control : {static_cast<QWidget *>(up), static_cast<QWidget *>(down), static_cast<QWidget *>(move)})
        m_host.offerWhatsThis(control, HelpTopic::MoveSongs);
    placeMoveSongs();
}

void EditScreen::placeMoveSongs()
{
    QPushButton *up = button(QStringLiteral("cmdUp"));
    QPushButton *down = button(QStringLiteral("cmdDown"));
    QLabel *move = label(QStringLiteral("lblMove"));
    if (!up || !down || !move)
        return;
    const int top = m_lvwSongs->geometry().bottom() + 1;
    const int height = std::max(px(225), move->sizeHint().height());
    const int width = move->sizeHint().width() + 2 * px(375) + 2 * px(60);
    int left = m_lvwSongs->x() + (m_lvwSongs->width() - width) / 2;
    up->setGeometry(left, top, px(375), height);
    move->setGeometry(up->geometry().right() + px(60), top, move->sizeHint().width(), height);
    down->setGeometry(move->geometry().right() + px(60), top, px(375), height);
}

void EditScreen::buildButtons()
{
    m_fraButtons = subFrame(Control::fraButtons, m_fraEdit);
    m_fraButtons->resize(px(4350), px(600));
    struct ButtonDef
    {
        const char *name;
        const char *caption;
        int help;
    };
    const ButtonDef buttons[] = {
        {"cmdNext", "&Next", 2001}, {"cmdOK", "OK", 1065}, {"cmdCancel", "Cancel", 1066}, {"cmdTrack", "&Track", 2002}};
    int left = 120;
    for (const ButtonDef &def : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(def.caption), m_fraButtons);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setGeometry(px(left), px(120), std::max(px(975), button->sizeHint().width()), px(375));
        left += 1050;
        m_fields->buttons.insert(QString::fromLatin1(def.name), button);
        m_host.offerWhatsThis(button, def.help);
    }
    QPushButton *ok = button(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(button(QStringLiteral("cmdNext")), &QPushButton::clicked, this, &EditScreen::cmdNext_Click);
    connect(button(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, &EditScreen::cmdCancel_Click);
    connect(button(Control::cmdTrack), &QPushButton::clicked, this, &EditScreen::cmdTrack_Click);
    auto *cancel = new QAction(m_fraEdit);
    cancel->setShortcut(Qt::Key_Escape);
    cancel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(cancel, &QAction::triggered, this, [this] {
        if (button(QStringLiteral("cmdCancel"))->isVisible())
            cmdCancel_Click();
    });
    m_fraEdit->addAction(cancel);
    // OK is the screen's default button: Enter presses it (a focused button takes its own Enter).
    auto *enter = new QAction(m_fraEdit);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QAction::triggered, this, [this] {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QPushButton *target = focused && m_fraEdit->isAncestorOf(focused) ? focused : button(QStringLiteral("cmdOK"));
        if (target->isVisible() && target->isEnabled())
            target->click();
    });
    m_fraEdit->addAction(enter);
    m_host.setEditButtons(ok, button(QStringLiteral("cmdNext")), button(Control::cmdTrack));
}

// The visible command buttons share the button frame's width, each at least as
// wide as its caption.
void EditScreen::layoutButtons()
{
    QList<QPushButton *> shown;
    for (const char *name : {"cmdNext", "cmdOK", "cmdCancel", "cmdTrack"}) {
        QPushButton *b = button(QString::fromLatin1(name));
        if (!b->isHidden())
            shown.append(b);
    }
    if (shown.isEmpty())
        return;
    const int margin = px(60), gap = px(45);
    int width = (m_fraButtons->width() - 2 * margin - gap * int(shown.size() - 1)) / int(shown.size());
    for (QPushButton *b : shown)
        width = std::max(width, b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + px(180));
    const int needed = 2 * margin + int(shown.size()) * width + gap * int(shown.size() - 1);
    if (needed > m_fraButtons->width())
        m_fraButtons->resize(needed, m_fraButtons->height());
    int left = margin;
    for (QPushButton *b : shown) {
        b->setGeometry(left, px(120), width, std::max(px(375), b->sizeHint().height()));
        left += width + gap;
    }
    m_fraButtons->resize(m_fraButtons->width(), shown.constFirst()->geometry().bottom() + px(120));
}

// The boxes of a field frame start after its widest caption and keep their right edge.
void EditScreen::alignFields(QFrame *frame, const QList<QLabel *> &captions)
{
    int captionRight = 0;
    for (const QLabel *caption : captions) {
        if (caption->x() < px(600) && caption->objectName() != QLatin1String("lblArtist(1)"))
            captionRight = std::max(captionRight, caption->x() + caption->sizeHint().width());
    }
    const int left = captionRight + px(90);
    for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool field = qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child) ||
                           child->objectName() == QLatin1String("lblMagazine(2)") ||
                           child->objectName() == QLatin1String("lblSlot(2)");
        if (!field || child->x() >= left)
            continue;
        const int right = child->geometry().right();
        child->setGeometry(left, child->y(), std::max(px(300), right - left + 1), child->height());
    }
}

namespace {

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

void EditScreen::registerWith()
{
    for (const EditScreenDef &def : screenDefs())
        m_host.registerScreen({ScreenGroup::Edit, def.screen}, this);
    m_host.setOperation(Operation::Load_Edit, [this] { Load_Edit(); });
    m_host.setOperation(Operation::Edit_Selected_Item, [this] { Edit_Selected_Item(); });
    m_host.setOperation(Control::mnuFileNew, [this] { mnuFileNew_Click(); });
    m_host.setOperation(Control::mnuEditModify, [this] { mnuEditModify_Click(); });
    m_host.setOperation(Control::mnuPopupEditNew, [this] { mnuFileNew_Click(); });
    m_host.setOperation(Control::mnuPopupEditModify, [this] { mnuEditModify_Click(); });
    m_host.setOperation(Control::mnuPopupEditDelete, [this] { m_host.runOperation(Control::mnuEditDelete); });
    m_host.setOperation(Control::mnuEditDelete, [this] { m_delete->mnuEditDelete_Click(); });
    m_host.setOperation(Control::mnuPopupEditCDArtist, [this] { mnuPopupEditCDArtist_Click(); });
    m_host.setOperation(Control::mnuPopupEditCDStyle, [this] { mnuPopupEditCDStyle_Click(); });
}

void EditScreen::loadScreen(Screen)
{
    m_openedFromView = false;
    Load_Edit();
}

// ---- helpers ----

QPushButton *EditScreen::button(const QString &name) const
{
    return m_fields->buttons.value(name);
}

QLineEdit *EditScreen::box(const QString &name) const
{
    return m_fields->boxes.value(name);
}

QLabel *EditScreen::label(const QString &name) const
{
    return m_fields->labels.value(name);
}

QFrame *EditScreen::fieldFrame(const QString &screen) const
{
    return m_fields->frames.value(screen);
}

bool EditScreen::isScreen(Screen screen) const
{
    return m_state.CurrentScreen == screen;
}

void EditScreen::setMessage(const QString &text)
{
    m_host.setPanelText(Control::sbrEdit, Panel::Message, text);
}

std::shared_ptr<dao::Database> EditScreen::catalogue()
{
    if (m_state.CatalogueDb && m_state.CatalogueDb->isOpen())
        return m_state.CatalogueDb;
    return dao::Engine::instance().defaultWorkspace().openDatabase(m_state.DatabasePath);
}

QString EditScreen::heading() const
{
    QString text = QStringLiteral(" Edit ") + ScreenNames::name(m_state.CurrentScreen);
    const QString field = findFieldOf(m_state.WhereClause);
    if (!m_state.WhereClause.isEmpty() && !field.isEmpty())
        text += QStringLiteral(" (Filtered using ") + field + QLatin1Char(')');
    return text;
}

// The Find filter's heading: the field its column names ("WHERE [Discs].[Artist] LIKE ...").
QString EditScreen::findFieldOf(const QString &whereClause) const
{
    static const QRegularExpression column(QStringLiteral("^WHERE \\[[^\\]]+\\]\\.\\[([^\\]]+)\\]"));
    const QRegularExpressionMatch match = column.match(whereClause);
    return match.hasMatch() ? match.captured(1) : QString();
}

QTreeWidgetItem *EditScreen::selectedItem(QTreeWidget *list) const
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// The row whose text is the key, letter case ignored: "Help" never finds "Help!".
QTreeWidgetItem *EditScreen::findExact(QTreeWidget *list, const QString &key, int column) const
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(column).compare(key, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void EditScreen::selectItem(QTreeWidgetItem *item)
{
    QTreeWidget *list = item ? item->treeWidget() : m_lvwEdit;
    if (!item) {
        list->clearSelection();
        return;
    }
    list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(item);
}

void EditScreen::reportDatabaseError(const std::exception &error)
{
    if (const auto *numbered = dynamic_cast<const dao::Error *>(&error))
        m_state.MsgText = QStringLiteral("Error ") + QString::number(numbered->number()) + QStringLiteral(": ") +
                          numbered->description();
    else
        m_state.MsgText = QString::fromUtf8(error.what());
    Show_Error(m_state);
}

double EditScreen::storedWidth(const QString &field, double fallback)
{
    try {
        const auto rs = m_host.dataControl(Control::datAppearance).recordset();
        bool ok = false;
        const double width = rs ? rs->value(field).toDouble(&ok) : 0;
        if (ok && width > 0)
            return width;
    } catch (const std::exception &error) {
        qCWarning(lcEditing).noquote() << "No stored width for" << field << ":" << error.what();
    }
    return fallback;
}

// ---- Load_Edit ----

void EditScreen::Load_Edit()
{
    const EditScreenDef *def = findDef(m_state.CurrentScreen);
    if (!def)
        return;
    m_state.SearchText.clear();
    m_txtEditSearch->clear();

    m_host.Show_File_New();
    setVisible(m_host.menuItem(Control::mnuEdit), true);
    m_host.Show_Modify_Delete();
    setVisible(m_host.menuItem(Control::mnuEditFind), true);
    setVisible(m_host.menuItem(Control::mnuView), false);
    setVisible(m_host.toolbarButton(Control::tbrEdit, ToolbarButton::MagAssign), false);
    m_host.showScreen(Control::fraEdit, Control::tbrEdit, Control::sbrEdit);

    for (QFrame *frame : std::as_const(m_fields->frames)) {
        if (frame == m_fraEditTrack)
            continue;
        frame->move(px(OffScreen), frame->y());
        frame->hide();
    }
    m_fraButtons->move(px(OffScreen), m_fraButtons->y());
    m_fraButtons->hide();

    m_host.setCaption(QStringLiteral("Edit - Orvak"));
    m_host.setHeading(heading());

    m_lvwEdit->clear();
    m_pressedRow = nullptr;
    m_dragArmed = false;

    m_host.setHelpContext(def->helpTopic);
    QFrame *frame = m_fields->frames.value(ScreenNames::name(m_state.CurrentScreen));
    frame->move(px(m_state.EditFrameLeft), px(150));
    if (isScreen(Screen::CDTitle))
        frame->setEnabled(false);
    frame->show();
    frame->raise();
    QPushButton *track = button(Control::cmdTrack);
    // A trip left through the navigation bar waits on the CD screen's Back.
    track->setText(m_tripCd.isEmpty() ? QStringLiteral("&Track") : QStringLiteral("&Back"));
    track->setVisible(def->track);
    m_fraButtons->setGeometry(px(m_state.EditFrameLeft), frame->height() + px(150), px(def->buttonsWidth),
                              m_fraButtons->height());
    layoutButtons();
    m_fraButtons->show();
    m_fraButtons->raise();
    if (isScreen(Screen::CDTitle)) {
        setVisible(m_host.menuItem(Control::mnuView), true);
        if (QAction *magAssign = m_host.menuItem(Control::mnuViewMagAssign)) {
            magAssign->setVisible(true);
            magAssign->setText(QStringLiteral("&Magazine Assignment"));
        }
        m_host.Hide_Player_View_Menus();
    }
    setEnabled(m_host.menuItem(Control::mnuEditFind), true);
    setEnabled(m_host.toolbarButton(Control::tbrEdit, ToolbarButton::Find), true);
    if (isScreen(Screen::CDTitle)) {
        setVisible(m_host.toolbarButton(Control::tbrEdit, ToolbarButton::MagAssign), true);
        fillCombos();
    }
    fillList();
    if (isScreen(Screen::TrackTitle))
        resetSongList();

    m_mode = Mode::Idle;
    cmdCancel_Click();
    if (m_state.FindOpen)
        m_host.runOperation(Operation::Activate_Items);
    showCount(m_state.ListCount);
    if (isScreen(Screen::TrackTitle))
        m_host.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: None"));
}

void EditScreen::showCount(int count)
{
    QWidget *window = m_host.mainWindow();
    if (count != 0) {
        m_host.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: ") + QString::number(count));
        m_txtEditSearch->setEnabled(true);
        if (window)
            window->show();
        m_txtEditSearch->setFocus();
    } else {
        m_host.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: None"));
        m_txtEditSearch->setEnabled(false);
        if (window)
            window->show();
        m_lvwEdit->setFocus();
    }
}

void EditScreen::fillList()
{
    const EditScreenDef *def = findDef(m_state.CurrentScreen);
    // The filter is the Find dialog's, rendered with quoted literals. A View's
    // filter can name a column this list lacks: the list then shows every entry.
    bool read = readList(def->kind, m_state.WhereClause);
    if (!read && !m_state.WhereClause.isEmpty()) {
        m_host.setHeading(QStringLiteral(" Edit ") + ScreenNames::name(m_state.CurrentScreen));
        read = readList(def->kind, QString());
    }
    m_lvwEdit->setHeaderLabels({QLatin1String(def->header)});
    double width = storedWidth(QLatin1String(def->widthField), def->designWidth);
    const int fit = int(((m_lvwEdit->height()) * TextFit::twipsPerPixel(QApplication::font()) - 325) / 210);
    if (m_state.ListCount > fit)
        width -= m_state.ScrollBarWidth;
    m_lvwEdit->header()->resizeSection(0, std::max(0, px(width)));
}

bool EditScreen::readList(CatalogueStore::Kind kind, const QString &whereClause)
{
    m_state.ListCount = 0;
    const std::optional<QStringList> keys = m_store->entryKeys(kind, whereClause);
    if (!keys) {
        qCWarning(lcEditing).noquote() << "The Edit list cannot be read with the filter" << whereClause;
        return false;
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(keys->size());
    for (const QString &key : *keys)
        items.append(new QTreeWidgetItem(QStringList{key}));
    m_state.ListCount = int(items.size());
    m_lvwEdit->addTopLevelItems(items);
    return true;
}

void EditScreen::fillCombos()
{
    m_state.LoadState = QStringLiteral("Load");
    struct Combo
    {
        QComboBox *combo;
        const char *table;
        QStringList (CatalogueStore::*keys)();
        QString addNew;
    };
    for (const Combo &c :
         {Combo{m_cboArtist, "Artists", &CatalogueStore::artistKeys, CatalogueEditor::addNewArtist()},
          Combo{m_cboStyle, "Music Styles", &CatalogueStore::musicStyleKeys, CatalogueEditor::addNewStyle()}}) {
        c.combo->clear();
        QStringList entries;
        try {
            entries = (m_store.get()->*c.keys)();
        } catch (const std::exception &error) {
            qCWarning(lcEditing).noquote() << "Cannot read" << c.table << ":" << error.what();
        }
        entries.insert(entries.isEmpty() ? 0 : 1, c.addNew);
        c.combo->addItems(entries);
    }
    m_state.LoadState.clear();
}

void EditScreen::setSongColumns()
{
    m_lvwSongs->setColumnCount(4);
    m_lvwSongs->setHeaderLabels(
        {QString(), QStringLiteral("No."), QStringLiteral("Track Title"), QStringLiteral("Time ")});
    m_lvwSongs->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwSongs->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    const double number = storedWidth(QStringLiteral("EditSongView2"), 450);
    double title = storedWidth(QStringLiteral("EditSongView3"), 2700);
    const double time = storedWidth(QStringLiteral("EditSongView4"), 600);
    const double height = (m_lvwSongs->height()) * TextFit::twipsPerPixel(QApplication::font());
    const double width = (m_lvwSongs->width()) * TextFit::twipsPerPixel(QApplication::font());
    if (int((height - 330) / 210) < m_state.SongCount && width - (number + title + time + 1190) < 6)
        title -= m_state.ScrollBarWidth;
    m_lvwSongs->header()->resizeSection(0, 0);
    m_lvwSongs->setColumnHidden(0, true);
    m_lvwSongs->header()->resizeSection(1, px(number));
    m_lvwSongs->header()->resizeSection(2, px(title));
    m_lvwSongs->header()->resizeSection(3, px(time));
}

void EditScreen::resetSongList()
{
    m_state.SongCount = 0;
    m_lvwSongs->clear();
    setSongColumns();
    m_lvwSongs->setEnabled(false);
    button(QStringLiteral("cmdUp"))->setEnabled(false);
    button(QStringLiteral("cmdDown"))->setEnabled(false);
}

// ---- display ----

void EditScreen::clearFields()
{
    QLabel *trackCaption = label(QStringLiteral("fraEditTrackCaption"));
    if (isScreen(Screen::CDTitle)) {
        box(QStringLiteral("txtCDTitle"))->clear();
        m_state.LoadState = QStringLiteral("Load");
        m_cboArtist->setCurrentIndex(m_cboArtist->count() ? 0 : -1);
        m_cboStyle->setCurrentIndex(m_cboStyle->count() ? 0 : -1);
        m_state.LoadState.clear();
        for (const char *name : {"txtDisplay(2)", "txtPrice(2)", "txtDate(2)"})
            box(QString::fromLatin1(name))->clear();
        label(QStringLiteral("lblMagazine(2)"))->setText(QStringLiteral(" "));
        label(QStringLiteral("lblSlot(2)"))->setText(QStringLiteral(" "));
    } else if (isScreen(Screen::Artist)) {
        label(QStringLiteral("lblArtist(1)"))->setText(QStringLiteral("Artist:"));
        for (const char *name : {"txtFirst", "txtLast", "txtGroup"})
            box(QString::fromLatin1(name))->clear();
    } else if (isScreen(Screen::MusicStyle)) {
        box(QStringLiteral("txtStyle"))->clear();
    } else if (isScreen(Screen::Magazine)) {
        box(QStringLiteral("txtMagTitle"))->clear();
        box(QStringLiteral("txtSlots"))->clear();
    } else if (isScreen(Screen::TrackTitle)) {
        for (const char *name : {"txtTrack", "txtTime(0)", "txtTime(1)"})
            box(QString::fromLatin1(name))->clear();
        trackCaption->setText(QStringLiteral("Track"));
    }
}

void EditScreen::Display_Edit_Item()
{
    if (QTreeWidgetItem *pressed = pressedRow())
        selectItem(pressed);
    m_pressedRow = nullptr;
    if (isScreen(Screen::TrackTitle)) {
        m_host.Enable_New_Only();
        Display_Edit_Songs();
    } else {
        m_host.Enable_Item_Buttons();
    }
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (item && !isScreen(Screen::TrackTitle)) {
        // Showing a row ends an edit in progress, and whatever was shown before
        // goes, so that nothing of it reaches this entry.
        m_mode = Mode::Idle;
        button(QStringLiteral("cmdOK"))->setEnabled(false);
        button(QStringLiteral("cmdNext"))->setEnabled(false);
        enableFieldFrame(false);
        clearFields();
        m_editedKey.clear();
        const QString key = item->text(0);
        try {
            if (isScreen(Screen::CDTitle)) {
                if (const std::optional<DiscRow> disc = m_store->disc(key)) {
                    m_editedKey = disc->title;
                    box(QStringLiteral("txtCDTitle"))->setText(m_editedKey);
                    m_state.LoadState = QStringLiteral("Load");
                    for (auto [combo, value] :
                         {std::pair{m_cboArtist, disc->artist}, std::pair{m_cboStyle, disc->style}})
                        combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
                    m_state.LoadState.clear();
                    box(QStringLiteral("txtDisplay(2)"))->setText(disc->display.toString());
                    box(QStringLiteral("txtPrice(2)"))->setText(EditValues::priceText(disc->price));
                    box(QStringLiteral("txtDate(2)"))->setText(EditValues::dateText(disc->date));
                    label(QStringLiteral("lblMagazine(2)"))
                        ->setText(disc->magazine.isNull() ? QString() : disc->magazine.toString());
                    label(QStringLiteral("lblSlot(2)"))
                        ->setText(disc->magazine.isNull() ? QString() : disc->slot.toString());
                }
            } else if (isScreen(Screen::Artist)) {
                if (const std::optional<ArtistRow> artist = m_store->artist(key)) {
                    m_editedKey = artist->key;
                    label(QStringLiteral("lblArtist(1)"))->setText(QStringLiteral("Artist: ") + artist->display);
                    box(QStringLiteral("txtFirst"))->setText(artist->first.toString());
                    box(QStringLiteral("txtLast"))->setText(artist->last.toString());
                    box(QStringLiteral("txtGroup"))->setText(artist->group.isNull() ? QString() : artist->display);
                }
            } else if (isScreen(Screen::MusicStyle)) {
                if (const std::optional<QString> style = m_store->musicStyle(key)) {
                    m_editedKey = *style;
                    box(QStringLiteral("txtStyle"))->setText(m_editedKey);
                }
            } else if (isScreen(Screen::Magazine)) {
                if (const std::optional<MagazineRow> magazine = m_store->magazine(key)) {
                    m_editedKey = magazine->name;
                    box(QStringLiteral("txtMagTitle"))->setText(m_editedKey);
                    box(QStringLiteral("txtSlots"))->setText(magazine->slotCount.toString());
                }
            }
        } catch (const std::exception &error) {
            m_state.MsgTitle = heading().trimmed();
            reportDatabaseError(error);
        }
    }
    clearSearchQuietly();
}

QString EditScreen::timeText(const QVariant &minutes, const QVariant &seconds) const
{
    if (minutes.isNull() || seconds.isNull())
        return QString();
    return minutes.toString() + QLatin1Char(':') + QStringLiteral("%1").arg(seconds.toInt(), 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ');
}

void EditScreen::Display_Edit_Songs()
{
    QTreeWidgetItem *cd = selectedItem(m_lvwEdit);
    if (!cd)
        return;
    m_lvwSongs->clear();
    m_state.SongCount = 0;
    m_lvwSongs->setEnabled(false);
    button(QStringLiteral("cmdUp"))->setEnabled(false);
    button(QStringLiteral("cmdDown"))->setEnabled(false);
    label(QStringLiteral("fraEditTrackCaption"))->setText(QStringLiteral("Track"));
    for (const char *name : {"txtTrack", "txtTime(0)", "txtTime(1)"})
        box(QString::fromLatin1(name))->clear();
    try {
        for (const StoredTrack &track : m_store->tracksOf(cd->text(0))) {
            auto *row = new QTreeWidgetItem(QStringList{track.title, QString::number(track.number), track.title,
                                                        timeText(track.minutes, track.seconds)});
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            m_lvwSongs->addTopLevelItem(row);
            ++m_state.SongCount;
            m_lvwSongs->setEnabled(true);
        }
    } catch (const std::exception &error) {
        m_state.MsgTitle = heading().trimmed();
        reportDatabaseError(error);
    }
    setSongColumns();
    button(QStringLiteral("cmdUp"))->setEnabled(m_state.SongCount > 1);
    button(QStringLiteral("cmdDown"))->setEnabled(m_state.SongCount > 1);
    m_host.setPanelText(Control::sbrEdit, Panel::Count,
                        m_state.SongCount < 1 ? QStringLiteral("Count: None")
                                              : QStringLiteral("Count: ") + QString::number(m_state.SongCount));
}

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

// ---- list events ----

QTreeWidgetItem *EditScreen::pressedRow() const
{
    // A row taken out of the list since its press is no longer pressed.
    return m_pressedRow && m_lvwEdit->indexOfTopLevelItem(m_pressedRow) >= 0 ? m_pressedRow : nullptr;
}

void EditScreen::lvwEdit_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    m_dragArmed = false;
    m_pressedRow = m_lvwEdit->itemAt(pos);
    if (!m_pressedRow) {
        m_lvwEdit->clearSelection();
        cmdCancel_Click();
        return;
    }
    // On the Track Title screen the marker waits for the click that shows the CD.
    if (isScreen(Screen::TrackTitle))
        return;
    selectItem(m_pressedRow);
    if (button == Qt::LeftButton) {
        // On the CD screen the press may become a drag towards the Magazine
        // Assignment window; a press that does not move stays a click.
        if (isScreen(Screen::CDTitle) && cdDragAllowed()) {
            m_dragArmed = true;
            m_dragFrom = pos;
        }
        return;
    }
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

bool EditScreen::cdDragAllowed() const
{
    const QAction *magAssign = m_host.menuItem(Control::mnuViewMagAssign);
    return magAssign && magAssign->isChecked() && selectedItem(m_lvwEdit) && m_magazineChoice &&
           !m_magazineChoice().isEmpty();
}

void EditScreen::startCdDrag()
{
    m_dragArmed = false;
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (!item || !cdDragAllowed())
        return;
    DiscDrag disc{item->text(0), QString(), QString()};
    try {
        const std::optional<DiscRow> row = m_store->disc(disc.title);
        if (!row)
            return;
        disc.title = row->title;
        if (!row->magazine.isNull()) {
            disc.magazine = row->magazine.toString();
            disc.slot = row->slot.isNull() ? QString() : row->slot.toString();
        }
    } catch (const std::exception &error) {
        m_state.MsgTitle = heading().trimmed();
        reportDatabaseError(error);
        return;
    }
    m_state.DragKind = Drag::EditCD;
    m_pressedRow = nullptr;
    if (QWidget *window = m_host.mainWindow()) {
        if (QWidget *navigation = window->findChild<QWidget *>(QStringLiteral("obrMain")))
            navigation->setFocus();
    }
    if (m_dragStarter)
        m_dragStarter(disc.toMimeData());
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
        m_host.runOperation(Control::mnuPopupEditNew);
    else if (chosen == m_popupModify)
        m_host.runOperation(Control::mnuPopupEditModify);
    else if (chosen == m_popupDelete)
        m_host.runOperation(Control::mnuPopupEditDelete);
    else if (chosen == m_popupHelp || chosen == m_popupWhatsThis)
        m_host.showWhatsThis(m_lvwEdit, ListHelp);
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
    const bool editingCd = isScreen(Screen::CDTitle) && m_mode != Mode::Idle;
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
    if (button != Qt::RightButton || !isScreen(Screen::CDTitle) || m_mode == Mode::Idle)
        return;
    runEditPopupChoice(m_popupRunner ? m_popupRunner(m_popupEditCD) : nullptr);
}

void EditScreen::lvwEdit_DblClick()
{
    if (!selectedItem(m_lvwEdit))
        return;
    if (isScreen(Screen::TrackTitle)) {
        m_host.Enable_New_Only();
        Display_Edit_Songs();
    } else {
        if (m_mode == Mode::Idle)
            Display_Edit_Item();
        m_host.Enable_Item_Buttons();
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
    if (button == Qt::RightButton)
        m_host.showWhatsThis(m_lvwSongs, SongsHelp);
    QTreeWidgetItem *item = m_lvwSongs->itemAt(pos);
    if (item)
        m_lvwSongs->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    else
        m_lvwSongs->clearSelection();
}

bool EditScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_lvwEditViewport && watched == m_lvwEditViewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            lvwEdit_MouseDown(mouse->button(), mouse->position().toPoint());
            return mouse->button() != Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseMove && m_dragArmed) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                m_dragArmed = false;
            } else if ((mouse->position().toPoint() - m_dragFrom).manhattanLength() >=
                       QApplication::startDragDistance()) {
                startCdDrag();
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease)
            m_dragArmed = false;
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                lvwEdit_MouseDown(mouse->button(), mouse->position().toPoint());
                if (m_pressedRow && !isScreen(Screen::TrackTitle))
                    m_pressedRow = nullptr;
                lvwEdit_DblClick();
            }
            return true;
        }
    } else if (m_lvwSongsViewport && watched == m_lvwSongsViewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            lvwSongs_MouseDown(mouse->button(), mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && m_lvwSongs->itemAt(mouse->position().toPoint()) &&
                m_mode == Mode::Idle)
                m_host.Enable_Item_Buttons();
            return mouse->button() != Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (selectedItem(m_lvwSongs) && m_mode == Mode::Idle) {
                m_host.Enable_Item_Buttons();
                mnuEditModify_Click();
            }
            return true;
        }
    } else if (watched == m_fraEdit || watched == fieldFrame(QStringLiteral("CD Title"))) {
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
    } else if (m_lvwSongs && watched == m_lvwSongs) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            placeMoveSongs();
    } else if (auto *line = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, line, [line] {
                if (line->hasFocus())
                    line->selectAll();
            });
        } else if (event->type() == QEvent::FocusOut && m_fields->firstCapBoxes.contains(line) &&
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

// ---- commands ----

void EditScreen::Sync_Edit_Labels()
{
    const QString frameKey =
        isScreen(Screen::TrackTitle) ? QString(Control::fraEditTrack) : ScreenNames::name(m_state.CurrentScreen);
    QFrame *frame = m_fields->frames.value(frameKey);
    if (!frame)
        return;
    for (QLabel *caption : m_fields->captionLabels.value(ScreenNames::name(m_state.CurrentScreen)))
        caption->setEnabled(frame->isEnabled());
}

void EditScreen::enableFieldFrame(bool enabled)
{
    const QString frameKey =
        isScreen(Screen::TrackTitle) ? QString(Control::fraEditTrack) : ScreenNames::name(m_state.CurrentScreen);
    if (QFrame *frame = m_fields->frames.value(frameKey))
        frame->setEnabled(enabled);
    Sync_Edit_Labels();
}

void EditScreen::focusFirstField()
{
    static const QHash<QString, QString> first = {{QStringLiteral("CD Title"), QStringLiteral("txtCDTitle")},
                                                  {QStringLiteral("Artist"), QStringLiteral("txtFirst")},
                                                  {QStringLiteral("Music Style"), QStringLiteral("txtStyle")},
                                                  {QStringLiteral("Magazine"), QStringLiteral("txtMagTitle")},
                                                  {QStringLiteral("Track Title"), QStringLiteral("txtTrack")}};
    if (QLineEdit *field = box(first.value(ScreenNames::name(m_state.CurrentScreen)))) {
        if (QWidget *window = m_host.mainWindow())
            window->show();
        field->setFocus();
    }
}

void EditScreen::setTabOrderAfterLast()
{
    static const QHash<QString, QString> last = {{QStringLiteral("CD Title"), QStringLiteral("txtDate(2)")},
                                                 {QStringLiteral("Artist"), QStringLiteral("txtGroup")},
                                                 {QStringLiteral("Music Style"), QStringLiteral("txtStyle")},
                                                 {QStringLiteral("Magazine"), QStringLiteral("txtSlots")},
                                                 {QStringLiteral("Track Title"), QStringLiteral("txtTime(1)")}};
    QWidget *previous = box(last.value(ScreenNames::name(m_state.CurrentScreen)));
    if (!previous)
        return;
    for (const char *name : {"cmdNext", "cmdOK", "cmdCancel"}) {
        QWidget::setTabOrder(previous, button(QString::fromLatin1(name)));
        previous = button(QString::fromLatin1(name));
    }
}

// The first change typed or chosen in a field of an entry being added or
// modified offers OK and Next; nothing else does.
void EditScreen::fieldEdited()
{
    if (m_mode == Mode::Idle || m_state.LoadState == QLatin1String("Load"))
        return;
    m_host.Enable_Commit_Buttons();
    button(QStringLiteral("cmdOK"))->setEnabled(true);
    button(QStringLiteral("cmdNext"))->setEnabled(true);
}

void EditScreen::cmdCancel_Click()
{
    m_host.Enable_New_Only();
    m_mode = Mode::Idle;
    button(QStringLiteral("cmdOK"))->setEnabled(false);
    button(QStringLiteral("cmdNext"))->setEnabled(false);
    QPushButton *track = button(Control::cmdTrack);
    if (track->text() == QLatin1String("&Track"))
        track->setEnabled(false);
    enableFieldFrame(false);
    clearFields();
    if (isScreen(Screen::TrackTitle) && !pressedRow() && !selectedItem(m_lvwEdit)) {
        setEnabled(m_host.menuItem(Control::mnuFileNew), false);
        setEnabled(m_host.toolbarButton(Control::tbrEdit, QStringLiteral("New")), false);
    }
    if (m_txtEditSearch->isEnabled() && m_fraEdit->isVisible()) {
        if (QWidget *window = m_host.mainWindow())
            window->show();
        m_txtEditSearch->setFocus();
    }
}

void EditScreen::mnuFileNew_Click()
{
    if (!findDef(m_state.CurrentScreen))
        return;
    if (isScreen(Screen::TrackTitle) && !selectedItem(m_lvwEdit))
        return;
    m_state.MsgTitle = QStringLiteral("New");
    cmdCancel_Click();
    setMessage(QStringLiteral("Fill in information and click OK to add to the list."));
    enableFieldFrame(true);
    m_mode = Mode::Adding;
    m_editedKey.clear();
    m_trackCd.clear();
    m_trackNumber = 0;
    if (isScreen(Screen::Magazine)) {
        QString slotCount;
        if (m_propertiesRow)
            slotCount = m_propertiesRow->value(QStringLiteral("Default Slots")).toString();
        box(QStringLiteral("txtSlots"))->setText(slotCount);
    } else if (isScreen(Screen::TrackTitle)) {
        m_trackCd = selectedItem(m_lvwEdit)->text(0);
        label(QStringLiteral("fraEditTrackCaption"))
            ->setText(QStringLiteral("Track ") + QString::number(m_state.SongCount + 1));
    }
    focusFirstField();
    setTabOrderAfterLast();
}

void EditScreen::mnuEditModify_Click()
{
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (!item)
        return;
    m_state.MsgTitle = QStringLiteral("Modify");
    setMessage(QStringLiteral("Make changes and click OK to modify and add back to the list."));
    const QString text = item->text(0);
    if ((isScreen(Screen::Artist) && text == CatalogueEditor::unknownArtist()) ||
        (isScreen(Screen::MusicStyle) && text == CatalogueEditor::unknownStyle())) {
        m_state.MsgText = QStringLiteral("You cannot modify ") + quoted(text) + QLatin1Char('.');
        Show_Error(m_state);
        cmdCancel_Click();
        return;
    }
    if (isScreen(Screen::TrackTitle)) {
        QTreeWidgetItem *song = selectedItem(m_lvwSongs);
        if (!m_lvwSongs->isEnabled() || !song)
            return;
        try {
            const std::optional<StoredTrack> track = m_store->track(text, song->text(1).toInt());
            if (!track)
                return;
            m_host.Enable_Commit_Buttons();
            m_mode = Mode::Modifying;
            m_trackCd = text;
            m_trackNumber = track->number;
            m_editedKey = track->title;
            enableFieldFrame(true);
            label(QStringLiteral("fraEditTrackCaption"))
                ->setText(QStringLiteral("Track ") + QString::number(m_trackNumber));
            box(QStringLiteral("txtTrack"))->setText(m_editedKey);
            const bool timed = !track->minutes.isNull();
            box(QStringLiteral("txtTime(0)"))->setText(timed ? track->minutes.toString() : QString());
            box(QStringLiteral("txtTime(1)"))
                ->setText(timed && !track->seconds.isNull()
                              ? QStringLiteral("%1").arg(track->seconds.toInt(), 2, 10, QLatin1Char('0'))
                              : QString());
        } catch (const std::exception &error) {
            m_state.MsgTitle = heading().trimmed();
            reportDatabaseError(error);
            return;
        }
    } else {
        // The fields show the selected entry (a row click or the View's opening).
        if (m_editedKey.compare(text, Qt::CaseInsensitive) != 0)
            Display_Edit_Item();
        m_host.Enable_Commit_Buttons();
        m_mode = Mode::Modifying;
        enableFieldFrame(true);
    }
    button(QStringLiteral("cmdOK"))->setEnabled(true);
    button(QStringLiteral("cmdNext"))->setEnabled(true);
    focusFirstField();
    setTabOrderAfterLast();
}

bool EditScreen::cmdOK_Click()
{
    if (m_mode == Mode::Idle)
        return false;
    m_state.MsgTitle = heading();
    const bool adding = m_mode == Mode::Adding;
    const QString originalKey = adding ? QString() : m_editedKey;
    CatalogueEditor::Outcome out;
    try {
        if (isScreen(Screen::CDTitle)) {
            out = m_editor->saveCd({box(QStringLiteral("txtCDTitle"))->text(), m_cboArtist->currentText(),
                                    m_cboStyle->currentText(), box(QStringLiteral("txtDisplay(2)"))->text(),
                                    box(QStringLiteral("txtPrice(2)"))->text(),
                                    box(QStringLiteral("txtDate(2)"))->text()},
                                   originalKey);
            box(QStringLiteral("txtPrice(2)"))->setText(out.priceText);
            box(QStringLiteral("txtDate(2)"))->setText(out.dateText);
        } else if (isScreen(Screen::Artist)) {
            out = m_editor->saveArtist(box(QStringLiteral("txtFirst"))->text(), box(QStringLiteral("txtLast"))->text(),
                                       box(QStringLiteral("txtGroup"))->text(), originalKey);
        } else if (isScreen(Screen::MusicStyle)) {
            out = m_editor->saveMusicStyle(box(QStringLiteral("txtStyle"))->text(), originalKey);
        } else if (isScreen(Screen::Magazine)) {
            out = m_editor->saveMagazine(box(QStringLiteral("txtMagTitle"))->text(),
                                         box(QStringLiteral("txtSlots"))->text(), originalKey);
        } else if (isScreen(Screen::TrackTitle)) {
            CatalogueEditor::TrackFields track;
            track.cdTitle = m_trackCd;
            track.number = adding ? 0 : m_trackNumber;
            track.caption = label(QStringLiteral("fraEditTrackCaption"))->text();
            track.title = box(QStringLiteral("txtTrack"))->text();
            track.minutes = box(QStringLiteral("txtTime(0)"))->text();
            track.seconds = box(QStringLiteral("txtTime(1)"))->text();
            out = m_editor->saveTrack(track);
            box(QStringLiteral("txtTime(0)"))->setText(out.minutesText);
            box(QStringLiteral("txtTime(1)"))->setText(out.secondsText);
        } else {
            return false;
        }
    } catch (const std::exception &error) {
        m_state.SaveOK = false;
        reportDatabaseError(error);
        return false;
    }
    if (!out.ok) {
        m_state.MsgText = out.message;
        Show_Error(m_state);
        static const QHash<QString, QString> boxes = {{QStringLiteral("txtPrice"), QStringLiteral("txtPrice(2)")},
                                                      {QStringLiteral("txtDate"), QStringLiteral("txtDate(2)")},
                                                      {QStringLiteral("txtTime0"), QStringLiteral("txtTime(0)")},
                                                      {QStringLiteral("txtTime1"), QStringLiteral("txtTime(1)")}};
        const QString name = boxes.value(out.focus, out.focus);
        if (QWidget *field = box(name))
            field->setFocus();
        else if (name == QLatin1String("cboArtist"))
            m_cboArtist->setFocus();
        else if (name == QLatin1String("cboStyle"))
            m_cboStyle->setFocus();
        return false;
    }

    // The list follows the stored entry.
    if (!isScreen(Screen::TrackTitle)) {
        QTreeWidgetItem *row = nullptr;
        if (out.merged) {
            delete findExact(m_lvwEdit, out.mergedFrom);
            row = findExact(m_lvwEdit, out.storedKey);
        } else if (adding) {
            row = new QTreeWidgetItem(QStringList{out.storedKey});
            m_lvwEdit->addTopLevelItem(row);
            m_state.ListCount = m_lvwEdit->topLevelItemCount();
            // The count names the rows the list now shows.
            m_host.setPanelText(Control::sbrEdit, Panel::Count,
                                QStringLiteral("Count: ") + QString::number(m_state.ListCount));
        } else {
            row = findExact(m_lvwEdit, originalKey);
            if (row)
                row->setText(0, out.storedKey);
        }
        // Sorted again in the order a heading click chose, else by text ascending.
        m_lvwEdit->sortItems(0, m_lvwEdit->isSortingEnabled() ? m_lvwEdit->header()->sortIndicatorOrder()
                                                              : Qt::AscendingOrder);
        selectItem(row);
        if (!out.merged)
            m_editedKey = out.storedKey;
    }
    setMessage(out.status);
    if (m_openedFromView && m_returnItemSink && !out.merged)
        m_returnItemSink(m_state.StoredTitle);
    m_mode = Mode::Idle;
    cmdCancel_Click();
    Display_Edit_Item();
    m_txtEditSearch->setEnabled(true);
    if (isScreen(Screen::TrackTitle)) {
        if (QTreeWidgetItem *song =
                findExact(m_lvwSongs, QString::number(out.ok && !adding ? m_trackNumber : m_state.SongCount), 1))
            m_lvwSongs->scrollToItem(song);
    }
    return true;
}

void EditScreen::cmdNext_Click()
{
    if (cmdOK_Click())
        mnuFileNew_Click();
}

// ---- trips from a CD to its tracks, a new artist or a new music style ----

bool EditScreen::switchTo(Screen screen)
{
    m_host.ItemClick({ScreenGroup::Edit, screen});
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
        auto typed = [this](std::initializer_list<const char *> names) {
            for (const char *name : names) {
                if (!box(QString::fromLatin1(name))->text().isEmpty())
                    return true;
            }
            return false;
        };
        // What the boxes show is stored (when typed) and handed to the CD; shown
        // and locked, it is handed over as it stands.
        if (isScreen(Screen::Artist) || isScreen(Screen::MusicStyle)) {
            const bool artist = isScreen(Screen::Artist);
            if (artist ? typed({"txtFirst", "txtLast", "txtGroup"}) : typed({"txtStyle"})) {
                if (m_mode != Mode::Idle && !cmdOK_Click())
                    return;
                if (!m_editedKey.isEmpty() &&
                    !handOverToCd(artist ? QStringLiteral("Artist") : QStringLiteral("Music Style"), m_editedKey))
                    return;
            }
        } else if (isScreen(Screen::TrackTitle)) {
            if (typed({"txtTrack", "txtTime(0)", "txtTime(1)"}) && m_mode != Mode::Idle && !cmdOK_Click())
                return;
        }
        if (!switchTo(Screen::CDTitle))
            return;
        m_tripCd.clear();
        locateCd(cd);
        Display_Edit_Item();
        m_host.Enable_Item_Buttons();
        mnuEditModify_Click();
        button(Control::cmdTrack)->setText(QStringLiteral("&Track"));
        return;
    }
    if (!isScreen(Screen::CDTitle) || !cmdOK_Click())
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
    if (!isScreen(Screen::CDTitle) || m_mode == Mode::Idle || !cmdOK_Click())
        return;
    const QString cd = m_editedKey;
    if (!switchTo(screen))
        return;
    m_tripCd = cd;
    showBackButton();
    m_host.Enable_New_Only();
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

void EditScreen::cboArtist_Click(int index)
{
    if (m_state.LoadState != QLatin1String("Load") && m_cboArtist->itemText(index) == CatalogueEditor::addNewArtist())
        mnuPopupEditCDArtist_Click();
}

void EditScreen::cboStyle_Click(int index)
{
    if (m_state.LoadState != QLatin1String("Load") && m_cboStyle->itemText(index) == CatalogueEditor::addNewStyle())
        mnuPopupEditCDStyle_Click();
}

// ---- editing the item selected in a View ----

void EditScreen::Edit_Selected_Item()
{
    QTreeView *lvwView = m_host.list(Control::lvwView);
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
    const bool track = isScreen(Screen::TrackTitle);
    const QString key = track ? cell(QStringLiteral("CD Title")) : rowText;
    const QString trackNumber = track ? cell(QStringLiteral("No.")) : QString();

    Load_Edit();
    m_openedFromView = true;
    if (QWidget *window = m_host.mainWindow())
        window->show();
    QTreeWidgetItem *item = findExact(m_lvwEdit, key);
    selectItem(item);
    m_host.Enable_Item_Buttons();
    if (!track) {
        Display_Edit_Item();
    } else {
        Display_Edit_Songs();
        QTreeWidgetItem *song = item ? findExact(m_lvwSongs, trackNumber, 1) : nullptr;
        if (song) {
            m_lvwSongs->setCurrentItem(song, 0, QItemSelectionModel::ClearAndSelect);
            m_lvwSongs->scrollToItem(song);
        }
    }
    if (item)
        mnuEditModify_Click();
    if (m_returnItemSink)
        m_returnItemSink(rowText);
    m_host.Show_Back();
    setMessage(QStringLiteral("Click Back button to return to previous window."));
}
