/*
 * Implements the debug commands that change the player's balances, progress, rewards and favourite
 * heroes. Commands that alter the saved player start from Record() and do nothing when it returns
 * null; some also call Save, while the rest leave that to the record's own methods or a later
 * save. Others set values in GameStateData for later game code to read, or go through
 * EventsManager, NotificationUtil and GameClient. The currency setters work out the difference
 * from the present balance and grant or spend it, then ask the currency displays to update.
 */
#if TSR_DEVELOPER

// Balances, player progress, daily and retention rewards, favourite heroes and giftable rewards.

#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/currency_type.h"
#include "content/records/notification_preferences.h"
#include "core/controls/tsr_button.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "engine/base/log.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_xp_state.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "screens/alliance/leaderboards/ui_leaderboard_main.h"
#include "screens/menus/main_menu/main_menu.h"
#include "services/notification_util.h"

namespace tsr {

using commands::DebugOrigin;
using commands::Record;
using commands::Save;

// Each entry names the GameCommands method, its debug category and label, and then the parameters
// in the order the method takes them. Keep an entry in step with the method's signature when
// either changes.
TSR_COMMAND(GameCommands, AddCurrency, {DebugCategory::Currency, "Add Currency"}, Param("type"), Param("amount"));
TSR_COMMAND(GameCommands, SetCurrency, {DebugCategory::Currency, "Set Currency"}, Param("type"), Param("amount"));
TSR_COMMAND(GameCommands, SetOrix, {DebugCategory::Currency, "Set Orix"}, Param("amount"));
TSR_COMMAND(GameCommands, SetHeroPoints, {DebugCategory::Currency, "Set Hero Points"}, Param("amount"));
TSR_COMMAND(GameCommands, SetCommandPoints, {DebugCategory::Currency, "Set Command Points"}, Param("amount"));
TSR_COMMAND(GameCommands, SetSeasonPassXP, {DebugCategory::Currency, "Set Season Pass XP"}, Param("amount"));
TSR_COMMAND(GameCommands, SetRuckusPoints, {DebugCategory::Currency, "Set Ruckus Points"}, Param("ruckusPoints"));
TSR_COMMAND(GameCommands, JumpLevelPurchased, {DebugCategory::Player, "Jump Level Purchased"});
TSR_COMMAND(GameCommands, ActivateOrixCanister, {DebugCategory::Misc, "Activate orix canister"});

TSR_COMMAND(GameCommands, AwardXPForPlayer, {DebugCategory::Player, "Award Player XP"}, Param("amount"));
TSR_COMMAND(GameCommands, SetPlayerLevel, {DebugCategory::Player, "Set level"}, Param("level"));
TSR_COMMAND(GameCommands, ClearFirstTimePlayerXPEvents, {DebugCategory::Player, "Clear First Time PlayerXP Events"});
// Choices takes a GameCommands method that supplies the values on offer. Here these are the
// characters the player owns, since the command looks for its target among the player's comics.
TSR_COMMAND(GameCommands, MaxBankCoverForCharacter, {DebugCategory::Player, "Max bank cover for character"},
            Param("id").Choices<&GameCommands::GetOwnedCharacters>());
TSR_COMMAND(GameCommands, TotalPlayTimeReset, {DebugCategory::Player, "Total Play Time Reset"});
TSR_COMMAND(GameCommands, TotalPlayTimeAddSeconds, {DebugCategory::Player, "Total Play Time Add Seconds"},
            Param("seconds"));
TSR_COMMAND(GameCommands, AddDaysToPlayerFirsDay, {DebugCategory::Misc, "Add days to player age"}, Param("day"));
TSR_COMMAND(GameCommands, SetPlayerAgeHours, {DebugCategory::Player, "Set Player Age Hours"}, Param("hours"));
TSR_COMMAND(GameCommands, ResetShield, {DebugCategory::Misc, "Reset shield"});
TSR_COMMAND(GameCommands, RateMeRemindNow, {DebugCategory::Player, "Rate Me Remind Now"});
TSR_COMMAND(GameCommands, RateMeCanShow, {DebugCategory::Player, "Rate Me Can Show"});
TSR_COMMAND(GameCommands, ResetHints, {DebugCategory::Player, "Reset Hints"});
TSR_COMMAND(GameCommands, ResetRetroactiveChampionRewards,
            {DebugCategory::Player, "Reset Retroactive Champion Rewards"});
TSR_COMMAND(GameCommands, ResetRetroactiveChampionRewardsShardRebalance,
            {DebugCategory::Player, "Reset Retroactive Champion Rewards Shard Rebalance"});
TSR_COMMAND(GameCommands, LeaveEvent, {DebugCategory::Player, "Leave Event"});
TSR_COMMAND(GameCommands, RecallAllPatrolChars, {DebugCategory::Player, "Recall All Patrol Chars"});

TSR_COMMAND(GameCommands, MakeDailyRewardAvailable, {DebugCategory::Player, "Make Daily Reward Available"});
TSR_COMMAND(GameCommands, AwardNextDailyReward, {DebugCategory::Player, "Award Next Daily Reward"});
TSR_COMMAND(GameCommands, SetDaysPlayed, {DebugCategory::Player, "Set Days Played"}, Param("days"));
TSR_COMMAND(GameCommands, AddDailyReward, {DebugCategory::Player, "Add Daily Reward"}, Param("day"),
            Param("comicId").Choices<&GameCommands::GetComics>());
TSR_COMMAND(GameCommands, ShowBonusRewardPopup, {DebugCategory::Player, "Show Bonus Reward Popup"});
TSR_COMMAND(GameCommands, MakeDailyRuckusPointsAvailable,
            {DebugCategory::Player, "Make Daily Ruckus Points Available"});
TSR_COMMAND(GameCommands, AwardDailyRuckusPoints, {DebugCategory::Player, "Award Daily Ruckus Points"});
TSR_COMMAND(GameCommands, GiveDailyReward, {DebugCategory::Player, "Give Daily reward test"}, Param("id"));
TSR_COMMAND(GameCommands, EnqueueGroupedReward, {DebugCategory::Player, "Enqueue Grouped Reward"});
TSR_COMMAND(GameCommands, ResetRetentionRewards, {DebugCategory::Player, "Reset Retention Rewards"});
TSR_COMMAND(GameCommands, QueueNextRetentionReward, {DebugCategory::Player, "Retention Rewards - Show Next"});
TSR_COMMAND(GameCommands, LocalNotification, {DebugCategory::Player, "Local Notification"}, Param("secondsInFuture"));
TSR_COMMAND(GameCommands, ResetPendingPlayingWithRewards,
            {DebugCategory::PlayingWithRewards, "Reset pending playing with rewards"});
TSR_COMMAND(GameCommands, ResetPlayingWithTimes, {DebugCategory::PlayingWithRewards, "Reset Playing With Times"});
TSR_COMMAND(GameCommands, ForceNextRewardGiftable, {DebugCategory::Player, "Force Next Reward Giftable"});
TSR_COMMAND(GameCommands, SetNextForcedGiftableReward, {DebugCategory::Player, "Set Next Forced Giftable Reward"},
            Param("comicIdentifier").Choices<&GameCommands::GetComics>());

TSR_COMMAND(GameCommands, PersonalHeroesAdd, {DebugCategory::PersonalHeroes, "Add"},
            Param("character").Choices<&GameCommands::GetPlayableCharacters>());
// Removal offers the current favourites, whereas adding offers the playable characters.
TSR_COMMAND(GameCommands, PersonalHeroesRemove, {DebugCategory::PersonalHeroes, "Remove"},
            Param("character").Choices<&GameCommands::GetPersonalHeroes>());
TSR_COMMAND(GameCommands, PersonalHeroesClear, {DebugCategory::PersonalHeroes, "Clear"});
TSR_COMMAND(GameCommands, PersonalHeroesPrint, {DebugCategory::PersonalHeroes, "Print"});
TSR_COMMAND(GameCommands, PersonalHeroesPrintNotEligible, {DebugCategory::PersonalHeroes, "Print not eligible"});
TSR_COMMAND(GameCommands, PersonalHeroesResetTutorial, {DebugCategory::PersonalHeroes, "Reset tutorial"});
TSR_COMMAND(GameCommands, PersonalHeroesResetNoFavoriteHeroes,
            {DebugCategory::PersonalHeroes, "Reset No Favs Warning"});
TSR_COMMAND(GameCommands, PersonalHeroesForceNextBonus, {DebugCategory::PersonalHeroes, "Force next bonus"},
            Param("character").Choices<&GameCommands::GetPlayableCharacters>());

namespace {

// Every currency display reads its balances again.
void RefreshCurrencyDisplays() {
    // Needed after a balance changes through the setters; without a GameStateData there are no
    // flags to set and the call does nothing.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->SetAllCurrencyUpdateValues(true);
    }
}

// Parameters for grants made by the setters. They carry the debug origin, bypass analytics and
// still respect the wallet cap; only the bought flag is left to the caller.
PlayerData::CurrencyGrantParameters DebugGrant(bool bought) {
    return {.earnedFrom = DebugOrigin(), .bought = bought, .bypassAnalytics = true, .ignoreWalletCap = false};
}

}  // namespace

void GameCommands::AddCurrency(CurrencyType type, int amount) {
    if (PlayerData* record = Record()) {
        // The amount is added to the balance under default grant parameters, not those of
        // DebugGrant, so this grant carries neither the debug origin nor the analytics bypass that
        // the setters use.
        record->GrantCurrency(type, amount, PlayerData::CurrencyGrantParameters{});
    }
}

void GameCommands::SetCurrency(CurrencyType type, int amount) {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    // Balances move by grant or spend, so the target is turned into a difference: from 300, an
    // amount of 500 grants 200 and an amount of 100 spends 200. Widening amount first makes the
    // subtraction 64-bit. When the balance already matches, neither call is made, though the
    // displays are still refreshed.
    const int64_t difference = int64_t{amount} - record->GetCurrency(type);
    if (difference > 0) {
        // The wallet cap may leave the balance short of the amount.
        record->GrantCurrency(type, difference, DebugGrant(false));
    } else if (difference < 0) {
        // SpendCurrency gets a positive amount, so the negative difference is negated. Analytics
        // are switched off here too, matching the grant branch.
        record->SpendCurrency(type, -difference, CurrencySpendParameters{.spentOn = "Debug", .sendAnalytics = false});
    }
    RefreshCurrencyDisplays();
}

void GameCommands::SetOrix(int amount) {
    SetCurrency(CurrencyType::Orix, amount);
}

void GameCommands::SetHeroPoints(int amount) {
    SetCurrency(CurrencyType::HeroPoints, amount);
}

void GameCommands::SetCommandPoints(int amount) {
    SetCurrency(CurrencyType::CommandPoints, amount);
}

void GameCommands::SetSeasonPassXP(int amount) {
    // Season pass XP is held as a currency, so lowering it goes through SpendCurrency like any
    // other balance.
    SetCurrency(CurrencyType::SeasonPassXP, amount);
}

void GameCommands::SetRuckusPoints(int ruckusPoints) {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    // Ruckus points have their own getter, grant and spend calls, which is why this does not go
    // through SetCurrency. The method is the same: from 50, a target of 80 grants 30 and a target
    // of 20 spends 30. An unchanged total takes the spend branch with 0.
    const int64_t difference = int64_t{ruckusPoints} - record->GetRuckusPoints();
    if (difference < 1) {
        record->SpendRuckusPoints(-difference);
    } else {
        record->GrantRuckusPoints(difference);
    }
    RefreshCurrencyDisplays();
}

void GameCommands::JumpLevelPurchased() {
    if (PlayerData* record = Record()) {
        // Grants a single Orix marked as bought, which is what sets this grant apart from the ones
        // SetCurrency makes.
        record->GrantCurrency(CurrencyType::Orix, 1, DebugGrant(true));
    }
    // Sent even when there is no record, so listeners hear of a closed purchase whether or not the
    // Orix was granted.
    UIManager::BroadcastEvent("OnClosedCurrencyPurchase");
}

void GameCommands::ActivateOrixCanister() {
    // Set before the canister income is handled. The flag is static and this command does not
    // lower it again, so it stays in force after the command returns.
    ComicManager::forceOrixAvailable = true;
    if (PlayerData* record = Record()) {
        record->HandleOrixCanisterIncome(1);
    }
    const WindowManager* windows = WindowManager::GetInstance().Get();
    // The bank widget belongs to the main menu, so it is shown only if a window manager exists and
    // has that menu among its windows. The income above is handled either way.
    if (MainMenu* menu = windows ? windows->GetWindowByType<MainMenu>() : nullptr) {
        menu->ShowOrixBankWidget();
    }
}

void GameCommands::AwardXPForPlayer(int amount) {
    if (PlayerData* record = Record()) {
        // The XP is awarded under the comic pack purchase event, so whatever depends on the event
        // type treats it as coming from a pack.
        record->playerXPState.AwardConstantXPForEvent(PlayerXPEvent::ComicPackPurchase, amount);
    }
}

void GameCommands::SetPlayerLevel(int level) {
    if (PlayerData* record = Record()) {
        record->playerXPState.DebugUpdatePlayerLevel(level);
        // Saves straight after the level change, unlike AwardXPForPlayer, which makes no Save call
        // of its own.
        Save(*record);
    }
}

void GameCommands::ClearFirstTimePlayerXPEvents() {
    // Asks for a loaded record as well as an existing one before the awarded events are cleared.
    if (PlayerData* record = Record(); record && record->IsLoaded()) {
        record->playerXPState.ClearAwardedXPEvents();
    }
}

void GameCommands::MaxBankCoverForCharacter(std::string id) {
    const PlayerData* record = Record();
    if (!record) {
        return;
    }
    // Comics are listed by instance id, so each one's progress has to be fetched to compare its
    // identifier. The search stops at the first match, and an id the player does not own changes
    // nothing.
    for (const int64_t instanceId : record->GetAllComics()) {
        const std::shared_ptr<CharacterProgressData> progress = record->GetCharacterProgressData(instanceId);
        if (progress && progress->GetIdentifier() == id) {
            int covers = 0;
            // The limit depends on the character's base rarity. If the settings have no limit for
            // that rarity, covers goes back to 0 and the character's banked covers are set to 0.
            if (!GameSettingsManager::GetMaxBankedCoversByRarity(progress->GetBaseRarityValue(), covers)) {
                covers = 0;
            }
            progress->SetBankedCovers(covers);
            return;
        }
    }
}

void GameCommands::TotalPlayTimeReset() {
    if (PlayerData* record = Record()) {
        record->ResetTotalPlayTime();
    }
}

void GameCommands::TotalPlayTimeAddSeconds(int seconds) {
    if (PlayerData* record = Record()) {
        record->AddSecondsToTotalPlayTime(seconds);
    }
}

void GameCommands::AddDaysToPlayerFirsDay(int day) {
    if (PlayerData* record = Record()) {
        record->CheatSetDayZeroTime(record->GetDayZeroTime().AddDays(day));
    }
}

void GameCommands::SetPlayerAgeHours(int hours) {
    if (PlayerData* record = Record()) {
        // Age is stored as the time of day zero, so the wanted age is subtracted from server time:
        // 48 hours puts day zero two days ago. Server time is used in place of the device clock,
        // which may differ from it.
        record->CheatSetDayZeroTime(GameClient::GetCurrentServerTime().AddHours(-hours));
        Save(*record);
    }
}

void GameCommands::ResetShield() {
    if (PlayerData* record = Record()) {
        record->ClearShieldPurchases();
    }
}

void GameCommands::RateMeRemindNow() {
    if (PlayerData* record = Record()) {
        // Moves the earliest time for the alert to the present server time, which ends any
        // remaining wait. Whether the alert may show at all is a separate setting, changed by
        // RateMeCanShow.
        record->SetDontShowRateMeAlertBeforeTime(GameClient::GetCurrentServerTime());
    }
}

void GameCommands::RateMeCanShow() {
    if (PlayerData* record = Record()) {
        record->SetCanShowRateMeAlert(true);
    }
}

void GameCommands::ResetHints() {
    if (PlayerData* record = Record()) {
        record->ResetHelpPopupTracking();
    }
}

void GameCommands::ResetRetroactiveChampionRewards() {
    if (PlayerData* record = Record()) {
        record->ResetRetroactiveChampionRewards();
    }
}

void GameCommands::ResetRetroactiveChampionRewardsShardRebalance() {
    if (PlayerData* record = Record()) {
        // Passes two reward names to limit the reset to them, where
        // ResetRetroactiveChampionRewards passes none.
        record->ResetRetroactiveChampionRewards({"RebalanceForShards", "ShardsFiveStarChamps"});
    }
}

void GameCommands::LeaveEvent() {
    const PlayerData* record = Record();
    const EventsManager* events = EventsManager::GetInstance();
    GameClient* client = GameClient::GetInstance();
    if (!record || !events || !client) {
        return;
    }
    // The chapter's own leaderboard comes first, so an open leaderboard window matters only when
    // the chapter yields an empty id.
    std::string guid = events->GetALeaderboardGuidForChapter(record->GetChapterName());
    // Without a chapter's event, the leaderboard on top is the one to leave.
    if (const Ref<WindowManager> windows = WindowManager::GetInstance(); guid.empty() && windows) {
        // The cast gives null when the current window is something other than a leaderboard, or
        // when there is no window. The id then stays empty and no request is sent.
        if (const auto* leaderboard = dynamic_cast<const UILeaderboardMain*>(windows->GetCurrentWindow())) {
            guid = leaderboard->leaderboardGuid;
        }
    }
    if (!guid.empty()) {
        client->CheatLeaveEvent(guid);
    }
}

void GameCommands::RecallAllPatrolChars() {
    if (PlayerData* record = Record()) {
        record->RecallAllPatrolChars();
    }
}

void GameCommands::MakeDailyRewardAvailable() {
    if (PlayerData* record = Record()) {
        record->DebugMakeDailyRewardAvailable();
    }
}

void GameCommands::AwardNextDailyReward() {
    if (PlayerData* record = Record()) {
        record->DebugAwardNextDailyReward();
    }
}

void GameCommands::SetDaysPlayed(int days) {
    if (PlayerData* record = Record()) {
        record->DebugSetDaysPlayed(days);
    }
}

void GameCommands::AddDailyReward(int day, std::string comicId) {
    if (PlayerData* record = Record()) {
        // The comic id is moved into the call, so it must not be used after this line.
        record->DebugAwardDailyReward(day, std::move(comicId));
    }
}

void GameCommands::ShowBonusRewardPopup() {
    if (PlayerData* record = Record()) {
        record->DebugShowBonusRewardPopup();
    }
}

void GameCommands::MakeDailyRuckusPointsAvailable() {
    if (PlayerData* record = Record()) {
        record->DebugMakeDailyRuckusPointsAvailable();
    }
}

void GameCommands::AwardDailyRuckusPoints() {
    if (PlayerData* record = Record()) {
        record->DebugAwardDailyRuckusPoints();
    }
}

void GameCommands::GiveDailyReward(std::string id) {
    if (EventsManager* events = EventsManager::GetInstance()) {
        // The id typed into the command selects the reward; the other three arguments are fixed
        // test text.
        events->EnqueueLocalReward("dasdafege", "test", "Desc", id);
    }
    // The prize screen is requested even if no reward was queued because EventsManager is absent.
    UIManager::TriggerTransition("PrizeNotification");
}

void GameCommands::EnqueueGroupedReward() {
    EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return;
    }
    auto reward = std::make_shared<PlayerReward>();
    // The reward is filled in completely before it is queued, because EnqueueReward is given the
    // pointer by move and reward is null from then on.
    reward->type = PlayerRewardType::ProgressScore;
    reward->guid = "123";
    reward->name = "Test";
    reward->description = "Test";
    reward->progressionReward = false;
    reward->leaderboardGuid = "123";
    reward->leaderboardName = "Test";
    reward->leaderboardInternalName = "Test";
    // Two heroes, a support, a costume, a pack token and shards: the content has no wild-card shards, so these are
    // the shards of two heroes.
    reward->rewardIDs = {"Aurelle",       "Kessa",       "WayfarersLantern", "BrannochEmberCostume",
                         "StandardToken", "KessaShards", "QuillShards"};
    // Counts pair with rewardIDs by position, seven of each: one Aurelle at the front, five
    // QuillShards at the end. Adding or removing an id means doing the same here.
    reward->rewardCounts = {1, 1, 1, 1, 1, 5, 5};
    events->EnqueueReward(std::move(reward));
}

void GameCommands::ResetRetentionRewards() {
    if (PlayerData* record = Record()) {
        // The state and the number received are put back together and saved, so the next run
        // begins before the retention mission with a count of 0.
        record->CheatSetNotificationState(PlayerRetentionNotificationState::BeforeRetentionMission);
        record->SetRetentionNotificationsReceived(0);
        Save(*record);
    }
}

void GameCommands::QueueNextRetentionReward() {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    // Once three or more have been received the sequence starts over: a count of 3 is reset to 0,
    // while a count of 2 is kept. This has to come before the state is set below, because the
    // reset writes BeforeRetentionMission, which would overwrite AfterFireDate.
    if (record->GetRetentionNotificationsReceived() > 2) {
        ResetRetentionRewards();
    }
    record->CheatSetNotificationState(PlayerRetentionNotificationState::AfterFireDate);
    Save(*record);
    // Scheduled after the save, so the stored state already says AfterFireDate when the
    // notification is set up.
    NotificationUtil::SchedulePlayWithMeLocalNotification();
}

void GameCommands::LocalNotification(int secondsInFuture) {
    NotificationUtil::ScheduleDebugLocalNotification(secondsInFuture);
}

void GameCommands::ResetPendingPlayingWithRewards() {
    if (PlayerData* record = Record()) {
        record->ResetPendingPlayingWithRewards();
    }
}

void GameCommands::ResetPlayingWithTimes() {
    if (PlayerData* record = Record()) {
        record->DebugResetPlayingWithTimes();
    }
}

void GameCommands::ForceNextRewardGiftable() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Only raises a flag for later reward code. SetNextForcedGiftableReward chooses the comic
        // separately, and neither command sets the other's value.
        state->forceNextRewardGiftable = true;
    }
}

void GameCommands::SetNextForcedGiftableReward(std::string comicIdentifier) {
    GameStateData* state = GameStateData::GetInstance();
    // A comic the player cannot receive is ignored, and any choice made earlier stays in place.
    if (state && ComicManager::CanPlayerReceiveComic(comicIdentifier)) {
        state->nextForcedGiftableReward = std::move(comicIdentifier);
    }
}

void GameCommands::PersonalHeroesAdd(std::string character) {
    if (PlayerData* record = Record()) {
        record->AddPersonalHero(character);
        Save(*record);
    }
}

void GameCommands::PersonalHeroesRemove(std::string character) {
    if (PlayerData* record = Record()) {
        record->RemovePersonalHero(character);
        Save(*record);
    }
}

void GameCommands::PersonalHeroesClear() {
    if (PlayerData* record = Record()) {
        for (const std::string& hero : GetPersonalHeroes()) {
            record->RemovePersonalHero(hero);
        }
        // One save after the loop covers all the removals, instead of one for each hero as
        // PersonalHeroesRemove would make.
        Save(*record);
    }
}

void GameCommands::PersonalHeroesPrint() {
    // With no favourites nothing is logged, not even the heading.
    if (GetPersonalHeroes().empty()) {
        return;
    }
    Log::Info("Favourite heroes: {}", fmt::join(GetPersonalHeroes(), " "));
}

void GameCommands::PersonalHeroesPrintNotEligible() {
    const std::vector<std::string>& whiteList = PersonalHeroesConfig::settings().GetCharacterWhiteList();
    std::vector<std::string> missing;
    // Compares recruitment groups, not character ids, against the white list. With playable groups
    // A, B and C and a white list of A and C, only B is reported. If every group is listed, the
    // heading is still logged with nothing after it.
    for (const std::string& group : CharacterManager::GetPlayableCharacterRecruitmentGroups()) {
        if (std::ranges::find(whiteList, group) == whiteList.end()) {
            missing.push_back(group);
        }
    }
    Log::Info("Playable heroes that cannot be favourites: {}", fmt::join(missing, " "));
}

void GameCommands::PersonalHeroesResetTutorial() {
    if (PlayerData* record = Record()) {
        // False marks the tutorial as not yet seen. The no-favourites warning has its own flag, so
        // resetting one leaves the other as it was.
        record->SetSeenPersonalHeroesTutorial(false);
        Save(*record);
    }
}

void GameCommands::PersonalHeroesResetNoFavoriteHeroes() {
    if (PlayerData* record = Record()) {
        record->SetSeenNoFavoriteHeroesWarning(false);
        Save(*record);
    }
}

void GameCommands::PersonalHeroesForceNextBonus(std::string character) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Stored in GameStateData and not in the player's record, so there is nothing to save
        // here. The value is not checked against the favourites, and a second call replaces the
        // first choice.
        state->forcedBonusComic = std::move(character);
    }
}

}  // namespace tsr

#endif
