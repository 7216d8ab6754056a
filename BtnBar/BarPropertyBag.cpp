/*
 * Loads and saves the bar through a PropertyBagAccess. read pushes six settings through BtnBar's
 * setters and writes the rest straight into BarSettings. It then replaces every group and item
 * with the numbered entries and picks the open group and the selected item. write stores the same
 * names from BarModel, with groups and items numbered from 1 in collection order, which is the
 * order read rebuilds them in. Every bag access runs inside step, so one bad entry costs only that
 * entry.
 */
#include "BtnBar/BarPropertyBag.h"

#include "BtnBar/AutomationError.h"
#include "BtnBar/BarModel.h"
#include "BtnBar/BtnBar.h"
#include "BtnBar/PropertyBagAccess.h"

using namespace BarEnums;

namespace {

// These equal the start colours in BarSettings. They are passed as the default both when reading
// and when writing.
constexpr quint32 startBackColor = 0x80000010u;
constexpr quint32 startItemTextColor = 0x8000000Eu;

// Wraps a short so the default handed to the bag is a 16-bit value, matching the 16-bit settings
// it stands for.
QVariant int16(short value)
{
    return QVariant::fromValue(value);
}

// Runs one step of loading or saving; a failing step is skipped.
template<typename F>
void step(F &&body)
{
    // Only AutomationError is swallowed. Any other exception still leaves read or write.
    try {
        body();
    } catch (const AutomationError &) {
    }
}

} // namespace

namespace BarPropertyBag {

void read(PropertyBagAccess &bag, BtnBar &bar)
{
    BarModel &model = bar.model();
    using B = PropertyBagAccess;
    // Reads a string entry with an empty default and converts it through
    // PropertyBagAccess::toText.
    auto text = [&](const QString &name) { return B::toText(bag.read(name, QString())); };

    // Settings through their setters, with their notices and further steps.
    step([&] { bar.setItemHeight(B::toInt16(bag.read(QStringLiteral("ItemHeight"), int16(600)))); });
    // ItemWidth follows ItemHeight because setItemWidth re-centres the item column through a
    // layout, which uses the height already set.
    step([&] { bar.setItemWidth(B::toInt16(bag.read(QStringLiteral("ItemWidth"), int16(600)))); });
    // setImageList also looks up the named control, so the image list is resolved during loading.
    step([&] { bar.setImageList(text(QStringLiteral("ImageList"))); });
    step([&] { bar.setShowCaptions(B::toBoolean(bag.read(QStringLiteral("ShowCaptions"), true))); });
    step([&] {
        // Colours are stored as signed 32-bit values. The start value becomes negative as qint32,
        // and the cast back to uint restores the same 32 bits.
        bar.setItemTextColor(uint(B::toInt32(bag.read(QStringLiteral("ItemTextColor"), qint32(startItemTextColor)))));
    });
    step([&] { bar.setBackColor(uint(B::toInt32(bag.read(QStringLiteral("BackColor"), qint32(startBackColor))))); });

    // Counts start at 0, so a count that fails to read loads no groups or items of that kind.
    short groupCount = 0;
    short itemCount = 0;
    step([&] { groupCount = B::toInt16(bag.read(QStringLiteral("GroupCount"), qint32(0))); });
    step([&] { itemCount = B::toInt16(bag.read(QStringLiteral("ItemCount"), qint32(0))); });
    // Kept in the model so the open group can be chosen once the groups exist.
    step([&] { model.lastDesignGroup = B::toInt16(bag.read(QStringLiteral("LastDesignGroup"), int16(0))); });

    // The rest directly, without notice or redraw.
    BarSettings &s = model.settings;
    // A bag without BorderStyle yields bsFlat here, not the BarSettings start value.
    step([&] { s.borderStyle = B::toInt32(bag.read(QStringLiteral("BorderStyle"), qint32(bsFlat))); });
    step([&] { s.groupBtnHeight = B::toInt16(bag.read(QStringLiteral("GroupBtnHeight"), int16(300))); });
    step([&] { s.groupBtnVGap = B::toInt16(bag.read(QStringLiteral("GroupBtnVGap"), int16(15))); });
    step([&] { s.borderVGap = B::toInt16(bag.read(QStringLiteral("BorderVGap"), int16(15))); });
    step([&] { s.borderHGap = B::toInt16(bag.read(QStringLiteral("BorderHGap"), int16(15))); });
    step([&] { s.scrollBtnSize = B::toInt16(bag.read(QStringLiteral("ScrollBtnSize"), int16(195))); });
    step([&] { s.scrollBtnVGap = B::toInt16(bag.read(QStringLiteral("ScrollBtnVGap"), int16(30))); });
    step([&] { s.scrollBtnHGap = B::toInt16(bag.read(QStringLiteral("ScrollBtnHGap"), int16(60))); });
    step([&] { s.showFocusBorder = B::toBoolean(bag.read(QStringLiteral("ShowFocusBorder"), false)); });

    // The collections are indexed from 1. Each pass removes whatever group is first until none
    // remain.
    CItemCollection *groups = model.groups();
    while (!groups->isEmpty())
        step([&] { model.removeGroup(groups->at(1)->Key()); });

    // Entries are numbered from 1. A group whose entries fail is skipped, and the groups after it
    // move up one place.
    for (int n = 1; n <= groupCount; ++n) {
        step([&] {
            const QString caption = text(QStringLiteral("GroupCaption%1").arg(n));
            const QString key = text(QStringLiteral("GroupKey%1").arg(n));
            model.addGroup(caption, key);
        });
    }
    // The open group is chosen only when the bag names at least one group. Example:
    // LastDesignGroup 2 with three groups loaded opens the second. LastDesignGroup 5 with three
    // groups leaves openGroup as it was. LastDesignGroup 0 opens the first group.
    if (groupCount > 0) {
        const short last = model.lastDesignGroup;
        if (last != 0) {
            if (last >= 1 && last <= groups->count())
                model.openGroup = groups->at(last);
        } else if (!groups->isEmpty()) {
            model.openGroup = groups->at(1);
        }
    }

    for (int n = 1; n <= itemCount; ++n) {
        step([&] {
            // field returns a fallback for a single value that fails to read, so the item is still
            // added. Only a failing addItem drops the whole item. Both returns must deduce the
            // same type, hence short(0) beside the 16-bit read.
            auto field = [&](auto read, auto fallback) {
                try {
                    return read();
                } catch (const AutomationError &) {
                    return fallback;
                }
            };
            const QString groupKey = field([&] { return text(QStringLiteral("ItemGroup%1").arg(n)); }, QString());
            const QString caption = field([&] { return text(QStringLiteral("ItemCaption%1").arg(n)); }, QString());
            const QString key = field([&] { return text(QStringLiteral("ItemKey%1").arg(n)); }, QString());
            const short image = field(
                [&] { return B::toInt16(bag.read(QStringLiteral("ItemImageIndex%1").arg(n), int16(0))); }, short(0));
            model.addItem(groupKey, caption, key, image);
        });
    }
    // After loading, the first item becomes the selected item.
    if (!model.items()->isEmpty())
        model.selectedItem = model.items()->at(1);
}

void write(PropertyBagAccess &bag, BarModel &model)
{
    const BarSettings &s = model.settings;
    // def is left empty for settings that pass no default.
    auto put = [&](const QString &name, const QVariant &value, const QVariant &def = QVariant()) {
        step([&] { bag.write(name, value, def); });
    };
    put(QStringLiteral("ItemHeight"), int16(s.itemHeight), int16(600));
    put(QStringLiteral("ItemWidth"), int16(s.itemWidth), int16(600));
    put(QStringLiteral("ImageList"), s.imageList, QString());
    put(QStringLiteral("ShowCaptions"), s.showCaptions, true);
    put(QStringLiteral("ItemTextColor"), qint32(s.itemTextColor), qint32(startItemTextColor));
    put(QStringLiteral("BackColor"), qint32(s.backColor), qint32(startBackColor));
    // Written as 32-bit values. read takes them through toInt16.
    put(QStringLiteral("GroupCount"), qint32(model.groups()->count()), qint32(0));
    put(QStringLiteral("ItemCount"), qint32(model.items()->count()), qint32(0));
    // The position of the open group, which read uses to reopen it.
    put(QStringLiteral("LastDesignGroup"), int16(model.groupIndex()));
    put(QStringLiteral("BorderStyle"), qint32(s.borderStyle));
    put(QStringLiteral("GroupBtnHeight"), int16(s.groupBtnHeight));
    put(QStringLiteral("GroupBtnVGap"), int16(s.groupBtnVGap));
    put(QStringLiteral("BorderVGap"), int16(s.borderVGap));
    put(QStringLiteral("BorderHGap"), int16(s.borderHGap));
    put(QStringLiteral("ScrollBtnSize"), int16(s.scrollBtnSize));
    put(QStringLiteral("ScrollBtnVGap"), int16(s.scrollBtnVGap));
    put(QStringLiteral("ScrollBtnHGap"), int16(s.scrollBtnHGap));
    put(QStringLiteral("ShowFocusBorder"), s.showFocusBorder);
    // Numbering restarts at 1 for items, matching the names read looks for.
    int n = 1;
    for (const CItemPtr &group : model.groups()->objects()) {
        put(QStringLiteral("GroupCaption%1").arg(n), group->Caption(), QString());
        put(QStringLiteral("GroupKey%1").arg(n), group->Key(), QString());
        ++n;
    }
    n = 1;
    for (const CItemPtr &item : model.items()->objects()) {
        // Each item stores the key of its group, so read can put it back into that group.
        put(QStringLiteral("ItemGroup%1").arg(n), item->Group(), QString());
        put(QStringLiteral("ItemCaption%1").arg(n), item->Caption(), QString());
        put(QStringLiteral("ItemKey%1").arg(n), item->Key(), QString());
        put(QStringLiteral("ItemImageIndex%1").arg(n), int16(item->ImageIndex()), int16(0));
        ++n;
    }
}

} // namespace BarPropertyBag
