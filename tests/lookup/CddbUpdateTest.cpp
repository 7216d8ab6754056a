// The CDDB Link screen's Update over a catalogue fixture: what it refuses, what
// it stores, and that it writes the row it was meant to, by key.
#include "lookup/CddbUpdate.h"

#include "editing/store/EditValues.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each run builds its own catalogue of two discs with the same artist and style and one track
// under Test Tones, so every case starts from identical rows.
struct UpdateRun
{
    CatalogueFixture catalogue;
    UpdateRun()
    {
        catalogue.addDisc("Test Tones", "Signal Lab", "Noise");
        catalogue.addDisc("Other Disc", "Signal Lab", "Noise");
        catalogue.addTrack("Test Tones", 1, "First Tone");
    }
    // Returns fields that match Test Tones as stored. Display, price and date stay empty, and the
    // store test shows that empty boxes are written as null.
    CddbUpdate::Fields fields() const
    {
        CddbUpdate::Fields f;
        f.title = "Test Tones";
        f.artist = "Signal Lab";
        f.style = "Noise";
        return f;
    }
    // Finds the disc by title. When no row matches it returns the text "<gone>", so a missing row
    // compares unequal to both null and any stored value and the check fails instead of reading
    // nothing.
    QVariant field(const QString &title, const QString &field)
    {
        auto rs = catalogue.database()->openRecordset("Discs");
        rs->findFirst("CD Title", title);
        return rs->noMatch() ? QVariant("<gone>") : rs->value(field);
    }
};

} // namespace

TEST(CddbUpdate, refusalsWriteNothingAndNameTheBox)
{
    // Built with EditValues::dateText so the case types tomorrow in the same form the update
    // parses. The case lambda captures it by reference.
    const QString tomorrow = EditValues::dateText(QDate::currentDate().addDays(1));
    // A case changes otherwise valid fields, then names the expected start of the refusal message
    // and where the focus should go. An empty message marks a case that must succeed. "other disc"
    // differs only in letter case from the stored "Other Disc", yet it must be refused as a clash.
    struct Case
    {
        const char *name;
        std::function<void(CddbUpdate::Fields &)> change;
        QString message;
        CddbUpdate::Focus focus;
    } cases[] = {
        {"empty title", [](auto &f) { f.title.clear(); }, "CD Title is required.", CddbUpdate::Focus::Title},
        {"another disc's title", [](auto &f) { f.title = "other disc"; }, "The title \"other disc\" already exists.",
         CddbUpdate::Focus::Stay},
        {"a quote cannot widen the search", [](auto &f) { f.title = "x\" OR \"1\"=\"1"; }, "", CddbUpdate::Focus::Stay},
        {"letters as price", [](auto &f) { f.price = "twelve"; }, "Purchase Price must be numeric.",
         CddbUpdate::Focus::Price},
        {"no date", [](auto &f) { f.date = "31/31/2020"; }, "Purchase Date must be a valid date (m/d/yyyy).",
         CddbUpdate::Focus::Date},
        {"tomorrow", [&](auto &f) { f.date = tomorrow; }, "Purchase Date cannot be greater than today's date.",
         CddbUpdate::Focus::Date},
        {"unknown artist", [](auto &f) { f.artist = "Nobody Known"; }, "Error 3201", CddbUpdate::Focus::Stay},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, so a refusal that wrongly wrote cannot leave rows behind for
        // the next case.
        UpdateRun run;
        CddbUpdate::Fields f = run.fields();
        // Sets a value the fixture row never has, so any write would show up as a non-null display
        // at the check below.
        f.display = "CHANGED";
        c.change(f);
        // The second argument is the title the row was read under; the update finds the row by it.
        const CddbUpdate::Outcome out = CddbUpdate(run.catalogue.database()).update(f, "Test Tones");
        if (c.message.isEmpty()) {
            // Not a refusal: a title that only looks like SQL is stored as typed.
            EXPECT_TRUE(out.ok);
            EXPECT_EQ(run.field(f.title, "CD Player Display"), "CHANGED");
            continue;
        }
        EXPECT_FALSE(out.ok);
        // Compared with startsWith because a refusal can carry more text after the part the case
        // names.
        EXPECT_TRUE(out.message.startsWith(c.message)) << out.message.toStdString();
        EXPECT_EQ(out.focus, c.focus);
        // Display still null and artist unchanged together show that the refusal wrote nothing to
        // the row.
        EXPECT_TRUE(run.field("Test Tones", "CD Player Display").isNull());
        EXPECT_EQ(run.field("Test Tones", "Artist"), "Signal Lab");
    }
}

TEST(CddbUpdate, storesTheFieldsAndEmptyBoxesAsNull)
{
    UpdateRun run;
    // The display and price are preset so the update has stored values to overwrite. The display
    // box in fields() is empty, so a null display afterwards proves an empty box clears a stored
    // value.
    run.catalogue.database()->execute("UPDATE Discs SET \"CD Player Display\" = 'OLD', \"Purchase Price\" = 3 "
                                      "WHERE \"CD Title\" = 'Test Tones'");
    CddbUpdate::Fields f = run.fields();
    f.price = "12.5";
    f.date = EditValues::dateText(QDate::currentDate());
    const CddbUpdate::Outcome out = CddbUpdate(run.catalogue.database()).update(f, "Test Tones");
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(run.field("Test Tones", "CD Player Display").isNull());
    // Both sides go through priceText, so the check does not depend on the numeric type the column
    // hands back.
    EXPECT_EQ(EditValues::priceText(run.field("Test Tones", "Purchase Price")), EditValues::priceText(12.5));
    EXPECT_EQ(EditValues::dateText(run.field("Test Tones", "Purchase Date")), f.date);

    // A second update with the price and date boxes emptied must turn the values stored a moment
    // ago back into nulls.
    f.price.clear();
    f.date.clear();
    ASSERT_TRUE(CddbUpdate(run.catalogue.database()).update(f, "Test Tones").ok);
    EXPECT_TRUE(run.field("Test Tones", "Purchase Price").isNull());
    EXPECT_TRUE(run.field("Test Tones", "Purchase Date").isNull());
}

// A rename carries the disc's tracks; a change of letter case alone is no clash
// with the disc itself; the other disc is never touched.
TEST(CddbUpdate, renamesTheDiscByItsKey)
{
    // The first title changes only letter case, which must not clash with the disc itself; the
    // second is a real rename.
    for (const QString &title : {QString("TEST tones"), QString("Tones Renamed")}) {
        SCOPED_TRACE(title.toStdString());
        UpdateRun run;
        CddbUpdate::Fields f = run.fields();
        f.title = title;
        const CddbUpdate::Outcome out = CddbUpdate(run.catalogue.database()).update(f, "Test Tones");
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(out.storedTitle, title);
        EXPECT_EQ(run.field(title, "CD Title"), title);
        // The fixture has a single track with number 1, so this row is that track, and its title
        // shows the tracks followed the rename.
        auto tracks =
            run.catalogue.database()->openRecordset("SELECT \"CD Title\" FROM Tracks WHERE \"Track Number\" = 1", {});
        EXPECT_EQ(tracks->value("CD Title"), title);
        // The other disc keeps its artist and no row is added, so only the keyed row was written.
        EXPECT_EQ(run.field("Other Disc", "Artist"), "Signal Lab");
        EXPECT_EQ(run.catalogue.count("Discs"), 2);
    }
}

TEST(CddbUpdate, aDiscGoneSinceItWasReadIsRefused)
{
    UpdateRun run;
    run.catalogue.database()->execute("DELETE FROM Discs WHERE \"CD Title\" = 'Test Tones'");
    CddbUpdate::Fields f = run.fields();
    // A new title is used so that, if the update inserted instead of refusing, a row would appear.
    // A count of one means only Other Disc remains.
    f.title = "Brand New";
    const CddbUpdate::Outcome out = CddbUpdate(run.catalogue.database()).update(f, "Test Tones");
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains("no longer in the catalogue")) << out.message.toStdString();
    EXPECT_EQ(run.catalogue.count("Discs"), 1);
}
