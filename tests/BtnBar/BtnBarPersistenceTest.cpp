/*
 * Checks that a BtnBar writes its settings to a ControlPropertyBag and reads them back. One group
 * of tests fixes which entries a save writes, in what order and with what value types, for a new
 * bar and for one with groups and items. A table of bags checks the values reading falls back to
 * when an entry is absent, duplicated, out of range or given as text. Other tests check that a
 * load replaces the groups and items already present, and that the main window's stored data loads
 * and then saves to the same entries. Each test builds its own bars; the only shared state is the
 * constant twoGroups list.
 */
#include "BtnBar/BtnBar.h"
#include "platform/control/ControlPropertyBag.h"
#include "platform/control/StoredControlData.h"

#include <gtest/gtest.h>

using namespace BarEnums;

namespace {

// Returns the entry names in the order the bag holds them, so a test can compare the whole write
// order as one list.
QStringList names(const ControlPropertyBag &bag)
{
    QStringList out;
    for (const auto &e : bag.entries())
        out << e.name;
    return out;
}

// A bar with no groups or items writes only these ten entries, and in exactly this order.
TEST(BtnBarPersistence, ANewBarStoresOnlyTheEntriesAlwaysWritten)
{
    BtnBar bar;
    ControlPropertyBag bag;
    bar.WriteProperties(&bag);
    EXPECT_EQ(names(bag),
              (QStringList{"LastDesignGroup", "BorderStyle", "GroupBtnHeight", "GroupBtnVGap", "BorderVGap",
                           "BorderHGap", "ScrollBtnSize", "ScrollBtnVGap", "ScrollBtnHGap", "ShowFocusBorder"}));
    // The expected values match the entries by position: most are shorts, BorderStyle is the int 2
    // and ShowFocusBorder is a bool.
    const QVariantList values{QVariant::fromValue(short(0)),   2,
                              QVariant::fromValue(short(300)), QVariant::fromValue(short(0)),
                              QVariant::fromValue(short(15)),  QVariant::fromValue(short(15)),
                              QVariant::fromValue(short(195)), QVariant::fromValue(short(30)),
                              QVariant::fromValue(short(60)),  false};
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(bag.entries()[size_t(i)].value, values[i]) << i;
        // The type is compared as well as the value, so a value written as an int where a short is
        // expected fails this check.
        EXPECT_EQ(bag.entries()[size_t(i)].value.typeId(), values[i].typeId()) << i;
    }
}

TEST(BtnBarPersistence, ElevenGroupsWithTheThirdOpenRoundTrip)
{
    BtnBar bar;
    for (int g = 1; g <= 11; ++g)
        bar.AddGroup(QStringLiteral("Group %1").arg(g), QStringLiteral("g%1").arg(g));
    bar.AddItem(QStringLiteral("g3"), QStringLiteral("With picture"), QStringLiteral("a"), 4);
    bar.AddItem(QStringLiteral("g1"), QString(), QStringLiteral("b"), 0);
    bar.ChangeGroup(QStringLiteral("g3"));
    bar.setItemHeight(480);
    bar.setBackColor(0x00FF8000);
    bar.setItemCaptionPos(icRight);
    bar.setItemVertGap(100);
    // Items are indexed from 1, so this disables item "a", the first one added.
    bar.model().items()->at(1)->setState(isDisabled);

    ControlPropertyBag bag;
    bar.WriteProperties(&bag);
    const QStringList written = names(bag);
    // With these settings changed, ItemHeight, BackColor, GroupCount and ItemCount are the first
    // four entries written.
    EXPECT_EQ(written.mid(0, 4), (QStringList{"ItemHeight", "BackColor", "GroupCount", "ItemCount"}));
    // LastDesignGroup is the open group's index counted from 1: g3 is the third group, so it is 3.
    EXPECT_EQ(bag.value("LastDesignGroup"), QVariant::fromValue(short(3)));
    EXPECT_EQ(bag.value("GroupCount"), QVariant(11));
    EXPECT_EQ(bag.value("GroupKey10"), QVariant(QStringLiteral("g10")));
    EXPECT_TRUE(written.contains("GroupCaption11"));
    // Each group's caption is written directly before its key.
    EXPECT_EQ(written.indexOf("GroupCaption1") + 1, written.indexOf("GroupKey1"));
    EXPECT_EQ(written.mid(written.indexOf("ItemGroup1"), 4),
              (QStringList{"ItemGroup1", "ItemCaption1", "ItemKey1", "ItemImageIndex1"}));
    // Item "b" has an empty caption and image index 0, and neither entry is written for it.
    EXPECT_FALSE(written.contains("ItemCaption2"));
    EXPECT_FALSE(written.contains("ItemImageIndex2"));

    BtnBar loaded;
    loaded.ReadProperties(&bag);
    EXPECT_EQ(loaded.takeAutomationError().value("number").toInt(), 0);
    EXPECT_EQ(loaded.model().groups()->count(), 11);
    EXPECT_EQ(loaded.CurrentGroup(), QStringLiteral("g3"));
    EXPECT_EQ(loaded.model().groups()->at(10)->Caption(), QStringLiteral("Group 10"));
    ASSERT_EQ(loaded.model().items()->count(), 2);
    const CItemPtr first = loaded.model().items()->at(1);
    EXPECT_EQ(first->Group(), QStringLiteral("g3"));
    EXPECT_EQ(first->ImageIndex(), 4);
    // The disabled state is not stored, so the item loads in the flat state.
    EXPECT_EQ(first->State(), isFlat);
    EXPECT_EQ(loaded.model().items()->at(2)->ImageIndex(), 0);
    EXPECT_EQ(loaded.SelectedItem(), first);
    EXPECT_EQ(loaded.ItemHeight(), 480);
    EXPECT_EQ(loaded.BackColor(), 0x00FF8000u);
    // Not stored: they load back as a new bar has them.
    EXPECT_EQ(loaded.ItemCaptionPos(), icBottom);
    EXPECT_EQ(loaded.ItemVertGap(), 200);
}

// One table row: bag entries appended in this order, then the open group key, border style and
// GroupBtnVGap that the bar must have after reading them.
struct ReadCase
{
    const char *name;
    std::vector<std::pair<const char *, QVariant>> entries;
    const char *openGroup;
    int borderStyle;
    short groupBtnVGap;
};

class BagReading : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(BagReading, AbsentAndUnusableEntriesTakeTheirReadDefaults)
{
    ControlPropertyBag bag;
    for (const auto &[name, value] : GetParam().entries)
        bag.append(QString::fromLatin1(name), value);
    BtnBar bar;
    bar.ReadProperties(&bag);
    EXPECT_EQ(bar.CurrentGroup(), QString::fromLatin1(GetParam().openGroup));
    EXPECT_EQ(bar.BorderStyle(), GetParam().borderStyle);
    EXPECT_EQ(bar.GroupBtnVGap(), GetParam().groupBtnVGap);
}

// Two groups with keys "a" and "b", the base for most rows.
const std::vector<std::pair<const char *, QVariant>> twoGroups{
    {"GroupCount", 2}, {"GroupKey1", "a"}, {"GroupKey2", "b"}};

// The base is taken by value and extended, so twoGroups itself stays unchanged for the other rows.
std::vector<std::pair<const char *, QVariant>> with(std::vector<std::pair<const char *, QVariant>> base,
                                                    std::vector<std::pair<const char *, QVariant>> more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Rows: an absent gap reads as 15 and an absent border as flat; a LastDesignGroup of 5 with only
// two groups opens the first one; key "A" is skipped as a duplicate of "a", so index 2 names "c";
// 70000 does not fit a short, so the gap keeps the new bar's 0 while BorderStyle 2 still reads as
// sunken; the text "7" is converted to 7.
INSTANTIATE_TEST_SUITE_P(
    Table, BagReading,
    ::testing::Values(
        ReadCase{"empty_bag", {}, "", bsFlat, 15},
        ReadCase{"last_design_group_2", with(twoGroups, {{"LastDesignGroup", 2}}), "b", bsFlat, 15},
        ReadCase{"last_design_group_beyond_the_groups", with(twoGroups, {{"LastDesignGroup", 5}}), "a", bsFlat, 15},
        ReadCase{
            "duplicate_key_skipped",
            {{"GroupCount", 3}, {"GroupKey1", "a"}, {"GroupKey2", "A"}, {"GroupKey3", "c"}, {"LastDesignGroup", 2}},
            "c",
            bsFlat,
            15},
        // A step that fails is skipped: the value stays as the new bar has it.
        ReadCase{"overflowing_value_skipped", with(twoGroups, {{"GroupBtnVGap", 70000}, {"BorderStyle", 2}}), "a",
                 bsSunken, 0},
        ReadCase{"text_value_converted", with(twoGroups, {{"GroupBtnVGap", "7"}}), "a", bsFlat, 7}),
    [](const auto &info) { return std::string(info.param.name); });

// Once the open group is removed, the save writes LastDesignGroup 0, and loading that value opens
// the first group, "a".
TEST(BtnBarPersistence, SavedAfterItsOpenGroupWasRemovedLoadsWithTheFirstOpen)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("A"), QStringLiteral("a"));
    bar.AddGroup(QStringLiteral("B"), QStringLiteral("b"));
    bar.ChangeGroup(QStringLiteral("b"));
    bar.RemoveGroup(QStringLiteral("b"));
    bar.AddGroup(QStringLiteral("C"), QStringLiteral("c"));
    ControlPropertyBag bag;
    bar.WriteProperties(&bag);
    EXPECT_EQ(bag.value("LastDesignGroup"), QVariant::fromValue(short(0)));
    BtnBar loaded;
    loaded.ReadProperties(&bag);
    EXPECT_EQ(loaded.CurrentGroup(), QStringLiteral("a"));
}

// The bag holds one group and no items, so after loading, the old group and its item are gone.
TEST(BtnBarPersistence, LoadingReplacesTheGroupsAndItemsPresent)
{
    BtnBar bar;
    bar.AddGroup(QStringLiteral("Old"), QStringLiteral("old"));
    bar.AddItem(QStringLiteral("old"), QStringLiteral("x"), QStringLiteral("x"), 0);
    ControlPropertyBag bag;
    bag.append("GroupCount", 1);
    bag.append("GroupKey1", "new");
    bar.ReadProperties(&bag);
    EXPECT_EQ(bar.model().groups()->count(), 1);
    EXPECT_EQ(bar.model().groups()->at(1)->Key(), QStringLiteral("new"));
    EXPECT_EQ(bar.model().items()->count(), 0);
}

// The main window's stored data, shipped in the program's resources.
TEST(BtnBarPersistence, MainWindowStoredDataLoadsTheMainWindowBar)
{
    // The file is read from the program's Qt resources.
    const StoredControlData data = StoredControlData::readFile(QStringLiteral(":/controls/frmMain.obrMain.ctl"));
    EXPECT_EQ(data.name, QStringLiteral("obrMain"));
    EXPECT_EQ(data.progId, QStringLiteral("Tavrine.BtnBar"));
    QWidget window;
    BtnBar bar(&window);
    // ReadProperties takes a non-const pointer, so the constant bag from the file is cast to fit
    // it.
    bar.ReadProperties(const_cast<ControlPropertyBag *>(&data.bag()));
    EXPECT_EQ(bar.ImageList(), QStringLiteral("imgNavBar"));
    EXPECT_EQ(bar.model().groups()->count(), 0);
    EXPECT_EQ(bar.model().items()->count(), 0);
    EXPECT_EQ(bar.BorderStyle(), bsSunken);
    EXPECT_EQ(bar.GroupBtnHeight(), 280);
    EXPECT_EQ(bar.GroupBtnVGap(), 0);
    EXPECT_EQ(bar.BorderVGap(), 15);
    EXPECT_EQ(bar.BorderHGap(), 15);
    EXPECT_EQ(bar.ScrollBtnSize(), 195);
    EXPECT_EQ(bar.ScrollBtnVGap(), 30);
    EXPECT_EQ(bar.ScrollBtnHGap(), 60);
    EXPECT_FALSE(bar.ShowFocusBorder());
    // ItemHeight, ItemWidth, ShowCaptions, colours, gap and caption position come from the file
    // and are checked too.
    EXPECT_EQ(bar.ItemHeight(), 600);
    EXPECT_EQ(bar.ItemWidth(), 600);
    EXPECT_TRUE(bar.ShowCaptions());
    EXPECT_EQ(bar.BackColor(), 0x80000010u);
    EXPECT_EQ(bar.ItemTextColor(), 0x8000000Eu);
    EXPECT_EQ(bar.ItemVertGap(), 200);
    EXPECT_EQ(bar.ItemCaptionPos(), icBottom);
    EXPECT_EQ(bar.LastDesignGroup(), 0);
    // Saving it again gives the same entries in the same order.
    ControlPropertyBag saved;
    bar.WriteProperties(&saved);
    // The names must match first, so that entry i on each side is the same entry when the values
    // are compared by position.
    ASSERT_EQ(names(saved), names(data.bag()));
    for (size_t i = 0; i < saved.entries().size(); ++i)
        EXPECT_EQ(saved.entries()[i].value, data.bag().entries()[i].value) << saved.entries()[i].name.toStdString();
}

} // namespace
