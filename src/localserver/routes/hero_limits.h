#pragma once

#include <cstddef>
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

}  // namespace tsr::server
