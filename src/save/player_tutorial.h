#pragma once

#include <string>

#include "content/records/tutorial_records.h"

namespace tsr {

enum class QuestType;

// What the player's record and its load ask of the older tutorial and of the tutorials' and quests' settings. The
// record owns this, so that it includes none of the tutorials above it; the tutorials implement it, and set themselves
// up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
class PlayerTutorial {
public:
    static PlayerTutorial& Get();
    static void SetAnswer(PlayerTutorial* answer);

    // Whether the older tutorial's manager is in the scenes. Without it, each call below does nothing, or answers
    // false.
    virtual bool HasOldTutorial() = 0;
    virtual void UnlockInputAll() = 0;
    virtual void OnPlayerDataLoaded() = 0;
    virtual void OnChapterOneCompleted() = 0;
    virtual bool HasCompleted2014FTUEMissions() = 0;
    virtual bool HasCompletedFirstMission() = 0;
    virtual void SaveMigrationFrom2014SkipFTUE() = 0;
    // The player level that the older tutorial asks before quests of that kind open; false without quest settings or
    // without a requirement for that kind.
    virtual bool GetOldFTUELevelUnlockRequirement(QuestType type, int& required) = 0;
    // Which tutorial the running game's settings run (which the analytics read too), and the mission where the newer
    // one begins; both throw without the settings.
    virtual FTUEType GetFTUEType() = 0;
    virtual std::string GetFirstMissionId() = 0;
    bool IsOldFTUEEnabled() { return GetFTUEType() == FTUEType::Version2014; }
    bool IsNewFTUEEnabled() { return GetFTUEType() == FTUEType::Version2021; }

protected:
    ~PlayerTutorial() = default;
};

}  // namespace tsr
