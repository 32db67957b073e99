// The integer check that guards every numeric inspector row.
#include "model/IntegerText.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct IntegerCase {
    // Each row's name becomes part of a test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *text;
    // An empty optional means the text must be refused, which keeps a refusal apart from a valid
    // zero.
    std::optional<std::int32_t> expected;
};

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, readsExactlyTheAcceptedForms)
{
    const IntegerCase &row = GetParam();
    // Comparing whole optionals checks the acceptance and the value in one step. The text is
    // decoded as UTF-8 so that a row can hold a character outside ASCII as escaped bytes.
    EXPECT_EQ(parseInteger(QString::fromUtf8(row.text)), row.expected);
}

// The sign stands before the hex prefix, so "-$10" is -(1 * 16) = -16. Blanks are taken in front
// but not behind. Each end of the 32-bit range is paired with its neighbour outside: 2147483647 is
// taken, 2147483648 is refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntegerTextTest,
    testing::Values(
        IntegerCase{"decimal", "7000", 7000},
        IntegerCase{"leadingBlanksAndSign", "  -12", -12},
        IntegerCase{"plusSign", "+5", 5},
        IntegerCase{"dollarHex", "$1F", 31},
        IntegerCase{"lowerXHex", "x1f", 31},
        IntegerCase{"upperXHex", "X1F", 31},
        IntegerCase{"negativeHex", "-$10", -16},
        IntegerCase{"largest", "2147483647", 2147483647},
        IntegerCase{"smallest", "-2147483648", INT32_MIN},
        IntegerCase{"oneTooLarge", "2147483648", std::nullopt},
        IntegerCase{"oneTooSmall", "-2147483649", std::nullopt},
        IntegerCase{"farTooLarge", "99999999999999999999999", std::nullopt},
        IntegerCase{"hexTooLarge", "$100000000", std::nullopt},
        IntegerCase{"empty", "", std::nullopt},
        IntegerCase{"blanksOnly", "   ", std::nullopt},
        IntegerCase{"signOnly", "-", std::nullopt},
        IntegerCase{"prefixOnly", "$", std::nullopt},
        IntegerCase{"trailingBlank", "12 ", std::nullopt},
        IntegerCase{"word", "abc", std::nullopt},
        IntegerCase{"hexDigitsWithoutPrefix", "1F", std::nullopt},
        IntegerCase{"cStyleHex", "0x1F", std::nullopt},
        IntegerCase{"fraction", "1.5", std::nullopt},
        IntegerCase{"nonAsciiDigit", "\xd9\xa3", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase> &info) { return std::string(info.param.name); });

TEST(IntegerTextConversion, raisesTheConversionErrorWithTheText)
{
    EXPECT_EQ(toInteger(u"$10"), 16);
    try {
        // FAIL is reached only if the call returns. An exception of another type would pass the
        // handler by, and the test framework would report it as a failure.
        toInteger(u"abc");
        FAIL() << "no error raised";
    } catch (const ConvertError &error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}

} // namespace
