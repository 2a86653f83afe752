#pragma once

namespace tsr {

class Mission;

// Forgets what the last battle left for the result and map screens.
void ClearLastBattleResults();

// Marks the attempt in the player's record. An attack on another player also drops the shield and predicts the stakes.
void RecordMissionAttempt(Mission& mission);

// Tells tutorials and quests.
void AnnounceMissionStart(const Mission& mission);

}  // namespace tsr
