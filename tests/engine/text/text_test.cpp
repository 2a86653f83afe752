/*
 * Pins down the text helpers by example: number formats, UTF-16 lengths and cuts, caseless
 * comparison, integer parsing, Base64, percent encoding, GUIDs and regular expressions. Most tests
 * pair an input with its exact result and add inputs that must be refused or left as they are.
 */
#include <gtest/gtest.h>

#include "engine/base/checked.h"
#include "engine/text/encoding.h"
#include "engine/text/format.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"
#include "engine/text/utf16.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

TEST(Format, StylesNumbers) {
    // Rounding works on the decimal digits as written, with halves away from zero: 2.675f is
    // stored slightly below 2.675 and still gives 2.68. A result of zero loses its minus sign.
    // 16777217 is 2^24 + 1, which a float can't hold, so whole numbers must not pass through one.
    const struct {
        FormatValue value;
        const char* style;
        const char* text;
    } cases[] = {
        {7, "D2", "07"},
        {-7, "D2", "-07"},
        {16777217, "N0", "16,777,217"},
        {999.995, "N2", "1,000.00"},
        {2.675f, "F2", "2.68"},
        {0.5f, "F0", "1"},
        {-0.04f, "F1", "0.0"},
        {0.1255f, "P1", "12.6 %"},
        {1.5f, "0.##", "1.5"},
        {2.f, "0.##", "2"},
        {0.004, "0.##", "0"},
        {5, "00", "05"},
        {0.25f, "0%", "25%"},
        {0.1f, "", "0.1"},
        {100.f, "", "100"},
        {true, "", "True"},
        {255, "X4", "00FF"},
        {INFINITY, "N0", "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(c.style), c.text);
    }
}

TEST(Format, FillsItemsOnceAndKeepsThoseItCannot) {
    // The argument {1} is put in as plain text and not filled again. Doubled braces become single
    // ones, a width of 3 pads on the left and -4 on the right.
    EXPECT_EQ(Format("{1:D2}{{{0}}}{1,3}|{0,-4}|", "{1}", 4), "04{{1}}  4|{1} |");
    ExpectError error("cannot fill");
    // Item 1 has no argument and the last brace never closes, so both stay in the text and an
    // error is logged.
    EXPECT_EQ(Format("{0} {1} {", 1), "1 {1} {");
}

TEST(Utf16, CountsAndCutsByUnits) {
    EXPECT_EQ(Utf16Length("aé😀"), 4);
    // The emoji takes two units, so a cut at 3 would split it; the whole character goes and two
    // units remain.
    EXPECT_EQ(TruncateUtf16("aé😀", 3), "aé");
    EXPECT_EQ(ToUtf16("😀\xFF"), u"😀\uFFFD");
    EXPECT_EQ(FromUtf16(u"aé😀"), "aé😀");
}

TEST(Graphemes, CutsWithinUnitsBetweenWholeLettersAndPictures) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // The family is three emoji of 2 units and two joiners, 8 in all. After the letter a it needs
    // 9, so a limit of 8 keeps only the a. The flag needs 4 units after the first 4, one more than
    // 7 allows.
    const struct {
        std::string text;
        int units;
        std::string kept;
    } cases[] = {
        {"Zo\u00E9 \U0001F1EB\U0001F1F7", 7, "Zo\u00E9 "},
        {"a" + family, 8, "a"},
        {"a" + family, 9, "a" + family},
        {"e\u0301x", 1, ""},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TruncateGraphemes(c.text, c.units), c.kept);
    }
}

TEST(Unicode, OrdersAndFoldsLikeADictionary) {
    // By bytes, é would come after Z.
    EXPECT_LT(Collate("éclair", "Zest"), 0);
    EXPECT_EQ(CollateIgnoreCase("Éclair", "éCLAIR"), 0);
    EXPECT_TRUE(ContainsIgnoreCase("Große ΣΟΦΊΑ", "σοφία"));
}

TEST(Unicode, IgnoresCaseInEveryScriptButKeepsAccents) {
    // Folding may change the length: ß equals ss and the ligature ﬁ equals two letters, so
    // comparing letter by letter would fail. Both forms of the small sigma match, but é and e stay
    // different.
    const struct {
        const char* text;
        const char* part;
        bool equal, contains, startsWith;
    } cases[] = {
        {"Étendard de braise", "étendard", false, true, true},
        {"Charme des marées", "MARÉES", false, true, false},
        {"Straße", "STRASSE", true, true, true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true, true, true},
        {"ﬁnal", "FINAL", true, true, true},
        {"Étoile Ardente", "etoile", false, false, false},
        {"Éloïse", "ÉLOÏSE", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EqualsIgnoreCase(c.text, c.part), c.equal);
        EXPECT_EQ(ContainsIgnoreCase(c.text, c.part), c.contains);
        EXPECT_EQ(StartsWithIgnoreCase(c.text, c.part), c.startsWith);
    }
}

TEST(Strings, ParsesWholeNumbersOnly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // 2147483648 is one more than an int can hold, and is refused rather than wrapped.
    for (const char* bad : {"", "12x", "+-1", "2147483648", "1.0"}) {
        EXPECT_FALSE(ParseInt(bad)) << bad;
    }
}

TEST(Encoding, MatchesThePublishedForms) {
    EXPECT_EQ(ToBase64(AsBytes("fooba")), "Zm9vYmE=");
    EXPECT_EQ(FromBase64("Zm9v\nYg=="), ToBytes("foob"));
    // In order: a length that isn't a multiple of four, padding in the middle, a character outside
    // the alphabet, and padding alone.
    for (const char* bad : {"Zm9", "Zm=v", "Z!9v", "===="}) {
        EXPECT_FALSE(FromBase64(bad)) << bad;
    }
    EXPECT_EQ(PercentEncode("a b/é&~"), "a%20b%2F%C3%A9%26~");
    // Hex digits count in either case, and an escape that is cut short stays as it is.
    EXPECT_EQ(PercentDecode("%C3%a9%2"), "é%2");

    const Guid guid = Guid::New();
    EXPECT_TRUE(
        Regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").IsMatch(guid.ToString()));
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
}

TEST(Regex, ReplacesGroupsAndStepsOverEmptyMatches) {
    // The second match has no digits, so $2 is empty there, and $$ writes one dollar sign.
    EXPECT_EQ(Regex(R"((\w+)=(\d+)?)").Replace("é=1, b=", "$2$$$1"), "1$é, $b");
    // Matches are empty before é, then x, then empty at the end, which makes three dashes. A
    // replacer must step on after an empty match or it would never finish.
    EXPECT_EQ(Regex("x*").Replace("éx", "-"), "-é--");
    EXPECT_TRUE(Regex(Regex::Escape("a.(b)")).IsMatch("a.(b)"));
    EXPECT_THROW(Regex("("), Misuse);
}

}  // namespace
}  // namespace tsr
