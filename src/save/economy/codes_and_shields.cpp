/*
 * Holds the parts of PlayerData that redeem codes and keep PvP shields. A code is checked and
 * recorded in one step, then queued as a reward and reported. Shields are kept by leaderboard,
 * each with its event's end, one shield expiry and a cooldown per offer. They change through a
 * single purchase or through a full rebuild from a list, and both paths cut times to the event's
 * end and reschedule the local notification.
 */
#include <algorithm>

#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/pvp_shield.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "core/time/date_time_extension.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

constexpr char kOnShieldPurchasedEvent[] = "SCRIPT_OnShieldPurchased";

DateTime ParsedTime(HString text) {
    // Text that does not parse becomes the default DateTime.
    return DateTime::Parse(text.ToString()).value_or(DateTime());
}

// A shield and its offer's cooldown are of their event, which the next run of an event is not: neither lasts past the
// event's end, when it is known.
DateTime WithinEvent(DateTime time, DateTime eventEndTime) {
    return eventEndTime != DateTime() ? std::min(time, eventEndTime) : time;
}

}  // namespace

bool PlayerData::HasClaimedRedeemableCode(std::string_view codeId) const {
    return std::ranges::find(redeemedCodeRewards, codeId) != redeemedCodeRewards.end();
}

// A code that passes is recorded as redeemed here, whatever the caller goes on to do.
bool PlayerData::CanClaimRedeemableCode(std::string_view codeId) {
    if (!ComicManager::IsCodeRedemptionIdentifier(codeId) || HasClaimedRedeemableCode(codeId)) {
        return false;
    }
    const CodeRedemptionRewardBaseData code = ComicManager::GetCodeRedemptionBaseData(codeId);
    if (!code.enabled) {
        return false;
    }
    if (code.isLimitedTime) {
        const DateTime now = server_time::Now();
        // Both ends of the window count as inside it.
        if (now < ParsedTime(code.startTime) || now > ParsedTime(code.expireTime)) {
            return false;
        }
    }
    // A second call with the same id returns false, so a caller that means to use
    // ClaimRedeemableCode must not ask here first.
    redeemedCodeRewards.emplace_back(codeId);
    return true;
}

bool PlayerData::ClaimRedeemableCode(std::string_view codeId) {
    if (!CanClaimRedeemableCode(codeId)) {
        return false;
    }
    if (PlayerEvents* events = PlayerEvents::Find()) {
        events->EnqueueRedeemableCodeReward(codeId);
    }
    PlayerReports::Get().OnClaimRedeemableCode(codeId);
    return true;
}

void PlayerData::OnPurchaseShield(const std::string& leaderboardGuid, DateTime eventEndTime,
                                  const std::string& shieldOfferGuid, DateTime expirationTime,
                                  DateTime cooldownAfterTime) {
    if (leaderboardGuid.empty()) {
        return;
    }
    ShieldEventInfo& info = activePVPShieldTable.GetOrAdd(leaderboardGuid);
    info.eventEndTime = eventEndTime;
    // The later expiry wins, so buying a short shield does not shorten a longer one that still
    // runs.
    info.activeShieldExpirationTime =
        std::max(info.activeShieldExpirationTime, WithinEvent(expirationTime, eventEndTime));
    info.offerCooldowns.Overwrite(shieldOfferGuid, WithinEvent(cooldownAfterTime, eventEndTime));
    TryScheduleShieldLocalNotification();
    ui_requests::BroadcastEvent(kOnShieldPurchasedEvent);
}

void PlayerData::ReinitializeShieldPurchases(const std::vector<PVPShield>& shields) {
    activePVPShieldTable.Clear();
    const PlayerEvents* events = PlayerEvents::Find();
    for (const PVPShield& shield : shields) {
        ShieldEventInfo* info = activePVPShieldTable.Lookup(shield.leaderboardGuid);
        if (!info) {
            // The end time is looked up once for each leaderboard, at its first shield; later
            // shields in the list reuse it through info.
            const DateTime eventEnd = events ? events->GetLeaderboardEndTime(shield.leaderboardGuid) : DateTime();
            info = &activePVPShieldTable.GetOrAdd(shield.leaderboardGuid);
            info->eventEndTime = eventEnd;
        }
        // A cancelled shield gives no protection, but its offer's cooldown below still applies.
        if (WorldTimeUtilities::IsWorldTimeZero(shield.canceledAt)) {
            info->activeShieldExpirationTime =
                std::max(info->activeShieldExpirationTime, WithinEvent(shield.ExpiresAt(), info->eventEndTime));
        }
        // When the list holds the same offer twice, the later entry's cooldown stands.
        info->offerCooldowns.Overwrite(shield.offerGuid, WithinEvent(shield.CooldownUntil(), info->eventEndTime));
    }
    TryScheduleShieldLocalNotification();
}

}  // namespace tsr
