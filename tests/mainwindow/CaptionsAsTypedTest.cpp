// Names from the catalogue and from disc image files become menu captions: each
// '&' in them shows as typed and marks no shortcut, and the entry still acts on
// the row or the drive it names.
#include "PlayerRun.h"

#include "editing/EditScreen.h"
#include "tests/fixtures/ShownText.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct ShownMenu
{
    QStringList captions;
    QList<QKeySequence> shortcuts;
};

ShownMenu shownMenu(const QMenu *menu)
{
    ShownMenu shown;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        shown.captions << ShownText::caption(action->text());
        shown.shortcuts << QKeySequence::mnemonic(action->text());
    }
    return shown;
}

QAction *shownEntry(const QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions()) {
        if (ShownText::caption(action->text()) == caption)
            return action;
    }
    return nullptr;
}

struct EditPopupCase
{
    const char *itemKey; // the navigation item of the Edit screen
    const char *row;     // as typed in the catalogue
};

const EditPopupCase editPopupCases[] = {
    {"3Artist", "Simon & Garfunkel"},
    {"3Music Style", "Rhythm && Blues"},
    {"3Magazine", "Tom & Jerry's & Co &"},
    {"3CD Title", "Bridge & Water"},
};

} // namespace

// The Edit list's popup names the right-clicked row as typed; its own shortcut letters
// stay, and Modify edits that row.
TEST(CaptionsAsTyped, editPopup_namesTheRowAsTyped_andModifyEditsIt)
{
    for (const EditPopupCase &c : editPopupCases) {
        const QString row = QString::fromUtf8(c.row);
        SCOPED_TRACE(c.itemKey);
        MainWindowRun run;
        run.catalogue.addMagazine("Tom & Jerry's & Co &");
        run.catalogue.addDisc("Bridge & Water", "Simon & Garfunkel", "Rhythm && Blues");
        frmMain &window = run.start();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *edit = window.findChild<EditScreen *>();
        ASSERT_NE(edit, nullptr);
        window.ItemClick(QString::fromUtf8(c.itemKey));
        QCoreApplication::processEvents();
        QTreeWidget *list = edit->lvwEdit();
        const QList<QTreeWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QPoint onRow = list->visualItemRect(found.first()).center();

        ShownMenu shown;
        bool chose = false;
        QTimer::singleShot(0, &window, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = shownMenu(menu);
            QAction *modify = shownEntry(menu, "Modify \"" + row + "\"");
            if (!modify) {
                menu->close();
                return;
            }
            chose = true;
            const QPoint at = menu->actionGeometry(modify).center();
            QTest::mousePress(menu, Qt::LeftButton, {}, at);
            QTest::mouseRelease(menu, Qt::LeftButton, {}, at);
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onRow);

        ASSERT_GE(shown.captions.size(), 3) << "no popup";
        const QString screen = shown.captions.at(0).mid(QStringLiteral("New ").size());
        EXPECT_EQ(shown.captions.mid(0, 3),
                  (QStringList{"New " + screen, "Modify \"" + row + "\"", "Delete \"" + row + "\""}));
        EXPECT_EQ(shown.shortcuts.mid(0, 3),
                  (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_M),
                                       QKeySequence(Qt::ALT | Qt::Key_D)}));
        ASSERT_TRUE(chose);
        EXPECT_EQ(edit->mode(), EditScreen::Mode::Modifying);
        EXPECT_EQ(edit->editedKey(), row);
    }
}

// The Drives menu names a disc image by its file name as typed; choosing it plays that
// image, and the entry's tip names it as typed too.
TEST(CaptionsAsTyped, drivesMenu_namesTheImageFileAsTyped_andChoosingItPicksThatImage)
{
    for (const char *fileName : {"Rock & Roll.cue", "R&&B &.cue"}) {
        const QString name = QString::fromUtf8(fileName);
        SCOPED_TRACE(fileName);
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(MainWindowRun::sampleDisc("tones.cue"), dir.filePath(name)));
        ASSERT_TRUE(QFile::copy(MainWindowRun::sampleDisc("tones.bin"), dir.filePath("tones.bin")));
        PlayerRun run({QStringLiteral("mixed.cue")});
        run.options.drives.imagePaths.append(dir.filePath(name));
        frmMain &w = run.startPlayer();
        run.poll();
        ASSERT_NE(run.state.CurrentCdId, TonesId);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

        QAction *drives = w.commands().menuItem("mnuDrives");
        ASSERT_TRUE(drives && drives->isVisible());
        QMenu *menu = drives->menu();
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_EQ(shownMenu(menu).captions, (QStringList{"mixed.cue", name}));
        QAction *image = shownEntry(menu, name);
        ASSERT_NE(image, nullptr);
        const QPoint at = menu->actionGeometry(image).center();
        const ShownText::Shown tip = ShownText::toolTip(menu, at);
        ASSERT_TRUE(tip.found);
        EXPECT_EQ(tip.text, name);

        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!menu->isVisible());
        // The menu is made anew for the drive chosen: that drive's entry is marked.
        QAction *marked = shownEntry(menu, name);
        ASSERT_NE(marked, nullptr);
        EXPECT_TRUE(marked->isChecked());
        EXPECT_EQ(run.panel("Message"), "Drive " + name + " Ready");
        run.poll();
        EXPECT_EQ(run.state.CurrentCdId, TonesId);
    }
}
