/*
 * Works out which reminders the device should hold and when, from the selected player's save, the
 * game settings and the server's schedules, and hands them to the platform manager; without one,
 * nothing is scheduled. The functions can be called again as the state changes, and several cancel
 * first so that an early return leaves no outdated reminder. Moments on the server's clock pass
 * through ServerToDeviceTime on the way. The retention reminder also keeps its progress in the
 * save, so that it carries on over sessions.
 */
#include "services/notification_util.h"

#include <fmt/format.h>

#include "alliance/alliance.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/kelm_feature.h"
#include "content/records/kelm_local_notification_id.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "platform/platform_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr::NotificationUtil {

using enum KelmLocalNotificationID;

// The position in this list is also the index into the day offsets in the settings, so the order
// matters. `PlayWithMe0` doubles as the slot for the retention reminder.
const std::array<KelmLocalNotificationID, 8> LOCAL_NOTIFICATIONS_PLAY_WITH_ME = {
    PlayWithMe0, PlayWithMe1, PlayWithMe2, PlayWithMe3, PlayWithMe4, PlayWithMe5, PlayWithMe6, PlayWithMe7};
const std::array<KelmLocalNotificationID, 6> LOCAL_NOTIFICATIONS_AVA = {
    AvAMoraleRegenerated,    AvAPhaseOptInEnding,          AvAPhaseMobilizationBegun,
    AvAPhaseEngagementBegun, AvAPhaseEngagementEndingSoon, AvAPhaseFinalEngagementEnded};

namespace {

constexpr int kMaxRetentionRewards = 3;

// The phases of an offensive, as the server names them.
enum class OffensivePhase { None, Matchmaking, InitialMobilization, Engagement, Mobilization, End };

OffensivePhase PhaseOf(const Offensive& offensive) {
    constexpr std::pair<std::string_view, OffensivePhase> kNames[] = {
        {"MATCHMAKING", OffensivePhase::Matchmaking},
        {"INITIAL_MOBILIZATION", OffensivePhase::InitialMobilization},
        {"ENGAGEMENT", OffensivePhase::Engagement},
        {"MOBILIZATION", OffensivePhase::Mobilization},
        {"END", OffensivePhase::End}};
    for (const auto& [name, phase] : kNames) {
        if (offensive.currentPhase == name) {
            return phase;
        }
    }
    return OffensivePhase::None;
}

PlayerData* SelectedPlayer() {
    const Ref<PlayerDataLoader> loader = PlayerDataLoader::Inst();
    return loader ? loader->selectedPlayerData.get() : nullptr;
}

PlayerData* LoadedPlayer() {
    PlayerData* player = SelectedPlayer();
    return player && player->isLoaded ? player : nullptr;
}

PlatformManager* LivePlatform() {
    return PlatformManager::Inst().Get();
}

DateTime ServerNow() {
    return GameClient::GetCurrentServerTime();
}

void Cancel(KelmLocalNotificationID id) {
    if (PlatformManager* platform = LivePlatform()) {
        platform->CancelNotification(id);
    }
}

// Schedules it, with its texts localised, unless it has no text.
void ScheduleLocalised(KelmLocalNotificationID id, DateTime fireTime, std::string_view message,
                       std::string_view action) {
    if (message.empty()) {
        return;
    }
    ScheduleNotification(id, fireTime, LocalizationManager::Localize(message), LocalizationManager::Localize(action));
}

// The comic of the retention reward `reward`: the one entry of its comic set, or empty.
std::string RetentionRewardId(int reward) {
    const std::vector<ComicSetEntry>* set = ComicPackManager::GetComicSet(fmt::format("Retention_2026_{}", reward));
    return set && set->size() == 1 ? set->front().comicID.ToString() : std::string();
}

bool IsAllianceAdmin(const Alliance& alliance, std::string_view playerGuid) {
    for (const AllianceMember& member : alliance.members) {
        if (member.guid == playerGuid && member.role > AllianceRole::Member) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<OperationSchedule> AvASchedule() {
    const EventsManager* events = EventsManager::GetInstance();
    return events ? events->GetAllianceVsAllianceInfo() : nullptr;
}

}  // namespace

// Takes off the server clock's lead over the device clock, as measured now. With the server at
// 12:05 and the device at 12:00, a server time of 13:00 becomes 12:55, which the device reaches at
// the same moment.
DateTime ServerToDeviceTime(DateTime serverTime) {
    return serverTime - (GameClient::GetCurrentServerTime() - Clock::UtcNow());
}

void ScheduleNotification(KelmLocalNotificationID id, DateTime fireTime) {
    ScheduleNotification(id, fireTime, LocalizationManager::Localize(GameSettingsManager::GetNotificationMessage(id)),
                         LocalizationManager::Localize(GameSettingsManager::GetNotificationAction(id)));
}

// Takes a moment on the device's clock and texts that are already localised; a server moment must
// go through ServerToDeviceTime first.
void ScheduleNotification(KelmLocalNotificationID id, DateTime fireTime, const std::string& message,
                          const std::string& action) {
    if (PlatformManager* platform = LivePlatform()) {
        platform->ScheduleNotification(id, fireTime, message, action);
    }
}

void CancelNotifications(PlatformManager* platformManager, std::span<const KelmLocalNotificationID> ids) {
    if (!platformManager) {
        return;
    }
    for (const KelmLocalNotificationID id : ids) {
        platformManager->CancelNotification(id);
    }
}

void CancelNotifications(std::span<const KelmLocalNotificationID> ids) {
    CancelNotifications(LivePlatform(), ids);
}

void CancelPlayWithMeNotifications() {
    PlatformManager* platform = LivePlatform();
    if (!platform) {
        return;
    }
    platform->CancelNotification(DEPRECATED_LocalNotificationPlayWithMe);
    CancelNotifications(platform, LOCAL_NOTIFICATIONS_PLAY_WITH_ME);
}

void CancelAvANotifications() {
    CancelNotifications(LOCAL_NOTIFICATIONS_AVA);
}

// Sets `playerData` even when it returns false, and the player may then not be loaded, so use it
// only after true. A switched-off preference also cancels the reminders already scheduled, while
// an unloaded player leaves them alone.
bool CanPlayerScheduleAvANotifications(PlayerData*& playerData) {
    playerData = SelectedPlayer();
    if (!playerData || !playerData->isLoaded) {
        return false;
    }
    if (!playerData->options.notificationPrefs.allianceVsAlliance) {
        CancelAvANotifications();
        return false;
    }
    return true;
}

void ScheduleFtueRetentionNotification(bool gameIsFocused) {
    // The reminder is for a player who has left, so focus takes it away and losing focus schedules
    // it.
    if (gameIsFocused) {
        Cancel(FirstSessionReturn);
        return;
    }
    PlayerData* player = LoadedPlayer();
    if (!player) {
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    // With a session count of 1 the reminder is scheduled; from 2 on, or with the preference off,
    // the earlier one is cancelled. The fire time starts from the device's clock and needs no
    // conversion.
    if (player->options.notificationPrefs.dailyRewards && player->sessionCount < 2) {
        const DateTime fire = Clock::UtcNow().AddHours(settings.localNotificationFtueRetentionFireTimeHours);
        const bool claimed = player->HaveReceivedTodaysDailyReward();
        ScheduleLocalised(FirstSessionReturn, fire,
                          claimed ? settings.localNotificationFtueRetentionMessage
                                  : settings.localNotificationFtueRetentionClaimDailyRewardsMessage,
                          claimed ? settings.localNotificationFtueRetentionAction
                                  : settings.localNotificationFtueRetentionClaimDailyRewardsAction);
    } else {
        Cancel(FirstSessionReturn);
    }
}

void SchedulePlayWithMeLocalNotification() {
    PlayerData* player = LoadedPlayer();
    if (!player) {
        return;
    }
    if (!player->options.notificationPrefs.dailyRewards) {
        CancelPlayWithMeNotifications();
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const std::vector<int>& offsets = settings.localNotificationPlayWithMeMessageDayOffsets;
    // The shortest list sets the count, so no entry lacks an offset, a message or an action. With
    // 8 ids, 5 offsets, 7 messages and 6 actions, 5 are considered.
    const size_t count = std::min({LOCAL_NOTIFICATIONS_PLAY_WITH_ME.size(), offsets.size(),
                                   settings.localNotificationPlayWithMeMessages.size(),
                                   settings.localNotificationPlayWithMeActions.size()});
    for (size_t i = 0; i < count; ++i) {
        if (offsets[i] >= 1) {
            ScheduleNotification(LOCAL_NOTIFICATIONS_PLAY_WITH_ME[i], Clock::UtcNow().AddDays(offsets[i]));
        }
    }
    // Has to follow the loop, because it may put the retention text into the slot of the first
    // reminder; the loop would otherwise overwrite it.
    TrySchedulePlayerRetentionLocalNotification();
}

// Carries the retention reminder through its states: waiting for the feature, waiting for the fire
// date, reward due, finished. The checks are separate `if`s so that one call can pass through
// several states; a fire date that has gone by leads to the reward in the same call. True comes
// only from the two paths that save the player.
bool TrySchedulePlayerRetentionLocalNotification() {
    PlayerData* player = LoadedPlayer();
    if (!player) {
        return false;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    using enum PlayerRetentionNotificationState;
    if (player->notificationState == BeforeRetentionMission) {
        if (!player->IsFeatureUnlocked(KelmFeature::RetentionLocalNotifications)) {
            return false;
        }
        player->TransitionToNotificationState(BeforeFireDate);
        player->retentionNotificationsReceived = 0;
        player->nextRetentionNotificationFireDate = 0;
    }
    if (player->notificationState == BeforeFireDate) {
        const DateTime now = ServerNow();
        const int64_t fireDate = player->nextRetentionNotificationFireDate;
        // A date of 0 means none is set. While the date lies ahead, a further call moves it on, so
        // it passes only once the player has stayed away. With an offset of 1 day, a call on
        // Monday at 10:00 sets Tuesday 10:00 and one on Monday at 18:00 sets Tuesday 18:00; a call
        // on Wednesday then finds it passed.
        if (fireDate >= 1 && now > DateTime::FromUnixSeconds(fireDate)) {
            player->TransitionToNotificationState(AfterFireDate);
        } else {
            const std::vector<int>& offsets = settings.localNotificationPlayWithMeMessageDayOffsets;
            const int days = offsets.empty() ? 0 : offsets.front();
            if (days < 1) {
                return false;
            }
            const DateTime fireServer = now.AddDays(days);
            const int k = player->retentionNotificationsReceived;
            // A count of 3 means that rewards 0 to 2 are done, so the chain ends here.
            if (k >= kMaxRetentionRewards) {
                player->TransitionToNotificationState(AfterLastMessage);
                return false;
            }
            const std::vector<std::string>& messages = settings.retentionMessages;
            const std::vector<std::string>& actions = settings.retentionActions;
            // Content without the reminder's text schedules nothing and leaves the first play-with-me reminder; the
            // fire date still counts.
            if (k < static_cast<int>(messages.size()) && !messages[k].empty()) {
                Cancel(PlayWithMe0);
                ScheduleLocalised(PlayWithMe0, ServerToDeviceTime(fireServer), messages[k],
                                  k < static_cast<int>(actions.size()) ? actions[k] : std::string());
            }
            // Stored on the server's clock, since it is compared with ServerNow; only the device's
            // reminder uses the converted time.
            player->nextRetentionNotificationFireDate = fireServer.ToUnixSeconds();
            player->SaveToSaveGame(-1, false);
            return true;
        }
    }
    if (player->notificationState == AfterFireDate) {
        const int k = player->retentionNotificationsReceived;
        if (k > kMaxRetentionRewards - 1) {
            player->TransitionToNotificationState(AfterLastMessage);
            return false;
        }
        // The name, guid and reward depend only on the count, so a repeated call with the same
        // count enqueues under the same guid.
        const std::string name = fmt::format("RetentionReward2026Message{}", k);
        const std::string guid = fmt::format("RetentionNotification2026Message{}", k);
        const std::string rewardId = RetentionRewardId(k);
        // A reward the player cannot receive leaves the state as it is, so a later call tries
        // again.
        if (!ComicManager::CanPlayerReceiveComic(rewardId)) {
            return false;
        }
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->EnqueueLocalReward(guid, name, LocalizationManager::Localize(name), rewardId);
        }
        player->SaveToSaveGame(-1, false);
        return true;
    }
    return false;
}

void TryScheduleHealthPacksRecoveredNotification() {
    // Cancelled before any check, so that a return below leaves no outdated reminder.
    Cancel(HealthPacksRecovered);
    PlayerData* player = LoadedPlayer();
    if (!player || !player->options.notificationPrefs.teamRecovered) {
        return;
    }
    const DateTime now = ServerNow();
    const DateTime roster = ComicManager::GetFullRosterRecoveryTime();
    const DateTime packs = player->GetFullHealthPacksRecoveryTime();
    if (packs < roster && packs > now) {
        const int leastMinutes = GameSettingsManager::settings().localNotificationHealthPacksRecoveredMinTimeMinutes;
        // Fires one second after the packs are full, but not sooner than the least wait. With a
        // least wait of 10 minutes, packs full in 3 minutes are announced in 10, and packs full in
        // 20 minutes in 20 minutes and 1 second.
        const DateTime fire = std::max(packs.AddSeconds(1), now.AddMinutes(leastMinutes));
        // The moment is on the server's clock; the device fires by its own.
        ScheduleNotification(HealthPacksRecovered, ServerToDeviceTime(fire));
    }
}

void TryScheduleTeamRecoveredNotification() {
    // Runs before the checks, so one call to this function refreshes both recovery reminders.
    TryScheduleHealthPacksRecoveredNotification();
    Cancel(LocalNotificationTeamRecovered);
    PlayerData* player = LoadedPlayer();
    if (!player || !player->options.notificationPrefs.teamRecovered) {
        return;
    }
    const DateTime roster = ComicManager::GetFullRosterRecoveryTime();
    const DateTime now = ServerNow();
    if (roster > now) {
        const float leastMinutes = GameSettingsManager::settings().localNotificationTeamRecoveredMinTimeMinutes;
        const DateTime fire = std::max(roster.AddSeconds(1), now.AddMinutes(leastMinutes));
        ScheduleNotification(LocalNotificationTeamRecovered, ServerToDeviceTime(fire));
    }
}

void TryScheduleAvAPlayerMoraleNotification() {
    PlayerData* player = nullptr;
    if (!CanPlayerScheduleAvANotifications(player)) {
        return;
    }
    if (const std::shared_ptr<OperationSchedule> schedule = AvASchedule()) {
        TryScheduleAvAPlayerMoraleNotification(schedule->currentOffensive ? &*schedule->currentOffensive : nullptr);
    }
}

void TryScheduleAvAPlayerMoraleNotification(const Offensive* offensive) {
    Cancel(AvAMoraleRegenerated);
    if (!offensive || PhaseOf(*offensive) != OffensivePhase::Engagement) {
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const std::optional<PlayerStaminaResult> morale = cachedPlayerMorale ? cachedPlayerMorale() : std::nullopt;
    const DateTime end = offensive->endsAtUTC;
    const DateTime reminder = end.AddHours(-settings.LocalNotificationAvAHoursBeforePhaseEndToSendReminder);
    if (morale && !(reminder < ServerNow())) {
        // Reminds only a player who will have morale to spend. With the end at 20:00 and 2 hours'
        // notice, the reminder falls at 18:00; a player with none left gets it if the next refresh
        // is at 17:00 but not if it is at 19:00.
        if (morale->staminaRemaining > 0 || morale->nextRefreshTimeUTC < reminder) {
            ScheduleNotification(AvAPhaseEngagementEndingSoon, ServerToDeviceTime(reminder));
        }
    }
    if (!morale || morale->atMax) {
        return;
    }
    // Announces full morale if that comes before the end, otherwise the next refresh if that does.
    // With the end at 20:00, full at 18:00 fires at 18:00; full at 22:00 with a refresh at 19:00
    // fires at 19:00 with the other text; with both after 20:00 nothing is scheduled.
    DateTime fire = morale->maxStaminaTimeUTC;
    const NotificationMessage* texts = &settings.LocalNotificationAvAMoraleFull;
    if (morale->maxStaminaTimeUTC > end && morale->nextRefreshTimeUTC < end) {
        fire = morale->nextRefreshTimeUTC;
        texts = &settings.LocalNotificationAvANextMoraleForPhase;
    }
    if (fire < end) {
        ScheduleLocalised(AvAMoraleRegenerated, ServerToDeviceTime(fire), texts->message, texts->action);
    }
}

void TryScheduleAvANotifications() {
    PlayerData* player = nullptr;
    if (!CanPlayerScheduleAvANotifications(player)) {
        return;
    }
    GameClient* client = GameClient::GetInstance();
    const std::shared_ptr<Alliance> alliance = client ? client->currentPlayerAlliance : nullptr;
    if (!alliance || alliance->guid.empty()) {
        CancelAvANotifications();
        return;
    }
    const std::shared_ptr<OperationSchedule> schedule = AvASchedule();
    // Having no schedule leaves the reminders as they are, whereas having no alliance cancels
    // them.
    if (!schedule) {
        return;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const OptInState optIn = events ? events->GetAllianceVsAllianceOptInState() : OptInState::Unknown;
    // Clears the whole group before scheduling, so that reminders of an earlier phase do not
    // linger. Has to come before the switch, which schedules under the same ids.
    CancelAvANotifications();
    const DateTime now = ServerNow();
    const GameSettingsData& settings = GameSettingsManager::settings();
    if (schedule->currentPhase == AVAOperationPhase::Offensive) {
        if (optIn != OptInState::OptedIn || !schedule->currentOffensive) {
            return;
        }
        const Offensive& offensive = *schedule->currentOffensive;
        const DateTime end = ServerToDeviceTime(offensive.endsAtUTC);
        // The phase reminders announce what comes next, so they fire when the current phase ends:
        // matchmaking leads to mobilisation, mobilisation to engagement.
        switch (PhaseOf(offensive)) {
            case OffensivePhase::Matchmaking:
                ScheduleLocalised(AvAPhaseMobilizationBegun, end,
                                  settings.LocalNotificationAvAInitialMobilizationBegun.message,
                                  settings.LocalNotificationAvAInitialMobilizationBegun.action);
                break;
            case OffensivePhase::InitialMobilization:
            case OffensivePhase::Mobilization: ScheduleNotification(AvAPhaseEngagementBegun, end); break;
            case OffensivePhase::Engagement:
                TryScheduleAvAPlayerMoraleNotification(&offensive);
                // The count is treated as starting from 0: with 3 engagements, counts 0 and 1 lead
                // to another mobilisation and count 2 to the final end.
                ScheduleNotification(offensive.engagementCount + 1 < schedule->totalEngagements
                                         ? AvAPhaseMobilizationBegun
                                         : AvAPhaseFinalEngagementEnded,
                                     end);
                break;
            default: break;
        }
    } else if (schedule->currentPhase == AVAOperationPhase::OptIn) {
        if (IsAllianceAdmin(*alliance, player->publicGUID) && optIn != OptInState::OptedIn) {
            const DateTime reminder =
                schedule->endsAtUTC.AddHours(-settings.LocalNotificationAvAHoursBeforePhaseEndToSendReminder);
            // A reminder whose moment has passed is left out: with the end at 20:00 and 2 hours'
            // notice, none is scheduled at 18:30.
            if (!(reminder < now)) {
                ScheduleNotification(AvAPhaseOptInEnding, ServerToDeviceTime(reminder));
            }
        }
    }
}

void ScheduleDebugLocalNotification(int secondsInFuture) {
    // Both times are on the device's clock, so no conversion is needed before scheduling.
    const DateTime now = Clock::UtcNow();
    const DateTime fire = now.AddSeconds(secondsInFuture);
    const std::string body = fmt::format("Scheduled at {0}. {1}s in future. {2} fire time.",
                                         now.ToLocalTime().ToString(), secondsInFuture, fire.ToLocalTime().ToString());
    if (PlatformManager* platform = LivePlatform()) {
        platform->ScheduleNotification(LocalNotificationDebug, fire, body, "Debug Local Notification.");
    }
}

}  // namespace tsr::NotificationUtil
