// Linking the disc in the drive to a catalogue title by hand, on a small catalogue.
#include "editing/store/DiscLinks.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

// CD ID of the disc in the drive; every test links or unlinks titles with it.
const QString DiscId = QStringLiteral("11000D03");

// Four titles, of which only Revolver has a track, plus helpers that set and read a title's CD ID
// and list its tracks as text.
struct LinkRig
{
    CatalogueFixture catalogue{CatalogueFixture::Layout::Upgraded};
    // The DiscLinks object takes the database from the fixture declared just above it, so the
    // fixture must stay first in member order.
    DiscLinks links{catalogue.database()};

    LinkRig()
    {
        for (const char *title : {"Abbey Road", "Blue Train", "Kind Of Blue", "Revolver"})
            catalogue.addDisc(QString::fromLatin1(title));
        catalogue.addTrack(QStringLiteral("Revolver"), 1, QStringLiteral("Taxman"));
    }
    void setId(const char *title, const QVariant &id)
    {
        catalogue.database()->execute(QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = ? WHERE \"CD Title\" = ?"),
                                      {id, QString::fromLatin1(title)});
    }
    QVariant idOf(const char *title)
    {
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT \"CD ID\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {QString::fromLatin1(title)});
        return rs->value(0);
    }
    // Each track is written as "number title minutes:seconds played|bypassed", in number order, so
    // a test can compare a title's tracks as one list.
    QStringList tracksOf(const char *title)
    {
        QStringList rows;
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT \"Track Number\", \"Track Title\", \"Minutes\", \"Seconds\", \"Bypass\" FROM "
                           "\"Tracks\" WHERE \"CD Title\" = ? ORDER BY \"Track Number\""),
            {QString::fromLatin1(title)});
        for (; !rs->eof(); rs->moveNext())
            rows << QStringLiteral("%1 %2 %3:%4 %5")
                        .arg(rs->value(0).toInt())
                        .arg(rs->value(1).toString())
                        .arg(rs->value(2).toInt())
                        .arg(rs->value(3).toInt())
                        .arg(rs->value(4).toBool() ? QStringLiteral("bypassed") : QStringLiteral("played"));
        return rows;
    }
};

// Each pair is minutes then seconds, as the rows 4:5, 0:3 and 12:59 show once these are added.
const QList<DiscLinks::TrackLength> ThreeTracks = {{4, 5}, {0, 3}, {12, 59}};

// Linking Kind Of Blue takes the ID from both titles that held it and lists them in
// unlinkedTitles; Revolver holds another ID and is left alone.
TEST(DiscLinks, linkingMovesTheCdIdSoThatOneTitleHoldsIt)
{
    LinkRig rig;
    rig.setId("Abbey Road", DiscId);
    rig.setId("Blue Train", DiscId); // stale: two titles held the disc's CD ID
    rig.setId("Revolver", QStringLiteral("0D01A402"));
    const DiscLinks::Outcome outcome = rig.links.link(QStringLiteral("Kind Of Blue"), DiscId, ThreeTracks);
    EXPECT_EQ(outcome.result, DiscLinks::Result::Done);
    EXPECT_EQ(outcome.unlinkedTitles, (QStringList{"Abbey Road", "Blue Train"}));
    EXPECT_EQ(rig.idOf("Kind Of Blue").toString(), DiscId);
    EXPECT_TRUE(rig.idOf("Abbey Road").isNull());
    EXPECT_TRUE(rig.idOf("Blue Train").isNull());
    EXPECT_EQ(rig.idOf("Revolver").toString().toStdString(), "0D01A402") << "another disc's link stays";
}

// A title with no tracks gets one row per length, titled Track 1 to Track 3 and not bypassed.
// Revolver already has Taxman, so nothing is added and its row stays.
TEST(DiscLinks, aTitleWithoutTracksGetsTheDiscsTracks_oneWithTracksKeepsThem)
{
    LinkRig rig;
    EXPECT_EQ(rig.links.link(QStringLiteral("Abbey Road"), DiscId, ThreeTracks).tracksAdded, 3);
    EXPECT_EQ(rig.tracksOf("Abbey Road"),
              (QStringList{"1 Track 1 4:5 played", "2 Track 2 0:3 played", "3 Track 3 12:59 played"}));

    // Linking a title that is linked to another disc takes it over, tracks as they are.
    EXPECT_EQ(rig.links.link(QStringLiteral("Revolver"), DiscId, ThreeTracks).tracksAdded, 0);
    EXPECT_EQ(rig.tracksOf("Revolver"), (QStringList{"1 Taxman 3:0 played"}));
}

// unlink clears the CD ID. A title that no row holds gives TitleGone for both unlink and link.
TEST(DiscLinks, unlinkClearsTheCdIdAndAGoneTitleChangesNothing)
{
    LinkRig rig;
    rig.setId("Abbey Road", DiscId);
    EXPECT_EQ(rig.links.unlink(QStringLiteral("Abbey Road")).result, DiscLinks::Result::Done);
    EXPECT_TRUE(rig.idOf("Abbey Road").isNull());

    rig.setId("Abbey Road", DiscId);
    EXPECT_EQ(rig.links.unlink(QStringLiteral("Let It Be")).result, DiscLinks::Result::TitleGone);
    EXPECT_EQ(rig.links.link(QStringLiteral("Let It Be"), DiscId, ThreeTracks).result, DiscLinks::Result::TitleGone);
    EXPECT_EQ(rig.idOf("Abbey Road").toString(), DiscId) << "the old link is not lost when the new title is gone";
}

TEST(DiscLinks, aFailureInTheMiddleLeavesTheCatalogueAsItWas)
{
    LinkRig rig;
    rig.setId("Abbey Road", DiscId);
    // The third track row is refused after the CD IDs have been changed.
    rig.catalogue.database()->execute(
        QStringLiteral("CREATE TRIGGER refuse_third AFTER INSERT ON \"Tracks\" WHEN NEW.\"Track Number\" = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Everything link wrote is undone: Abbey Road keeps the ID, and Blue Train has neither an ID
    // nor tracks.
    EXPECT_THROW(rig.links.link(QStringLiteral("Blue Train"), DiscId, ThreeTracks), dao::Error);
    EXPECT_EQ(rig.idOf("Abbey Road").toString(), DiscId);
    EXPECT_TRUE(rig.idOf("Blue Train").isNull());
    EXPECT_TRUE(rig.tracksOf("Blue Train").isEmpty());
}

// titles() returns every title sorted by title, each marked linked once it holds a CD ID.
TEST(DiscLinks, theListHoldsEveryTitleByTitleWithItsLinkState)
{
    LinkRig rig;
    rig.setId("Blue Train", DiscId);
    const QList<DiscLinks::Title> titles = rig.links.titles();
    QStringList shown;
    for (const DiscLinks::Title &t : titles)
        shown << t.title + (t.linked ? QStringLiteral(" (linked)") : QString());
    EXPECT_EQ(shown, (QStringList{"Abbey Road", "Blue Train (linked)", "Kind Of Blue", "Revolver"}));
}

} // namespace
