#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/chapter.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_up_prices.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool MissionManager::IsValidChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(MapDialog) {
    TSR_UNBUILT();
}

void MapDialog::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(TeamUpPatrolRecallCost) {
    TSR_UNBUILT();
}

TSR_TYPE(TeamUpSellPrice) {
    TSR_UNBUILT();
}

MissionManager* MissionManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsMissionIdentifierValid(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

Mission* MissionManager::GetMission(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void Mission::Initialize() {
    TSR_UNBUILT();
}

void Mission::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

bool Mission::IsCompleted(bool) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::IsPuzzleModeMission() const {
    TSR_UNBUILT();
    return {};
}

EnvironmentType Mission::GetEnvironment() const {
    TSR_UNBUILT();
    return {};
}

void Chapter::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

}  // namespace tsr
