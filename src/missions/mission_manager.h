#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "missions/mission.h"

namespace tsr {

// The chapters and missions, and the player's way through them.
class MissionManager : public Component {
public:
    static MissionManager* GetInstance();
    bool IsMissionIdentifierValid(std::string_view missionId) const;
    bool IsValidChapter(std::string_view chapterId) const;
    Mission* GetMission(std::string_view missionId) const;
    void ResetMissionScoreTracking(std::string_view missionOrLeaderboard);
    bool IsDisabledSupportSlot(std::string_view missionId, int slot) const;
    bool IsAllowedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;
    bool IsLockedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;
};

}  // namespace tsr
