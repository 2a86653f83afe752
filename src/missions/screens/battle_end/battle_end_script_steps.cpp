#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <stdexcept>
#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "engine/host/script.h"
#include "missions/battle_type.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// results MISSION: the results of a won battle of the mission, as the board leaves them, for a look at pages that the
// road cannot reach yet. The server has not heard of the battle: an event's tally waits for its score until
// `results-report`.
const ScriptStep kResults("results", [](ScriptLine line) -> Routine {
    co_await Script::Await([] {
        return MissionManager::GetInstance() && GameStateData::GetInstance() && CurrentPlayerOrNull() ? ""
                                                                                                      : "No game yet.";
    });
    MissionManager& missions = *MissionManager::GetInstance();
    const std::string& id = line.Word(0);
    const Mission* mission = missions.GetMission(id);
    if (!mission) {
        throw std::runtime_error("No mission is called " + id + ".");
    }
    GameStateData& state = *GameStateData::GetInstance();
    state.battleEndSPCompletedMission = id;
    state.gameBoardBattleResult = BattleResult::Win;
    CurrentPlayer().SetChapterName(mission->GetChapterId());
    missions.ResetMissionScoreTracking(id);
    missions.ExpectTrackMission(id);
    UIManager::GoToState(UIMachine::kGameScreens, "BattleEndSP");
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

// results-report: tells the server of the battle whose results show, as the board would have; its answer brings the
// score.
const ScriptStep kResultsReport("results-report", [](ScriptLine) -> Routine {
    const GameStateData* state = GameStateData::GetInstance();
    const MissionManager* missions = MissionManager::GetInstance();
    const Mission* mission = state && missions ? missions->GetMission(state->battleEndSPCompletedMission) : nullptr;
    GameClient* client = GameClient::GetInstance();
    const EventsManager* events = EventsManager::GetInstance();
    if (!mission || !client || !events) {
        throw std::runtime_error("No results of a mission show.");
    }
    const std::string chapter = mission->GetChapterId();
    client->CompletedPVEMission(events->GetALeaderboardGuidForChapter(chapter), chapter, mission->identifier.ToString(),
                                0, 1, 0, true);
    co_return;
});

}  // namespace
}  // namespace tsr

#endif
