/*
 * Registers, during static initialization, one object that passes the player record's tutorial
 * questions on to the older tutorial manager, the quest settings and the tutorial settings. The
 * manager is looked up afresh on each call, so it may be created after registration. While it is
 * absent, actions do nothing and yes-or-no questions get false.
 */
#include "save/player_tutorial.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/quest_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {
namespace {

// The older tutorial and the quests answer what the player's record asks of them, each with the operation of its own
// that the record called before it owned the interface.
class TutorialPlayerAnswer final : public PlayerTutorial {
public:
    bool HasOldTutorial() override { return OldFTUEManager::GetInstance() != nullptr; }
    void UnlockInputAll() override {
        if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
            tutorial->UnlockInputAll();
        }
    }
    void OnPlayerDataLoaded() override {
        if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
            tutorial->OnPlayerDataLoaded();
        }
    }
    void OnChapterOneCompleted() override {
        if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
            tutorial->OnChapterOneCompleted();
        }
    }
    bool HasCompleted2014FTUEMissions() override {
        const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
        return tutorial && tutorial->HasCompleted2014FTUEMissions();
    }
    bool HasCompletedFirstMission() override {
        const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
        return tutorial && tutorial->HasCompletedFirstMission();
    }
    void SaveMigrationFrom2014SkipFTUE() override {
        if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
            tutorial->SaveMigrationFrom2014SkipFTUE();
        }
    }
    // Without quest settings the answer is false and required is left untouched, so a caller
    // should read it only after true.
    bool GetOldFTUELevelUnlockRequirement(QuestType type, int& required) override {
        const QuestSettings* quests = QuestManager::GetQuestSettings();
        return quests && quests->GetOldFTUELevelUnlockRequirement(type, required);
    }
    // This and the first mission id come from the current settings data and do not depend on the
    // older manager.
    FTUEType GetFTUEType() override { return FTUESettingsData::Current().GetFTUEType(); }
    std::string GetFirstMissionId() override { return FTUESettingsData::Current().GetFirstMissionId(); }
};

// The constant exists for its initializer's side effect. The answer is static because its address
// is handed over and must outlive the lambda.
const bool kAnswersThePlayerRecord = [] {
    static TutorialPlayerAnswer answer;
    PlayerTutorial::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
