#include "core/ui/HelpDialog.h"
#include "core/HelpTopics.h"
#include "core/ui/WhatsThisHandler.h"
#include "core/ui/WhatsThisHelp.h"
#include "platform/desktop/HelpTopicStore.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/TopicPopup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString helpFolder()
{
    return Paths::shareFile(QStringLiteral("help"));
}

// A click delivered through the window, as the desktop delivers it: a right press
// is followed by the context-menu event.
void click(QWidget *control, Qt::MouseButton button)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), button, {}, control->mapTo(window, control->rect().center()));
}

// Watches for pop-up menus while a test clicks: records each menu's entries and the
// state of the moment, then chooses the first entry or dismisses the menu.
class MenuWatcher : public QObject
{
public:
    enum Answer
    {
        ChooseFirst,
        Escape
    };

    explicit MenuWatcher(Answer answer)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &MenuWatcher::poll);
        m_timer.start(5);
    }

    QList<QStringList> menus;        // the entries of every menu seen
    std::function<void()> whileOpen; // runs once per menu, while it is up

private:
    void poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menu == m_last)
            return;
        // The menu's activation arrives as an event of its own; a menu answered before it
        // arrives hands the activation to a closed menu, and the window never gets its focus back.
        if (QGuiApplication::focusWindow() != menu->windowHandle())
            return;
        m_last = menu;
        QStringList entries;
        for (QAction *action : menu->actions())
            entries << action->text();
        menus << entries;
        if (whileOpen)
            whileOpen();
        if (m_answer == ChooseFirst && !menu->actions().isEmpty())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    }

    Answer m_answer;
    QTimer m_timer;
    QPointer<QMenu> m_last;
};

// How long a state may take to arrive on a loaded machine before a test gives up on it.
constexpr int ArrivalBoundMs = 60000;

// Waits until the watcher has seen the menus expected (a box's own edit menu opens
// after the click has returned).
void waitForMenus(const MenuWatcher &watcher, int count)
{
    QTest::qWaitFor([&] { return watcher.menus.size() >= count; }, ArrivalBoundMs);
}

// The Properties screen's controls as far as What's This sees them, and the main
// window's one-entry menu.
class WhatsThisScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mnuPopupHelp.setObjectName(QStringLiteral("mnuPopupHelp"));
        QAction *entry = mnuPopupHelp.addAction(QStringLiteral("&What's This?"));
        help = std::make_unique<WhatsThisHelp>(&mnuPopupHelp, entry, helpFolder());

        auto *layout = new QVBoxLayout(&window);
        txtIntroSecs = add<QLineEdit>(layout, 2027, WhatsThisHandler::TextBox);
        txtSkipSecs = add<QLineEdit>(layout, 2028, WhatsThisHandler::TextBox);
        lblSkip = add<QLabel>(layout, 2028, WhatsThisHandler::AnyButton);
        lblSkip->setText(QStringLiteral("Seconds to skip for Fast Forward and Rewind  (2 through 15)"));
        chkSort = add<QCheckBox>(layout, 2031, WhatsThisHandler::AnyButton);
        chkSort->setText(QStringLiteral("Display items with SmartTitle"));
        // The Remote Player box carries a topic but offers no What's This.
        chkRemote = new QCheckBox(QStringLiteral("Use Remote Player"), &window);
        WhatsThisHelp::setTag(chkRemote, 2035);
        layout->addWidget(chkRemote);
        lblPlain = add<QLabel>(layout, 0, WhatsThisHandler::AnyButton);
        lblPlain->setText(QStringLiteral("no topic"));
        txtPlain = add<QLineEdit>(layout, 0, WhatsThisHandler::TextBox);

        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, ArrivalBoundMs));
    }
    void TearDown() override
    {
        if (help->popup())
            help->popup()->close();
    }

    template<typename Control>
    Control *add(QVBoxLayout *layout, int topic, WhatsThisHandler::Form form)
    {
        auto *control = new Control(&window);
        if (topic)
            WhatsThisHelp::setTag(control, topic);
        WhatsThisHandler::install(control, *help, form);
        layout->addWidget(control);
        return control;
    }

    QMenu mnuPopupHelp;
    std::unique_ptr<WhatsThisHelp> help;
    QWidget window;
    QLineEdit *txtIntroSecs = nullptr;
    QLineEdit *txtSkipSecs = nullptr;
    QLabel *lblSkip = nullptr;
    QCheckBox *chkSort = nullptr;
    QCheckBox *chkRemote = nullptr;
    QLabel *lblPlain = nullptr;
    QLineEdit *txtPlain = nullptr;
};

TEST_F(WhatsThisScreen, rightClickOnALabelAndTheEntryShowTheLabelsTopic)
{
    MenuWatcher watcher(MenuWatcher::ChooseFirst);
    int idWhileOpen = -1;
    watcher.whileOpen = [&] { idWhileOpen = WhatsThisHelp::WhatsThisHelpID(lblSkip); };
    click(lblSkip, Qt::RightButton);

    ASSERT_EQ(watcher.menus, (QList<QStringList>{{QStringLiteral("&What's This?")}}));
    EXPECT_EQ(idWhileOpen, 2028);
    ASSERT_TRUE(help->popup());
    EXPECT_TRUE(help->popup()->isVisible());
    EXPECT_EQ(help->popup()->topic(), 2028);
    EXPECT_TRUE(help->popup()->plainText().contains(QStringLiteral("Seconds to skip for Fast Forward and Rewind")));
    EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(lblSkip), 0);
    EXPECT_TRUE(help->WhatsThisTarget.isNull());
}

TEST_F(WhatsThisScreen, clicksThatOfferNoWhatsThisShowNoMenu)
{
    const struct
    {
        const char *name;
        QWidget *control;
        Qt::MouseButton button;
    } cases[] = {{"left click on a check box", chkSort, Qt::LeftButton},
                 {"right click on a label without a topic", lblPlain, Qt::RightButton},
                 {"right click on the Remote Player box", chkRemote, Qt::RightButton},
                 {"middle click on a label", lblSkip, Qt::MiddleButton}};
    for (const auto &c : cases) {
        MenuWatcher watcher(MenuWatcher::Escape);
        click(c.control, c.button);
        QTest::qWait(20);
        EXPECT_TRUE(watcher.menus.isEmpty()) << c.name;
        EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(c.control), 0) << c.name;
        EXPECT_FALSE(help->popup()) << c.name;
    }
    // The left click still made the check box the target, and still checked it.
    EXPECT_TRUE(chkSort->isChecked());
}

TEST_F(WhatsThisScreen, rightClickOnTheFocusedIntroBoxNeitherDisablesItNorValidatesIt)
{
    txtIntroSecs->setFocus();
    ASSERT_TRUE(txtIntroSecs->hasFocus());
    // The Intro box validates when the focus leaves it for another control (the
    // focus lent to a pop-up menu does not count).
    int validations = 0;
    QObject::connect(txtIntroSecs, &QLineEdit::editingFinished, [&] {
        if (!QApplication::activePopupWidget())
            ++validations;
    });

    MenuWatcher watcher(MenuWatcher::Escape);
    bool enabledWhileOpen = false;
    watcher.whileOpen = [&] { enabledWhileOpen = txtIntroSecs->isEnabled(); };
    click(txtIntroSecs, Qt::RightButton);
    waitForMenus(watcher, 1);

    // Only the What's This menu: not the box's own edit menu.
    EXPECT_EQ(watcher.menus, (QList<QStringList>{{QStringLiteral("&What's This?")}}));
    EXPECT_TRUE(enabledWhileOpen);
    EXPECT_TRUE(txtIntroSecs->isEnabled());
    // The focus comes back when the window is active again, which a loaded machine delivers late.
    QTest::qWaitFor([&] { return QApplication::focusWidget() == txtIntroSecs; }, ArrivalBoundMs);
    EXPECT_EQ(QApplication::focusWidget(), txtIntroSecs);
    EXPECT_EQ(validations, 0);
    // Dismissed: no help, and the id is back at 0.
    EXPECT_FALSE(help->popup());
    EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(txtIntroSecs), 0);
}

TEST_F(WhatsThisScreen, rightClickOnATextBoxAndTheEntryShowTheBoxsTopic)
{
    MenuWatcher watcher(MenuWatcher::ChooseFirst);
    click(txtSkipSecs, Qt::RightButton);
    waitForMenus(watcher, 1);
    EXPECT_EQ(watcher.menus.size(), 1);
    ASSERT_TRUE(help->popup());
    EXPECT_EQ(help->popup()->topic(), 2028);
    EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(txtSkipSecs), 0);
}

TEST_F(WhatsThisScreen, aTextBoxWithoutATopicKeepsItsOwnEditMenu)
{
    MenuWatcher watcher(MenuWatcher::Escape);
    click(txtPlain, Qt::RightButton);
    waitForMenus(watcher, 1);
    ASSERT_EQ(watcher.menus.size(), 1);
    EXPECT_NE(watcher.menus.first(), (QStringList{QStringLiteral("&What's This?")}));
}

TEST_F(WhatsThisScreen, theEditListsEntryShowsTheTopicThatItsHandlerSet)
{
    // The Edit list's own handler sets the target and the id before its menu.
    auto *lvwEdit = new QLabel(&window);
    WhatsThisHelp::setTag(lvwEdit, 3019);
    help->WhatsThisTarget = lvwEdit;
    WhatsThisHelp::setWhatsThisHelpID(lvwEdit, WhatsThisHelp::tagTopic(lvwEdit));

    help->mnuPopupWhatsThisHelp_Click();
    ASSERT_TRUE(help->popup());
    EXPECT_EQ(help->popup()->topic(), 3019);
    EXPECT_EQ(WhatsThisHelp::WhatsThisHelpID(lvwEdit), 0);
    EXPECT_TRUE(help->WhatsThisTarget.isNull());
}

TEST(HelpDialog, showsTheScreensTopicTheContentsAndClosesHelp)
{
    HelpDialog dlgCommon;
    dlgCommon.HelpFile = helpFolder();
    const struct
    {
        int context;
        int command;
        const char *title; // nullptr: the window is closed
    } steps[] = {{HelpTopics::PropertiesScreen, HelpDialog::cdlHelpContext, "Properties screen"},
                 {HelpTopics::FirstRun, HelpDialog::cdlHelpContext, "Welcome to Orvak"},
                 {HelpTopics::FirstRun, HelpDialog::cdlHelpIndex, "Orvak Help: Contents and Index"},
                 {HelpTopics::FirstRun, HelpDialog::cdlHelpQuit, nullptr},
                 {2010, HelpDialog::cdlHelpContext, "CD Player screen"}};
    for (const auto &s : steps) {
        dlgCommon.HelpContext = s.context;
        dlgCommon.HelpCommand = s.command;
        dlgCommon.ShowHelp();
        ASSERT_TRUE(dlgCommon.window());
        EXPECT_EQ(dlgCommon.window()->isVisible(), s.title != nullptr) << s.context << "/" << s.command;
        if (s.title) {
            EXPECT_EQ(dlgCommon.window()->browser()->documentTitle().toStdString(), std::string(s.title));
        }
    }
    // Closing help before any was shown does nothing.
    HelpDialog unused;
    unused.HelpCommand = HelpDialog::cdlHelpQuit;
    unused.ShowHelp();
    EXPECT_FALSE(unused.window());
}

TEST(HelpTopicPages, everyTopicTheProgramUsesHasItsPageAndAContentsEntry)
{
    const HelpTopicStore store(helpFolder());
    ASSERT_TRUE(store.hasContents()) << helpFolder().toStdString();
    QFile index(store.contentsPath());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    for (const HelpTopics::Topic &topic : HelpTopics::all()) {
        EXPECT_TRUE(store.hasTopic(topic.number)) << topic.number;
        EXPECT_EQ(store.topicTitle(topic.number).toStdString(), std::string(topic.subject)) << topic.number;
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(topic.number))) << topic.number;
    }
    // And no page for a number nothing uses (a mistyped number, a forgotten screen).
    for (int number : HelpTopicStore(QStringLiteral(ORVAK_SOURCE_DIR "/data/help")).topics())
        EXPECT_TRUE(HelpTopics::isUsed(number)) << number;
}

TEST(HelpTopicPages, everyTopicNumberWrittenInTheSourcesIsAKnownTopic)
{
    // Tags and help contexts set with a number in the code.
    const QRegularExpression uses(QStringLiteral(
        R"((?:setTag\s*\([^;]*?,\s*|HelpContext\s*=\s*|setProperty\(\s*"Tag"\s*,\s*(?:QStringLiteral\()?"?)([0-9]{4})\b)"));
    const QStringList folders{"app", "core", "mainwindow", "views", "editing", "player", "lookup", "assign"};
    int files = 0;
    for (const QString &folder : folders) {
        QDirIterator it(QStringLiteral(ORVAK_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = uses.globalMatch(text); m.hasNext();) {
                const int number = m.next().captured(1).toInt();
                EXPECT_TRUE(HelpTopics::isUsed(number)) << number << " in " << file.fileName().toStdString();
            }
        }
    }
    ASSERT_GT(files, 0) << "sources not found under " ORVAK_SOURCE_DIR;
}

} // namespace
