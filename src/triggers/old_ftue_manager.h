#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "triggers/old_ftue_records.h"

namespace tsr {

// Runs the older tutorial, which scripts the turns of the first missions.
class OldFTUEManager : public Component {
public:
    // Null while the scene has none.
    static OldFTUEManager* GetInstance();

    // Null for a mission without a tutorial.
    const MissionFTUE* GetMissionFTUEPointer(std::string_view missionId) const;
    // Appends, and answers whether the list holds anything.
    bool GetMissionFTUETurns(std::string_view missionId, int turn, int extraTurn,
                             std::vector<const MissionFTUETurn*>& turns) const;
    void OnPlayerTurnStarted(int turn, int extraTurn);
    bool IsFTUEFinished() const;
    void OnMissionStarted(std::string_view missionId);
    void OnMissionCompleted();

    bool characterInfoPanelInputEnabled = true;

    void OnPlayerDataLoaded();
    void OnChapterOneCompleted();
    bool HasCompleted2014FTUEMissions() const;
    bool HasCompletedFirstMission() const;
    void SaveMigrationFrom2014SkipFTUE();
};

}  // namespace tsr
