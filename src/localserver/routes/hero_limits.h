#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/route.h"

namespace tsr::server {

// The highest level that the game gives any ability.
constexpr int kHighestAbilityLevel = 20;

// How far the game takes one of its heroes, as its content says: a player's record of the hero (a versus team, a
// team-up) holds no level beyond these.
struct HeroLimits {
    int highestLevel = 0;
    int effectiveLevels = 0;  // The highest effective level.
    size_t abilities = 0;
};

// None for a name that is none of the game's heroes, or whose levels the content does not give.
std::optional<HeroLimits> LimitsOfHero(Call& call, std::string_view id);

// A hero as the save that the player last uploaded holds it, recruited, at the highest of each level that any of its
// covers there has: what the player may lend or field as theirs.
struct HeldHero {
    int level = 1;  // Of experience.
    int effectiveLevel = 0;
    std::vector<int> abilityLevels;  // By ability slot.
    bool champion = false;
    bool ascended = false;
    std::string costume;
    // The recruitment group of the support that the save equips to it, with the support's level and rank; empty for
    // none.
    std::string support;
    int supportLevel = 0;
    int supportRank = 0;
};

// None when the player's save holds no recruited cover of that hero, or when the server holds no save of theirs.
std::optional<HeldHero> HeldHeroOf(Call& call, std::string_view player, std::string_view hero);

// The most health that play gives the hero as the game counts it for a war defender, carrying a support of that
// recruitment group (none for an empty one): the highest health of its level curve (no effective level, a chapter's
// boost too, reaches past the curve's last), scaled by its health scale, with the most that any support of the group
// adds at its highest level. None where the content does not give the hero's health.
std::optional<int64_t> HighestDefenderHealth(Call& call, std::string_view hero, std::string_view support);

}  // namespace tsr::server
