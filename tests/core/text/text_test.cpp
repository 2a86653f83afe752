/*
 * Checks text helpers mostly through tables of finished results and expected values, so a further
 * example is one more row. The string cache tests compare addresses as well as contents, because
 * equal results are meant to be one shared string.
 */
#include <gtest/gtest.h>

#include "core/text/build_target.h"
#include "core/text/string_cache.h"
#include "core/text/text_helpers.h"
#include "core/text/utility_string.h"

namespace tsr {
namespace {

using namespace HelperExtensions;
using namespace UtilityString;

TEST(TextHelpers, GiveTheExpectedTexts) {
    // Replacements run one after another, so a becomes b and then c. Masking leaves 2 characters
    // and adds at most 6 stars: alexandra hides 7 but gets 6, example gets 5, and a part with
    // nothing left to hide still gets one. A bare newline is encoded as CR LF, and an existing CR
    // LF is not doubled. A byte order mark with nothing after it stays.
    const std::pair<std::string, const char*> cases[] = {
        {ToRoman(0), ""},
        {ToRoman(1994), "MCMXCIV"},
        {ToRoman(3849), "MMMDCCCXLIX"},
        {ToRoman(4000), "Value must be between 1 and 3999"},
        {StringExtensions::Replace("a b", {{"a", "b"}, {"b", "c"}}), "c c"},
        {FromNumber(-1234567), "-1,234,567"},
        {SplitId(MakeId("xABCDE", 5, 4, 3, 2, 1)), "EDCBA"},
        {AddColorRichTextTag("{0}", Color::FromRgb(0x0A80FF, 0.5f)), "<color=#0A80FF>{0}</color>"},
        {GetFileNameWithoutExtention("a\\b/notes.txt.old.txt"), "b/notes.old.txt"},
        {ObscureEmail("alexandra@example.co.uk", 2, 2, '*', 6), "al******@ex*****.co.uk"},
        {ObscureEmail("éé@a.b", 2, 2, '*', 6), "éé*@a*.b"},
        {ObscureEmail("first.last@host", 2, 2, '*', 6), "first.last@host"},
        {HTTPUtils::URLEncode("aZ9!$'()*,-._ +~&#"), "aZ9!$'()*,-._%20%2B%7E%26%23"},
        {HTTPUtils::URLEncode("\n\r\né€"), "%0D%0A%0D%0A%C3%A9%E2%82%AC"},
        {std::string(AsText(StripByteOrderMark(AsBytes("\uFEFFA")))), "A"},
        {std::string(AsText(StripByteOrderMark(AsBytes("\uFEFF")))), "\uFEFF"},
        {ConvertRuntimePlatformToBuildTarget(RuntimePlatform::IPhonePlayer), "iOS"},
        {GetCurrentBuildTarget(), "Android"},
    };
    for (const auto& [made, expected] : cases) {
        EXPECT_EQ(made, expected);
    }
    // The first index fills the lowest byte, here A as 0x41. In the next check index 4 lies past
    // the end of ABCD, and the id is 0.
    EXPECT_EQ(MakeId("ABCDE", 0, 1, 2, 3, 4), 0x4544434241);
    EXPECT_EQ(MakeId("ABCD", 0, 1, 2, 3, 4), 0);
    // Occurrences count from 1, so the second dot is found at 3 and number 0 gives -1.
    EXPECT_EQ(NthIndexOf("a.b.c", '.', 2), 3);
    EXPECT_EQ(NthIndexOf("a.b.c", '.', 0), -1);
}

TEST(UtilityString, LanguagesGoByLowerCasePrefix) {
    using enum SystemLanguage;
    // Case is not folded, so EN ends at the fallback passed in.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt-BR", Portuguese},          {"kr", Korean},  {"zh-TW", ChineseTraditional},
        {"zh-Hant", ChineseSimplified}, {"EN", Unknown},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(GetSystemLanguage(code, Unknown), language) << code;
    }
}

TEST(UtilityString, OnlyABareEmailAddressIsValid) {
    // White space around the address is accepted, but a space or newline inside it is not, unless
    // quoted.
    for (const char* valid : {"a@b", " first.o'last+tag@mail.example.org\n", "zoë@exämple.de", "\"a b\"@[10.0.0.1]"}) {
        EXPECT_TRUE(IsValidEmailAddress(valid)) << valid;
    }
    for (const char* invalid :
         {"", "a", "@b", "a@", "a@b.", ".a@b", "a@b@c", "Al <a@b>", "a b@c", "a@b,c@d", "a@b\nc"}) {
        EXPECT_FALSE(IsValidEmailAddress(invalid)) << invalid;
    }
}

TEST(StringCache, GroupsAsTheLanguageDoes) {
    EXPECT_EQ(StringCache::GetIntFormatted(999, 0), "999");
    EXPECT_EQ(StringCache::GetIntFormatted(9999, 0), "9,999");
    EXPECT_EQ(StringCache::GetIntFormatted(10000, 2), "10,000.00");
    EXPECT_EQ(StringCache::GetLongFormatted(-20000, 0), "-20,000");
    // One value is one text in each language, and two in two.
    EXPECT_EQ(StringCache::GetIntFormatted(1200, 0, "fr"), "1\u202F200");
    EXPECT_EQ(&StringCache::GetIntFormatted(1200, 0, "fr"), &StringCache::GetIntFormatted(1200, 0, "fr"));
    EXPECT_EQ(StringCache::GetIntFormatted(1200, 0, "en"), "1,200");
}

TEST(StringCache, EqualResultsAreOneStringThatOutlivesAClearing) {
    // The reference must survive the clearing, and requests that arrive at 12 in other ways
    // afterwards must return this very string.
    const std::string& text = StringCache::ConcatTemp("1", "2");
    StringCache::ClearCache();
    EXPECT_EQ(text, "12");
    EXPECT_EQ(&text, &StringCache::GetInt(12));
    EXPECT_EQ(&text, &StringCache::Format("{1}{0}", "2", "1"));
}

TEST(StringCache, KeepsSimilarRequestsApart) {
    // Joined without separators, this request and the next would both have the key aabaab, yet
    // their results differ.
    EXPECT_EQ(StringCache::Replace("aab", "a", "ab"), "ababb");
    EXPECT_EQ(StringCache::Replace("aab", "aa", "b"), "bb");
    // The text 2 ignores the number format and the float obeys it, so the argument's type has to
    // tell the two requests apart.
    EXPECT_EQ(StringCache::FormatTemp("{0:F1}", "2"), "2");
    EXPECT_EQ(StringCache::FormatTemp("{0:F1}", 2.0f), "2.0");
    EXPECT_THROW(StringCache::Replace("a", "", "b"), Misuse);
}

}  // namespace
}  // namespace tsr
