/*
 * Tests the version text and the two boxes opened from the program's menus: the about box and the
 * technical support box. Each box comes from a static show call that hands back the box already
 * open rather than making a second one. openInstance reports nullptr once a closed box has been
 * deleted. Closing is done by key, and each check of openInstance comes only after the posted
 * deferred deletions have been delivered.
 */
#include "core/ui/AboutBox.h"
#include "core/ui/TechSupportBox.h"
#include "core/VersionText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A closed box only goes once its posted deferred delete is delivered, so this flushes those first
// and then any other pending events before openInstance is checked.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The minor number is padded to two digits, so 4 gives "04" and 12 stays "12".
TEST(AboutBoxes, versionText_minorHasTwoDigits)
{
    EXPECT_EQ(versionText(2, 4), QStringLiteral("2.04"));
    EXPECT_EQ(versionText(2, 12), QStringLiteral("2.12"));
    EXPECT_EQ(AboutBox::versionLine(2, 4), QStringLiteral("Version 2.04"));
    EXPECT_EQ(applicationVersionText(), QStringLiteral("2.04"));
}

TEST(AboutBoxes, about_showsVersionAndServer_secondShowReusesOpenBox)
{
    AboutBox *box = AboutBox::showAbout(QStringLiteral("Orvak 2"), 2, 4, QStringLiteral("cddb.example.org"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About Orvak 2"));
    EXPECT_EQ(box->lblVersion()->text(), QStringLiteral("Version 2.04"));
    EXPECT_TRUE(box->lblDisclaimer()->text().contains(QStringLiteral("cddb.example.org")));
    EXPECT_FALSE(box->isModal());
    // The box must sit centred on the primary screen, allowing one pixel for rounding of odd
    // sizes.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(box->frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(box->frameGeometry().center().y(), screen.center().y(), 1);

    AboutBox *again = AboutBox::showAbout(QStringLiteral("Orvak 2"), 2, 4, QString());
    EXPECT_EQ(again, box);
    // The open box keeps what it showed; it is not loaded again.
    EXPECT_TRUE(again->lblDisclaimer()->text().contains(QStringLiteral("cddb.example.org")));

    QTest::keyClick(box, Qt::Key_Return);
    processDeletes();
    EXPECT_EQ(AboutBox::openInstance(), nullptr);
}

TEST(AboutBoxes, about_defaultServerWhenNoneIsSet)
{
    // An empty server name falls back to the default server in the attribution text.
    EXPECT_TRUE(AboutBox::attribution(QString()).contains(QStringLiteral("gnudb.gnudb.org")));
}

TEST(AboutBoxes, escapeAndEnterCloseEitherBox)
{
    // Both keys are tried on both boxes, each box being shown again after the last one was
    // deleted.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        AboutBox::showAbout(QStringLiteral("Orvak 2"), 2, 4, QString());
        QTest::keyClick(AboutBox::openInstance(), key);
        processDeletes();
        EXPECT_EQ(AboutBox::openInstance(), nullptr) << key;

        TechSupportBox *support = TechSupportBox::showSupport(QStringLiteral("2.04"));
        EXPECT_EQ(support->windowTitle(), QStringLiteral("Technical Support"));
        // Asking for the support box while it is open returns that same box.
        EXPECT_EQ(TechSupportBox::showSupport(QStringLiteral("2.04")), support);
        QTest::keyClick(support, key);
        processDeletes();
        EXPECT_EQ(TechSupportBox::openInstance(), nullptr) << key;
    }
}

} // namespace
