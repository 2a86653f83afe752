/*
 * Compares formatted numbers and prices with the exact text for English and French, down to the
 * kind of space.
 */
#include <gtest/gtest.h>

#include "engine/text/numbers.h"

namespace tsr::engine {
namespace {

// The sign that French puts between groups of digits: a narrow space, at which no line breaks.
constexpr char kNarrowSpace[] = "\u202F";

TEST(Numbers, GroupAsTheLanguageDoes) {
    const std::string fr = kNarrowSpace;
    // 2.25 lies exactly between two results and goes to the even digit, 2.2. An empty locale is
    // accepted, and a tag that is no locale still groups as English does.
    const struct {
        double value;
        const char* locale;
        int decimals;
        std::string text;
    } cases[] = {
        {1200, "en-US", 0, "1,200"},
        {1200, "fr-FR", 0, "1" + fr + "200"},
        {1234567, "fr", 0, "1" + fr + "234" + fr + "567"},
        {999, "fr", 0, "999"},
        {-5000, "en", 0, "-5,000"},
        {2.5, "fr", 1, "2,5"},
        {2.25, "en", 1, "2.2"},
        {12345.675, "fr", 2, "12" + fr + "345,68"},
        {7, "", 0, "7"},
        {7000, "no-such-tag!", 0, "7,000"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.value << " " << test.locale);
        EXPECT_EQ(Numbers::Grouped(test.value, test.locale, test.decimals), test.text);
    }
    // A whole number is exact at any size.
    EXPECT_EQ(Numbers::Grouped(int64_t{9'007'199'254'740'993}, "en", 2), "9,007,199,254,740,993.00");
    // Whole numbers have their own path: the value above is 2^53 + 1, which a double can't hold.
    // Without a count of decimals none are written.
    EXPECT_EQ(Numbers::Grouped(int64_t{1200}, "fr"), "1" + fr + "200");
}

TEST(Numbers, WritePricesInTheLocalesForm) {
    EXPECT_EQ(Numbers::Price(0.99, "USD", "en-US"), "$0.99");
    EXPECT_EQ(Numbers::Price(0.99, "EUR", "fr-FR"), "0,99\u00A0€");
    EXPECT_EQ(Numbers::Price(1299.5, "EUR", "fr-FR"), "1" + std::string(kNarrowSpace) + "299,50\u00A0€");
    // French writes $US for the dollar, after the amount and a no-break space.
    EXPECT_EQ(Numbers::Price(0.99, "USD", "fr-FR"), "0,99\u00A0$US");
    EXPECT_EQ(Numbers::CurrencyOf("fr-FR"), "EUR");
    EXPECT_EQ(Numbers::CurrencyOf("en-US"), "USD");
    // A language without a region names no country, so it has no currency and the result is empty.
    EXPECT_EQ(Numbers::CurrencyOf("fr"), "");
}

}  // namespace
}  // namespace tsr::engine
