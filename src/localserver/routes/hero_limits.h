#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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

// The most health that play gives the hero as the game counts it for a war defender, carrying a support of that
// recruitment group (none for an empty one): the highest health of its level curve (no effective level, a chapter's
// boost too, reaches past the curve's last), scaled by its health scale, with the most that any support of the group
// adds at its highest level. None where the content does not give the hero's health.
std::optional<int64_t> HighestDefenderHealth(Call& call, std::string_view hero, std::string_view support);

}  // namespace tsr::server
