#pragma once

#include <string_view>
#include <vector>

namespace tsr {

class MissionFTUE;
class MissionFTUETurn;

// What a battle's rules and flow ask of the older tutorial, which scripts the turns of the first missions, and tell it
// as the battle starts, turns and ends. The battle owns this, so that it includes none of the tutorials above it; the
// older tutorial implements it, and sets up how it is found as the program starts.
class BattleTutorial {
public:
    // Null while the scenes have none, or when nothing has set up how to find it.
    static BattleTutorial* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(BattleTutorial* (*find)()) { finder = find; }

    // Null for a mission without a tutorial.
    virtual const MissionFTUE* GetMissionFTUEPointer(std::string_view missionId) const = 0;
    // Appends the scripted turns of the mission's turn, and answers whether the list holds anything.
    virtual bool GetMissionFTUETurns(std::string_view missionId, int turn, int extraTurn,
                                     std::vector<const MissionFTUETurn*>& turns) const = 0;
    virtual bool IsFTUEFinished() const = 0;
    virtual bool IsCharacterInfoPanelInputEnabled() const = 0;

    virtual void OnMissionStarted(std::string_view missionId) = 0;
    virtual void OnPlayerTurnStarted(int turn, int extraTurn) = 0;
    virtual void OnMissionCompleted() = 0;

protected:
    ~BattleTutorial() = default;

private:
    static inline constinit BattleTutorial* (*finder)() = nullptr;
};

}  // namespace tsr
