/*
 * Holds the player's tutorial progress, options, sign-in prompts, notification settings, server
 * messages, campaigns and pending award notices. Most of the tutorial getters combine a stored
 * flag with the switch for the old tutorial, so that with the switch off the player counts as
 * having finished. Prompts are shown by triggering a transition in the UI state machines; the
 * sign-in prompt can be held back and asked for again through an event handler and a flag shared
 * within this namespace. Several setters save at once, after changing the members, so new state
 * must be assigned before the save call.
 */
#include <algorithm>
#include <utility>

#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/server_message.h"
#include "content/records/ui_names.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "core/events/event_dispatcher.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/scene/clock.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_events.h"
#include "save/player_reports.h"
#include "save/player_server.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

constexpr char kFTUECompletedEvent[] = "SCRIPT_OnFTUECompleted";
constexpr char kAuthLoginPromptTrigger[] = "AuthLoginPrompt";
constexpr char kMessagePopupTrigger[] = "MessagePopup";
constexpr int kDeviceTokenUserProperty = 1;

// The store where the pack was bought and the window of rewards that it gave may show the prompt. Anything else
// that stands over the screen holds it back: another popup, a top-up or an interstitial offer may be a purchase
// under way, and a dialog may be the price confirmation that a top-up leads to, whose answer would be lost under
// the prompt; so do a purchase and the thanks for it. A paid purchase whose save has failed and is retried (for as long
// as it takes) holds it no longer: its thanks wait for that save.
bool HoldsThePromptBack() {
    const std::string popup = ui_requests::GetStateMachineCurrentStateId("Popups");
    return (popup != "Empty" && popup != "CurrencyPurchase" && popup != "PrizeNotification") ||
           ui_requests::GetStateMachineCurrentStateId("InterstitialIAP") != "Empty" ||
           ui_requests::GetStateMachineCurrentStateId("Dialogs") != "Empty" ||
           (ui_requests::GetCondition(UICondition::kKelmCommercePurchasing) &&
            !ui_requests::GetCondition(UICondition::kKelmCommerceSaveRetried)) ||
           ui_requests::GetCondition(UICondition::kPurchaseSummaryOpen);
}

// A prompt held back is asked again once what held it has gone, as no screen may refresh meanwhile: each pass of
// the state machines that took a trigger may have closed it. The screen below refreshes, and asks for the prompt in
// its turn among the other things that it opens, so that the prompt cuts into none of them.
bool authPromptHeldBack = false;

void AskAgainOnceNothingHoldsItBack(EventArgs) {
    GameStateData* state = GameStateData::GetInstance();
    // Without a game state the flag stays set and a later pass tries again. It is cleared before
    // the refresh is requested, so one held prompt leads to one refresh.
    if (authPromptHeldBack && state && !HoldsThePromptBack()) {
        authPromptHeldBack = false;
        state->metagameMapForceRefresh = true;
    }
}

bool OldTutorialOn() {
    return PlayerTutorial::Get().IsOldFTUEEnabled();
}

GameStateData& TutorialGameState() {
    return Deref(GameStateData::GetInstance());
}

// Null when there is no loader, so each caller tests the result before using it.
LocalPlayerData* LocalData() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? &loader->GetLocalPlayerData() : nullptr;
}

// The guid is part of the key, so players who share a device keep separate addresses.
std::string EmailLoginKey(std::string_view publicGuid) {
    return std::string(PlayerData::kEmailLoginKeyPrefix) + std::string(publicGuid);
}

}  // namespace

void PlayerData::SetOldFTUEFinished(bool finished) {
    // Set before the broadcast, so that a listener that asks for the state gets the new value.
    isOldFTUEFinished = finished;
    ui_requests::BroadcastEvent(kFTUECompletedEvent);
    if (finished) {
        SetOldFTUESaveGameEnabled();
    }
}

// With the old tutorial off the answer is true whatever the stored flag says. The getters below
// follow the same pattern: those that ask whether something was shown answer true, and those that
// ask whether to show it answer false.
bool PlayerData::IsOldFTUEFinished() const {
    return !OldTutorialOn() || isOldFTUEFinished;
}

bool PlayerData::OldFTUEIsQuestTypeUnlocked(QuestType type) const {
    int required = 0;
    // The level is compared second because the call fills in the required level. When the call
    // returns false the type counts as locked, whatever the player's level.
    return PlayerTutorial::Get().GetOldFTUELevelUnlockRequirement(type, required) &&
           playerXPState.playerLevel >= required;
}

bool PlayerData::OldFTUEIsSavedTeamsUnlocked() const {
    return playerXPState.playerLevel >= Deref(GameSettingsManager::GetSavedTeamsSettings()).oldFTUEUnlockLevel;
}

bool PlayerData::OldFTUEIsVipUnlocked() const {
    // Reads the member and not IsOldFTUEFinished, so switching the old tutorial off does not by
    // itself unlock VIP.
    if (!isOldFTUEFinished) {
        return false;
    }
    const int age = CalculateAge();
    // VIP stays unlocked while rewards are left, and also on the day the last one was claimed.
    // With 0 left and a last claim at age 12, this test passes at age 12 and fails at 13, where
    // the checks below decide.
    if (vipModeRewardsLeft >= 1 || (vipModeRewardsLeft == 0 && lastVipRewardClaimAge == age)) {
        return true;
    }
    // The minimum age applies only while lastVipRewardIndex is negative. With a minimum of 3 days,
    // such a player is locked at age 2 and unlocked at age 3. With an index of 0 or more, or
    // without a ComicManager, the age is not asked.
    if (lastVipRewardIndex < 0 && ComicManager::GetInstance()) {
        return age >= ComicManager::GetOldFTUEVipEnabledMinPlayerAgeDays();
    }
    return true;
}

bool PlayerData::ShouldShowTeamScoreTutorial() const {
    return OldTutorialOn() && shouldShowTeamScoreTutorial;
}

bool PlayerData::ShowedTeamScoreTutorial() const {
    return !OldTutorialOn() || showedTeamScoreTutorial;
}

bool PlayerData::ShouldShowMetamapPinPopup() const {
    return OldTutorialOn() && shouldShowMetamapPinPopup;
}

bool PlayerData::ShowedMetagameMapPinPopup() const {
    return !OldTutorialOn() || showedMetagameMapPinPopup;
}

bool PlayerData::OpenedChapterOne() const {
    return !OldTutorialOn() || openedChapterOne;
}

bool PlayerData::HasSeenIntroMovie() const {
    return !OldTutorialOn() || hasSeenIntroMovie;
}

int PlayerData::GetNumTimesShownHealTutorial() const {
    // With the old tutorial off the limit itself is reported, so the showings look used up.
    return OldTutorialOn() ? numTimesShownHealTutorial : GameSettingsManager::settings().GetNumTimesShowHealTutorial();
}

// Writes the finished state into the stored members, so it lasts even while the old tutorial is
// on, unlike the getters' answers, which depend on the switch. The heal count is set to its limit
// for the same reason.
void PlayerData::SetTutorialsCompleted() {
    shouldShowBattleEndSPBoostTutorial = false;
    shouldShowBattleEndSPTeamUpTutorial = false;
    shouldShowMetamapPinPopup = false;
    shouldShowAbilityUseTutorial = false;
    showedMetagameMapPinPopup = true;
    hasReceivedFirstRewardsCacheItem = true;
    numTimesShownHealTutorial = GameSettingsManager::settings().GetNumTimesShowHealTutorial();
}

int PlayerData::GetSequenceCompletionCount(std::string_view sequenceId) const {
    return FTUESequenceCompletionCounts[sequenceId];
}

void PlayerData::IncrementSequenceCompletionCount(std::string_view sequenceId) {
    ++FTUESequenceCompletionCounts.GetOrAdd(sequenceId);
}

void PlayerData::ResetSequenceCompletionCount(std::string_view sequenceId) {
    FTUESequenceCompletionCounts.Remove(sequenceId);
}

void PlayerData::SetSequenceCompletionCount(std::string_view sequenceId, int count) {
    FTUESequenceCompletionCounts.Overwrite(sequenceId, count);
}

void PlayerData::SetOptions(const Options& newOptions) {
    // Compared before the assignment, as the old options are gone after it. The report goes out
    // last, once the new options are stored and applied.
    const bool report = Options::ShouldTriggerAnalyticsEvent(options, newOptions);
    options = newOptions;
    options.Apply();
    if (report) {
        PlayerReports::Get().OnSettings();
    }
}

bool PlayerData::ShouldEnemyAPBarSwitch() const {
    // Unset means that the player has not chosen, so the game setting decides. Once a choice is
    // stored the setting no longer matters: with the setting true and any stored value but
    // TernaryTrue, the answer is false.
    if (options.enemyAPBarSwitch == Ternary::Unset) {
        return GameSettingsManager::settings().GetInitiallyShouldSwitchEnemyAPBar();
    }
    return options.enemyAPBarSwitch == Ternary::TernaryTrue;
}

bool PlayerData::UseNewTileMovement() const {
    // Here an unset option counts as no: the setting must be active and the player's option must
    // be TernaryTrue.
    return GameSettingsManager::settings().NewTileMovementActive() && options.useTilePhysics == Ternary::TernaryTrue;
}

bool PlayerData::CanPromptAuthConnect() const {
    // Only loaded local data that has a sign-in rules the prompt out. Missing or unloaded data
    // does not, and the checks below go on to decide.
    if (const LocalPlayerData* local = LocalData(); local && local->IsLoaded() && local->HasAuthentications()) {
        return false;
    }
    const Ref<FacebookManager> facebook = FacebookManager::Inst();
    if (facebookConnectDisabled || (facebook && !facebook->FacebookLoginSupported())) {
        return false;
    }
    // The cooldown must have passed entirely: at the very moment it ends the answer is still
    // false.
    return Clock::UtcNow() > facebookConnectPromptCooldownUntil;
}

void PlayerData::SetPromptedAuthConnect() {
    // Starts the pause that CanPromptAuthConnect tests. With a setting of 24 hours, a prompt at
    // 10:00 allows the next one just after 10:00 the following day.
    facebookConnectPromptCooldownUntil =
        Clock::UtcNow().AddHours(GameSettingsManager::settings().GetFacebookLoginPromptCooldownHours());
    SaveToSaveGame();
}

void PlayerData::SetDontPromptFacebookConnect() {
    facebookConnectDisabled = true;
    facebookConnectPromptCooldownUntil = Clock::UtcNow();
    SaveToSaveGame();
    // The exclusion is kept in the local player data, apart from the flag saved above, so it is
    // skipped when there is no loader.
    if (LocalPlayerData* local = LocalData()) {
        local->SetAutoAuthorizeExclusion(AuthConnectType::Facebook, true);
    }
}

void PlayerData::SetAutoAuthorizeExclusion(AuthConnectType type, bool exclude) {
    autoAuthorizeExclusions.TryAdd(type, exclude);
}

void PlayerData::SetShouldTryLoginToAuthUICondition(AuthConnectType type, bool shouldTry) {
    // The type is set before the condition, so that a screen that reacts to the condition finds
    // which sign-in is meant.
    TutorialGameState().authConnectType = type;
    ui_requests::SetCondition(kNeedsAuthLogin, shouldTry);
}

void PlayerData::TriggerAuthLoginPrompt() {
    // A purchase is seen through to what it gave before the prompt may cover it, and nothing that stands over the
    // screen is covered; it is asked again once nothing holds it back.
    if (HoldsThePromptBack()) {
        // Only the change from not held to held goes on to subscribe; further requests while one
        // is waiting change nothing. The static is initialised once in the life of the process, so
        // the handler is subscribed once however many prompts are held back.
        if (!std::exchange(authPromptHeldBack, true)) {
            static const bool subscribed = [] {
                EventDispatcher::Subscribe(ui_requests::kUITriggersConsumedEventId, &AskAgainOnceNothingHoldsItBack);
                return true;
            }();
            (void)subscribed;
        }
        return;
    }
    // Cleared because this request is being met now; left set, it would make the handler force a
    // further map refresh.
    authPromptHeldBack = false;
    ui_requests::TriggerTransition(kAuthLoginPromptTrigger);
}

// The setting counts days, but the pause has always been that many hours.
void PlayerData::RecordAuthMigrationDontShowTime() {
    authMigrationDontShowTime =
        server_time::Now().AddDays(GameSettingsManager::settings().GetDismissFacebookMigrationIntervalDays());
    SaveToSaveGame();
}

std::string PlayerData::GetEmailLogin() const {
    // The stored preference comes first. When it is empty, the address in the local player data is
    // used and copied into the preference, so the next call finds it there. With neither, the
    // result is an empty string.
    std::string email = Preferences::GetString(EmailLoginKey(publicGUID));
    if (email.empty()) {
        if (const LocalPlayerData* local = LocalData()) {
            email = local->linkedEmail;
            if (!email.empty()) {
                Preferences::SetString(EmailLoginKey(publicGUID), email);
            }
        }
    }
    return email;
}

void PlayerData::SetPlayerEmailLogin(std::string_view publicGuid, std::string_view email) {
    // With an empty guid the key would be the bare prefix, tied to no player, so the preference is
    // skipped. The local player data is still updated.
    if (!publicGuid.empty()) {
        Preferences::SetString(EmailLoginKey(publicGuid), email);
    }
    if (LocalPlayerData* local = LocalData()) {
        local->linkedEmail = email;
    }
}

void PlayerData::UpdateDismissedServerMessageExpirations(const std::vector<ServerMessage>& messages) {
    for (const ServerMessage& message : messages) {
        // Only messages the player has already dismissed are touched. An unknown id is passed
        // over, not added, so this cannot dismiss a message.
        if (DateTime* endTime = dismissedServerMessages.Lookup(message.uniqueIdentifier)) {
            *endTime = message.endTime;
        }
    }
}

bool PlayerData::TryShowServerMessage() {
    // An unset value counts as no message on display. A message already showing, or either feature
    // still locked, stops a new one.
    if (TutorialGameState().UIMessagePopupDisplayingMessage.value_or(false) ||
        !IsFeatureUnlocked(KelmFeature::Campaign) || !IsFeatureUnlocked(KelmFeature::ServerMessages)) {
        return false;
    }
    PlayerEvents* events = PlayerEvents::Find();
    if (!events || !events->HasServerMessagesToDisplay()) {
        return false;
    }
    ui_requests::TriggerTransition(kMessagePopupTrigger);
    // True means that the transition was requested, not that the popup is already open.
    return true;
}

bool PlayerData::VerifyNotificationStateTransition(PlayerRetentionNotificationState newState,
                                                   PlayerRetentionNotificationState oldState) {
    using enum PlayerRetentionNotificationState;
    // The new state comes first in the arguments. The states advance from BeforeFireDate to
    // AfterFireDate to AfterLastMessage without skipping. BeforeFireDate may be entered again from
    // itself or from AfterFireDate, but nothing leaves AfterLastMessage; entering AfterFireDate
    // twice in a row is refused.
    switch (newState) {
        case BeforeFireDate: return oldState != AfterLastMessage;
        case AfterFireDate: return oldState == BeforeFireDate;
        case AfterLastMessage: return oldState == AfterFireDate;
        default: return false;
    }
}

bool PlayerData::TransitionToNotificationState(PlayerRetentionNotificationState newState) {
    // A refused change leaves the state as it was, and the caller learns of it only from the
    // return value.
    if (!VerifyNotificationStateTransition(newState, notificationState)) {
        return false;
    }
    notificationState = newState;
    return true;
}

void PlayerData::SetClientPushNotificationStatus(bool bEnable, bool bSendRemoteMessage, bool shouldForcePromptIfValid) {
    // The members are set first because the server call below sends this status.
    clientPushNotificationStatus = bEnable;
    clientPushNotificationStatusInitialized = true;
    TutorialGameState().UIOptionsPushNotificationStatusDirty = true;
    if (bSendRemoteMessage) {
        if (bEnable) {
            // This may come back into the present method with bSendRemoteMessage false, which
            // saves and returns. The platform is then asked to register, the preferences go to the
            // server, and the save at the end runs once more.
            SetShouldRegisterForRemoteNotifications(shouldForcePromptIfValid);
        } else if (!options.notificationPrefs.AreAnyNotificationsEnabled()) {
            shouldRegisterForRemoteNotifications = false;
        }
        if (PlayerServer* client = PlayerServer::FindServer()) {
            client->SetRemoteNotificationPreferences(clientPushNotificationStatus, options.notificationPrefs);
        }
    }
    SaveToSaveGame(-1, true);
}

void PlayerData::SetShouldRegisterForRemoteNotifications(bool forcePrompt) {
    // Nothing is done only when all three hold: permission given, push enabled and registration
    // already wanted. If the player has since withdrawn permission, the whole registration runs
    // again.
    if (PlayerReports::Get().HasAuthorizedNotifications() && PlayerReports::Get().IsPushNotificationsEnabled() &&
        shouldRegisterForRemoteNotifications) {
        return;
    }
    hasPendingDisplayPushSystemMessage = true;
    shouldRegisterForRemoteNotifications = true;
    // The second argument must stay false: with true the two methods could call each other without
    // end.
    SetClientPushNotificationStatus(true, false, forcePrompt);
    RegisterForRemoteNotifications(forcePrompt);
}

void PlayerData::RegisterForRemoteNotifications(bool forcePrompt) {
    if (const Ref<PlatformManager> platform = PlatformManager::Inst()) {
        platform->EnableNotification(forcePrompt);
    }
}

void PlayerData::TryDisplayPushNotificationRequest(std::string_view /*context*/) {
    PlayerReports::Get().SchedulePlayWithMeLocalNotification();
}

void PlayerData::ApplyDeviceToken(std::string_view token) {
    if (!isLoaded) {
        PlayerReports::Get().ApplyDeviceToken(token);
        return;
    }
    if (token.empty()) {
        return;
    }
    OrderedMap<int, std::vector<std::string>> properties;
    properties.Add(kDeviceTokenUserProperty, {PlatformManager::GetPlatformNameLower()});
    PlayerReports::Get().SetUserProperties(publicGUID, properties);
}

void PlayerData::SetLastSeenChatData(std::string_view playerGuid, int64_t timestamp) {
    lastSeenChatData.playerGuid = playerGuid;
    lastSeenChatData.timestamp = timestamp;
}

void PlayerData::KeepUntoldRefusal(UntoldRefusal refusal) {
    untoldRefusals.push_back(std::move(refusal));
    // Saved with the price that came back, so that a kill before the player has read it loses neither.
    SaveToSaveGame(0, true);
}

void PlayerData::DropToldRefusal() {
    if (untoldRefusals.empty()) {
        return;
    }
    // New refusals are added at the back, so the front is the oldest and they are told in the
    // order they came. An empty list returns above without a save.
    untoldRefusals.erase(untoldRefusals.begin());
    SaveToSaveGame(0, true);
}

void PlayerData::RecordAnalyticsCampaign(std::string_view campaign) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Until a player is loaded there is no list to check against, so the campaign is handed to
    // PlayerReports instead.
    if (!player || !player->isLoaded) {
        PlayerReports::Get().ApplyCampaign(campaign);
        return;
    }
    const std::string name(campaign);
    // Add comes last because it changes the list: an empty or already claimed name must not reach
    // it. Its result also decides whether the event is sent.
    if (!name.empty() && !player->claimedCampaigns.Contains(name) && player->pendingCampaigns.Add(name)) {
        EventDispatcher::Invoke(kPendingCampaignsUpdated);
    }
}

void PlayerData::ClaimCampaign(std::string_view campaign) {
    const std::string name(campaign);
    // Remembering the name as claimed is what stops RecordAnalyticsCampaign from queuing it again.
    claimedCampaigns.Add(name);
    pendingCampaigns.Remove(name);
}

std::string PlayerData::GetFirstPendingNotification(bool clear) {
    for (const std::shared_ptr<PendingReward>& reward : pendingRewards) {
        if (reward && reward->awardNotification) {
            // Clears only the reward being returned, so repeated calls with clear set go through
            // the rewards one by one until the result is empty. Without clear the same reward is
            // found again.
            if (clear) {
                reward->awardNotification = false;
            }
            return reward->GetComicID();
        }
    }
    return {};
}

void PlayerData::GetPendingAwardsWithNotification(std::vector<std::shared_ptr<PendingReward>>& rewards) const {
    // Earlier content of the caller's list is dropped. The entries are the same shared rewards as
    // the player's, and their notification flags stay set.
    rewards.clear();
    for (const std::shared_ptr<PendingReward>& reward : pendingRewards) {
        if (reward && reward->awardNotification) {
            rewards.push_back(reward);
        }
    }
}

int PlayerData::GetPlayerLevel() const {
    return playerXPState.playerLevel;
}

void PlayerData::SetShouldOpenToMetagameMapUICondition(bool shouldOpen) {
    ui_requests::SetCondition(kOpenToMetagameMap, shouldOpen);
}

}  // namespace tsr
