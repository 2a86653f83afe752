#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace tsr {

// The game's own characters and texts, read from its files rather than from a battle.

engine::Json ReadShippedJson(const std::filesystem::path& path);
std::filesystem::path ShippedFolder(std::string_view name);
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

// Every text of a language's tables.
std::map<std::string, std::string> TextsOf(std::string_view language);

struct ShippedAbility {
    std::string folder;  // heroes, foes, supports or hazards.
    std::string character;
    std::string type;
    engine::Json definition;
};

inline constexpr std::array<const char*, 2> kFighters = {"heroes", "foes"};
inline constexpr std::array<const char*, 4> kEveryCharacter = {"heroes", "foes", "supports", "hazards"};

// Every ability of the characters of those folders, in the order of their files.
std::vector<ShippedAbility> ShippedAbilities(std::span<const char* const> folders = kFighters);

// Match damage off while it lives, so that what a character loses is what an ability dealt.
class NoMatchDamage {
public:
    NoMatchDamage();
    ~NoMatchDamage();
    NoMatchDamage(const NoMatchDamage&) = delete;
    NoMatchDamage& operator=(const NoMatchDamage&) = delete;

private:
    float base, multiplier;
};

}  // namespace tsr
