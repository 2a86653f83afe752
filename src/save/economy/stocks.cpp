/*
 * Changes the player's stocks of health packs and ruckus points, and grants a random ruckus award
 * at most once per player day. The award is kept as a pending amount with its costume id until the
 * display is reset.
 */
#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "core/random/pseudo_random.h"
#include "heroes/progress/character_progress_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"

namespace tsr {

DateTime PlayerData::GetFullHealthPacksRecoveryTime() const {
    return server_time::Now().AddSeconds(GetSecondsUntilFullHealthPacks());
}

void PlayerData::AddHealthPacks(int count, bool allowOverflow) {
    healthPacks.ModifyValue(count, allowOverflow);
    PlayerReports::Get().TryScheduleHealthPacksRecoveredNotification();
}

bool PlayerData::ConsumeHealthPack(CharacterProgressData& character) {
    // The stock is tested first, so an empty one leaves the character untouched, and a pack is
    // taken only once it has been applied.
    if (GetNumHealthPacks() < 1 || !character.ApplyHealthPack()) {
        return false;
    }
    healthPacks.ModifyValue(-1, false);
    PlayerReports::Get().TryScheduleTeamRecoveredNotification();
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnHealthPackUsedScriptEvent);
    SaveToSaveGame(-1, true);
    return true;
}

void PlayerData::GrantRuckusPoints(int64_t amount) {
    // Points above the maximum are lost.
    ruckusPoints = std::min<int64_t>(ruckusPoints + amount, GameSettingsManager::settings().GetRuckusPointsMax());
}

bool PlayerData::SpendRuckusPoints(int64_t amount) {
    if (ruckusPoints < amount) {
        return false;
    }
    ruckusPoints -= amount;
    return true;
}

void PlayerData::CheckForDailyRuckusPoints(std::string_view costumeId) {
    InitDayZeroTime();
    // A stored day later than today, left by a clock that stood ahead, blocks the award as well.
    if (lastDayWonWithRuckus >= CalculateAge()) {
        return;
    }
    lastDayWonWithRuckus = CalculateAge();

    const float least = GameSettingsManager::settings().GetDailyRuckusPointRewardMin();
    // A maximum set below the minimum gives no spread, so the award is then the minimum.
    const float spread = std::max(GameSettingsManager::settings().GetDailyRuckusPointRewardMax() - least, 0.f);
    const int64_t before = ruckusPoints;
    // Both parts are truncated: from 10 to 20 with a roll of 0.57 gives 10 + 5 = 15.
    GrantRuckusPoints(TruncateToInt(least) + TruncateToInt(spread * GlobalRandom::UniformRandomFloat32()));
    // Shows what was really gained: 95 points plus 15 under a maximum of 100 displays 5.
    pendingRuckusPointAwardDisplay = static_cast<int>(ruckusPoints - before);
    pendingRuckusPointAwardDisplayCostumeID = costumeId;
    SaveToSaveGame(-1, true);
}

int64_t PlayerData::GetPendingRuckusPointAwardDisplay(std::string& costumeId) const {
    costumeId = pendingRuckusPointAwardDisplayCostumeID;
    return pendingRuckusPointAwardDisplay;
}

void PlayerData::ResetPendingRuckusPointAwardDisplay() {
    pendingRuckusPointAwardDisplay = 0;
    pendingRuckusPointAwardDisplayCostumeID.clear();
}

}  // namespace tsr
