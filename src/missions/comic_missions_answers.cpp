#include "comics/comic_missions.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr {
namespace {

// The comics read what they need of a mission through the interface that they own, and the missions' manager of the
// moment answers it.
const bool kComicMissionsAnswered = [] {
    comic_missions::SetAnswer([](std::string_view missionId) -> std::optional<comic_missions::MissionFacts> {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
        if (!mission) {
            return std::nullopt;
        }
        return comic_missions::MissionFacts{
            .supportsEnabled = missions->MissionEnabledSupports(missionId),
            .associatedComicPackOfferOverride = mission->HasAssociatedComicPackOfferOverride()
                                                    ? mission->GetAssociatedComicPackOfferOverride().ToString()
                                                    : std::string()};
    });
    return true;
}();

}  // namespace
}  // namespace tsr
