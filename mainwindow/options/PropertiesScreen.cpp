/*
 * Builds and runs the Properties screen. The constructor puts a row of three number boxes with
 * their labels, then eight option check boxes, into the options frame. Load_Properties fills these
 * from the properties row while LoadState is "Load", so the Clicks it raises do nothing.
 * Save_Properties, which is reached when the screen is left or the Intro box loses focus, checks
 * and stores the numbers. option_Click asks the user to confirm each check-box change, then stores
 * the option, reformats names or applies a follow-up, and puts the box back when the user cancels
 * or a step fails.
 */
#include "mainwindow/options/PropertiesScreen.h"

#include "core/HelpTopicNumbers.h"
#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/ReentrancyGuard.h"
#include "core/RowAccess.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/ui/SelectAllText.h"
#include "core/ui/WhatsThisHelp.h"
#include "core/ui/OneLineValidator.h"
#include "mainwindow/options/NumberBoxRules.h"
#include "mainwindow/options/OptionBoxes.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/desktop/TextFit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>

#include <algorithm>

Q_LOGGING_CATEGORY(lcProperties, "orvak.mainwindow.properties")

namespace {

// The status bar and panel that this screen writes its messages to.
const QString EditBar = Control::sbrEdit;
const QString MessagePanel = Panel::Message;

// Rows of the screen, twips.
constexpr int RowLeft = 240;
constexpr int FirstRowTop = 240;
// Row n begins at 240 + 360 × n twips: the number boxes take rows 0 to 2, so the first check box
// begins at 240 + 360 × 3 = 1320.
constexpr int RowStep = 360;
constexpr int TextBoxWidth = 495;
constexpr int TextBoxHeight = 285;
constexpr int LabelLeft = 840;
constexpr int LabelWidth = 5400;
constexpr int CheckBoxWidth = 4800;
constexpr int RowHeight = 255;
constexpr int ProgressLeft = 3360;
constexpr int ProgressWidth = 3000;

// Each box name maps to its label's object name and the label's help topic.
const QHash<QString, QPair<QString, int>> &labelsOfBoxes()
{
    // Box, its label and the label's help topic.
    static const QHash<QString, QPair<QString, int>> labels = {
        {QStringLiteral("txtIntroSecs"), {QStringLiteral("lblIntro"), 2027}},
        {QStringLiteral("txtSkipSecs"), {QStringLiteral("lblSkip"), 2028}},
        {QStringLiteral("txtDefaultSlots"), {QStringLiteral("lblSlots"), 2029}},
    };
    return labels;
}

// Any box other than the Intro and Skip boxes gets the Default Slots caption.
QString labelCaption(const QString &box)
{
    if (box == QLatin1String("txtIntroSecs"))
        return QStringLiteral("Seconds available during Intro Play  (1 through 30)");
    if (box == QLatin1String("txtSkipSecs"))
        return QStringLiteral("Seconds to skip for Fast Forward and Rewind  (2 through 15)");
    return QStringLiteral("Default number of slots per magazine  (5 through 999)");
}

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    // The main window's layout twips: the design's, scaled to the font in use.
    widget->setGeometry(TextFit::rect(left, top, width, height, QApplication::font()));
}

// A null value counts as unchecked.
bool isTrue(const QVariant &value)
{
    return !value.isNull() && value.toBool();
}

} // namespace

PropertiesScreen::PropertiesScreen(HostScreens &screens, HostCommands &commands, HostStatus &status,
                                   HostOperations &operations, HostHelp &help, AppState &state, RowAccess &properties,
                                   Links links, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_help(help)
    , m_state(state)
    , m_properties(properties)
    , m_links(std::move(links))
{
    // The controls are built before the focus connection, so m_numberBoxes already holds the Intro
    // box when the first focus change arrives.
    buildControls();
    // txtIntroSecs.Validate: the focus leaving the Intro box for another control of the screen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && old == m_numberBoxes.value(QStringLiteral("txtIntroSecs")))
            txtIntroSecs_Validate(now);
    });
}

PropertiesScreen::~PropertiesScreen() = default;

void PropertiesScreen::registerWith()
{
    m_screens.registerScreen(ItemKey::Properties, this);
}

void PropertiesScreen::buildControls()
{
    m_fraOptions = m_screens.frame(Control::fraOptions);
    QWidget *frame = m_fraOptions;
    int row = 0;
    // top reads row by reference, so each call gives the top of the row being built at that
    // moment.
    const auto top = [&row] { return FirstRowTop + RowStep * row; };

    for (const NumberBoxRule &rule : NumberBoxRules::all()) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(rule.box);
        OneLineValidator::install(box);
        WhatsThisHelp::setTag(box, labelsOfBoxes().value(rule.box).second);
        placeTwips(box, RowLeft, top(), TextBoxWidth, TextBoxHeight);
        // The event filter is what selects the whole text when the box gets focus.
        box->installEventFilter(this);
        m_numberBoxes.insert(rule.box, box);

        const auto &[labelName, helpId] = labelsOfBoxes().value(rule.box);
        auto *label = new QLabel(labelCaption(rule.box), frame);
        label->setObjectName(labelName);
        WhatsThisHelp::setTag(label, helpId);
        label->setBuddy(box);
        // The label sits 30 twips below its box's top.
        placeTwips(label, LabelLeft, top() + 30, LabelWidth, RowHeight);
        // Our fonts can be wider than the designed width: never cut the caption off.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        m_labels.insert(labelName, label);
        if (m_links.offerWhatsThis) {
            m_links.offerWhatsThis(box, true);
            m_links.offerWhatsThis(label, false);
        }
        ++row;
    }
    for (const OptionBox &option : OptionBoxes::all()) {
        auto *box = new QCheckBox(option.caption, frame);
        box->setObjectName(option.name);
        WhatsThisHelp::setTag(box, option.helpId);
        const bool remote = option.name == QLatin1String("chkRemote");
        // The Remote Player box is narrowed so the progress bar fits beside it: 3360 − 240 − 120 =
        // 3000 twips wide, leaving a 120-twip gap.
        placeTwips(box, RowLeft, top(), remote ? ProgressLeft - RowLeft - 120 : CheckBoxWidth, RowHeight);
        if (option.whatsThis && m_links.offerWhatsThis)
            m_links.offerWhatsThis(box, false);
        m_optionBoxes.insert(option.name, box);
        // option refers to an element of the static list in OptionBoxes::all, so the captured
        // reference stays valid for as long as the box exists.
        connect(box, &QCheckBox::toggled, this, [this, &option](bool checked) { option_Click(option, checked); });
        if (remote) {
            // The progress bar shares the Remote Player row and starts hidden.
            m_pbrOptions = new QProgressBar(frame);
            m_pbrOptions->setObjectName(QStringLiteral("pbrOptions"));
            m_pbrOptions->setTextVisible(false);
            placeTwips(m_pbrOptions, ProgressLeft, top(), ProgressWidth, RowHeight);
            m_pbrOptions->hide();
        }
        ++row;
    }
}

// ---------------------------------------------------------------------------
// Load_Properties

void PropertiesScreen::loadScreen(Screen)
{
    Load_Properties();
}

void PropertiesScreen::Load_Properties()
{
    m_screens.showScreen(Control::fraOptions, Control::tbrOptions, EditBar);
    m_pbrOptions->hide();
    m_screens.setCaption(QStringLiteral("Edit - Orvak"));
    m_screens.setHeading(QStringLiteral(" Edit ") + ScreenNames::name(m_state.CurrentScreen));
    // When a Find is open, Activate_Items is run through whatever handler is registered for it.
    if (m_state.FindOpen)
        runOperation(Operation::Activate_Items);

    // While LoadState is "Load", the setText and setChecked calls below raise Clicks and focus
    // moves that option_Click and txtIntroSecs_Validate both ignore.
    m_state.LoadState = LoadStates::Load;
    for (const NumberBoxRule &rule : NumberBoxRules::all()) {
        const QVariant value = m_properties.value(rule.field);
        // A null field gives an empty box, which fails the "is required" test on the next save.
        m_numberBoxes.value(rule.box)->setText(value.isNull() ? QString() : value.toString());
    }
    // In the designed order; the Clicks these raise do nothing under "Load".
    for (const char *name : {"chkOverlay", "chkTracksOnly", "chkDefaultPlayer", "chkSort", "chkFirstCap",
                             "chkMagAssign", "chkConfirmExit", "chkRemote"}) {
        // Every name in this list is in the table, so find does not return nullptr here.
        const OptionBox *option = OptionBoxes::find(QString::fromLatin1(name));
        // The default player box has no field; its state comes from the desktop link, and it is
        // unchecked when that link is absent.
        const bool checked = option->field.isEmpty() ? (m_links.isDefaultPlayer && m_links.isDefaultPlayer())
                                                     : isTrue(m_properties.value(option->field));
        m_optionBoxes.value(option->name)->setChecked(checked);
    }

    // The welcome topic appears on the first load only, as the flag is cleared at once. The
    // previous player is recorded only when "Player App" has not been stored yet.
    if (m_state.FirstTime) {
        m_state.FirstTime = false;
        m_help.setHelpContext(HelpTopic::WelcomeToOrvak);
        if (m_links.showHelpTopic)
            m_links.showHelpTopic(HelpTopic::WelcomeToOrvak);
        if (m_properties.value(QStringLiteral("Player App")).isNull() && m_links.recordPreviousPlayer)
            m_links.recordPreviousPlayer();
    } else {
        m_help.setHelpContext(HelpTopic::PropertiesScreen);
    }
    // LoadState is cleared only after every box is set, so the user's later Clicks are handled.
    m_state.LoadState.clear();

    m_status.setPanelText(EditBar, MessagePanel, loadedText());
    m_status.setPanelText(EditBar, Panel::Count, QString());
    if (QWidget *window = m_screens.mainWindow())
        window->show();
    // The focus goes to the Intro box, which selects its whole text.
    m_numberBoxes.value(QStringLiteral("txtIntroSecs"))->setFocus();
}

// ---------------------------------------------------------------------------
// Save_Properties

bool PropertiesScreen::leaveScreen()
{
    // A false result keeps the user on this screen.
    return Save_Properties();
}

// A box counts while it can be changed: the Default Slots box is disabled while
// magazines are off, and a value there that the user cannot correct must not hold
// the screen or the exit; it is then neither tested nor stored.
bool PropertiesScreen::numberBoxCounts(const QLineEdit *box) const
{
    // The test is relative to the parent, so only the box's own enabled flag matters: disabling
    // the whole frame does not exempt its boxes.
    return box->isEnabledTo(box->parentWidget());
}

// Boxes are tested in the order Intro, Skip, Default Slots, and only the first failure is
// reported. message is written only when a box fails and must not be null.
const NumberBoxRule *PropertiesScreen::firstFailure(QString *message) const
{
    for (const NumberBoxRule &rule : NumberBoxRules::all()) {
        const QLineEdit *box = m_numberBoxes.value(rule.box);
        if (!numberBoxCounts(box))
            continue;
        const QString problem = rule.problem(box->text());
        if (!problem.isEmpty()) {
            *message = problem;
            return &rule;
        }
    }
    return nullptr;
}

bool PropertiesScreen::Save_Properties()
{
    // m_validating stays set for the whole save, and txtIntroSecs_Validate checks it, so focus
    // moves caused by the message box or by setFocus here do not start a second save.
    ReentrancyGuard guard(m_validating);
    // SaveOK is set to false first, so every early return leaves it false.
    m_state.SaveOK = false;
    m_status.setPanelText(EditBar, MessagePanel, QString());

    QString message;
    // For example, "45" in the Intro box gives "Intro Seconds must be a number between 1 and 30."
    // and focus returns to that box.
    if (const NumberBoxRule *failed = firstFailure(&message)) {
        m_state.MsgText = message;
        Show_Error(m_state);
        QLineEdit *box = m_numberBoxes.value(failed->box);
        if (box->isEnabled())
            box->setFocus();
        return false;
    }
    // storeNumbers shows its own error, so nothing more is reported here.
    if (!storeNumbers())
        return false;
    m_state.SaveOK = true;
    m_status.setPanelText(EditBar, MessagePanel, updatedText());
    return true;
}

// The same test and storage as Save_Properties, but with no message box: failing input is logged
// and dropped, and a failed edit or store is cancelled so the row is not left in edit mode.
void PropertiesScreen::saveQuietly()
{
    QString message;
    if (firstFailure(&message)) {
        qCInfo(lcProperties).noquote() << "Unsaved properties discarded:" << message;
        return;
    }
    if (!m_properties.edit()) {
        m_properties.cancelUpdate();
        return;
    }
    bool stored = true;
    for (const NumberBoxRule &rule : NumberBoxRules::all()) {
        const QLineEdit *box = m_numberBoxes.value(rule.box);
        // Once a setValue fails, the remaining fields are skipped. A disabled box is neither
        // stored nor allowed to fail the store.
        if (stored && numberBoxCounts(box))
            stored = m_properties.setValue(rule.field, rule.storedValue(box->text()));
    }
    if (!stored || !m_properties.update()) {
        qCWarning(lcProperties).noquote() << "Cannot store the properties:" << m_properties.errorText();
        m_properties.cancelUpdate();
    }
}

bool PropertiesScreen::storeNumbers()
{
    // When edit fails, stored is false from the start, no setValue runs, and the failure goes to
    // storeFailed.
    bool stored = m_properties.edit();
    for (const NumberBoxRule &rule : NumberBoxRules::all()) {
        const QLineEdit *box = m_numberBoxes.value(rule.box);
        if (stored && numberBoxCounts(box))
            stored = m_properties.setValue(rule.field, rule.storedValue(box->text()));
    }
    if (stored && m_properties.update())
        return true;
    storeFailed(m_properties.errorText());
    return false;
}

void PropertiesScreen::storeFailed(const QString &errorText)
{
    // The pending edit is cancelled before the message box opens, so the row is not left in edit
    // mode while it is shown.
    m_properties.cancelUpdate();
    m_state.MsgText = QStringLiteral("The properties could not be stored.") + QStringLiteral("\r\n\r\n") + errorText;
    Show_Error(m_state);
}

void PropertiesScreen::txtIntroSecs_Validate(QWidget *now)
{
    // Only a move to another control of this screen validates (the navigation bar,
    // menus and toolbars do not), and not the moves that a message box or the
    // validation itself causes.
    if (m_validating || m_state.LoadState == LoadStates::Load || !now || !m_fraOptions ||
        !m_fraOptions->isAncestorOf(now) || !m_fraOptions->isVisible())
        return;
    // The result is not needed here: on failure Save_Properties has already shown the error and,
    // if the box is enabled, moved the focus back to it.
    Save_Properties();
}

// ---------------------------------------------------------------------------
// Option check boxes

void PropertiesScreen::option_Click(const OptionBox &option, bool checked)
{
    // The message title is set before the LoadState checks, so it changes even during a load, and
    // only for boxes that have a field.
    if (!option.field.isEmpty())
        m_state.MsgTitle = ScreenNames::name(m_state.CurrentScreen);
    if (m_state.LoadState == LoadStates::Load)
        return;
    // "Edit" marks the Click that setBack raises; it is consumed here, so putting a box back never
    // asks the user again.
    if (m_state.LoadState == LoadStates::Edit) {
        m_state.LoadState.clear();
        return;
    }

    m_state.MsgText = confirmationText(option, checked);
    Warn_OK_Cancel(m_state);
    // Any answer other than OK puts the box back, with nothing stored.
    if (m_state.MsgResult != MsgResults::Ok) {
        setBack(option, checked);
        return;
    }
    if (renormalisesNames(option, checked)) {
        // The run stores the option with the names, in one transaction: when it fails,
        // neither is stored and the box goes back.
        m_state.ReformatOption = option.field;
        // The Reformat_All_Items handler reads ReformatOption and ReformatValue. Afterwards the
        // stored field is the only proof of success; for example, when no handler is registered,
        // the field keeps its old value and the box is put back.
        m_state.ReformatValue = checked;
        runOperation(Operation::Reformat_All_Items);
        // ReformatOption is cleared right after the run, so it does not carry into a later run.
        m_state.ReformatOption.clear();
        if (m_properties.value(option.field).toBool() != checked)
            setBack(option, checked);
        return;
    }
    // For Remote Player being unchecked, the player is unloaded before the option is stored. If
    // storing fails, the player is loaded again so it still matches the box, which is put back.
    if (option.name == QLatin1String("chkRemote") && !checked)
        runOperation(Operation::Unload_Remote_Player);
    if (!storeOption(option, checked)) {
        if (option.name == QLatin1String("chkRemote") && !checked)
            runOperation(Operation::Load_Remote_Player);
        setBack(option, checked);
        return;
    }
    // For an option with no follow-up, applyFollowUp returns true and the stored value stands.
    if (!applyFollowUp(option, checked))
        setBack(option, checked);
}

// Puts the box back; the Click this raises only clears LoadState.
void PropertiesScreen::setBack(const OptionBox &option, bool checked)
{
    // setChecked raises toggled at once, which calls option_Click again; setting "Edit" first
    // makes that call only clear the flag.
    m_state.LoadState = LoadStates::Edit;
    m_optionBoxes.value(option.name)->setChecked(!checked);
}

QString PropertiesScreen::confirmationText(const OptionBox &option, bool checked)
{
    // Only unchecking Use Magazines can get the stronger text; every other change uses the box's
    // own text.
    if (checked || option.name != QLatin1String("chkMagAssign"))
        return checked ? option.checkedText : option.uncheckedText;
    try {
        dao::DataControl &magazines = m_screens.dataControl(Control::datMagazines);
        // The recordset is empty when it is at both BOF and EOF. A read error is logged, and the
        // plain unchecked text is used.
        magazines.refresh();
        const std::shared_ptr<dao::Recordset> rs = magazines.recordset();
        if (rs && !(rs->bof() && rs->eof()))
            return OptionBoxes::magazinesInUseText();
    } catch (const dao::Error &e) {
        qCWarning(lcProperties).noquote() << "Cannot read the magazines:" << e.number() << e.description();
    }
    return option.uncheckedText;
}

bool PropertiesScreen::storeOption(const OptionBox &option, bool checked)
{
    // The default player has no field, so nothing is stored here; applyFollowUp changes its
    // desktop state instead.
    if (option.field.isEmpty())
        return true;
    if (m_properties.edit() && m_properties.setValue(option.field, checked) && m_properties.update())
        return true;
    storeFailed(m_properties.errorText());
    return false;
}

// SmartTitle either way and FirstCap switched on bring the stored names into the new form.
bool PropertiesScreen::renormalisesNames(const OptionBox &option, bool checked)
{
    return option.name == QLatin1String("chkSort") || (option.name == QLatin1String("chkFirstCap") && checked);
}

// False when the option could not take effect (the box is then put back).
bool PropertiesScreen::applyFollowUp(const OptionBox &option, bool checked)
{
    const QString &name = option.name;
    if (name == QLatin1String("chkDefaultPlayer")) {
        QString error;
        // A missing toggle link counts as success, so the box keeps its new state.
        if (m_links.toggleDefaultPlayer && !m_links.toggleDefaultPlayer(&error)) {
            m_state.MsgText = QStringLiteral("The default audio CD player could not be changed.") +
                              QStringLiteral("\r\n\r\n") + error;
            Show_Error(m_state);
            return false;
        }
    } else if (name == QLatin1String("chkMagAssign")) {
        // The menu item is set first, because Apply_Mag_Assign_State reads it to set the toolbar
        // buttons, the Default Slots box and the magazine items on the bar.
        if (QAction *item = m_commands.menuItem(Control::mnuViewMagAssign))
            item->setEnabled(checked);
        m_screens.Apply_Mag_Assign_State();
    } else if (name == QLatin1String("chkRemote") && checked) {
        runOperation(Operation::Load_Remote_Player);
    }
    return true;
}

void PropertiesScreen::runOperation(const QString &operation)
{
    // Reformat_All_Items, Activate_Items, Load_Remote_Player and Unload_Remote_Player
    // belong to other folders, which may not have registered them.
    if (!m_operations.runOperation(operation))
        qCInfo(lcProperties).noquote() << "No handler for" << operation;
}

// ---------------------------------------------------------------------------
// The text boxes select their whole text when they get the focus

bool PropertiesScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the focus event go on to the box as usual.
    if (event->type() == QEvent::FocusIn)
        selectAllText(qobject_cast<QWidget *>(watched));
    return false;
}
