/*
 * Checks how the late-bound wrapper converts arguments, using a table of cases, and which error
 * numbers it raises for an unknown member, a missing argument and an empty wrapper. Each
 * ConversionCase holds an input value, a target type, and either the expected result or the error
 * number that convert must throw. A case with error 0 must convert without throwing, and its
 * result must have exactly the target type.
 */
#include "platform/control/ControlError.h"
#include "platform/control/LateBoundObject.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One conversion row: a name that becomes the test's suffix, the input, the target meta type, the
// expected value, and an error number that is 0 when the conversion must succeed.
struct ConversionCase
{
    const char *name;
    QVariant value;
    QMetaType type;
    QVariant expected;
    int error;
};

class Conversion : public ::testing::TestWithParam<ConversionCase>
{};

TEST_P(Conversion, ArgumentsAreConvertedAsTheAutomationLayerDid)
{
    const ConversionCase &c = GetParam();
    // Either branch can fail the case: a result with a nonzero expected error fails the first
    // check, and a throw with an expected error of 0 fails the check in the catch.
    try {
        const QVariant result = LateBoundObject::convert(c.value, c.type);
        EXPECT_EQ(c.error, 0);
        // Comparing meta types catches a result that is equal in value but has another type, such
        // as an int where a short is required.
        EXPECT_EQ(result.metaType(), c.type);
        EXPECT_EQ(result, c.expected);
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number(), c.error);
    }
}

// Shorthand target types: text, 16-bit integer, and an unsigned 32-bit value for colours.
const QMetaType text = QMetaType::fromType<QString>();
const QMetaType int16 = QMetaType::fromType<short>();
const QMetaType colour = QMetaType::fromType<uint>();

// Leading and trailing blanks around digits are accepted. A half rounds to the even neighbour, so
// 2.5 gives 2. 40000 is beyond the short range and raises 6, and non-numeric text raises 13. A
// negative int converts to uint with its bits unchanged. Text "true" gives a boolean, and a
// boolean gives the text "True".
INSTANTIATE_TEST_SUITE_P(
    Table, Conversion,
    ::testing::Values(ConversionCase{"number_to_text", 3, text, QStringLiteral("3"), 0},
                      ConversionCase{"negative_number_to_text", -12, text, QStringLiteral("-12"), 0},
                      ConversionCase{"boolean_to_text", true, text, QStringLiteral("True"), 0},
                      ConversionCase{"text_to_int16", QStringLiteral(" 42 "), int16, QVariant::fromValue(short(42)), 0},
                      ConversionCase{"half_rounds_to_even", 2.5, int16, QVariant::fromValue(short(2)), 0},
                      ConversionCase{"overflow", 40000, int16, QVariant(), 6},
                      ConversionCase{"not_a_number", QStringLiteral("abc"), int16, QVariant(), 13},
                      ConversionCase{"negative_colour_bit_pattern", int(0x80000010), colour,
                                     QVariant::fromValue(uint(0x80000010)), 0},
                      ConversionCase{"text_true_to_boolean", QStringLiteral("true"), QMetaType::fromType<bool>(), true,
                                     0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LateBoundObject, UnknownMembersAndMissingArgumentsFailWithTheirNumbers)
{
    // A plain widget shows that the wrapper reaches ordinary meta-object members, not only those
    // of plugin controls.
    QWidget plain;
    LateBoundObject object(&plain);
    try {
        object.call(QStringLiteral("NoSuchMethod"));
        FAIL();
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number(), ControlError::NoSuchMember);
    }
    try {
        // setWindowTitle exists but takes one argument, so a call with none raises
        // ArgumentNotOptional rather than NoSuchMember.
        object.call(QStringLiteral("setWindowTitle"));
        FAIL();
    } catch (const ControlError &e) {
        EXPECT_EQ(e.number(), ControlError::ArgumentNotOptional);
    }
    // The upper-case name still finds objectName, and the number 12 arrives as the text "12".
    object.set(QStringLiteral("OBJECTNAME"), 12);
    EXPECT_EQ(plain.objectName(), QStringLiteral("12"));
    // A default-constructed wrapper holds no object, so any access raises a ControlError.
    EXPECT_THROW(LateBoundObject().get(QStringLiteral("x")), ControlError);
}

} // namespace
