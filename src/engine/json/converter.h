#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/value_type.h"

namespace tsr::engine {

struct ReadOptions;
struct WriteOptions;

// Gives one type another JSON form than its own. On a member of any other type it is handed inward, through lists,
// optionals, owned pointers and the values of maps, until it meets a type that it accepts; if it never does, that is
// an error. A converter never changes once made, and may run on any thread.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;

    virtual bool Accepts(const ValueType& type) const = 0;

    // Each of these does by default what would be done without a converter. A map's key is read from a text node.
    virtual void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const;
    virtual void Write(JsonWriter& writer, const ValueType& type, const void* value, const WriteOptions& options) const;
    virtual std::string KeyText(const ValueType& type, const void* key) const;
};

// Holds any converter, or none.
class Converter {
public:
    Converter() = default;
    template <std::derived_from<JsonConverter> C>
    Converter(C converter) : Converter(new C(std::move(converter)), Adopted()) {}

    operator const JsonConverter*() const { return held.get(); }
    const JsonConverter* operator->() const { return held.get(); }

private:
    struct Adopted {};
    Converter(const JsonConverter* made, Adopted);

    std::shared_ptr<const JsonConverter> held;
};

// The base of a converter of one C++ type.
template <class T>
class ConverterOf : public JsonConverter {
public:
    virtual void ReadJson(const Json& json, T& value, const ReadOptions& options) const = 0;
    virtual void WriteJson(JsonWriter& writer, const T& value, const WriteOptions& options) const = 0;

    bool Accepts(const ValueType& type) const override { return type.Is<T>(); }

    void Read(const Json& json, const ValueType&, void* value, const ReadOptions& options) const final {
        ReadJson(json, *static_cast<T*>(value), options);
    }

    void Write(JsonWriter& writer, const ValueType&, const void* value, const WriteOptions& options) const final {
        WriteJson(writer, *static_cast<const T*>(value), options);
    }
};

// A map whose keys and values each have a converter, or `{}` for none. Nests: Dict({}, Dict(EnumConverter(), {})).
Converter Dict(Converter key, Converter value = {});

// Writes an enumeration as its name instead of its number, and reads names ignoring case.
class EnumConverter : public JsonConverter {
public:
    EnumConverter() = default;
    // Two lists cut at slashes: each name of `from` stands in the JSON for the member at the same place in `to`.
    EnumConverter(std::string_view from, std::string_view to);
    // A text that names no member reads as `fallback`, unless it is an item of a list.
    template <class E>
    EnumConverter(std::string_view from, std::string_view to, E fallback) : EnumConverter(from, to) {
        defaultValue = static_cast<std::int64_t>(fallback);
    }

    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;
    std::string KeyText(const ValueType& type, const void* key) const override;

private:
    std::vector<std::string> stringNames;
    std::vector<std::string> enumValues;
    std::optional<std::int64_t> defaultValue;
};

}  // namespace tsr::engine
