#include "tests/editing/EditHarness.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace {

using Mode = EditScreen::Mode;

// The row shown selected: every cell of it, not only the hidden first column.
QTreeWidgetItem *selected(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->selectionModel()->isRowSelected(i, QModelIndex()))
            return list->topLevelItem(i);
    }
    return nullptr;
}

QString selectedText(QTreeWidget *list, int column = 0)
{
    QTreeWidgetItem *row = selected(list);
    return row ? row->text(column) : QStringLiteral("(none)");
}

// Selects a row as a click does, without showing it (Delete acts on the selection).
void select(QTreeWidget *list, const QString &text, int column = 0)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(column) == text) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

struct DeleteHarness : EditHarness
{
    int rows(const QString &sql) const { return value(sql).toInt(); }
    void runDelete() { host->runOperation(QStringLiteral("mnuEditDelete")); }
};

} // namespace

// One case per screen and outcome: the boxes, what is left, and the row selected after.
TEST(EditDelete, eachScreenAsksRefusesDeletesAndSelectsTheRowAtTheOldPlace)
{
    struct Case
    {
        QString screen, row;
        int answer;        // to the question; 0: no question is asked
        QStringList boxes; // style and text of each box shown, after the title "Delete Confirmation"
        QString left;      // SQL counting what must be left
        int leftCount;
        QString selectedAfter; // "(none)" when nothing is selected
        QString message;       // the "Message" panel afterwards ("" when unchanged)
    } cases[] = {
        {"Artist",
         "*Unknown Artist*",
         0,
         {"16 You cannot delete \"*Unknown Artist*\"."},
         "SELECT count(*) FROM [Artists]",
         3,
         "*Unknown Artist*",
         ""},
        {"Music Style",
         "Jazz",
         MsgAnswer::No,
         {"52 Do you want to delete the music style \"Jazz\"?"},
         "SELECT count(*) FROM [Music Styles]",
         3,
         "Jazz",
         ""},
        {"Artist",
         "Pink Floyd",
         MsgAnswer::Yes,
         {"52 Do you want to delete the artist \"Pink Floyd\"?",
          "16 Cannot delete the artist \"Pink Floyd\" because the artist's CDs are still available in Orvak."},
         "SELECT count(*) FROM [Discs] WHERE [Artist] = 'Pink Floyd'",
         3,
         "Pink Floyd",
         ""},
        // The middle row: the next one takes its place.
        {"Music Style",
         "Jazz",
         MsgAnswer::Yes,
         {"52 Do you want to delete the music style \"Jazz\"?"},
         "SELECT count(*) FROM [Music Styles]",
         2,
         "Rock",
         "The music style \"Jazz\" was deleted successfully."},
        {"CD Title",
         "The Wall",
         MsgAnswer::Yes,
         {"52 Do you want to delete the CD \"The Wall\" (and all of its songs)?"},
         "SELECT count(*) FROM [Tracks]",
         0,
         "Wall, The",
         "The CD \"The Wall\" was deleted successfully."},
        // The first row, and the last: the new first and the new last.
        {"CD Title",
         "Abbey Road",
         MsgAnswer::Yes,
         {"52 Do you want to delete the CD \"Abbey Road\" (and all of its songs)?"},
         "SELECT count(*) FROM [Discs]",
         4,
         "Help",
         "The CD \"Abbey Road\" was deleted successfully."},
        {"CD Title",
         "Wall, The",
         MsgAnswer::Yes,
         {"52 Do you want to delete the CD \"Wall, The\" (and all of its songs)?"},
         "SELECT count(*) FROM [Discs]",
         3,
         CatalogueFixture::fiftyCharacterTitle(),
         "The CD \"Wall, The\" was deleted successfully."},
        // The only row: an empty list.
        {"Magazine",
         "Living Room",
         MsgAnswer::Yes,
         {"52 Do you want to delete the magazine \"Living Room\" and all of its assignments?"},
         "SELECT count(*) FROM [Discs] WHERE [Magazine] IS NOT NULL OR [Slot] IS NOT NULL",
         0,
         "(none)",
         "The magazine \"Living Room\" was deleted successfully."},
    };
    DeleteHarness h;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.screen + QLatin1Char(' ') + c.row).toStdString());
        h.open(c.screen);
        select(h.edit->lvwEdit(), c.row);
        h.host->setPanelText(QStringLiteral("sbrEdit"), QStringLiteral("Message"), QString());
        const qsizetype before = h.boxes.shown().size();
        if (c.answer)
            h.boxes.queueAnswer(c.answer);
        if (c.boxes.size() > (c.answer ? 1 : 0))
            h.boxes.queueAnswer(MsgAnswer::Ok);

        h.runDelete();

        QStringList shown;
        for (qsizetype i = before; i < h.boxes.shown().size(); ++i) {
            EXPECT_EQ(h.boxes.shown().at(i).title, QStringLiteral("Delete Confirmation"));
            shown.append(h.boxes.shown().at(i).style + QLatin1Char(' ') + h.boxes.shown().at(i).text);
        }
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(h.rows(c.left), c.leftCount);
        EXPECT_EQ(selectedText(h.edit->lvwEdit()), c.selectedAfter);
        EXPECT_EQ(h.message(), c.message);
        EXPECT_EQ(h.edit->mode(), Mode::Idle);
        if (c.selectedAfter == QLatin1String("(none)")) {
            EXPECT_EQ(h.count(), QStringLiteral("Count: None"));
        }
    }
}

// While the question is up, another row is selected and the shared data control moves:
// the CD asked about is the one deleted.
TEST(EditDelete, whatMovesWhileTheQuestionIsUpChangesNothingOfWhatIsDeleted)
{
    DeleteHarness h;
    h.open(QStringLiteral("CD Title"));
    select(h.edit->lvwEdit(), QStringLiteral("Help!"));
    h.boxes.queueAnswer(MsgAnswer::Yes, [&] {
        select(h.edit->lvwEdit(), QStringLiteral("Abbey Road"));
        dao::DataControl &discs = h.host->dataControl(QStringLiteral("datDiscs"));
        discs.recordset()->findFirst(QStringLiteral("CD Title"), QStringLiteral("The Wall"));
    });
    h.runDelete();
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [CD Title] = 'Help!'")), 0);
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [CD Title] IN ('Abbey Road', 'The Wall')")), 2);
    EXPECT_EQ(h.message(), QStringLiteral("The CD \"Help!\" was deleted successfully."));
}

// Tracks stored in the order 5, 2, 4, 1, 3: deleting the third leaves 1 to 4 and selects
// the third row; deleting the last selects the new last.
TEST(EditDelete, aTrackDeletedRenumbersTheRestAndSelectsTheRowAtItsPlace)
{
    DeleteHarness h;
    for (int number : {5, 2, 4, 1, 3})
        h.fx.addTrack(QStringLiteral("Help!"), number, QStringLiteral("Song %1").arg(number));
    h.open(QStringLiteral("Track Title"));
    h.click(QStringLiteral("Help!"));
    QTreeWidget *songs = h.edit->lvwSongs();
    select(songs, QStringLiteral("3"), 1);
    h.boxes.queueAnswer(MsgAnswer::Yes);
    h.runDelete();
    ASSERT_EQ(h.boxes.shown().size(), 1);
    EXPECT_EQ(h.boxes.shown().at(0).text, QStringLiteral("Do you want to delete the track \"Song 3\"?"));
    EXPECT_EQ(h.rowTexts(songs, 1), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(h.rowTexts(songs, 2), (QStringList{"Song 1", "Song 2", "Song 4", "Song 5"}));
    EXPECT_EQ(songs->indexOfTopLevelItem(selected(songs)), 2);
    EXPECT_EQ(h.message(), QStringLiteral("The track \"Song 3\" was deleted successfully."));
    EXPECT_EQ(h.count(), QStringLiteral("Count: 4"));
    EXPECT_EQ(selectedText(h.edit->lvwEdit()), QStringLiteral("Help!")) << "the CD list is not filled again";

    select(songs, QStringLiteral("4"), 1);
    h.boxes.queueAnswer(MsgAnswer::Yes);
    h.runDelete();
    EXPECT_EQ(h.rowTexts(songs, 2), (QStringList{"Song 1", "Song 2", "Song 4"}));
    EXPECT_EQ(selectedText(songs, 2), QStringLiteral("Song 4"));

    // No: nothing goes.
    h.boxes.queueAnswer(MsgAnswer::No);
    h.runDelete();
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'Help!'")), 3);
}

// Up and Down exchange the selected track with its neighbour in the catalogue; the list
// is filled again from it and the moved track stays selected.
TEST(EditDelete, upAndDownMoveTheSelectedTrackAndItsSelection)
{
    DeleteHarness h;
    for (int number : {4, 2, 5, 1, 3})
        h.fx.addTrack(QStringLiteral("Help!"), number, QStringLiteral("Song %1").arg(number));
    h.open(QStringLiteral("Track Title"));
    h.click(QStringLiteral("Help!"));
    QTreeWidget *songs = h.edit->lvwSongs();
    QPushButton *up = h.edit->button(QStringLiteral("cmdUp"));
    QPushButton *down = h.edit->button(QStringLiteral("cmdDown"));
    const QStringList inOrder{"Song 1", "Song 2", "Song 3", "Song 4", "Song 5"};
    struct Case
    {
        QString selectNumber;
        QPushButton *button;
        QStringList titles; // by number afterwards
        QString selectedTitle;
    } cases[] = {
        {"1", up, inOrder, "Song 1"},
        {"5", down, inOrder, "Song 5"},
        {"3", up, {"Song 1", "Song 3", "Song 2", "Song 4", "Song 5"}, "Song 3"},
        {"2", down, inOrder, "Song 3"},
        {"4", down, {"Song 1", "Song 2", "Song 3", "Song 5", "Song 4"}, "Song 4"},
        {"5", up, inOrder, "Song 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.selectNumber + (c.button == up ? " up" : " down")).toStdString());
        select(songs, c.selectNumber, 1);
        c.button->click();
        EXPECT_EQ(h.rowTexts(songs, 1), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(h.rowTexts(songs, 2), c.titles);
        EXPECT_EQ(h.rowTexts(songs, 0), c.titles) << "the rows' own texts follow the catalogue";
        EXPECT_EQ(selectedText(songs, 2), c.selectedTitle);
        EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [Track Number] < 1")), 0);
    }
    EXPECT_TRUE(h.boxes.shown().isEmpty());
}

// A delete the database refuses for another reason shows its error and changes nothing.
TEST(EditDelete, aFailedDeleteShowsItsErrorAndChangesNothing)
{
    DeleteHarness h;
    h.fx.database()->execute(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE DELETE ON [Tracks]"
                                            " BEGIN SELECT RAISE(ABORT, 'injected fault'); END"));
    h.open(QStringLiteral("CD Title"));
    select(h.edit->lvwEdit(), QStringLiteral("The Wall"));
    h.boxes.queueAnswer(MsgAnswer::Yes);
    h.boxes.queueAnswer(MsgAnswer::Ok);
    h.runDelete();
    ASSERT_EQ(h.boxes.shown().size(), 2);
    EXPECT_EQ(h.boxes.shown().at(1).style, QStringLiteral("16"));
    EXPECT_EQ(h.boxes.shown().at(1).title, QStringLiteral("Delete Confirmation"));
    EXPECT_TRUE(h.boxes.shown().at(1).text.startsWith(QStringLiteral("Error ")));
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [CD Title] = 'The Wall'")), 1);
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'The Wall'")), 3);
    EXPECT_EQ(h.message(), QString()) << "no success is reported";
    EXPECT_EQ(selectedText(h.edit->lvwEdit()), QStringLiteral("The Wall"));
}

// The entry shown in the fields is asked about; answering No, or a refusal, ends the
// delete as Cancel does: nothing goes and the fields no longer show the entry.
TEST(EditDelete, answeringNoOrARefusalClearsTheFieldsShown)
{
    struct Case
    {
        QString screen, row;
        int answer; // to the question; 0: the delete is refused with a box
        QStringList fields;
        QString left; // SQL counting the entry, which stays
    } cases[] = {
        {"CD Title",
         "Help",
         MsgAnswer::No,
         {"txtCDTitle", "txtDisplay(2)", "txtPrice(2)", "txtDate(2)"},
         "SELECT count(*) FROM [Discs] WHERE [CD Title] = 'Help'"},
        {"Artist",
         "Pink Floyd",
         MsgAnswer::No,
         {"txtGroup"},
         "SELECT count(*) FROM [Artists] WHERE [Artist] = 'Pink Floyd'"},
        {"Artist",
         "*Unknown Artist*",
         0,
         {"txtGroup"},
         "SELECT count(*) FROM [Artists] WHERE [Artist] = '*Unknown Artist*'"},
        {"Music Style",
         "Jazz",
         MsgAnswer::No,
         {"txtStyle"},
         "SELECT count(*) FROM [Music Styles] WHERE [Music Style] = 'Jazz'"},
        {"Magazine",
         "Living Room",
         MsgAnswer::No,
         {"txtMagTitle", "txtSlots"},
         "SELECT count(*) FROM [Magazines] WHERE [Magazine] = 'Living Room'"},
    };
    DeleteHarness h;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.screen + QLatin1Char(' ') + c.row).toStdString());
        h.open(c.screen);
        h.click(c.row);
        for (const QString &name : c.fields)
            ASSERT_FALSE(h.field(name.toLatin1().constData()).isEmpty()) << name.toStdString() << " is shown";
        h.boxes.queueAnswer(c.answer ? c.answer : MsgAnswer::Ok);

        h.runDelete();

        EXPECT_EQ(h.rows(c.left), 1);
        for (const QString &name : c.fields)
            EXPECT_EQ(h.field(name.toLatin1().constData()).toStdString(), "") << name.toStdString();
        EXPECT_EQ(h.edit->mode(), Mode::Idle);
    }
}

// A track being modified: No keeps it and clears its fields.
TEST(EditDelete, answeringNoOnATrackClearsItsFields)
{
    DeleteHarness h;
    h.open(QStringLiteral("Track Title"));
    h.click(QStringLiteral("The Wall"));
    QTreeWidget *songs = h.edit->lvwSongs();
    select(songs, QStringLiteral("2"), 1);
    h.edit->mnuEditModify_Click();
    ASSERT_EQ(h.field("txtTrack"), QStringLiteral("The Thin Ice"));
    h.boxes.queueAnswer(MsgAnswer::No);

    h.runDelete();

    ASSERT_EQ(h.boxes.shown().size(), 1);
    EXPECT_EQ(h.boxes.shown().at(0).text, QStringLiteral("Do you want to delete the track \"The Thin Ice\"?"));
    EXPECT_EQ(h.rows(QStringLiteral("SELECT count(*) FROM [Tracks] WHERE [CD Title] = 'The Wall'")), 3);
    for (const char *name : {"txtTrack", "txtTime(0)", "txtTime(1)"})
        EXPECT_EQ(h.field(name).toStdString(), "") << name;
    EXPECT_EQ(h.edit->label(QStringLiteral("fraEditTrackCaption"))->text(), QStringLiteral("Track"));
    EXPECT_EQ(h.edit->mode(), Mode::Idle);
}
