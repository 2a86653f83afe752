/*
 * Checks how dictionaries travel through JSON and how they are read without knowing their types. A
 * dictionary becomes one object whose names are the keys as text, with converters for keys and
 * values passed in separately and nested where needed. The tests follow the order of the pairs,
 * what happens when a pair cannot be read, and names that would appear twice. The last test looks
 * up values by key text through an untyped wrapper.
 */
#include "converter_cases.h"
#include "core/dictionary/dictionary_reflection.h"
#include "core/json/converters.h"
#include "engine/base/log.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Coin { None, Orix, HeroPoints, VIP };
TSR_ENUM(Coin, None, Orix, HeroPoints, VIP);

using Counts = SerializableDictionary<std::string, int>;
using Wallet = SerializableDictionary<Coin, int64_t>;

TEST(DictionaryJson, IsOneObjectInTheDictionarysOrderWithNoConverter) {
    using Nested = SerializableDictionary<HString, SerializableDictionary<int64_t, std::vector<HString>>>;
    // The names are deliberately unsorted and one is empty, so sorting or dropping any of them
    // would change the text.
    const char* text = R"({"zeta":{"-5":["a","b"],"3":[]},"":{},"alpha":{}})";
    EXPECT_EQ(Rewritten<Nested>({}, text), text);
    EXPECT_EQ(ReadWith<Nested>({}, text)[HString("zeta")][-5].at(1), HString("b"));
    // Null reads as 0, and a key that is no name of the enum is kept as its number.
    EXPECT_EQ(Rewritten<Wallet>({}, R"({"VIP":null,"9":2})"), R"({"VIP":0,"9":2})");

    Counts counts{{"old", 1}};
    ReadInto(Json::Parse(R"({"a":1,"b":2,"c":3})"), counts);
    counts.Remove("a");
    // Reading replaced the old pair. Removing "a" moved the last pair into its place, so "c" now
    // comes before "b".
    EXPECT_EQ(ToJsonText(counts), R"({"c":3,"b":2})");
}

TEST(DictionaryJson, KeyAndValueConvertersCompose) {
    using Stamps = SerializableDictionary<Coin, SerializableDictionary<std::string, DateTime>>;
    // The two lists are matched by position, so "Soft" stands for Orix, while VIP is in neither
    // list and keeps its own name. The inner Dict leaves its keys alone and converts only the
    // values: 86400000000 microseconds are one day.
    const Converter converter = SerializableDictionaryConverter(EnumConverter("Hard/Soft", "HeroPoints/Orix"),
                                                                Dict({}, UnixMillisecondsConverter()));
    const char* text = R"({"Soft":{"first":86400000000},"VIP":{}})";
    EXPECT_EQ(ReadWith<Stamps>(converter, text)[Coin::Orix]["first"], DateTime(1970, 1, 2));
    EXPECT_EQ(Rewritten<Stamps>(converter, text), text);
}

TEST(DictionaryJson, AFailedReadLogsItsTypesAndGoesOnOutward) {
    const struct {
        const char *text, *reason;
    } cases[] = {
        {R"({"Orix":1,"Orix":1})", "Duplicate key detected Orix"},
        {R"({"orix":1})", "a member of"},
        {R"({"Orix":"many"})", "an integer"},
        {"[1]", "an object"},
        {"7", "an object"},
    };
    // The reader of the file decides what becomes of the failure: it is no fault caught, which would refuse a start.
    int caught = 0;
    const int hook = Log::AddCaughtHook([&](std::string_view) { ++caught; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A failure leaves two log entries, one with the key and value types and one with the
        // reason, and still throws to the caller.
        ExpectError types("Coin->long");
        ExpectError failure(c.reason);
        EXPECT_THAT(Refusal<Wallet>({}, c.text), HasSubstr(c.reason));
    }
    EXPECT_THROW(ReadWith<Wallet>({}, R"({"Orix":1,)"), JsonError);
    Log::RemoveCaughtHook(hook);
    EXPECT_EQ(caught, 0);
}

TEST(DictionaryJson, AForgivingReadKeepsThePairsBeforeTheFailure) {
    ExpectError types("String->int");
    ExpectError failure("an integer");
    // With false as the last argument the failure is logged but not thrown. Reading stops at "c",
    // so "d" is lost although it is valid.
    const Converter forgiving = SerializableDictionaryConverter({}, {}, false);
    EXPECT_EQ(Rewritten<Counts>(forgiving, R"({"a":1,"b":2,"c":[],"d":4})"), R"({"a":1,"b":2})");
}

TEST(DictionaryJson, NeverWritesANameTwice) {
    Counts twins;
    // AppendStored does not look for an equal key, so the dictionary really holds two. Writing
    // keeps the first.
    twins.AppendStored("a", 1);
    twins.AppendStored("a", 2);
    EXPECT_EQ(ToJsonText(twins), R"({"a":1})");

    ExpectError textless("has no text in the string cache");
    // Neither id was put into the cache, so both would be written under the empty name. The first
    // takes it and the second is left out, but each is logged.
    const SerializableDictionary<HString, int> byId{{HString("never"), 1}, {HString("cached"), 2}};
    EXPECT_EQ(ToJsonText(byId), R"({"":1})");
    EXPECT_EQ(textless.Count(), 2);
}

TEST(DictionaryReflection, ReadsValuesByKeyText) {
    const Wallet wallet{{Coin::HeroPoints, 5}, {Coin::VIP, 6}};
    const SerializableDictionaryBase untyped = wallet;
    EXPECT_TRUE(untyped.GetKeyType().Is<Coin>() && untyped.GetValueType().Is<int64_t>());
    EXPECT_EQ(untyped.GetValueReflection("HeroPoints").Get<int64_t>(), 5);
    // A valid key that is absent gives the default 0, whereas a text that names no key throws,
    // even if only its case is wrong.
    EXPECT_EQ(untyped.GetValueReflection("Orix").Get<int64_t>(), 0);
    EXPECT_THROW(untyped.GetValueReflection("heropoints"), Misuse);
    EXPECT_EQ(Arg(untyped.GetAllValuesReflection()).Get<std::vector<int>>(), (std::vector{5, 6}));
    EXPECT_THAT(GetSearchIncidies(wallet), ElementsAre(HString("HeroPoints"), HString("VIP")));

    const SerializableDictionary<int, bool> byNumber{{3, true}};
    EXPECT_TRUE(SerializableDictionaryBase(byNumber).GetValueReflection(" 3 ").Get<bool>());
    // This number is 2 to the power of 32 plus 3. Cut to 32 bits it would find key 3, so it has to
    // be refused.
    EXPECT_THROW(SerializableDictionaryBase(byNumber).GetValueReflection("4294967299"), Misuse);
    const SerializableDictionary<HString, bool> byId{{HString::Create("a"), true}};
    // Ids cannot be looked up by text here, even when the text is cached.
    EXPECT_THROW(SerializableDictionaryBase(byId).GetValueReflection("a"), Misuse);
}

}  // namespace
}  // namespace tsr
