/*
 * Tests the stored control format and its property bag. A StoredControlData carries a name, a
 * ProgId, a class id and an ordered bag of typed entries. It is written to a device and read back
 * through read, and read must throw a ControlError for malformed text. ControlPropertyBag looks up
 * names without regard to case and keeps a value only while it differs from the default given when
 * it is written.
 */
#include "platform/control/ControlError.h"
#include "platform/control/StoredControlData.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

TEST(StoredControlData, WritesAndReadsBackTypedEntriesInOrder)
{
    StoredControlData data;
    data.name = QStringLiteral("obrMain");
    data.progId = QStringLiteral("Tavrine.BtnBar");
    data.classId = QStringLiteral("{x}");
    // Each value exercises a different case: embedded quotes, a short, a negative int, false, and
    // the empty string, which must survive as an entry rather than vanish.
    data.bag().append(QStringLiteral("ImageList"), QStringLiteral("say \"hi\""));
    data.bag().append(QStringLiteral("LastDesignGroup"), QVariant::fromValue(short(3)));
    data.bag().append(QStringLiteral("BackColor"), int(0x80000010));
    data.bag().append(QStringLiteral("ShowFocusBorder"), false);
    data.bag().append(QStringLiteral("GroupKey10"), QStringLiteral(""));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    data.write(buffer);
    // The write leaves the position at the end, so the buffer is rewound before read.
    buffer.seek(0);
    const StoredControlData back = StoredControlData::read(buffer);
    EXPECT_EQ(back.name, data.name);
    EXPECT_EQ(back.progId, data.progId);
    EXPECT_EQ(back.classId, data.classId);
    ASSERT_EQ(back.bag().entries().size(), data.bag().entries().size());
    for (size_t i = 0; i < data.bag().entries().size(); ++i) {
        EXPECT_EQ(back.bag().entries()[i].name, data.bag().entries()[i].name);
        EXPECT_EQ(back.bag().entries()[i].value, data.bag().entries()[i].value);
        // Comparing type ids as well as values shows that a short stays a short and an int stays
        // an int after the round trip.
        EXPECT_EQ(back.bag().entries()[i].value.typeId(), data.bag().entries()[i].value.typeId());
    }
}

TEST(StoredControlData, MalformedFilesAreRejectedWithTheirLine)
{
    // Each text breaks at least one rule: a Property line outside a Begin block, an Integer value
    // above 16-bit range, a block without End, a string without quotes, a Boolean that is neither
    // value, a Long above 32-bit range, a Single and a Double that do not parse, and an unknown
    // type name.
    for (const char *text :
         {"Property X As Integer = 1\n", "Begin Control a\n  ProgId = p\n  Property X As Integer = 70000\nEnd\n",
          "Begin Control a\n  ProgId = p\n", "Begin Control a\n  Property S As String = unquoted\nEnd\n",
          "Begin Control a\n  ProgId = p\n  Property B As Boolean = Maybe\nEnd\n",
          "Begin Control a\n  ProgId = p\n  Property L As Long = 3000000000\nEnd\n",
          "Begin Control a\n  ProgId = p\n  Property F As Single = abc\nEnd\n",
          "Begin Control a\n  ProgId = p\n  Property D As Double = 1.5x\nEnd\n",
          "Begin Control a\n  ProgId = p\n  Property T As Decimal = 1\nEnd\n"}) {
        QByteArray bytes(text);
        // The buffer wraps bytes, which must outlive it; both live only for one loop pass.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(StoredControlData::read(buffer), ControlError) << text;
    }
}

TEST(ControlPropertyBag, NamesIgnoreCaseAndDefaultsAreNotStored)
{
    ControlPropertyBag bag;
    // The value equals the default, so nothing is stored.
    bag.WriteProperty(QStringLiteral("ItemHeight"), QVariant::fromValue(short(600)), QVariant::fromValue(short(600)));
    EXPECT_TRUE(bag.entries().empty());
    // An absent entry reads back as the default passed to ReadProperty, which here is an int 600
    // and not the short that was written.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("itemheight"), 600), QVariant(600));
    bag.WriteProperty(QStringLiteral("ItemHeight"), QVariant::fromValue(short(480)), QVariant::fromValue(short(600)));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("ITEMHEIGHT"), 600), QVariant::fromValue(short(480)));
    // Writing the default again removes the stored value.
    bag.WriteProperty(QStringLiteral("itemHeight"), QVariant::fromValue(short(600)), QVariant::fromValue(short(600)));
    EXPECT_TRUE(bag.entries().empty());
    // Without a default argument the value is stored whatever it is.
    bag.WriteProperty(QStringLiteral("BorderStyle"), 1);
    EXPECT_EQ(bag.entries().size(), 1u);
}

} // namespace
