#pragma once

namespace tsr {

class GameBoost;
class Mission;
class TeamUpToken;

// What a slot widget shows of one team-up in the context of a mission.
struct TeamUpWidgetConfig {
    // `mission` may be null.
    void Populate(const Mission* mission, const TeamUpToken& teamUp);
};

// What a slot widget shows of one equipped boost.
struct BoostWidgetConfig {
    void Populate(const GameBoost& boost, int stackSize);
};

}  // namespace tsr
