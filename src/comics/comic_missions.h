#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the comics read of a mission by its id: whether it lets supports in, and the comic pack offer that it opens the
// store on; whether it is a versus or an alliance-war battle they ask through heroes/hero_missions.h. The comics own
// this, so that the roster's portraits and the pack offers include none of the missions above them; the missions answer
// it and set themselves up as the answer as the program starts. A question with nobody to answer it is a fault, and
// throws.
namespace tsr::comic_missions {

struct MissionFacts {
    bool supportsEnabled = false;
    std::string associatedComicPackOfferOverride;  // Empty for none.
};

// Nothing while there is no missions' manager, or no mission of that id.
std::optional<MissionFacts> Find(std::string_view missionId);
void SetAnswer(std::optional<MissionFacts> (*find)(std::string_view missionId));

}  // namespace tsr::comic_missions
