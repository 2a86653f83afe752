/*
 * Answers repeated text requests from memory. Each public function hands its arguments, an
 * operation and a span to Cached, which packs them into a key, looks in the span's table and makes
 * the text only on a miss. Both tables point into one set of interned strings, so equal results
 * share a string whatever produced them. One mutex guards the tables and the set.
 */
#include "core/text/string_cache.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/checked.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace tsr::StringCache {
namespace {

// Chooses the table: Process entries stay, Window entries go at ClearCache.
enum class Span { Process, Window };
// The first byte of each key, which keeps equal arguments of different operations apart.
enum class Operation : char { Integer, Formatted, Float, Concat, FormatInt, FormatFloat, FormatText, Replace };

// From an operation and its arguments, packed into one key, to the interned result.
struct Cache {
    using Table = std::unordered_map<std::string, const std::string*>;

    std::mutex mutex;
    // Owns the results. Its elements keep their address when the set grows, and nothing is erased,
    // so the tables' pointers and the references handed out stay valid.
    std::unordered_set<std::string> interned;
    Table lasting;
    Table temporary;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

template <class Number>
    requires std::is_arithmetic_v<Number>
void Pack(std::string& key, Number number) {
    // The raw bytes are the key, so 0.0 and -0.0 are separate entries, as their texts may differ.
    key.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void Pack(std::string& key, std::string_view text) {
    // The length comes first so that neighbouring texts can't run together: "ab", "c" and "a",
    // "bc" would otherwise give one key. It also separates the FormatText calls with one argument
    // from those with two.
    Pack(key, text.size());
    key += text;
}

// `make(arguments...)`, which runs without the lock since formatting may log.
template <class Make, class... Arguments>
const std::string& Cached(Span span, Operation operation, Make make, Arguments... arguments) {
    // Reused by each call on the thread, so once it has grown enough, a hit allocates nothing.
    thread_local std::string key;
    key.assign(1, static_cast<char>(operation));
    (Pack(key, arguments), ...);

    Cache& cache = TheCache();
    Cache::Table& table = span == Span::Process ? cache.lasting : cache.temporary;
    std::unique_lock lock(cache.mutex);
    if (const auto found = table.find(key); found != table.end()) {
        return *found->second;
    }
    lock.unlock();
    // Copied before `make` runs, because a nested call on this thread would overwrite the shared
    // buffer.
    std::string newKey = key;
    // If this throws, the lock is not held and nothing has been stored, so the next call tries
    // again.
    std::string made = make(arguments...);
    lock.lock();
    // Another thread may have stored the same text while the lock was open. The insert then
    // answers the string already there, and the emplace below leaves the existing entry alone.
    const std::string& text = *cache.interned.insert(std::move(made)).first;
    table.emplace(std::move(newKey), &text);
    return text;
}

constexpr auto kPlainText = [](auto number) { return ToText(number); };
constexpr auto kComposite = [](std::string_view format, auto... values) { return engine::Format(format, values...); };
constexpr auto kJoined = [](auto... texts) { return (std::string() += ... += texts); };

std::string WithDecimals(int64_t value, int decimalPlaces, std::string_view locale) {
    return engine::Numbers::Grouped(value, locale, decimalPlaces);
}

std::string Replaced(std::string_view source, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        ThrowMisuse("the text to replace is empty");
    }
    return ReplaceAll(source, oldText, newText);
}

}  // namespace

const std::string& GetInt(int value) {
    // Widened so that an int and a long of the same value share one entry.
    return GetLong(value);
}

const std::string& GetLong(int64_t value) {
    return Cached(Span::Process, Operation::Integer, kPlainText, value);
}

const std::string& GetFloat(float value) {
    return Cached(Span::Process, Operation::Float, kPlainText, value);
}

const std::string& GetIntFormatted(int value, int decimalPlaces, std::string_view locale) {
    return GetLongFormatted(value, decimalPlaces, locale);
}

const std::string& GetLongFormatted(int64_t value, int decimalPlaces, std::string_view locale) {
    return Cached(Span::Process, Operation::Formatted, WithDecimals, value, decimalPlaces, locale);
}

const std::string& Concat(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    // Arguments left out are packed as empty texts, so two texts and the same two followed by
    // empty ones have the same key.
    return Cached(Span::Process, Operation::Concat, kJoined, a, b, c, d);
}

const std::string& Format(std::string_view format, int argument) {
    return Cached(Span::Process, Operation::FormatInt, kComposite, format, argument);
}

const std::string& Format(std::string_view format, std::string_view argument) {
    return Cached(Span::Process, Operation::FormatText, kComposite, format, argument);
}

const std::string& Format(std::string_view format, std::string_view first, std::string_view second) {
    return Cached(Span::Process, Operation::FormatText, kComposite, format, first, second);
}

const std::string& Replace(std::string_view source, std::string_view oldText, std::string_view newText) {
    return Cached(Span::Process, Operation::Replace, Replaced, source, oldText, newText);
}

const std::string& ConcatTemp(std::string_view a, std::string_view b, std::string_view c) {
    return Cached(Span::Window, Operation::Concat, kJoined, a, b, c);
}

const std::string& FormatTemp(std::string_view format, float argument) {
    return Cached(Span::Window, Operation::FormatFloat, kComposite, format, argument);
}

const std::string& FormatTemp(std::string_view format, std::string_view argument) {
    return Cached(Span::Window, Operation::FormatText, kComposite, format, argument);
}

const std::string& FormatTemp(std::string_view format, std::string_view first, std::string_view second) {
    return Cached(Span::Window, Operation::FormatText, kComposite, format, first, second);
}

const std::string& ReplaceTemp(std::string_view source, std::string_view oldText, std::string_view newText) {
    return Cached(Span::Window, Operation::Replace, Replaced, source, oldText, newText);
}

void ClearCache() {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    // Only the lookups go. A later request makes its text again, finds it among the interned ones
    // and answers the same string as before.
    cache.temporary.clear();
}

}  // namespace tsr::StringCache
