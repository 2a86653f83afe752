/*
 * Decides whether a feature is open to the player from one of two sources: the older tutorial's
 * flags and quest checks while that tutorial is enabled, otherwise the featureUnlocks table.
 * Unlocking writes to the table alone. The player's power is recalculated at once or through a
 * short routine that several requests share.
 */
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "content/ui_requests.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "save/player_data.h"
#include "save/player_data_util.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

// Long enough for the changes of one action to share a calculation.
constexpr float kPowerDelaySeconds = 0.032f;

bool IsOldTutorialOn() {
    return PlayerTutorial::Get().IsOldFTUEEnabled();
}

bool IsUnlockedByOldTutorial(const PlayerData& player, KelmFeature feature) {
    switch (feature) {
        case KelmFeature::CloudSaving:
        case KelmFeature::QuickClaimTokens: return true;
        case KelmFeature::MilestoneQuests: return player.OldFTUEIsQuestTypeUnlocked(QuestType::Permanent);
        case KelmFeature::SpecialQuests: return player.OldFTUEIsQuestTypeUnlocked(QuestType::Event);
        case KelmFeature::DailyQuests: return player.OldFTUEIsQuestTypeUnlocked(QuestType::Daily);
        case KelmFeature::SavedTeams: return player.OldFTUEIsSavedTeamsUnlocked();
        case KelmFeature::YouLostTips: return player.oldFTUEPostMatchLostTipsEnabled;
        case KelmFeature::TeamUps: return player.oldFTUETeamUpDropsEnabled;
        case KelmFeature::LegacyPrologue: return player.oldFTUEChapterSelectUnlocked;
        case KelmFeature::ServerMessages: return player.isOldFTUEFinished;
        default: return false;
    }
}

// Holds the record weakly, so one released during the wait is not kept alive and its calculation
// is skipped.
Routine CalculatePowerSoon(std::weak_ptr<PlayerData> record) {
    co_await WaitRealSeconds(kPowerDelaySeconds);
    if (const auto player = record.lock()) {
        player->CalculatePlayerPower();
    }
}

}  // namespace

bool PlayerData::IsFeatureUnlocked(KelmFeature feature) const {
    return IsOldTutorialOn() ? IsUnlockedByOldTutorial(*this, feature) : featureUnlocks[feature];
}

void PlayerData::UnlockFeature(KelmFeature feature) {
    // Read before the write below; afterwards the table would already say unlocked and the event
    // would not be sent.
    const bool wasUnlocked = IsFeatureUnlocked(feature);
    if (!IsOldTutorialOn()) {
        featureUnlocks.Overwrite(feature, true);
    }
    if (!wasUnlocked) {
        ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnFeatureUnlockedScriptEvent, {feature});
    }
}

void PlayerData::ResetFeatureUnlocks() {
    // Walks a copy of the keys, so that locking cannot disturb the loop.
    for (const KelmFeature feature : featureUnlocks.Keys().ToList()) {
        LockFeature(feature);
    }
}

void PlayerData::MarkRequestCompleted(const std::string& id) {
    if (pendingRequests.Remove(id)) {
        SaveToSaveGame();
    }
}

void PlayerData::QueuePlayerPowerCalculation() {
    // A request made while the routine waits needs no second one: it reads the record only on
    // waking and so sees the later changes too.
    if (!calculatePowerHandle.IsRunning()) {
        calculatePowerHandle = Routines::Run(CalculatePowerSoon(weak_from_this()));
    }
}

void PlayerData::CalculatePlayerPower() {
    playerPower = PlayerDataUtil::CalculatePlayerPower(*this);
}

}  // namespace tsr
