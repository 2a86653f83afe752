/*
 * Reads and writes dictionaries, string ids, dates, vectors and nullable values in the shapes that
 * stored JSON gives them. The Accepts methods check the type, and the Read and Write methods
 * beside them rely on that check when they cast the untyped pointers. Read settles the unusual
 * shapes itself and hands ordinary ones to ReadValue. Some bad input throws JsonError, while other
 * input is logged or swallowed and leaves the value unchanged or empty, so each converter has its
 * own rule for failure.
 */
#include "core/json/converters.h"

#include <fmt/format.h>

#include "core/ids/hstring.h"
#include "core/json/converter_support.h"
#include "core/time/date_time_extension.h"
#include "core/values/nullable_value.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/json/json_writer.h"
#include "engine/text/strings.h"

namespace tsr {
namespace {

// The last whole second of the year 9999.
constexpr int64_t kLastMicroseconds = 253'402'300'799'000'000;
// The earliest DateTime, counted in milliseconds from the Unix epoch, hence negative.
// FromMicroseconds compares against it after its division, in the same unit.
constexpr int64_t kFirstMilliseconds = -DateTime::kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;

class ForgivingDictionaryConverter final : public JsonConverter {
public:
    explicit ForgivingDictionaryConverter(Converter strict) : strict(std::move(strict)) {}

    bool Accepts(const ValueType& type) const override { return strict->Accepts(type); }

    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override {
        // Only JsonError stops here. Other exceptions still reach the caller.
        try {
            strict->Read(json, type, value, options);
        } catch (const JsonError&) {
            // The dictionary has logged it.
        }
    }

    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override {
        strict->Write(writer, type, value, options);
    }

private:
    Converter strict;
};

// Checks the whole tree before CacheString reads it, so a bad row fails while the target is still
// untouched. A null row or a null item fails too, being neither an array nor a text.
void RequireRowsOfTexts(const Json& rows) {
    for (const Json& row : rows.Items()) {
        if (!row.IsArray()) {
            row.Fail("Expected start of nested array.");
        }
        for (const Json& item : row.Items()) {
            if (!item.IsText()) {
                item.Fail("Expected string value.");
            }
        }
    }
}

// The time as the text states it, whatever zone follows.
std::optional<DateTime> ParseClockTime(std::string_view text) {
    const std::optional<DateTime> parsed = DateTime::Parse(text);
    if (parsed && parsed->Kind() == DateTimeKind::Utc) {
        // The zone is cut off at its last sign or Z and the rest is parsed again, so the hour is
        // not shifted. "2024-05-01T10:00:00+02:00" becomes "2024-05-01T10:00:00" and stays at
        // 10:00. If the shortened text is no date, the first result stands.
        return DateTime::Parse(Trim(text.substr(0, text.find_last_of("+-Zz")))).value_or(*parsed);
    }
    return parsed;
}

// A bool counts as a number here: true is 1 and false is 0.
double VectorComponent(const Json& json) {
    return json.IsBool() ? json.AsBool() : json.AsDouble();
}

int WholeComponent(const Json& json) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return Json(RoundHalfEven(VectorComponent(json))).AsInt();
}

// The caller must have checked that the pair holds two components. Any type other than Vec2i is
// taken for Vec2, which VectorConverter::Accepts ensures.
void ReadVector(const Json& pair, const ValueType& type, void* value) {
    if (type.Is<Vec2i>()) {
        *static_cast<Vec2i*>(value) = {WholeComponent(pair.At(0)), WholeComponent(pair.At(1))};
    } else {
        *static_cast<Vec2*>(value) = Vec2(VectorComponent(pair.At(0)), VectorComponent(pair.At(1)));
    }
}

void ReadNullableObject(const Json& json, const NullableValueType& type, void* nullable) {
    try {
        // The held value must exist before "Value" can be read into it. Whether it counts is
        // decided last, by SetHasValue.
        void* held = type.Emplace(nullable);
        if (const Json* stored = json.Find("Value")) {
            ReadValue(*stored, type.Inner(), held);
        }
        // A missing "HasValue" means false, so {"Value": 5} ends up without a value although the 5
        // was read.
        type.SetHasValue(nullable, json.Has("HasValue") && json["HasValue"].AsBool());
    } catch (const JsonError&) {
        // The error goes no further: a malformed object reads as no value, and the surrounding
        // record reads on.
        type.Clear(nullable);
    }
}

}  // namespace

Converter SerializableDictionaryConverter(Converter key, Converter value, bool throwOnException) {
    Converter strict = Dict(std::move(key), std::move(value));
    // The wrapper delegates to the same strict converter, so both choices accept the same types
    // and write the same JSON.
    return throwOnException ? strict : ForgivingDictionaryConverter(strict);
}

bool CacheString::Accepts(const ValueType& type) const {
    const ListShape shape(type);
    return shape.item->Is<HString>() && shape.depth <= 2;
}

void CacheString::Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const {
    // Null counts as depth 0, so it skips the row check and the item loop and goes to the ordinary
    // read with the caller's options.
    const int depth = json.IsNull() ? 0 : ListShape(type).depth;
    if (depth == 2) {
        RequireRowsOfTexts(json);
    }
    if (depth != 1) {
        ReadValue(json, type, value, options);
        return;
    }
    std::vector<const Json*> items;
    for (const Json& item : json.Items()) {
        items.push_back(&item);
    }
    // An array or object item is kept as its JSON text, so the item {"a":1} becomes an id spelled
    // as that object. Other items are read as an HString is anywhere else.
    ReadItems(items, *type.To<ListType>(), value, [](const Json& item, void* id) {
        *static_cast<HString*>(id) =
            item.IsArray() || item.IsObject() ? HString::Create(item.Dump()) : FromJson<HString>(item);
    });
}

// The order of the branches matters: a text is tried as a whole number before it is tried as a
// date, and both numeric forms go through FromMicroseconds with its limits.
void UnixMillisecondsConverter::ReadJson(const Json& json, DateTime& value, const ReadOptions&) const {
    if (json.IsNull()) {
        json.Fail("Cannot convert null value to DateTime.");
    } else if (json.IsInteger()) {
        value = FromMicroseconds(json.AsInt64());
    } else if (!json.IsText()) {
        // Null, integers and texts are handled in other branches, so only these four kinds can
        // reach this point.
        const char* kind = json.IsBool()     ? "Boolean"
                           : json.IsNumber() ? "Float"
                           : json.IsArray()  ? "StartArray"
                                             : "StartObject";
        json.Fail(fmt::format("Unexpected token parsing date. Expected Integer or String, got {0}.", kind));
    } else if (const std::optional<int64_t> microseconds = ParseInt64(json.Text())) {
        // Tried first, because eight digits would also pass for a date without separators.
        value = FromMicroseconds(*microseconds);
    } else if (const std::optional<DateTime> date = DateTime::Parse(json.Text())) {
        value = date->ToUniversalTime();
    } else {
        json.Fail("Cannot convert invalid value to DateTime.");
    }
}

void UnixMillisecondsConverter::WriteJson(JsonWriter& writer, const DateTime& value, const WriteOptions&) const {
    writer.Int(ToMicroseconds(value));
}

std::string UnixMillisecondsConverter::KeyText(const ValueType&, const void* key) const {
    // A dictionary key must be a text, so the count is written in decimal digits, after the date
    // is brought to universal time.
    return std::to_string(ToMicroseconds(static_cast<const DateTime*>(key)->ToUniversalTime()));
}

int64_t UnixMillisecondsConverter::ToMicroseconds(DateTime date) const {
    const int64_t microseconds = DateTimeExtension::GetMicroseconds(date);
    // With allowPreEpoch off, a negative count is refused in both directions: here on writing, and
    // in FromMicroseconds on reading.
    if (microseconds < 0 && !allowPreEpoch) {
        throw JsonError("Cannot convert date value that is before Unix epoch of 00:00:00 UTC on 1 January 1970.");
    }
    return microseconds;
}

DateTime UnixMillisecondsConverter::FromMicroseconds(int64_t microseconds) const {
    if (microseconds < 0 && !allowPreEpoch) {
        throw JsonError(
            "Cannot convert value that is before Unix epoch of 00:00:00 UTC on 1 January 1970 to DateTime.");
    }
    // The division drops what is finer than a millisecond, towards zero: 1500999 gives 1500, and
    // -1999 gives -1.
    const int64_t milliseconds = microseconds / DateTimeExtension::kMilisecondsToMicroseconds;
    // A count outside the range at either end gives MaxValue instead of an error, and
    // FromUnixMilliseconds never sees it. The limit itself, 253402300799000000, already counts as
    // outside.
    if (microseconds >= kLastMicroseconds || milliseconds < kFirstMilliseconds) {
        return DateTime::MaxValue();
    }
    return DateTime::FromUnixMilliseconds(milliseconds);
}

bool DateTimeConverter::Accepts(const ValueType& type) const {
    return type.Is<std::string>() || type.Is<HString>();
}

void DateTimeConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const {
    const std::optional<DateTime> date = json.IsText() ? ParseClockTime(json.Text()) : std::nullopt;
    // A recognised date is replaced by its formatted text before the ordinary read, which then
    // fills either kind of target. Everything else, null included, passes through unchanged.
    ReadValue(date ? Json(date->ToString(format)) : json, type, value, options);
}

bool VectorConverter::Accepts(const ValueType& type) const {
    const ListShape shape(type);
    return (shape.item->Is<Vec2>() || shape.item->Is<Vec2i>()) && shape.depth <= 1;
}

void VectorConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions&) const {
    const ListType* list = type.To<ListType>();
    if (!json.IsArray()) {
        // This does not throw: the value keeps what it held, and the rest of the document reads
        // on.
        Log::Error("Expected array token in VectorConverter.");
    } else if (list) {
        // The pairs are picked before the list is sized, so no gaps remain: [[1,2],[3],[4,5]]
        // gives a list of two.
        std::vector<const Json*> pairs;
        for (const Json& item : json.Items()) {
            if (item.Items().size() == 2) {
                pairs.push_back(&item);
            }
        }
        ReadItems(pairs, *list, value, [&](const Json& pair, void* slot) { ReadVector(pair, list->Item(), slot); });
    } else if (json.Size() == 2) {
        ReadVector(json, type, value);
    }
}

void VectorConverter::Write(JsonWriter& writer, const ValueType& type, const void* value,
                            const WriteOptions& options) const {
    writer.BeginArray();
    if (const ListType* list = type.To<ListType>()) {
        // Each item goes through this same method and writes its own brackets, so two vectors come
        // out as [[1,2],[3,4]]. Accepts allows one level of list, so the recursion ends there.
        list->ForEach(value, [&](const void* item) { Write(writer, list->Item(), item, options); });
    } else if (type.Is<Vec2i>()) {
        writer.Int(static_cast<const Vec2i*>(value)->x);
        writer.Int(static_cast<const Vec2i*>(value)->y);
    } else {
        writer.Float(static_cast<const Vec2*>(value)->x);
        writer.Float(static_cast<const Vec2*>(value)->y);
    }
    writer.EndArray();
}

bool NullableValueConvert::Accepts(const ValueType& type) const {
    // To gives null for a type that is no box, and dynamic_cast passes that null on, so such types
    // are simply refused. The static_cast in Read depends on this test.
    return dynamic_cast<const NullableValueType*>(type.To<BoxType>()) != nullptr;
}

void NullableValueConvert::Read(const Json& json, const ValueType& type, void* value,
                                const ReadOptions& options) const {
    if (json.IsObject()) {
        ReadNullableObject(json, static_cast<const NullableValueType&>(type), value);
    } else if (json.IsArray()) {
        json.FailExpecting("a single value");
    } else {
        ReadValue(json, type, value, options);
    }
}

void NullableValueConvert::Write(JsonWriter&, const ValueType& type, const void*, const WriteOptions&) const {
    FailWriting(type);
}

}  // namespace tsr
