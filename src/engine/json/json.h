#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_error.h"

namespace tsr::engine {

struct JsonMember;

// A JSON value as a tree. Objects keep their order (and repeated keys), integers stay exact, and every parsed node
// knows its source line. Asking a node for something that it is not throws JsonError.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Float, Text, Array, Object };

    static constexpr int kMaxDepth = 128;

    // Accepts comments and a byte-order mark. `file` only names the document in errors.
    static Json Parse(std::string_view text, std::string_view file = {});
    static std::optional<Json> TryParse(std::string_view text);
    // One YAML document. Quoted scalars are always text; the only truth values are `true` and `false`.
    static Json ParseYaml(std::string_view text, std::string_view file = {});

    static Json Array(std::vector<Json> items = {});
    static Json Object(std::vector<JsonMember> members);  // Json::Object({{"id", 3}, {"name", "Vex"}})
    static Json Object();

    Json() noexcept {}
    Json(std::nullptr_t) noexcept {}
    template <std::integral T>
    Json(T value) noexcept
        : kind(std::same_as<T, bool> ? Kind::Bool : Kind::Integer),
          aboveInt64(value > T{} && static_cast<std::int64_t>(value) < 0),
          integer(static_cast<std::int64_t>(value)) {}
    Json(double value) noexcept : kind(Kind::Float), number(value) {}
    Json(float value);
    Json(std::string value) noexcept;
    Json(std::string_view value);
    Json(const char* value);

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInteger() const { return kind == Kind::Integer; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    // Scalars coerce where nothing is lost: "12" and 12.0 are integers, "True" and 1 are true, 12 is the text "12".
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsText() const;
    const std::string& Text() const;  // Only of a text node.

    // The number of items or members; 0 for anything else.
    std::size_t Size() const;

    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const Json& At(std::size_t index) const;
    Json& Add(Json item);  // Turns null into an array.

    const std::vector<JsonMember>& Members() const;
    std::vector<JsonMember>& Members();
    // Null when the key is missing or this is no object. Of repeated keys the last counts.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json& At(std::string_view key) const;          // Throws when the key is missing.
    const Json& operator[](std::string_view key) const;  // A null node when the key is missing.
    Json& Set(std::string_view key, Json value);         // Turns null into an object.
    bool Remove(std::string_view key);

    int Line() const { return line; }
    void SetLine(int sourceLine) { line = sourceLine; }
    // Throw JsonError at this node's line; the second says `Expected <what>, found <this node>.`
    [[noreturn]] void Fail(std::string reason) const;
    [[noreturn]] void FailExpecting(std::string_view what) const;

    std::string Dump(bool indented = false) const;

    // Numbers compare by value and objects in any order.
    bool operator==(const Json& other) const;

private:
    friend class JsonWriter;

    void Take(Json&& other) noexcept;
    void Release() noexcept;

    Kind kind = Kind::Null;
    bool aboveInt64 = false;  // `integer` holds the bits of an unsigned value.
    int line = 0;
    union {
        std::int64_t integer = 0;
        double number;
        std::string text;
        std::vector<Json> items;
        std::vector<JsonMember> members;
    };
};

// One key of an object with its value.
struct JsonMember {
    std::string key;
    Json value;
};

std::ostream& operator<<(std::ostream& stream, const Json& json);

}  // namespace tsr::engine
