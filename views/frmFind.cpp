/*
 * Builds and runs the modeless Find dialog, which narrows the current View or Edit list. The
 * constructor builds the controls, places the window, sets FindOpen in the shared AppState and
 * calls Activate_Items. Activate_Items enables the heading buttons from the HeadingStates table
 * for the current mode and screen, and a heading click stores that heading's name in the shared
 * FindFilter's field. cmdFind_Click checks the entry through Check_Find_Entry, which answers
 * through SaveOK. It then copies text, position and field into the filter, renders WhereClause
 * from it and calls the matching loader through Links. An event filter on every control sends F1
 * to help, selects the box's text on focus and turns right presses into What's This topics.
 */
#include "views/frmFind.h"

#include "core/HelpTopicNumbers.h"
#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/ui/OneLineValidator.h"
#include "core/ui/WindowPlacement.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/Twips.h"
#include "views/KeepOnTop.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The smallest window size, in twips; buildControls keeps the layout's size hint when that is
// larger.
constexpr int WindowWidth = 7305; // twips
constexpr int WindowHeight = 1905;
// Minimum width of the Find What box, in twips before scaling to the font.
constexpr int FindWhatWidth = 2400; // room for about 25 letters
// Marks a row that leaves no heading checked; Activate_Items handles it by checking CD Title and
// then clearing that check.
constexpr int NoHeading = -1;

// One row per mode and screen pair. enabled[i] and selected both use the heading buttons' ids,
// which are the positions in FindFilter::headings().
struct HeadingState
{
    ScreenMode mode;
    Screen screen;
    // Five flags, one for each heading button id 0 to 4.
    bool enabled[5];
    int selected;
};

// Which heading buttons each View and Edit screen offers, and which is chosen.
const HeadingState HeadingStates[] = {
    {ScreenMode::View, Screen::CDTitle, {true, false, false, true, false}, 0},
    {ScreenMode::View, Screen::Artist, {true, true, false, true, false}, 0},
    {ScreenMode::View, Screen::MusicStyle, {true, false, true, true, false}, 0},
    {ScreenMode::View, Screen::Magazine, {true, false, false, true, false}, 0},
    {ScreenMode::View, Screen::TrackTitle, {true, true, false, false, true}, 0},
    {ScreenMode::Edit, Screen::CDTitle, {true, true, true, true, false}, 0},
    {ScreenMode::Edit, Screen::Artist, {false, true, false, false, false}, 1},
    {ScreenMode::Edit, Screen::MusicStyle, {false, false, true, false, false}, 2},
    {ScreenMode::Edit, Screen::Magazine, {false, false, false, true, false}, 3},
    {ScreenMode::Edit, Screen::TrackTitle, {true, false, false, false, false}, 0},
    {ScreenMode::Edit, Screen::Properties, {false, false, false, false, false}, NoHeading},
};

// Linear search of HeadingStates; returns nullptr when no row matches the mode and screen.
const HeadingState *headingState(ScreenMode mode, Screen screen)
{
    for (const HeadingState &row : HeadingStates) {
        if (mode == row.mode && screen == row.screen)
            return &row;
    }
    return nullptr;
}

// Screens that have a list Find can narrow.
bool isListScreen(Screen screen)
{
    // Properties is not in this list, so Check_Find_Entry refuses it even in Edit mode.
    return screen == Screen::CDTitle || screen == Screen::Artist || screen == Screen::MusicStyle ||
           screen == Screen::Magazine || screen == Screen::TrackTitle;
}

// Right-press help topics for the heading buttons, indexed by button id 0 to 4 in the same order
// as the pictures in buildControls.
const int FieldHelp[] = {HelpTopic::SearchCDTitles, HelpTopic::SearchArtists, HelpTopic::SearchMusicStyles,
                         HelpTopic::SearchMagazines, HelpTopic::SearchTrackTitles};

} // namespace

// Order matters: the fixed size from buildControls is needed by placeAtBottomRight, and the load
// steps run before Activate_Items.
frmFind::frmFind(AppState &state, FindFilter &filter, Links links, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_filter(filter)
    , m_links(std::move(links))
{
    setObjectName(QStringLiteral("frmFind"));
    // Closing destroys the dialog, so whoever holds the pointer must stop using it once the dialog
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildControls();

    // frmFind.Load
    placeAtBottomRight();
    setWindowTitle(QStringLiteral("Find"));
    m_txtFind->clear();
    // On a fresh group, button 0 is unchecked, so this runs optField_Click. That sets the filter's
    // field to the first heading, shows the window and focuses the box.
    selectHeading(0);
    // refuse relies on MsgTitle for Show_Error; Check_Find_Entry sets it again before each check.
    m_state.MsgTitle = QStringLiteral("Find");
    Keep_On_Top(this);
    // Cleared again in closeEvent.
    m_state.FindOpen = true;
    // FindLastScreen is still None here, so the buttons are set unless the current screen and
    // group are both None.
    Activate_Items();
}

frmFind::~frmFind() = default;

void frmFind::buildControls()
{
    // The design's twips, scaled to the font in use; the layout grows past them
    // where a caption needs more.
    const QFont layoutFont = font();
    // Converts the design's twips to pixels for the dialog's font, so every size below grows with
    // a larger font.
    const auto px = [&layoutFont](double twips) { return TextFit::toPixels(twips, layoutFont); };
    ProgramIcon::apply(this);

    m_lblDisp = new QLabel(QStringLiteral("Find What:"), this);
    m_lblDisp->setObjectName(QStringLiteral("lblDisp0"));
    m_lblDisp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtFind = new QLineEdit(this);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    OneLineValidator::install(m_txtFind, 50);
    m_txtFind->setMinimumWidth(px(FindWhatWidth));
    // With no context menu, a right press on the box gives only the What's This menu from
    // eventFilter.
    m_txtFind->setContextMenuPolicy(Qt::NoContextMenu);
    m_lblDisp->setBuddy(m_txtFind);

    m_fraWhere = new QGroupBox(QStringLiteral("Match letters"), this);
    m_fraWhere->setObjectName(QStringLiteral("fraWhere"));
    m_optStart = new QRadioButton(QStringLiteral("At start"), m_fraWhere);
    m_optStart->setObjectName(QStringLiteral("optStart"));
    m_optEnd = new QRadioButton(QStringLiteral("At end"), m_fraWhere);
    m_optEnd->setObjectName(QStringLiteral("optEnd"));
    m_optInclude = new QRadioButton(QStringLiteral("Anywhere"), m_fraWhere);
    m_optInclude->setObjectName(QStringLiteral("optInclude"));
    // position() returns Anywhere only when neither Start nor End is checked.
    m_optStart->setChecked(true);
    auto *whereLayout = new QHBoxLayout(m_fraWhere);
    whereLayout->addWidget(m_optStart);
    whereLayout->addWidget(m_optEnd);
    whereLayout->addWidget(m_optInclude);

    m_fraType = new QGroupBox(QStringLiteral("Under the Heading"), this);
    m_fraType->setObjectName(QStringLiteral("fraType"));
    // In an exclusive group only one heading can be checked. The ids given in the loop are the
    // heading indexes that optField_Click, HeadingStates and FieldHelp rely on.
    m_fields = new QButtonGroup(this);
    m_fields->setExclusive(true);
    auto *typeLayout = new QHBoxLayout(m_fraType);
    // One picture per heading, read by the loop index i.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveCDIcon, QStyle::SP_DirHomeIcon,
                                               QStyle::SP_FileDialogListView, QStyle::SP_DirIcon, QStyle::SP_MediaPlay};
    for (int i = 0; i < FindFilter::headings().size(); ++i) {
        auto *button = new QToolButton(m_fraType);
        button->setObjectName(QStringLiteral("optField%1").arg(i));
        button->setText(FindFilter::headings().at(i));
        button->setIcon(style()->standardIcon(pictures[i]));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setAutoRaise(false);
        // Button size and icon size are design twips scaled to the font.
        button->setMinimumSize(px(975), px(855));
        button->setIconSize(QSize(px(360), px(360)));
        m_fields->addButton(button, i);
        typeLayout->addWidget(button);
    }
    // idClicked comes from clicks, not from setChecked, so selectHeading calls optField_Click
    // itself.
    connect(m_fields, &QButtonGroup::idClicked, this, &frmFind::optField_Click);

    auto *fraButtons = new QWidget(this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    m_cmdFind = new QPushButton(QStringLiteral("&Find"), fraButtons);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Enter in the box runs Find. Close and Help are not auto-default, so focusing them does not
    // take Enter away from Find.
    m_cmdFind->setDefault(true);
    m_cmdClose = new QPushButton(QStringLiteral("Close"), fraButtons);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setAutoDefault(false);
    m_cmdHelp = new QPushButton(QStringLiteral("&Help"), fraButtons);
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    m_cmdHelp->setAutoDefault(false);
    auto *buttonLayout = new QVBoxLayout(fraButtons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(m_cmdFind);
    buttonLayout->addWidget(m_cmdClose);
    buttonLayout->addWidget(m_cmdHelp);
    buttonLayout->addStretch();
    connect(m_cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    // Close goes through close(), so closeEvent does the unload work.
    connect(m_cmdClose, &QPushButton::clicked, this, &frmFind::close);
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] {
        if (m_links.showHelp)
            m_links.showHelp(HelpTopic);
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_lblDisp);
    top->addWidget(m_txtFind, 1);
    top->addWidget(m_fraWhere);
    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_fraType);
    auto *whole = new QHBoxLayout(this);
    whole->setContentsMargins(px(90), px(60), px(90), px(60));
    whole->addLayout(left, 1);
    whole->addWidget(fraButtons);
    // A fixed size: the design's, or what the captions need when that is more.
    whole->activate();
    setFixedSize(whole->sizeHint().expandedTo(QSize(px(WindowWidth), px(WindowHeight))));

    // Keys (F1 whatever has the focus), the box's focus and the right presses.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    installEventFilter(this);
}

QToolButton *frmFind::optField(int index) const
{
    // Null when index is not a heading button id.
    return qobject_cast<QToolButton *>(m_fields->button(index));
}

// The frame at the bottom right of the screen's free area, 200 twips in from its
// right edge and 400 up from its bottom, clear of a panel there.
void frmFind::placeAtBottomRight()
{
    // Without a screen the window stays where Qt puts it.
    const QScreen *screen = screenOf(*this);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // bottomRight is inclusive, so adding (1, 1) gives the edge just past the area. The corner is
    // then moved 200 twips left and 400 twips up.
    const QPoint corner = area.bottomRight() + QPoint(1, 1) - QPoint(Twips::toPixels(200), Twips::toPixels(400));
    // The lambda grows the client size by the frame margins, puts the frame's bottom right at
    // corner, and passes that rectangle with area to FramePlace::keptInside.
    placeFrame(this, [this, area, corner](const QMargins &margins) {
        const QSize frame = size().grownBy(margins);
        return FramePlace::keptInside(QRect(corner - QPoint(frame.width(), frame.height()), frame), frame, area);
    });
}

// Sets a heading as the load and Activate_Items do: its Click runs only when it
// was not selected before.
void frmFind::selectHeading(int index)
{
    // An index with no button, or a button that is already checked, changes nothing, so the field
    // is not reset and the window is not shown again.
    QAbstractButton *button = m_fields->button(index);
    if (!button || button->isChecked())
        return;
    button->setChecked(true);
    optField_Click(index);
}

void frmFind::optField_Click(int index)
{
    // QList::value returns an empty string for an index outside the headings.
    m_filter.field = FindFilter::headings().value(index);
    // This is what first makes the dialog visible during the constructor.
    show();
    m_txtFind->setFocus();
}

void frmFind::Activate_Items()
{
    // When the screen and group are the same as last time, the buttons and the user's chosen
    // heading are left alone.
    if (m_state.CurrentScreen == FindLastScreen && m_state.CurrentGroupKey == FindLastGroupKey)
        return;
    FindLastScreen = m_state.CurrentScreen;
    FindLastGroupKey = m_state.CurrentGroupKey;
    const HeadingState *row = headingState(m_state.CurrentMode, m_state.CurrentScreen);
    if (!row)
        return; // Reports, the player screens: the buttons stay as they are
    for (int i = 0; i < 5; ++i)
        m_fields->button(i)->setEnabled(row->enabled[i]);
    // Example: Edit on the Artist screen has selected 1, so only Artist is enabled and checked,
    // and the field becomes the second heading.
    if (row->selected != NoHeading) {
        selectHeading(row->selected);
        return;
    }
    // No heading: CD Title is chosen and then let go, so FindField is "CD Title".
    selectHeading(0);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // for this one change.
    m_fields->setExclusive(false);
    m_fields->button(0)->setChecked(false);
    m_fields->setExclusive(true);
}

FindFilter::Position frmFind::position() const
{
    if (m_optStart->isChecked())
        return FindFilter::Position::Start;
    if (m_optEnd->isChecked())
        return FindFilter::Position::End;
    return FindFilter::Position::Anywhere;
}

void frmFind::refuse(const QString &text)
{
    // Uses the MsgTitle set earlier in the caller.
    m_state.MsgText = text;
    Show_Error(m_state);
}

void frmFind::Check_Find_Entry()
{
    // SaveOK is the result: it stays false on every refusal and becomes true only on the accepting
    // returns below.
    m_state.SaveOK = false;
    m_state.MsgTitle = QStringLiteral("Find");
    // A reference to the filter's field, which was last set by a heading click.
    const QString &field = m_filter.field;
    const QString twoLines = QStringLiteral("\r\n\r\n");

    if (m_txtFind->text().isEmpty()) {
        refuse(QStringLiteral("Find What is required."));
        m_txtFind->setFocus();
        return;
    }
    // The Reports and Properties screens have no list to narrow.
    const bool view = m_state.CurrentMode == ScreenMode::View;
    const bool edit = m_state.CurrentMode == ScreenMode::Edit;
    // Refuses any mode other than View or Edit, and any screen without a list, such as Properties.
    if ((!view && !edit) || !isListScreen(m_state.CurrentScreen)) {
        refuse(QStringLiteral("Must be on a View CDs or Edit screen to use Find."));
        return;
    }
    if (view) {
        // Without the link the list is empty, so every heading is refused.
        const QStringList headings = m_links.viewHeadings ? m_links.viewHeadings() : QStringList();
        if (headings.contains(field, Qt::CaseSensitive)) {
            m_state.SaveOK = true;
            return;
        }
        refuse(field + QStringLiteral(" is not one of the available column headings for this View By screen.") +
               twoLines + QStringLiteral("You may want to select another View By screen."));
        return;
    }
    const QStringList headings = m_links.editHeadings ? m_links.editHeadings() : QStringList();
    // On the Edit CD Title screen, Artist, Music Style and Magazine are accepted even when they
    // are not column headings there.
    const bool discField =
        field == QLatin1String("Artist") || field == QLatin1String("Music Style") || field == QLatin1String("Magazine");
    if (headings.contains(field, Qt::CaseSensitive) || (m_state.CurrentScreen == Screen::CDTitle && discField)) {
        m_state.SaveOK = true;
        return;
    }
    refuse(field + QStringLiteral(" is not one of the available column headings for this Edit screen.") + twoLines +
           QStringLiteral("You may want to select another Edit screen."));
}

// The filter changes only after the check passes. appliedField keeps the heading actually in
// force, apart from field, which heading clicks keep changing.
void frmFind::cmdFind_Click()
{
    Check_Find_Entry();
    if (!m_state.SaveOK)
        return;
    m_filter.position = position();
    m_filter.text = m_txtFind->text();
    m_filter.appliedField = m_filter.field;
    // Loaders and the View reports read this WhereClause from the shared state.
    m_state.WhereClause = m_filter.whereClause(m_state.CurrentMode, m_state.CurrentScreen);
    // When the mode's loader link is missing, the filter is stored but the list is not reloaded.
    if (m_state.CurrentMode == ScreenMode::View) {
        if (m_links.Load_View)
            m_links.Load_View();
    } else if (m_links.Load_Edit) {
        m_links.Load_Edit();
    }
}

void frmFind::reject()
{
    // Escape ends in close(), so closeEvent runs just as it does for the Close button.
    close();
}

void frmFind::closeEvent(QCloseEvent *event)
{
    // frmFind.Unload: the filter stays in force.
    m_state.FindOpen = false;
    // Resetting these makes the next Activate_Items set the buttons afresh.
    FindLastScreen = Screen::None;
    FindLastGroupKey = ScreenGroup::None;
    // Not QDialog's: it would reject, which closes again.
    event->accept();
}

bool frmFind::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // F1 is taken for whichever control has the focus and goes no further.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            if (m_links.showHelp)
                m_links.showHelp(HelpTopic);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == m_txtFind)
            QTimer::singleShot(0, m_txtFind, &QLineEdit::selectAll);
        break;
    case QEvent::MouseButtonPress: {
        // Only right presses, and only when a What's This link is given; anything else goes on to
        // QDialog.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton || !m_links.whatsThis)
            break;
        int topic = 0;
        if (watched == m_cmdFind)
            topic = ::HelpTopic::FindButton;
        else if (watched == m_cmdClose)
            topic = ::HelpTopic::CloseButton;
        else if (watched == m_cmdHelp)
            topic = ::HelpTopic::HelpButton;
        else if (watched == m_fraWhere)
            topic = ::HelpTopic::MatchLetters;
        else if (watched == m_txtFind)
            topic = ::HelpTopic::FindWhat;
        else if (const int id = m_fields->id(qobject_cast<QAbstractButton *>(watched)); id >= 0)
            topic = FieldHelp[id];
        // Topic 0 means a widget without help, so the press is handled normally.
        if (topic == 0)
            break;
        // Only the text box is disabled while the menu is up.
        m_links.whatsThis(static_cast<QWidget *>(watched), topic, watched == m_txtFind);
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
