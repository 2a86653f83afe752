#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

class SupportProgressData;

// What the personal heroes' settings read of the hero catalogue and the player's comics above them: whether both have
// loaded, the heroes that may be chosen with their recruitment groups, the heroes the player owns, and which supports
// can still rank up. They own this, so that they include neither the comics nor the heroes; the comics answer it, and
// set themselves up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
namespace personal_heroes_sources {

// A hero that the player may play: its rarity, and the ids of its recruitment group's members.
struct PlayableHero {
    int rarity = 0;
    std::vector<std::string> groupMembers;
};

// A hero that the player owns, and the catalogue knows.
struct OwnedHero {
    int rarity = 0;
    std::string recruitmentGroup;
    DateTime lastAwardedXPAt;
};

struct Answers {
    bool (*isLoaded)() = nullptr;
    std::optional<PlayableHero> (*playableHero)(const std::string& hero) = nullptr;
    std::vector<OwnedHero> (*ownedHeroes)() = nullptr;
    std::vector<std::string> (*groupsBelowMaxRank)(const std::vector<std::shared_ptr<SupportProgressData>>& supports) =
        nullptr;
};

// Whether the hero catalogue and the player's comics have loaded.
bool IsLoaded();
// Empty for a hero that the catalogue does not let the player play.
std::optional<PlayableHero> Playable(const std::string& hero);
// In the order in which the comics keep them.
std::vector<OwnedHero> OwnedHeroes();
// The recruitment groups of the supports that have not reached their highest rank, in their order.
std::vector<std::string> GroupsBelowMaxRank(const std::vector<std::shared_ptr<SupportProgressData>>& supports);

void SetAnswers(const Answers& answers);

}  // namespace personal_heroes_sources
}  // namespace tsr
