/*
 * Tests the six message-box routines, which show a box built from AppState's MsgTitle and MsgText
 * and leave the box's style and the answer's code in MsgStyle and MsgResult. Most tests queue
 * answers on a MessageBoxScript, which records each box it is asked to show. The realBox tests
 * instead drive a live QMessageBox, pressing keys from a timer that finds the box once it is
 * modal. Together they pin each routine's strings, default and escape buttons, parentless boxes,
 * the wait cursor, nested boxes and a title left from an earlier call.
 */
#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One routine together with the style it must set, the scripted answer, and the result string that
// answer must give.
struct RoutineCase
{
    const char *name;
    void (*routine)(AppState &);
    const char *style;
    int answer;
    const char *result;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const RoutineCase &c, std::ostream *out)
{
    *out << c.name;
}

class MessageBoxesTest : public ::testing::TestWithParam<RoutineCase>
{};

// Title and text are inputs only. The routine sets style and result and leaves both untouched,
// with the CR LF pair intact.
TEST_P(MessageBoxesTest, routine_setsStyleAndAnswer_keepsTitleAndText)
{
    const RoutineCase c = GetParam();
    AppState state;
    state.MsgTitle = QStringLiteral("Delete CD");
    state.MsgText = QStringLiteral("Line one\r\nLine two");
    MessageBoxScript script;
    script.queueAnswer(c.answer);

    c.routine(state);

    EXPECT_EQ(state.MsgStyle, QString::fromLatin1(c.style));
    EXPECT_EQ(state.MsgResult, QString::fromLatin1(c.result));
    EXPECT_EQ(state.MsgTitle, QStringLiteral("Delete CD"));
    EXPECT_EQ(state.MsgText, QStringLiteral("Line one\r\nLine two"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).style, QString::fromLatin1(c.style));
}

// Answers map to results as shown: No gives "7", Yes "6", Cancel "2", Ok "1". The last argument
// names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    SixRoutines, MessageBoxesTest,
    ::testing::Values(RoutineCase{"askYesNo_no", Ask_Yes_No, "36", MsgAnswer::No, "7"},
                      RoutineCase{"warnYesNo_yes", Warn_Yes_No, "52", MsgAnswer::Yes, "6"},
                      RoutineCase{"askYesNoCancel_cancel", Ask_Yes_No_Cancel, "35", MsgAnswer::Cancel, "2"},
                      RoutineCase{"warnOkCancel_ok", Warn_OK_Cancel, "49", MsgAnswer::Ok, "1"},
                      RoutineCase{"showError_ok", Show_Error, "16", MsgAnswer::Ok, "1"},
                      RoutineCase{"showInformation_ok", Show_Information, "64", MsgAnswer::Ok, "1"}),
    [](const auto &info) { return std::string(info.param.name); });

// Answers the real box that comes up next, from the event loop of that box.
void answerNextBox(std::function<void(QMessageBox *)> act)
{
    // A zero-delay shot runs when an event loop turns, which is the box's own loop while it is
    // open. If no modal QMessageBox is up yet, it schedules itself again rather than act on
    // nothing.
    QTimer::singleShot(0, [act]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(act);
            return;
        }
        act(box);
    });
}

// Escape on a Yes/No/Cancel box gives Cancel's "2". The text reaches the box as given, markup
// included, with the question icon and three buttons.
TEST(MessageBoxes, realBox_escapeOnYesNoCancel_givesCancel)
{
    AppState state;
    state.MsgTitle = QStringLiteral("CDDB Link");
    state.MsgText = QStringLiteral("Merge <b>this</b> disc?");
    QString shownText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    answerNextBox([&](QMessageBox *box) {
        shownText = box->text();
        icon = box->icon();
        buttonCount = box->buttons().size();
        QTest::keyClick(box, Qt::Key_Escape);
    });

    Ask_Yes_No_Cancel(state);

    EXPECT_EQ(state.MsgResult, QStringLiteral("2"));
    EXPECT_EQ(shownText, QStringLiteral("Merge <b>this</b> disc?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
}

// Yes is the default button, so Return answers "6".
TEST(MessageBoxes, realBox_enterTakesFirstButton)
{
    AppState state;
    state.MsgTitle = QStringLiteral("Orvak 2");
    state.MsgText = QStringLiteral("Are you sure?");
    QString title;
    answerNextBox([&](QMessageBox *box) {
        title = box->windowTitle();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        QTest::keyClick(box, Qt::Key_Return);
    });

    Warn_Yes_No(state);

    EXPECT_EQ(state.MsgResult, QStringLiteral("6"));
    EXPECT_EQ(title, QStringLiteral("Orvak 2"));
}

// A box with no window under it (a start-up error) still shows the program's icon
// and its own symbol.
TEST(MessageBoxes, realBox_withoutAParent_hasTheProgramsIconAndItsSymbol)
{
    // No window may be open, so the box has nothing to take as a parent.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    AppState state;
    state.MsgTitle = QStringLiteral("Orvak 2");
    state.MsgText = QStringLiteral("The catalogue cannot be opened.");
    // Starts non-null so the final null check proves the callback read a null parent.
    QWidget *parent = reinterpret_cast<QWidget *>(1);
    bool iconShown = false;
    bool symbolShown = false;
    answerNextBox([&](QMessageBox *box) {
        parent = box->parentWidget();
        // The box has an icon of its own, distinct by cache key from the application's window
        // icon.
        iconShown =
            !box->windowIcon().isNull() && box->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey();
        symbolShown = !box->iconPixmap().isNull();
        QTest::keyClick(box, Qt::Key_Return);
    });

    Show_Error(state);

    EXPECT_EQ(parent, nullptr);
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(symbolShown);
}

// The caller stacks two override cursors. While the box is up the top one is WaitCursor, and
// afterwards no override cursor is left, the caller's two included.
TEST(MessageBoxes, hourglassWhileOpen_arrowAfterEvenWhenCallerSetHourglass)
{
    AppState state;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    MessageBoxScript script;
    Qt::CursorShape whileOpen = Qt::ArrowCursor;
    script.queueAnswer(MsgAnswer::Ok, [&]() {
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        whileOpen = QGuiApplication::overrideCursor()->shape();
    });

    Show_Error(state);

    EXPECT_EQ(whileOpen, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A timer that fires while a question is up may show a box of its own; both are
// recorded in the order they came up and each gets its own answer.
TEST(MessageBoxes, boxFromTimerDuringQuestion_isRecordedAndAnsweredInOrder)
{
    AppState state;
    MessageBoxScript script;
    QString resultSeenByTimer;
    QString styleSeenByTimer;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        styleSeenByTimer = state.MsgStyle;
        resultSeenByTimer = state.MsgResult;
        state.MsgTitle = QStringLiteral("CD Player");
        state.MsgText = QStringLiteral("Every track of this CD is bypassed.");
        Show_Information(state);
    });
    state.MsgResult = QStringLiteral("1");
    state.MsgTitle = QStringLiteral("Orvak 2");
    state.MsgText = QStringLiteral("Are you sure you want to exit?");
    // The question's callback starts a zero timer and waits 20 ms, so the timer fires while the
    // first box is still up and shows a second box.
    script.queueAnswer(MsgAnswer::Yes, [&]() {
        timer.start(0);
        QTest::qWait(20);
    });
    script.queueAnswer(MsgAnswer::Ok);

    Ask_Yes_No(state);

    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Orvak 2"));
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("CD Player"));
    EXPECT_EQ(script.shown().at(1).style, QStringLiteral("64"));
    // The timer sees the question's style already set but its result not yet written.
    EXPECT_EQ(styleSeenByTimer, QStringLiteral("36"));
    EXPECT_EQ(resultSeenByTimer, QStringLiteral("1")); // the question is not answered yet
    // The shared answer is the last box's: a caller reads it right after its own box.
    EXPECT_EQ(state.MsgResult, QStringLiteral("6"));
}

// The routines leave MsgTitle as it is, so a call that sets only the text reuses the title from
// the call before.
TEST(MessageBoxes, forgottenTitle_showsPreviousTitle)
{
    AppState state;
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok);
    script.queueAnswer(MsgAnswer::Ok);
    script.queueAnswer(MsgAnswer::Ok);
    state.MsgTitle = QStringLiteral("Save");
    state.MsgText = QStringLiteral("first");
    Show_Error(state);
    state.MsgTitle = QStringLiteral("Export");
    state.MsgText = QStringLiteral("second");
    Show_Information(state);
    state.MsgText = QStringLiteral("third");
    Show_Error(state);

    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Save"));
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("Export"));
    EXPECT_EQ(script.shown().at(2).title, QStringLiteral("Export"));
    EXPECT_EQ(script.shown().at(2).text, QStringLiteral("third"));
}

} // namespace
