#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/json/serializer.h"

namespace tsr {

// Makes small local files unreadable at a glance. It is no cipher: the key follows from the length of the data alone,
// so scrambling twice restores it.
namespace CryptKeeper {

// At least `keyLength` entries, each from 1 to 127. Stored files depend on these numbers.
std::vector<int> GetHomeKey(int length, int keyLength);

Bytes GoToWork(ByteView bytes);
// Works on UTF-16 code units, so the result is well-formed text too, though it may hold control characters.
std::string GoToWork(std::string_view text);

// An object travels as its JSON text; bytes travel as they are.
template <class T>
Bytes ObjectToByteArray(const T& object) {
    if constexpr (std::is_same_v<T, Bytes>) {
        return object;
    } else {
        return ToBytes(ToJsonText(object));
    }
}

// The caller names the type, never the bytes. Throws JsonError when they hold something else.
template <class T>
T ByteArrayToObject(ByteView bytes) {
    if constexpr (std::is_same_v<T, Bytes>) {
        return {bytes.begin(), bytes.end()};
    } else {
        return FromJsonText<T>(AsText(bytes));
    }
}

template <class T>
    requires(!std::is_convertible_v<const T&, ByteView> && !std::is_convertible_v<const T&, std::string_view>)
Bytes GoToWork(const T& object) {
    return GoToWork(ByteView(ObjectToByteArray(object)));
}

// Reads back what the form above wrote.
template <class T>
T GoToWork(ByteView bytes) {
    return ByteArrayToObject<T>(GoToWork(bytes));
}

}  // namespace CryptKeeper

namespace HelperExtensions {

// Reads what CryptKeeper::ObjectToByteArray wrote; none for no bytes.
template <class T>
std::optional<T> Deserialize(ByteView bytes) {
    return bytes.empty() ? std::nullopt : std::optional(CryptKeeper::ByteArrayToObject<T>(bytes));
}

}  // namespace HelperExtensions
}  // namespace tsr
