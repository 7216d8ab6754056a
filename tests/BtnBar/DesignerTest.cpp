/*
 * Drives the designer window from end to end: it opens a stored control file, edits its bar
 * through the property page frame with Apply or Cancel, saves, and reads the saved bag back into a
 * fresh bar. It also checks the window title and the message boxes that show text from the file.
 * The fixture copies the shipped control file from resources into a temporary folder, registers an
 * image list named imgNavBar and answers every page confirmation Yes. Snapshot records groups,
 * items, a fixed list of bar properties and the open group, so two bars compare with one equality.
 */
#include "BtnBar/BtnBar.h"
#include "BtnBar/PropertyPage/GeneralPage.h"
#include "BtnBar/PropertyPage/PageMessageBox.h"
#include "BtnBar/designer/DesignForm.h"
#include "BtnBar/designer/DesignerWindow.h"
#include "BtnBar/designer/PropertyPageFrame.h"
#include "platform/control/ControlError.h"
#include "platform/control/ControlImageList.h"
#include "platform/control/StoredControlData.h"
#include "tests/fixtures/ShownText.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The defaulted operator== compares every field, so a difference in order, content, settings or
// open group fails the comparison.
struct Snapshot
{
    QStringList groups;
    QStringList items;
    QList<QVariant> settings;
    QString open;
    bool operator==(const Snapshot &) const = default;
};

// Groups are recorded as caption|key and items as group|caption|key|image index, in collection
// order, so a reordering shows up as a difference too.
Snapshot snapshot(BtnBar &bar)
{
    Snapshot s;
    for (const CItemPtr &g : bar.Groups()->objects())
        s.groups << g->Caption() + "|" + g->Key();
    for (const CItemPtr &i : bar.Items()->objects())
        s.items << QStringLiteral("%1|%2|%3|%4").arg(i->Group(), i->Caption(), i->Key()).arg(i->ImageIndex());
    for (const char *p : {"ItemHeight", "ItemWidth", "ItemCaptionPos", "ImageList", "ShowCaptions", "BackColor",
                          "GroupBtnVGap", "GroupBtnHeight", "BorderStyle", "ScrollBtnSize"})
        s.settings << bar.property(p);
    s.open = bar.CurrentGroup();
    return s;
}

// Lets gtest print a Snapshot when a comparison fails; the settings are left out of the printed
// form.
std::ostream &operator<<(std::ostream &out, const Snapshot &s)
{
    return out << s.groups.join(",").toStdString() << " / " << s.items.join(",").toStdString() << " / "
               << s.open.toStdString();
}

class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Answers every page confirmation Yes without showing a box, so actions that ask first run
        // to the end; TearDown removes the handler again.
        PageMessageBox::setTestHandler([](const QString &, const QString &, int) { return int(PageMessageBox::Yes); });
        auto *images = new ControlImageList(QStringLiteral("imgNavBar"));
        QPixmap p(16, 16);
        p.fill(Qt::red);
        images->add(QStringLiteral("one"), p);
        images->add(QStringLiteral("two"), p);
        window.addImageList(images);
        // The tests edit and save a copy rather than the resource, and the copy is given owner
        // read and write permission so it can be written.
        shipped = dir.filePath(QStringLiteral("frmMain.obrMain.ctl"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/controls/frmMain.obrMain.ctl"), shipped));
        QFile::setPermissions(shipped, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override { PageMessageBox::setTestHandler({}); }

    QTemporaryDir dir;
    DesignerWindow window;
    QString shipped;
};

// Replaces the named box's text by typing it key by key, so the page sees the same edit signals a
// user would cause.
void typeInto(GeneralPage *page, const char *name, const QString &text)
{
    auto *box = page->findChild<QLineEdit *>(QString::fromLatin1(name));
    box->clear();
    QTest::keyClicks(box, text);
}

void clickOn(GeneralPage *page, const char *name)
{
    QTest::mouseClick(page->findChild<QAbstractButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

TEST_F(DesignerTest, SavedBagLoadsBackIntoTheSameBar)
{
    window.openFile(shipped);
    BtnBar *bar = window.form()->bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), "obrMain");
    EXPECT_EQ(bar->GroupBtnHeight(), 280);
    EXPECT_FALSE(window.isModified());

    {
        // The frame is scoped so it is gone before the bar is checked; the checks after the block
        // see only what Apply wrote.
        PropertyPageFrame frame({bar});
        GeneralPage *page = frame.page();
        for (const auto &[caption, key] : {std::pair{"View", "1"}, {"Edit", "2"}, {"Player", "3"}}) {
            typeInto(page, "txtGroupCaption", caption);
            typeInto(page, "txtGroupKey", key);
            clickOn(page, "cmdAddGroup");
        }
        // Each Up moves the selection one group earlier, from the last added group 3 to 2 and then
        // to 1. So Discs lands in group 2, Artists in group 1, and group 1 is left open, as the
        // later checks expect.
        clickOn(page, "cmdGroupUp");
        typeInto(page, "txtItemCaption", "Discs \"all\"");
        typeInto(page, "txtItemKey", "View Discs");
        clickOn(page, "cmdAddItem");
        clickOn(page, "cmdGroupUp");
        typeInto(page, "txtItemCaption", "Artists");
        typeInto(page, "txtItemKey", "View Artists");
        clickOn(page, "cmdAddItem");
        page->findChild<QCheckBox *>("chkShowCaptions")->click();
        typeInto(page, "txtItemWidth", "900");
        auto *apply = frame.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply);
        // Apply is enabled while the page holds edits not yet written, and it is disabled again
        // once they are applied.
        ASSERT_TRUE(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        EXPECT_FALSE(apply->isEnabled());
    }
    EXPECT_EQ(bar->ItemWidth(), 900);
    EXPECT_EQ(bar->CurrentGroup(), "1");
    EXPECT_TRUE(window.isModified());

    const QString saved = dir.filePath(QStringLiteral("saved.ctl"));
    // Saving clears the modified flag; the saved text must keep the shipped file's leading comment
    // lines and name the control's ProgId.
    window.saveFile(saved);
    EXPECT_FALSE(window.isModified());

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("# Stored window data of the main window's navigation bar.")) << "head comments kept";
    EXPECT_TRUE(text.contains("ProgId = Tavrine.BtnBar"));

    // A fresh bar, on a host with an image list of the same name, reads the saved bag and must
    // equal the edited bar in every snapshot field, including the quoted caption.
    QWidget host;
    auto *images = new ControlImageList(QStringLiteral("imgNavBar"), &host);
    Q_UNUSED(images);
    BtnBar loaded(&host);
    StoredControlData data = StoredControlData::readFile(saved);
    loaded.ReadProperties(&data.bag());
    EXPECT_EQ(data.name, "obrMain");
    EXPECT_EQ(snapshot(loaded), snapshot(*bar));
    EXPECT_EQ(snapshot(loaded).items, QStringList({"2|Discs \"all\"|View Discs|1", "1|Artists|View Artists|1"}));
}

// Adding a group changes the bar at once, while a setting such as the group button height waits
// for Apply. Cancel therefore leaves the height at 280 but keeps the added group.
TEST_F(DesignerTest, CancelLeavesTheSettingsButKeepsGroupsAlreadyAdded)
{
    window.openFile(shipped);
    BtnBar *bar = window.form()->bar();
    PropertyPageFrame frame({bar});
    GeneralPage *page = frame.page();
    typeInto(page, "txtGroupCaption", "View");
    typeInto(page, "txtGroupKey", "1");
    clickOn(page, "cmdAddGroup");
    typeInto(page, "txtGroupBtnHeight", "300");
    QTest::mouseClick(frame.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(bar->GroupBtnHeight(), 280);
    EXPECT_EQ(bar->Groups()->count(), 1);
}

// A file whose ProgId names another control is refused with ControlError, and the window keeps the
// file and bar it already had open.
TEST_F(DesignerTest, OpeningAFileOfAnotherControlFails)
{
    const QString other = dir.filePath(QStringLiteral("other.ctl"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Begin Control x\n  ProgId = Other.Control\nEnd\n");
    file.close();
    window.openFile(shipped);
    EXPECT_THROW(window.openFile(other), ControlError);
    EXPECT_EQ(window.path(), shipped);
    EXPECT_EQ(window.form()->bar()->objectName(), "obrMain");
}

// After New, the title no longer names the file opened before: Save would not write there.
TEST_F(DesignerTest, NewBarAfterAnOpenFile_titleNamesNoFile)
{
    window.openFile(shipped);
    ASSERT_TRUE(window.windowTitle().contains(shipped));
    window.newBar();
    EXPECT_TRUE(window.path().isEmpty());
    EXPECT_FALSE(window.windowTitle().contains(shipped)) << window.windowTitle().toStdString();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("(new)"))) << window.windowTitle().toStdString();
}

// The bar's name from its file and a failure that names a file are shown as typed.
TEST_F(DesignerTest, NamesFromTheFileAndFailuresAreShownAsTyped)
{
    // Puts markup into the control name and into the folder name, so any of them shown as rich
    // text would differ from the literal text checked below.
    QFile in(shipped);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray data = in.readAll();
    ASSERT_TRUE(data.contains("Begin Control obrMain"));
    data.replace("Begin Control obrMain", "Begin Control <b>obr</b>");
    const QString folder = dir.filePath(QStringLiteral("<i>bars"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/bar.ctl");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    out.close();
    window.openFile(path);
    ASSERT_EQ(window.form()->bar()->objectName(), "<b>obr</b>");

    // The label must show the name literally, and ShownText reports that it is not shown as
    // formatted text.
    const ShownText::Shown info = ShownText::of(qobject_cast<QLabel *>(window.centralWidget()));
    EXPECT_TRUE(info.text.startsWith("Control: <b>obr</b>\n")) << info.text.toStdString();
    EXPECT_FALSE(info.formatted);

    // Each box as it comes up: what it showed, and the button that answers it.
    ShownText::Shown shown;
    QMessageBox::StandardButtons offered;
    QMessageBox::StandardButton preferred = QMessageBox::NoButton;
    // The box only appears inside the blocking call that follows, so this schedules a zero-delay
    // callback. The callback posts itself again until a QMessageBox is the active modal widget,
    // records its text, buttons and default button, then clicks the given button to end the modal
    // loop.
    const auto answerNextBox = [&](QMessageBox::StandardButton button) {
        // The callback has to refer to itself to schedule its own retry, so it lives behind a
        // shared pointer that it captures.
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [&shown, &offered, &preferred, button, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(0, *answer);
                return;
            }
            shown = ShownText::of(box);
            offered = box->standardButtons();
            preferred = box->standardButton(box->defaultButton());
            box->button(button)->click();
        };
        QTimer::singleShot(0, *answer);
    };

    // Saving into a folder that is gone.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The Save action is found by its menu text, mnemonic ampersand included.
    QAction *save = nullptr;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == QStringLiteral("&Save"))
            save = action;
    ASSERT_NE(save, nullptr);
    answerNextBox(QMessageBox::Ok);
    save->trigger();
    EXPECT_EQ(shown.text, "Path/File access error: " + path);
    EXPECT_FALSE(shown.formatted);
    EXPECT_EQ(offered, QMessageBox::Ok);

    // Closing with changes unsaved asks about the bar by its name.
    window.form()->bar()->setItemWidth(short(window.form()->bar()->ItemWidth() + 60));
    shown = {};
    answerNextBox(QMessageBox::Cancel);
    window.close();
    EXPECT_EQ(shown.text, "Save the changes to <b>obr</b>?");
    EXPECT_FALSE(shown.formatted);
    EXPECT_EQ(offered, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(preferred, QMessageBox::Save) << "the first button that accepts is the default";
}

} // namespace
