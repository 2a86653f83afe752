#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <string>

#include "app/ui/ui_manager.h"
#include "engine/host/script.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// mission MISSION: on the chapter map, starts that mission as its pin's Start does, whether or not the road has opened
// it yet, and waits until the screen that it leads to has been asked for.
const ScriptStep kMission("mission", [](ScriptLine line) -> Routine {
    const std::string id = line.Word(0);
    co_await Script::Await([id] {
        const MissionManager* missions = MissionManager::GetInstance();
        if (!missions || !UIManager::GetInstance() || !GameStateData::GetInstance()) {
            return std::string("No game yet.");
        }
        return missions->GetMission(id) ? std::string() : "There is no mission " + id + ".";
    });
    co_await Script::Await(
        [] { return GameStateData::GetInstance()->metagameMapInMetagameMap ? "" : "The chapter map is not shown."; });
    MissionManager::GetInstance()->ForceStartMission(id);
    UIManager::TriggerTransition("Mission");
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

}  // namespace
}  // namespace tsr

#endif
