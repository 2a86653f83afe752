#pragma once

#include <string_view>
#include <vector>
#include "engine/scene/component.h"
#include "net/replies/team_up_records.h"

namespace tsr {

// The rules of team-ups: their prices, and what the alliance asks for and gives.
class TeamUpManager : public Component {
public:
    // Null while the scene has none.
    static TeamUpManager* GetInstance();

    void SellTeamUp(std::string_view characterId);

    std::vector<TeamUpRequest> currentTeamUpRequests;
};

}  // namespace tsr
