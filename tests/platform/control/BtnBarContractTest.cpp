// What the main window uses of the navigation bar, resolved through the plugin
// and the late-bound wrapper exactly as the program does, so that a renamed
// member or a changed argument type fails here and not at run time.
#include "platform/control/ControlError.h"
#include "platform/control/ControlLoader.h"

#include <gtest/gtest.h>

namespace {

// Shorthand meta types for the text and 16-bit integer arguments the host passes.
const QMetaType text = QMetaType::fromType<QString>();
const QMetaType int16 = QMetaType::fromType<short>();

// Each test gets a new bar created by the loader from the build's plugin directory. The bar is
// parented to a window that is declared first and so outlives it. The assertion in SetUp ends the
// test when the bar cannot be created.
class BtnBarContract : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar = ControlLoader({QStringLiteral(TAVRINE_PLUGIN_DIR)}).create(QStringLiteral("Tavrine.BtnBar"), &window);
        ASSERT_FALSE(bar.isNull());
    }

    QWidget window;
    LateBoundObject bar;
};

// One method as the host calls it: its name, the exact parameter types of one overload, and the
// dispatch id it must have.
struct MethodContract
{
    const char *name;
    QList<QMetaType> parameters;
    qint64 dispatchId;
};

TEST_F(BtnBarContract, MethodsTheHostCallsExistWithTheirArgumentTypes)
{
    // Overloads share one name and one dispatch id; hasMethod checks each parameter list
    // separately.
    const QList<MethodContract> methods{
        {"AddGroup", {text, text}, 0x6003000A},
        {"AddGroup", {text, text, int16}, 0x6003000A},
        {"AddItem", {text, text, text, int16}, 0x6003000B},
        {"AddItem", {text, text, text, int16, int16}, 0x6003000B},
        {"RemoveGroup", {text}, 0x6003000C},
        {"RemoveItem", {text}, 0x6003000D},
        {"ChangeGroup", {text}, 0x6003000E},
        {"Refresh", {}, 0x6003000F},
        {"Clear", {}, 0x60030010},
        {"HitTest", {QMetaType::fromType<float>(), QMetaType::fromType<float>()}, 0x60030029},
    };
    for (const MethodContract &m : methods) {
        // Streaming the name shows which entry failed.
        EXPECT_TRUE(bar.hasMethod(QString::fromLatin1(m.name), m.parameters)) << m.name;
        EXPECT_EQ(bar.dispatchId(QString::fromLatin1(m.name)), m.dispatchId) << m.name;
    }
}

TEST_F(BtnBarContract, PropertiesTheHostUsesExistWithTheirTypes)
{
    // The bool flag passed to hasProperty is checked along with the type; it is true for ImageList
    // and State and false for Items and CurrentGroup.
    EXPECT_TRUE(bar.hasProperty(QStringLiteral("ImageList"), text, true));
    EXPECT_EQ(bar.dispatchId(QStringLiteral("ImageList")), 0x68030006);
    EXPECT_TRUE(bar.hasProperty(QStringLiteral("Items"), QMetaType::fromType<QObject *>(), false));
    EXPECT_EQ(bar.dispatchId(QStringLiteral("Items")), 0x4003001E);
    EXPECT_TRUE(bar.hasProperty(QStringLiteral("CurrentGroup"), text, false));

    // AddGroup takes a caption and then a key; AddItem takes the group key, a caption, the item
    // key and an image index, so this item's key is "1CD Player".
    bar.call(QStringLiteral("AddGroup"), {"CD Player", "1"});
    bar.call(QStringLiteral("AddItem"), {"1", "CD Player", "1CD Player", 1});
    // Items returns a collection object, and its Item method finds an item by its key.
    LateBoundObject item = bar.getObject(QStringLiteral("Items")).callObject(QStringLiteral("Item"), {"1CD Player"});
    ASSERT_FALSE(item.isNull());
    EXPECT_TRUE(item.hasProperty(QStringLiteral("State"), int16, true));
    EXPECT_EQ(item.dispatchId(QStringLiteral("State")), 0x68030005);
}

TEST_F(BtnBarContract, EventsTheHostHandlesExistWithTextKeys)
{
    EXPECT_TRUE(bar.hasMethod(QStringLiteral("ItemClick"), {text}, QMetaMethod::Signal));
    EXPECT_TRUE(bar.hasMethod(QStringLiteral("GroupClick"), {text}, QMetaMethod::Signal));
    // Events have dispatch ids of their own, queried under the "Event." prefix.
    EXPECT_EQ(bar.dispatchId(QStringLiteral("Event.ItemClick")), 1);
    EXPECT_EQ(bar.dispatchId(QStringLiteral("Event.GroupClick")), 2);
}

TEST_F(BtnBarContract, TheHostsWayOfBuildingTheBarWorks)
{
    // The same calls and order the host uses: image list, three groups keyed "1" to "3", an item,
    // a group change, an item state, then Refresh.
    bar.set(QStringLiteral("ImageList"), "imgNavBar");
    for (const char *key : {"1", "2", "3"})
        bar.call(QStringLiteral("AddGroup"), {QStringLiteral("Group %1").arg(key), key});
    bar.call(QStringLiteral("AddItem"), {"3", "Properties", "3Properties", 5});
    bar.call(QStringLiteral("ChangeGroup"), {3}); // a number arrives as its text
    EXPECT_EQ(bar.get(QStringLiteral("CurrentGroup")).toString(), QStringLiteral("3"));
    LateBoundObject item = bar.getObject(QStringLiteral("Items")).callObject(QStringLiteral("Item"), {"3Properties"});
    item.set(QStringLiteral("State"), 4);
    EXPECT_EQ(item.get(QStringLiteral("State")).toInt(), 4);
    bar.call(QStringLiteral("Refresh"));
}

TEST_F(BtnBarContract, ErrorsOfTheBarReachTheHostWithTheirNumbers)
{
    // Creates group key "a", so the cases below have a key to collide with.
    bar.call(QStringLiteral("AddGroup"), {"A", "a"});
    struct Case
    {
        const char *method;
        QVariantList arguments;
        int number;
    };
    // "A" differs from the existing key "a" only in case and still raises 457. Missing keys for
    // ChangeGroup and RemoveItem raise 5, and a position of 7 with one group raises 9.
    const QList<Case> cases{
        {"AddGroup", {"again", "A"}, 457},
        {"ChangeGroup", {"9"}, 5},
        {"RemoveItem", {"none"}, 5},
        {"AddGroup", {"far", "b", 7}, 9},
    };
    for (const Case &c : cases) {
        try {
            bar.call(QString::fromLatin1(c.method), c.arguments);
            ADD_FAILURE() << c.method << " did not fail";
        } catch (const ControlError &e) {
            EXPECT_EQ(e.number(), c.number) << c.method;
            // Every error must carry a description as well as its number.
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
    try {
        bar.getObject(QStringLiteral("Items")).callObject(QStringLiteral("Item"), {"missing"});
        ADD_FAILURE() << "lookup of a missing key did not fail";
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number(), 5);
    }
    // A call after a failure starts clean.
    EXPECT_NO_THROW(bar.call(QStringLiteral("ChangeGroup"), {"A"}));
}

TEST_F(BtnBarContract, EventsAreConnectedByName)
{
    QStringList received;
    // The handler receives the event's arguments as a list; the first one is the group key.
    bar.connectEvent(QStringLiteral("GroupClick"), [&](const QVariantList &a) { received << a.value(0).toString(); });
    // An unknown event name raises ControlError instead of connecting nothing silently.
    EXPECT_THROW(bar.connectEvent(QStringLiteral("NoSuchEvent"), [](const QVariantList &) {}), ControlError);
    // Invoking the signal on the bar's own thread delivers it at once, so received is filled
    // before the check.
    QMetaObject::invokeMethod(bar.object(), "GroupClick", Q_ARG(QString, QStringLiteral("2")));
    EXPECT_EQ(received, QStringList{"2"});
}

TEST(ControlLoader, MissingPluginIsAnErrorTheHostCanShow)
{
    QWidget window;
    try {
        ControlLoader({QStringLiteral("/nonexistent/controls")}).create(QStringLiteral("Tavrine.BtnBar"), &window);
        FAIL() << "created a control without its plugin";
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number(), ControlError::CannotCreateControl);
        // The description names both the control and the directories searched, so the host can
        // show where it looked.
        EXPECT_TRUE(e.description().contains(QStringLiteral("Tavrine.BtnBar")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("/nonexistent/controls")));
    }
}

TEST(ControlLoader, FindsThePluginInTheBuildTreeByDefault)
{
    // A default loader with no directories still finds the plugin under the build tree, and the
    // lower-case name finds it too.
    const QString plugin = ControlLoader().pluginFor(QStringLiteral("tavrine.btnbar"));
    EXPECT_TRUE(plugin.startsWith(QStringLiteral(TAVRINE_PLUGIN_DIR))) << plugin.toStdString();
}

TEST(ControlLoader, StoredMainWindowDataCreatesTheBarWithItsSettings)
{
    QWidget window;
    // Loads the main window's stored bar data from the program's resources.
    const StoredControlData data = StoredControlData::readFile(QStringLiteral(":/controls/frmMain.obrMain.ctl"));
    LateBoundObject bar = ControlLoader().create(data, &window);
    EXPECT_EQ(bar.object()->objectName(), QStringLiteral("obrMain"));
    EXPECT_EQ(bar.get(QStringLiteral("ImageList")).toString(), QStringLiteral("imgNavBar"));
    EXPECT_EQ(bar.get(QStringLiteral("GroupBtnHeight")).toInt(), 280);
    // The created object's ClassId class info must equal the class id in the stored data.
    EXPECT_EQ(bar.object()->metaObject()->classInfo(bar.object()->metaObject()->indexOfClassInfo("ClassId")).value(),
              data.classId.toStdString());

    StoredControlData saved = data;
    // Saving into a copy must produce the same entries, by name and in the same order, as were
    // read.
    ControlLoader::save(bar, saved);
    ASSERT_EQ(saved.bag().entries().size(), data.bag().entries().size());
    for (size_t i = 0; i < data.bag().entries().size(); ++i)
        EXPECT_EQ(saved.bag().entries()[i].name, data.bag().entries()[i].name);
}

} // namespace
