#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/converter.h"
#include "engine/json/serializer.h"
#include "engine/time/date_time.h"

// The game's converters of plain values, for `TSR_FIELD(member).With(...)`. Each also serves lists, optionals and
// dictionary values of what it converts. `Dict(key, value)` and `EnumConverter` are the engine's; those of pictures
// are in texture_converters.h, those of nested records in record_converters.h.
namespace tsr {

// `Dict(key, value)`. Without `throwOnException` a failed read is only logged, and keeps the pairs before the failure.
Converter SerializableDictionaryConverter(Converter key = {}, Converter value = {}, bool throwOnException = true);

// An HString is its text with no converter at all. This one also takes any JSON value as an item of a list, and
// nothing but texts in a list of lists.
class CacheString final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
};

// Stores a date as microseconds since the Unix epoch, in whole milliseconds. Also reads a date's text.
class UnixMillisecondsConverter final : public ConverterOf<DateTime> {
public:
    explicit UnixMillisecondsConverter(bool allowPreEpoch = true) : allowPreEpoch(allowPreEpoch) {}

    void ReadJson(const Json& json, DateTime& value, const ReadOptions& options) const override;
    void WriteJson(JsonWriter& writer, const DateTime& value, const WriteOptions& options) const override;
    std::string KeyText(const ValueType& type, const void* key) const override;

private:
    int64_t ToMicroseconds(DateTime date) const;
    DateTime FromMicroseconds(int64_t microseconds) const;

    bool allowPreEpoch;
};

// For a date kept as a text or an HString: reading brings it into one pattern. What is no date stays as it is.
class DateTimeConverter final : public JsonConverter {
public:
    explicit DateTimeConverter(std::string_view dateTimeFormat) : format(dateTimeFormat) {}

    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;

private:
    std::string format;
};

// Stores a Vec2 or Vec2i as [x, y]. An array of another length leaves the member as it was, or is skipped in a list.
class VectorConverter final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;
};

// Reads a NullableValue also from {"HasValue": ..., "Value": ...}, beside null and the bare value. Cannot write.
class NullableValueConvert final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;
};

// Reads null as a fixed value.
template <class T>
class DefaultValueConverter final : public ConverterOf<T> {
public:
    explicit DefaultValueConverter(T newValue) : newValue(std::move(newValue)) {}

    void ReadJson(const Json& json, T& value, const ReadOptions& options) const override {
        value = json.IsNull() ? newValue : FromJson<T>(json, options);
    }
    void WriteJson(JsonWriter& writer, const T& value, const WriteOptions& options) const override {
        WriteValue(writer, TypeOf<T>(), &value, options);
    }

private:
    T newValue;
};

DefaultValueConverter(const char*) -> DefaultValueConverter<std::string>;

}  // namespace tsr
