/*
 * Checks the JSON converters one by one. Most tests read a short text with a converter, or read it
 * and write it again, and compare the result with a table. Between them they fix what a converter
 * accepts beyond its normal form, what it drops quietly and what it refuses. Some refusals throw
 * and others only log, and callers depend on the difference.
 */
#include "core/json/converters.h"

#include "converter_cases.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/nullable_value.h"
#include "engine/base/math.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using testing::HasSubstr;

enum class Side { Left, Right };
TSR_ENUM(Side, Left, Right);

TEST(CacheString, StoresIdsAsTheirTexts) {
    using Rows = std::vector<std::vector<HString>>;
    // A number is taken as its text, so it is written back with quotes.
    EXPECT_EQ(Rewritten<HString>(CacheString(), "12"), R"("12")");
    EXPECT_EQ(ReadWith<HString>(CacheString(), "null"), HString::Empty);
    // In a flat list null becomes the empty id and an inner array becomes its own JSON text. The
    // nested lists below are stricter: each row must be an array and each entry a string.
    EXPECT_EQ(Rewritten<std::vector<HString>>(CacheString(), R"(["a",null,[1]])"), R"(["a","","[1]"])");
    EXPECT_EQ(Rewritten<Rows>(CacheString(), R"([["a","b"],[]])"), R"([["a","b"],[]])");
    EXPECT_THAT(Refusal<Rows>(CacheString(), R"([["a",1]])"), HasSubstr("Expected string value."));
    EXPECT_THAT(Refusal<Rows>(CacheString(), R"(["a"])"), HasSubstr("Expected start of nested array."));
    EXPECT_THROW(ReadWith<HString>(CacheString(), "{}"), JsonError);
}

TEST(UnixMillisecondsConverter, StoresMicrosecondsInWholeMilliseconds) {
    // A date text without a zone is read as local time. Tokyo is nine hours ahead, so midnight on
    // January 2 is 15:00 on January 1 in UTC.
    ASSERT_TRUE(LocalZone::Use("Asia/Tokyo"));
    // Numbers count microseconds, but the part below a millisecond is cut off towards zero: 1500
    // gives 1 ms and -1500 gives -1 ms. A value before the earliest date becomes the latest date,
    // not the earliest.
    const Converter converter = UnixMillisecondsConverter();
    const DateTime epoch = DateTime::UnixEpoch();
    const struct {
        const char* text;
        DateTime date;
    } cases[] = {
        {"0", epoch},
        {"1500", epoch.AddMilliseconds(1)},
        {R"("1500")", epoch.AddMilliseconds(1)},
        {"-1500", epoch.AddMilliseconds(-1)},
        {R"("2020-01-02")", DateTime(2020, 1, 1, 15)},
        {"-62135596800000000", DateTime::MinValue()},
        {"-62135596800001000", DateTime::MaxValue()},
        {"253402300799000000", DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWith<DateTime>(converter, c.text), c.date) << c.text;
    }
    // A tick is 100 nanoseconds, so this is 123.4567 ms, which is cut to 123 ms and written as
    // 123000 microseconds.
    EXPECT_EQ(WriteWith(converter, epoch.AddTicks(1'234'567)), "123000");
    EXPECT_EQ(Rewritten<std::optional<DateTime>>(converter, "null"), "null");
    using ByDate = SerializableDictionary<DateTime, int>;
    // Here the converter serves the keys, which JSON can hold only as texts.
    EXPECT_EQ(Rewritten<ByDate>(Dict(converter), R"({"5000":1})"), R"({"5000":1})");
}

TEST(UnixMillisecondsConverter, RefusesWhatIsNoDate) {
    // With false the converter refuses dates before 1970, both when reading and when writing.
    const Converter strict = UnixMillisecondsConverter(false);
    const struct {
        const char *text, *reason;
    } cases[] = {
        {"null", "Cannot convert null value to DateTime."},
        {R"("soon")", "Cannot convert invalid value to DateTime."},
        {"1.5", "Expected Integer or String, got Float."},
        {"-1", "before Unix epoch"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Refusal<DateTime>(strict, c.text), HasSubstr(c.reason));
    }
    EXPECT_THROW(WriteWith(strict, DateTime(1969, 12, 31)), JsonError);
}

TEST(DateTimeConverter, BringsDateTextsIntoOnePattern) {
    const Converter converter = DateTimeConverter("M/d/yyyy h:mm:ss tt");
    const struct {
        const char *text, *read;
    } cases[] = {
        {R"("2024-03-05T14:07:09")", "3/5/2024 2:07:09 PM"},
        {R"("2024-03-05T14:07:09-08:00")", "3/5/2024 2:07:09 PM"},
        {R"("2024-03-05T14:07:09Z")", "3/5/2024 2:07:09 PM"},
        {R"("never")", "never"},
        {"null", ""},
    };
    // The clock time is kept as written, whatever zone follows it. A text that is no date passes
    // through unchanged, and null becomes empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWith<std::string>(converter, c.text), c.read);
        EXPECT_EQ(Rewritten<HString>(converter, c.text), Json(c.read).Dump());
    }
}

TEST(VectorConverter, StoresPairsAndSkipsOtherLengths) {
    const Converter converter = VectorConverter();
    // Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(Rewritten<Vec2i>(converter, "[2.5,3.5]"), "[2,4]");
    EXPECT_EQ(Rewritten<Vec2>(converter, R"([0.5,"2.25"])"), "[0.5,2.25]");
    // Entries with one or three numbers are left out of the list, and true counts as 1. An entry
    // that is no array makes the whole read fail instead.
    EXPECT_EQ(Rewritten<std::vector<Vec2i>>(converter, "[[1,2],[3],[4,5,6],[7,true]]"), "[[1,2],[7,1]]");
    EXPECT_THROW(ReadWith<std::vector<Vec2i>>(converter, "[[1,2],5]"), JsonError);
    EXPECT_THROW(ReadWith<Vec2i>(converter, "[1,1e12]"), JsonError);

    ExpectError notAnArray("Expected array token in VectorConverter.");
    // Neither read may touch the old value. The wrong length passes silently and only the object
    // is logged, hence a count of 1.
    Vec2i kept{8, 9};
    ReadInto(Json::Parse("[1,2,3]"), kept, {}, converter);
    ReadInto(Json::Parse(R"({"x":1})"), kept, {}, converter);
    EXPECT_EQ(kept, Vec2i(8, 9));
    EXPECT_EQ(notAnArray.Count(), 1);
}

TEST(NullableValueConvert, TellsAGivenZeroFromNothing) {
    // Null and 0 must stay distinct. An object without HasValue keeps its number but is not marked
    // as given, and an object with an unreadable Value becomes empty instead of failing.
    const Converter converter = NullableValueConvert();
    const struct {
        const char* text;
        NullableValue<int> value;
    } cases[] = {
        {"null", {}},
        {"0", {0}},
        {R"("7")", {7}},
        {R"({"HasValue":true,"Value":3})", {3}},
        {R"({"Value":3})", {3, false}},
        {R"({"HasValue":true,"Value":"x"})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWith<NullableValue<int>>(converter, c.text), c.value) << c.text;
    }
    EXPECT_EQ(ReadWith<NullableValue<Side>>(converter, R"("Right")"), NullableValue(Side::Right));
    // A bare value of the wrong kind throws, unlike one inside an object.
    EXPECT_THROW(ReadWith<NullableValue<int>>(converter, "2.5"), JsonError);
    EXPECT_THROW(ReadWith<NullableValue<int>>(converter, "[1]"), JsonError);
    // The converter only reads. Without it, as in the next check, the type writes itself as a
    // plain value or null.
    EXPECT_THROW(WriteWith(converter, NullableValue(1)), JsonError);
    EXPECT_EQ(Rewritten<std::vector<NullableValue<bool>>>({}, "[false,null]"), "[false,null]");
}

TEST(DefaultValueConverter, ReplacesOnlyNull) {
    EXPECT_EQ(Rewritten<std::vector<int>>(DefaultValueConverter(4), "[null,0,7]"), "[4,0,7]");
    EXPECT_EQ(ReadWith<std::string>(DefaultValueConverter("none"), "null"), "none");
    // The default does not stand in for a value of the wrong type.
    EXPECT_THROW(ReadWith<int>(DefaultValueConverter(4), R"("x")"), JsonError);
}

}  // namespace
}  // namespace tsr
