/*
 * Checks the desktop help code against a throwaway folder of HTML pages written before each test.
 * HelpTopicStore must count only number-named pages as topics, read a topic's title and notice the
 * contents page. HelpWindow must show a topic, follow a link chosen by keyboard, go back, show the
 * contents and cope with a number that has no page. TopicPopup must show its text and delete
 * itself at the next key.
 */
#include "platform/desktop/HelpTopicStore.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/TopicPopup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Writes four pages into a QTemporaryDir, which removes the folder when the fixture is destroyed:
// 2026 links to 2028, index.html links to 2026, and notes.html has a name that is not a number.
class HelpFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page(QStringLiteral("2026.html"), "<html><head><title>Properties screen</title></head>"
                                          "<body><p>Options.</p><p><a href=\"2028.html\">Skip</a></p></body></html>");
        page(QStringLiteral("2028.html"), "<html><head><title>Skip seconds</title></head>"
                                          "<body><p>How far a step moves.</p></body></html>");
        page(QStringLiteral("index.html"), "<html><head><title>Contents</title></head>"
                                           "<body><a href=\"2026.html\">Properties</a></body></html>");
        page(QStringLiteral("notes.html"), "<html><body>not a topic</body></html>");
    }
    // The ASSERT returns only from this helper, so a page that cannot be opened fails the test
    // while SetUp goes on writing the rest.
    void page(const QString &name, const char *html)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(HelpFolder, storeFindsTopicsByNumber)
{
    const HelpTopicStore store(folder());
    // Only the two number-named pages are topics, listed in ascending order; index.html and
    // notes.html are left out.
    EXPECT_EQ(store.topics(), (QList<int>{2026, 2028}));
    EXPECT_TRUE(store.hasTopic(2028));
    EXPECT_FALSE(store.hasTopic(2027));
    EXPECT_EQ(store.topicTitle(2026), QStringLiteral("Properties screen"));
    EXPECT_TRUE(store.topicHtml(2027).isEmpty());
    EXPECT_TRUE(store.hasContents());
}

TEST_F(HelpFolder, windowShowsTopicsContentsAndFollowsLinks)
{
    HelpWindow window(folder());
    window.showTopic(2026);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.currentTopic(), 2026);
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("Options.")));

    // The page's link, chosen with the keyboard.
    window.browser()->setFocus();
    // In a QTextBrowser, Tab moves focus to the first link on the page and Return follows it, so
    // 2028 is reached without a mouse.
    QTest::keyClick(window.browser(), Qt::Key_Tab);
    QTest::keyClick(window.browser(), Qt::Key_Return);
    EXPECT_EQ(window.currentTopic(), 2028);
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("How far a step moves.")));
    auto *back = window.findChild<QToolButton *>(QStringLiteral("helpBack"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window.currentTopic(), 2026);

    window.showContents();
    // The contents page is not a numbered topic, so the current topic reads 0.
    EXPECT_EQ(window.currentTopic(), 0);
    EXPECT_TRUE(window.browser()->source().toLocalFile().endsWith(QStringLiteral("/index.html")));

    // 2027 has no page: the topic stays 0 and the window shows a page that mentions the missing
    // number.
    window.showTopic(2027);
    EXPECT_EQ(window.currentTopic(), 0);
    EXPECT_TRUE(window.browser()->toPlainText().contains(QStringLiteral("2027")));
}

TEST(TopicPopup, showsTheTopicAndClosesAtTheNextKey)
{
    // The QPointer turns null once the popup deletes itself, which the last check relies on.
    QPointer<TopicPopup> popup =
        TopicPopup::popup(2028, QStringLiteral("<h3>Skip</h3><p>How far a step moves.</p>"), QPoint(10, 10));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->topic(), 2028);
    // The heading and the paragraph come back joined by a single space.
    EXPECT_EQ(popup->plainText(), QStringLiteral("Skip How far a step moves."));
    QTest::keyClick(popup, Qt::Key_Escape);
    // Escape leaves a deferred delete pending; sending the posted DeferredDelete events carries it
    // out now, so the pointer can be checked without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

} // namespace
