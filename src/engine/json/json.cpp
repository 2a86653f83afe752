/*
 * Implements the JSON node as a tagged union, where `kind` says which union member is alive. The
 * constructors, `Take` and `Release` keep the two in step, since text and vectors must be built
 * and destroyed by hand. The `As...` readers convert scalars and, like the typed accessors, end in
 * `Fail`, which throws with the node's line. Key lookups go through `Find`, whose null result
 * `At`, `operator[]` and `Set` each treat differently.
 */
#include "engine/json/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

#include "engine/json/json_writer.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

// A double holds this exactly, unlike the largest int64, 2^63 - 1, which would round up to it.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Containers are named, not dumped, as a dump could be huge or itself throw for deep nesting. The
// limit counts bytes before quoting.
std::string Describe(const Json& json) {
    if (json.IsArray()) {
        return "an array";
    }
    if (json.IsObject()) {
        return "an object";
    }
    constexpr std::size_t kLongestQuoted = 60;
    return json.IsText() && json.Text().size() > kLongestQuoted ? "a long text" : json.Dump();
}

}  // namespace

Json Json::Array(std::vector<Json> items) {
    Json json;
    json.kind = Kind::Array;
    // A new node has `integer` alive, so the vector must be constructed in place; there is nothing
    // yet to assign to.
    std::construct_at(&json.items, std::move(items));
    return json;
}

Json Json::Object(std::vector<JsonMember> members) {
    Json json;
    json.kind = Kind::Object;
    std::construct_at(&json.members, std::move(members));
    return json;
}

Json Json::Object() {
    return Object({});
}

// Through its shortest text, so that 0.1f is 0.1 and not 0.10000000149.
Json::Json(float value) : Json(ParseDouble(fmt::format("{}", value)).value_or(value)) {}

Json::Json(std::string value) noexcept : kind(Kind::Text), text(std::move(value)) {}

Json::Json(std::string_view value) : kind(Kind::Text), text(value) {}

Json::Json(const char* value) : kind(Kind::Text), text(value) {}

// `kind` is set before its member exists. Should copying the content throw, the destructor does
// not run for the half-built node, so `Release` never sees the mismatch.
Json::Json(const Json& other) : kind(other.kind), aboveInt64(other.aboveInt64), line(other.line) {
    switch (kind) {
        case Kind::Float: number = other.number; break;
        case Kind::Text: std::construct_at(&text, other.text); break;
        case Kind::Array: std::construct_at(&items, other.items); break;
        case Kind::Object: std::construct_at(&members, other.members); break;
        default: integer = other.integer;
    }
}

Json::Json(Json&& other) noexcept {
    Take(std::move(other));
}

// Taking the argument by value makes `node = node.Items()[0]` work: the new content has left the
// old tree before `Release` destroys it. The source line comes over too.
Json& Json::operator=(Json other) noexcept {
    Release();
    Take(std::move(other));
    return *this;
}

Json::~Json() {
    Release();
}

// Expects no text or vector to be alive here, so it runs on a fresh node or after `Release`. The
// source keeps its `kind` and a moved-from member, which its own destructor still destroys.
void Json::Take(Json&& other) noexcept {
    kind = other.kind;
    aboveInt64 = other.aboveInt64;
    line = other.line;
    switch (kind) {
        case Kind::Float: number = other.number; break;
        case Kind::Text: std::construct_at(&text, std::move(other.text)); break;
        case Kind::Array: std::construct_at(&items, std::move(other.items)); break;
        case Kind::Object: std::construct_at(&members, std::move(other.members)); break;
        default: integer = other.integer;
    }
}

// Leaves `kind` as it was, so `Take` or the end of the node's life must follow; a second call
// would destroy the member twice.
void Json::Release() noexcept {
    switch (kind) {
        case Kind::Text: std::destroy_at(&text); break;
        case Kind::Array: std::destroy_at(&items); break;
        case Kind::Object: std::destroy_at(&members); break;
        default: break;
    }
}

// Any non-zero integer is true, so 2 is as well. Floats are refused, even 1.0.
bool Json::AsBool() const {
    if (IsBool() || IsInteger()) {
        return integer != 0;
    }
    if (const auto value = IsText() ? ParseBool(text) : std::nullopt) {
        return *value;
    }
    FailExpecting("true or false");
}

int Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) {
        FailExpecting("a 32-bit integer");
    }
    return static_cast<int>(value);
}

// 12.0 gives 12, while 12.5 differs from its truncation and is refused. NaN is unequal even to
// itself and infinity fails the range test, so neither reaches the cast, which is undefined beyond
// int64.
std::int64_t Json::AsInt64() const {
    if (IsInteger() && !aboveInt64) {
        return integer;
    }
    // -2^63 itself is refused: as a float it may be a smaller integer that was rounded.
    if (kind == Kind::Float && number == std::trunc(number) && std::abs(number) < kTwoTo63) {
        return static_cast<std::int64_t>(number);
    }
    if (const auto value = IsText() ? ParseInt64(text) : std::nullopt) {
        return *value;
    }
    FailExpecting("an integer");
}

// With `aboveInt64` set, the stored int64 is negative and the cast restores the value: the bits of
// -1 give 18446744073709551615. A plain -1 is refused.
std::uint64_t Json::AsUInt64() const {
    if (IsInteger() && (aboveInt64 || integer >= 0)) {
        return static_cast<std::uint64_t>(integer);
    }
    if (kind == Kind::Float && number == std::trunc(number) && number >= 0 && number < 2 * kTwoTo63) {
        return static_cast<std::uint64_t>(number);
    }
    if (const auto value = IsText() ? ParseUInt64(text) : std::nullopt) {
        return *value;
    }
    FailExpecting("an unsigned integer");
}

float Json::AsFloat() const {
    const double value = AsDouble();
    const auto narrowed = static_cast<float>(value);
    // 1e39 fits a double but narrows to infinity, so it is refused; a value that was infinite
    // already passes.
    if (std::isinf(narrowed) && !std::isinf(value)) {
        FailExpecting("a 32-bit number");
    }
    return narrowed;
}

double Json::AsDouble() const {
    if (kind == Kind::Float) {
        return number;
    }
    if (IsInteger()) {
        return aboveInt64 ? static_cast<double>(static_cast<std::uint64_t>(integer)) : static_cast<double>(integer);
    }
    if (const auto value = IsText() ? ParseDouble(text) : std::nullopt) {
        return *value;
    }
    FailExpecting("a number");
}

std::string Json::AsText() const {
    if (IsText()) {
        return text;
    }
    if (IsBool() || IsNumber()) {
        return Dump();
    }
    FailExpecting("a text");
}

const std::string& Json::Text() const {
    if (!IsText()) {
        FailExpecting("a text");
    }
    return text;
}

std::size_t Json::Size() const {
    return IsArray() ? items.size() : IsObject() ? members.size() : 0;
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray()) {
        FailExpecting("an array");
    }
    return items;
}

std::vector<Json>& Json::Items() {
    return const_cast<std::vector<Json>&>(std::as_const(*this).Items());
}

const Json& Json::At(std::size_t index) const {
    if (index >= Items().size()) {
        Fail(fmt::format("No item {} in an array of {}.", index, items.size()));
    }
    return items[index];
}

// The returned reference lasts until the array grows again.
Json& Json::Add(Json item) {
    if (IsNull()) {
        *this = Array();
    }
    return Items().emplace_back(std::move(item));
}

const std::vector<JsonMember>& Json::Members() const {
    if (!IsObject()) {
        FailExpecting("an object");
    }
    return members;
}

std::vector<JsonMember>& Json::Members() {
    return const_cast<std::vector<JsonMember>&>(std::as_const(*this).Members());
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    // Most keys differ in length or in their first letter, which spares a call to compare the rest.
    const std::size_t size = key.size();
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        const std::string& name = member->key;
        if (name.size() == size &&
            (size == 0 || (name[0] == key[0] && std::memcmp(name.data(), key.data(), size) == 0))) {
            return &member->value;
        }
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::At(std::string_view key) const {
    if (const Json* value = Find(key)) {
        return *value;
    }
    // `Find` gives null both for a missing key and for a node that is no object; the message tells
    // them apart.
    if (!IsObject()) {
        FailExpecting("an object");
    }
    Fail(fmt::format("The key \"{}\" is missing.", key));
}

const Json& Json::operator[](std::string_view key) const {
    // Shared by all failed lookups, so `json["a"]["b"]` can be chained without checks. Its line is
    // 0, so an error raised on it starts without one.
    static const Json null;
    const Json* value = Find(key);
    return value ? *value : null;
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) {
        *this = Object();
    }
    if (Json* existing = Find(key)) {
        // Keeps the key's position. Of repeated keys just the last is replaced, the one that
        // `Find` returns.
        return *existing = std::move(value);
    }
    return Members().emplace_back(JsonMember{std::string(key), std::move(value)}).value;
}

bool Json::Remove(std::string_view key) {
    // Erases all repeats of the key. The copy matters when `key` views a name inside `members`, as
    // erasing moves those strings about.
    return IsObject() && std::erase_if(members, [key = std::string(key)](const auto& m) { return m.key == key; }) > 0;
}

void Json::Fail(std::string reason) const {
    throw JsonError(std::move(reason), line);
}

void Json::FailExpecting(std::string_view what) const {
    Fail(fmt::format("Expected {}, found {}.", what, Describe(*this)));
}

std::string Json::Dump(bool indented) const {
    JsonWriter writer(indented);
    writer.Tree(*this);
    return writer.TakeText();
}

bool Json::operator==(const Json& other) const {
    if (kind != other.kind) {
        // 1 equals 1.0 here, but true and 1 differ, since a Bool is no number.
        return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    }
    switch (kind) {
        case Kind::Null: return true;
        case Kind::Float: return number == other.number;
        case Kind::Text: return text == other.text;
        case Kind::Array: return items == other.items;
        case Kind::Object:
            // The sizes must match first, as this form of `is_permutation` assumes equally long
            // ranges.
            return members.size() == other.members.size() &&
                   std::is_permutation(
                       members.begin(), members.end(), other.members.begin(),
                       [](const auto& a, const auto& b) { return a.key == b.key && a.value == b.value; });
        // The flag tells 18446744073709551615 from -1, which have the same bits.
        default: return integer == other.integer && aboveInt64 == other.aboveInt64;
    }
}

std::ostream& operator<<(std::ostream& stream, const Json& json) {
    return stream << json.Dump();
}

}  // namespace tsr::engine
