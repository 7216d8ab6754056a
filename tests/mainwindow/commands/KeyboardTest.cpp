// The window's own keys: F1, Delete, and typing on an Edit screen.
#include "CommandsTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// An Edit screen: its list, a name box, the search box and OK, Next and Track,
// with the Edit menu as the Edit loader shows it.
struct EditScreen
{
    explicit EditScreen(CommandsWindow &w)
    {
        w.showActive();
        w.commands->installKeyPreview();
        w.state.CurrentScreen = Screen::Artist;
        w.state.CurrentMode = ScreenMode::Edit;
        w.commands->hideScreenMenus();
        w.commands->menuItem("mnuEdit")->setVisible(true);
        w.commands->Show_Modify_Delete();
        w.commands->Show_File_New();
        list = w.addFocused<QTreeWidget>("lvwEdit");
        search = w.addFocused<QLineEdit>("txtEditSearch");
        name = w.addFocused<QLineEdit>("txtArtist");
        ok = w.addFocused<QPushButton>("cmdOK");
        next = w.addFocused<QPushButton>("cmdNext");
        track = w.addFocused<QPushButton>("cmdTrack");
        w.commands->setEditButtons(ok, next, track);
        w.commands->Enable_Item_Buttons();
        next->setEnabled(false);
        track->setEnabled(false);
    }

    QTreeWidget *list;
    QLineEdit *search;
    QLineEdit *name;
    QPushButton *ok;
    QPushButton *next;
    QPushButton *track;
};

} // namespace

TEST(WindowKeys, F1ShowsTheHelpOfTheShownScreenFromAnyControl)
{
    CommandsWindow w;
    EditScreen screen(w);
    for (QWidget *control : std::initializer_list<QWidget *>{screen.list, screen.name}) {
        w.ran.clear();
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_EQ(w.ran, QStringList{"mnuHelpF1"}) << control->objectName().toStdString();
    }
}

struct DeleteCase
{
    const char *name;
    bool focusInTextBox;
    bool itemVisible;
    bool itemEnabled;
    bool menuVisible;
    bool deletes;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteKey : public ::testing::TestWithParam<DeleteCase>
{};

TEST_P(DeleteKey, DeletesTheSelectedItemOnlyWhereEditDeleteIsOffered)
{
    const DeleteCase &c = GetParam();
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->menuItem("mnuEditDelete")->setVisible(c.itemVisible);
    w.commands->menuItem("mnuEditDelete")->setEnabled(c.itemEnabled);
    w.commands->menuItem("mnuEdit")->setVisible(c.menuVisible);
    screen.name->setText("Abba");
    screen.name->setCursorPosition(0);
    QWidget *focus = c.focusInTextBox ? static_cast<QWidget *>(screen.name) : screen.list;
    focus->setFocus();

    QTest::keyClick(focus, Qt::Key_Delete);

    EXPECT_EQ(w.ran.contains("mnuEditDelete"), c.deletes);
    if (c.focusInTextBox) {
        EXPECT_EQ(screen.name->text(), "bba") << "Delete edits the text";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteKey,
                         ::testing::Values(DeleteCase{"In_the_list", false, true, true, true, true},
                                           DeleteCase{"In_a_text_box", true, true, true, true, false},
                                           DeleteCase{"Delete_hidden", false, false, true, true, false},
                                           DeleteCase{"Delete_disabled", false, true, false, true, false},
                                           // Another screen has hidden the Edit menu: no item of it is offered.
                                           DeleteCase{"Edit_menu_hidden", false, true, true, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WindowKeys, TypingWithoutNewOrModifyOffersNothingToCommit)
{
    CommandsWindow w;
    EditScreen screen(w);
    // A selected item, nothing being edited: typing in the list or a box.
    QTest::keyClicks(screen.list, "ab");
    QTest::keyClicks(screen.name, "xy");
    EXPECT_FALSE(screen.ok->isEnabled());
    EXPECT_FALSE(screen.next->isEnabled());
    EXPECT_FALSE(w.commands->button("tbrEdit", "New")->isEnabled()); // the item state stays
}

TEST(WindowKeys, TypingDuringNewOffersOkAndNext)
{
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->Enable_New_Only();
    w.commands->registry().setHandler("mnuFileNew", [] {});
    QTest::keyClick(screen.list, Qt::Key_N, Qt::ControlModifier); // File > New
    ASSERT_TRUE(w.ran.contains("mnuFileNew"));
    EXPECT_FALSE(screen.ok->isEnabled());

    screen.name->setFocus();
    QTest::keyClick(screen.name, Qt::Key_A);
    EXPECT_TRUE(screen.ok->isEnabled());
    EXPECT_TRUE(screen.next->isEnabled());
    EXPECT_TRUE(screen.track->isEnabled());
    EXPECT_FALSE(w.commands->menuItem("mnuFileNew")->isEnabled());
    EXPECT_FALSE(w.commands->button("tbrEdit", "New")->isEnabled());
}

// Keys that move rather than type (Tab, Shift+Tab, the arrows) start no change:
// after New, OK and Next wait for the first character typed.
TEST(WindowKeys, MovingKeysAfterNewOfferNothingToCommit)
{
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->Enable_New_Only();
    w.commands->registry().setHandler("mnuFileNew", [] {});
    QTest::keyClick(screen.list, Qt::Key_N, Qt::ControlModifier); // File > New
    ASSERT_TRUE(w.ran.contains("mnuFileNew"));

    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},   {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},     {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier}, {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier}, {"Shift+Tab as Tab", Qt::Key_Tab, Qt::ShiftModifier},
    };
    for (const auto &k : keys) {
        screen.name->setFocus();
        QTest::keyClick(screen.name, k.key, k.modifiers);
        EXPECT_FALSE(screen.ok->isEnabled()) << k.name;
        EXPECT_FALSE(screen.next->isEnabled()) << k.name;
        EXPECT_TRUE(w.commands->menuItem("mnuFileNew")->isEnabled()) << k.name;
    }

    screen.name->setFocus();
    QTest::keyClick(screen.name, Qt::Key_A);
    EXPECT_TRUE(screen.ok->isEnabled());
    EXPECT_TRUE(screen.next->isEnabled());
}

TEST(WindowKeys, TypingInTheSearchBoxOnlySearches)
{
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->Enable_Commit_Buttons(); // Modify in progress
    screen.ok->setEnabled(false);
    screen.next->setEnabled(false);
    screen.search->setFocus();
    QTest::keyClicks(screen.search, "ab");
    EXPECT_FALSE(screen.ok->isEnabled());
    EXPECT_EQ(screen.search->text(), "ab");
}

TEST(WindowKeys, AnEditEndsWithTheItemOrNewOnlyState)
{
    for (auto end :
         {&MainCommands::Enable_Item_Buttons, &MainCommands::Enable_New_Only, &MainCommands::Hide_File_New}) {
        CommandsWindow w;
        EditScreen screen(w);
        w.commands->Enable_Commit_Buttons(); // Modify
        EXPECT_TRUE(w.commands->editInProgress());
        (w.commands->*end)(); // selection changed, Cancel, or the screen left
        screen.ok->setEnabled(false);
        screen.next->setEnabled(false);
        screen.name->setFocus();
        QTest::keyClick(screen.name, Qt::Key_A);
        EXPECT_FALSE(screen.ok->isEnabled());
        EXPECT_FALSE(screen.next->isEnabled());
    }
}

TEST(WindowKeys, NewWithoutItsOperationStartsNoEdit)
{
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->Enable_New_Only();
    w.commands->runOperation("mnuFileNew"); // nothing registered: nothing opened
    screen.name->setFocus();
    QTest::keyClick(screen.name, Qt::Key_A);
    EXPECT_FALSE(screen.ok->isEnabled());
}

TEST(WindowKeys, KeysOfOtherWindowsAreNotTheMainWindows)
{
    CommandsWindow w;
    EditScreen screen(w);
    QWidget dialog;
    auto *box = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_TRUE(w.ran.isEmpty());
}

namespace {

// A text box that keeps Ctrl+E (end of line) and Ctrl+D (delete forward) for itself,
// as text boxes do under the X11 key scheme, and notes the keys that reach it.
class EmacsKeysBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    QStringList received;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_E || key->key() == Qt::Key_D)) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Control)
            received.append(QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()).toString());
        return QLineEdit::event(event);
    }
};

struct MenuKeyCase
{
    const char *name;
    Qt::Key key;
    const char *item;
    bool offered;
};

void PrintTo(const MenuKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuKeyInTextBox : public ::testing::TestWithParam<MenuKeyCase>
{};

} // namespace

// A shortcut the menus offer runs its item even where the focused text box has a use
// for the key (the View screen's search box has the focus when the screen opens); a key
// no shown and enabled item takes stays the text box's.
TEST_P(MenuKeyInTextBox, RunsTheItemTheMenusOffer)
{
    const MenuKeyCase &c = GetParam();
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->menuItem("mnuFileExport")->setVisible(true);
    w.commands->menuItem(QString::fromLatin1(c.item))->setEnabled(c.offered);
    auto *box = w.addFocused<EmacsKeysBox>("txtViewSearch");
    w.ran.clear();

    QTest::keyClick(box, c.key, Qt::ControlModifier);

    EXPECT_EQ(w.ran.contains(QString::fromLatin1(c.item)), c.offered);
    EXPECT_EQ(box->received.isEmpty(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeyInTextBox,
                         ::testing::Values(MenuKeyCase{"Export", Qt::Key_E, "mnuFileExport", true},
                                           MenuKeyCase{"Delete", Qt::Key_D, "mnuEditDelete", true},
                                           MenuKeyCase{"Export_disabled", Qt::Key_E, "mnuFileExport", false},
                                           MenuKeyCase{"Delete_disabled", Qt::Key_D, "mnuEditDelete", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A hidden menu offers none of its items' keys.
TEST(WindowKeys, AKeyOfAHiddenMenuStaysTheTextBoxs)
{
    CommandsWindow w;
    EditScreen screen(w);
    w.commands->menuItem("mnuEdit")->setVisible(false);
    auto *box = w.addFocused<EmacsKeysBox>("txtViewSearch");
    w.ran.clear();
    QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(w.ran.contains("mnuEditDelete"));
    EXPECT_EQ(box->received, QStringList{"Ctrl+D"});
}
