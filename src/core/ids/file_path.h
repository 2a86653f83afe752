#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/ids/hstring.h"
#include "engine/base/build.h"

namespace tsr {
namespace engine {
class Sprite;
template <class T>
class AssetReferenceOf;
}  // namespace engine

// Names a sprite without loading it. Defined by "engine/content/asset_reference.h".
using SpriteReference = AssetReferenceOf<Sprite>;

// The area of the game that a picture belongs to.
enum class TextureType {
    None,
    GameSettings,
    Vault,
    StoreBundle,
    Chapter,
    DailyBundle,
    EventIcon,
    MOTD,
    Boost,
    StoreWall,
    Season,
    Mission,
    Character,
    Comic,
    Environment,
    Dialog,
    FTUE,
    GameBoard,
    ComicPack,
    Ability,
    OrixMultiplier,
    FX,
};

// The key of a picture in the GlobalTextureCacher. In JSON it is the picture's path; AssetLocatorConverter gives it
// its type, which is None without one.
struct FilePath {
    constexpr FilePath() = default;
    constexpr FilePath(HString path, TextureType type) : path(path), type(type) {}

    // Caches the path's text, and its sprite when the content has one.
    static FilePath Create(std::string_view path, TextureType type);

    // The type in the high half, the path in the low one.
    constexpr uint64_t Packed() const { return static_cast<uint64_t>(type) << 32 | static_cast<uint32_t>(path.ID); }
    static constexpr FilePath FromPacked(uint64_t bits) {
        return {HString::FromId(static_cast<int>(bits)), static_cast<TextureType>(bits >> 32)};
    }

    constexpr bool IsEmpty() const { return path.IsEmpty(); }
    // The sprite; a reference that is not set when the key has none.
    const SpriteReference& Get() const;

    constexpr int GetHashCode() const { return path.ID ^ static_cast<int>(static_cast<uint32_t>(type) * 0x01000193u); }
    constexpr bool operator==(const FilePath&) const = default;

    HString path;
    TextureType type = TextureType::None;
};

}  // namespace tsr

template <>
struct std::hash<tsr::FilePath> {
    size_t operator()(tsr::FilePath key) const noexcept { return key.Packed(); }
};
