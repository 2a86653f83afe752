/*
 * Handles the player's side of versus events: queued battle results, shields with their expiry
 * warning, and rating changes. Results wait in pvpRemoteBattleResults until they are taken out one
 * event at a time. Shields live in activePVPShieldTable by leaderboard guid, and the methods here
 * that end or remove them finish by working out the local notification anew from the whole table.
 * The rating calculation stands apart and changes no stored state.
 */
#include <cmath>

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "core/math/math_utils.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "platform/platform_manager.h"
#include "save/player_data.h"

namespace tsr {
namespace {

constexpr char kPVPBattleResultsTrigger[] = "PVPBattleResults";

}  // namespace

void PlayerData::UpdateQueuedPVPBattleResultLeaderboardNames() {
    // Without a name the key stays in the text, so a later call can still fill it in.
    if (playerName.empty()) {
        return;
    }
    for (PVPRemoteBattleResult& result : pvpRemoteBattleResults) {
        result.leaderboardName = ReplaceAll(result.leaderboardName, kPlayerNameReplaceKey, playerName);
    }
}

bool PlayerData::TryShowQueuedPVPBattleResults() {
    if (pvpRemoteBattleResults.empty()) {
        return false;
    }
    // The results stay queued; GetAndRemovePVPBattleResultsForOneEvent takes them out.
    ui_requests::TriggerTransition(kPVPBattleResultsTrigger);
    return true;
}

std::vector<PVPRemoteBattleResult> PlayerData::GetAndRemovePVPBattleResultsForOneEvent() {
    std::vector<PVPRemoteBattleResult> taken;
    if (pvpRemoteBattleResults.empty()) {
        return taken;
    }
    // A copy is needed, as the front element may be moved from and erased inside the loop.
    const std::string guid = pvpRemoteBattleResults.front().leaderboardGuid;
    // Going from the back, an erase shifts only elements already visited. The test comes before
    // the decrement, so the unsigned index ends cleanly after 0. The results come out last first:
    // a queue of A1, B1, A2 gives A2, A1 and leaves B1.
    for (size_t index = pvpRemoteBattleResults.size(); index-- > 0;) {
        if (pvpRemoteBattleResults[index].leaderboardGuid == guid) {
            taken.push_back(std::move(pvpRemoteBattleResults[index]));
            pvpRemoteBattleResults.erase(pvpRemoteBattleResults.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    return taken;
}

DateTime PlayerData::GetShieldExpirationTime(std::string_view leaderboardGuid) const {
    const ShieldEventInfo* info = activePVPShieldTable.Lookup(leaderboardGuid);
    // A default DateTime stands for no shield, the same value that CancelShield stores.
    return info ? info->activeShieldExpirationTime : DateTime();
}

DateTime PlayerData::GetShieldOfferCooldownOverTime(std::string_view leaderboardGuid,
                                                    std::string_view shieldOfferGuid) const {
    const ShieldEventInfo* info = activePVPShieldTable.Lookup(leaderboardGuid);
    return info ? info->offerCooldowns[shieldOfferGuid] : DateTime();
}

// Attacking ends the player's own shield in that event.
void PlayerData::CancelShield(std::string_view leaderboardGuid) {
    if (leaderboardGuid.empty()) {
        return;
    }
    if (ShieldEventInfo* info = activePVPShieldTable.Lookup(leaderboardGuid)) {
        info->activeShieldExpirationTime = DateTime();
    }
    TryScheduleShieldLocalNotification();
}

void PlayerData::CheckForExpiredShields() {
    const DateTime now = Clock::UtcNow();
    // Guids are gathered first and removed afterwards, so the table is not changed while it is
    // being walked.
    std::vector<std::string> ended;
    for (const auto& [guid, info] : activePVPShieldTable) {
        // An entry is kept for a day past its event: one that ended on the 3rd at 12:00 goes only
        // after 12:00 on the 4th.
        if (info.eventEndTime.AddDays(1) < now) {
            ended.push_back(guid);
        }
    }
    for (const std::string& guid : ended) {
        activePVPShieldTable.Remove(guid);
    }
    TryScheduleShieldLocalNotification();
}

// One warning at most, for the shield that runs out first; none for a shield that lasts to the end of its event.
void PlayerData::TryScheduleShieldLocalNotification() {
    const Ref<PlatformManager> platform = PlatformManager::Inst();
    if (platform) {
        // Withdrawn before the preference is read, so that a warning already scheduled also goes
        // when the player has turned the option off.
        platform->CancelNotification(KelmLocalNotificationID::LocalNotificationShieldExpired);
    }
    if (!options.notificationPrefs.shieldExpiration) {
        return;
    }
    const DateTime now = server_time::Now();
    std::optional<DateTime> fireTime;
    for (const ShieldEventInfo& info : activePVPShieldTable.Values()) {
        const DateTime expiry = info.activeShieldExpirationTime;
        // The event must still be running and the shield must end strictly between now and the
        // event's end. At 10:00, with events ending at 18:00 and shields ending at 12:00 and
        // 11:00, the warning is set for 11:00.
        if (info.eventEndTime > now && expiry > now && info.eventEndTime > expiry &&
            (!fireTime || expiry < *fireTime)) {
            fireTime = expiry;
        }
    }
    if (fireTime && *fireTime > now && platform) {
        constexpr auto id = KelmLocalNotificationID::LocalNotificationShieldExpired;
        platform->ScheduleNotification(id, fireTime->ToUniversalTime(),
                                       LocalizationManager::Localize(GameSettingsManager::GetNotificationMessage(id)),
                                       LocalizationManager::Localize(GameSettingsManager::GetNotificationAction(id)));
    }
}

// Elo, in single precision as the event screens have always shown it.
int PlayerData::GetPVPRatingChange(bool attackersChange, int attackerRating, int defenderRating, bool attackerWon,
                                   int /*attackerLosses*/, bool heroic, int eloFlip, int kValue,
                                   std::optional<float> boostsModifier) const {
    const auto winner = static_cast<float>(attackerWon ? attackerRating : defenderRating);
    const auto loser = static_cast<float>(attackerWon ? defenderRating : attackerRating);
    const float a = std::pow(10.0f, winner / 400);
    const float b = std::pow(10.0f, loser / 400);
    // The fraction is the winner's expected score, so an expected win is worth little. With a
    // kValue of 32, equal ratings give 32 * (1 - 0.5) = 16, while 1600 beating 1200 gives about
    // 2.9.
    const float base = static_cast<float>(kValue) * (1 - a / (a + b));
    // True when the side asked about is the one that lost: the attacker after a defeat, or the
    // defender after the attacker's win.
    const bool losersChange = attackersChange != attackerWon;
    float change = losersChange ? -base : base;
    // Softens losses for ratings below eloFlip. A loser at 1200 with an eloFlip of 1600 keeps 0.75
    // of the loss, so -16 becomes -12. The test for 0 also guards the division.
    if (losersChange && eloFlip != 0 && loser < static_cast<float>(eloFlip)) {
        change *= loser / static_cast<float>(eloFlip);
    }
    // The boosts lift a gain, as the server counts them; a loss is no greater for them.
    if (!losersChange) {
        // A modifier passed in takes the place of the equipped boosts: 0.25 turns a gain of 16
        // into 20.
        change *= 1 + boostsModifier.value_or(GetEquippedBoostsTotalEventPointsModifier());
    }
    // Applies to losses as well as gains.
    if (heroic) {
        change *= GameSettingsManager::settings().GetPVPHeroicScoreMultiplier();
    }
    // Rounded only after all the factors, so that fractions are not lost between steps.
    const int rounded = MathUtils::RoundToInt(change);
    return attackerWon && rounded < 1 ? 1 : rounded;
}

}  // namespace tsr
