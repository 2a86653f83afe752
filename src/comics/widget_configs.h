#pragma once

#include <string_view>

namespace tsr {

class CharacterBaseData;
class ComicBaseData;

// What a small comic widget shows.
class ComicWidgetSmallConfig {
public:
    ComicWidgetSmallConfig() = default;
    // An amount of -1 keeps the comic's own.
    ComicWidgetSmallConfig(const ComicBaseData* comic, std::string_view textureSymbol, int overrideRewardAmount);
};

// What a shard widget shows.
class ShardWidgetConfig {
public:
    ShardWidgetConfig(const CharacterBaseData* character, std::string_view coverImageSymbol);
};

}  // namespace tsr
