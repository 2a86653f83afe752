#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

namespace HStringUtils {

// The id of a text, 0 for the empty one. Saves and content rely on its exact value.
int GetDeterministicHashCode(std::string_view text);

}  // namespace HStringUtils

// A text as its 32-bit hash: four bytes, compared as an integer. The text itself lives in the GlobalStringCache.
struct HString {
    constexpr HString() = default;
    // Only hashes. Good for look-ups; use `Create` when the text must be readable from the id.
    explicit HString(std::string_view text) : ID(HStringUtils::GetDeterministicHashCode(text)) {}

    static constexpr HString FromId(int id) {
        HString result;
        result.ID = id;
        return result;
    }

    // Hashes the text and stores it in the cache.
    static HString Create(std::string_view text);
    static std::vector<HString> CreateList(const std::vector<std::string>& texts);
    static void DeleteFromCache(std::string_view text);
    static void DeleteFromCache(HString id);

    // The cached text; empty when there is none. Valid until this id is deleted from the cache.
    const std::string& ToString() const;
    constexpr bool IsEmpty() const { return ID == 0; }
    constexpr int GetHashCode() const { return ID; }
    // Compares the cached text: `text` is not hashed.
    bool Equals(std::string_view text) const;
    constexpr bool operator==(const HString&) const = default;

    static const HString Empty;

    int ID = 0;
};

inline constexpr HString HString::Empty;

}  // namespace tsr

// An id prints as its text.
template <>
struct fmt::formatter<tsr::HString> : formatter<string_view> {
    auto format(tsr::HString id, format_context& context) const {
        return formatter<string_view>::format(id.ToString(), context);
    }
};

template <>
struct std::hash<tsr::HString> {
    size_t operator()(tsr::HString id) const noexcept { return static_cast<uint32_t>(id.ID); }
};
