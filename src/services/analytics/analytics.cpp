/*
 * Turns what happens in play, purchases and sign-in into event records for the analytics manager,
 * and sends some milestones to the tracking and Facebook managers as well. An event method fills a
 * GenericAnalyticsSource and passes it to TrackEvent, which checks that sending is allowed, adds
 * the shared properties if asked and hands the record on. Properties of the player join only once
 * the player's data has loaded. The battle methods send nothing themselves but add to the counters
 * in currentBattleInfo. Where a manager has no instance, its part is skipped.
 */
#include "services/analytics/analytics.h"

#include <fmt/format.h>

#include "app/common/kelm_constants.h"
#include "app/settings/global_cache_manager.h"
#include "comics/comic_manager.h"
#include "content/build_version.h"
#include "content/records/color_type.h"
#include "content/records/currency_type.h"
#include "content/records/generic_analytics_source.h"
#include "content/records/player_purchase_data.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "missions/mission_manager.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "platform/social/facebook_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_tutorial.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/tracking_manager.h"

namespace tsr {

// OnClaimDeepLinkCampaignReward reports these by name through EnumName, so renaming an entry
// changes the text that is sent.
TSR_ENUM(CampaignClaimResultType, Success, AlreadyClaimed, NoCampaign, Expired, AllClaimed, NewPlayersOnly,
         NotInWhitelist, Failure);
TSR_ENUM(AnalyticsProfileUpdateOp, Unknown, Add, Append, Remove, Set, SetOnce, Union, Unset);

namespace {

// The record of the player, once it has loaded.
PlayerData* LoadedPlayer() {
    // Null covers three cases: no loader, no selected player, and a player whose data has not
    // finished loading. Callers need only the one test.
    const Ref<PlayerDataLoader> loader = PlayerDataLoader::Inst();
    PlayerData* player = loader ? loader->selectedPlayerData.get() : nullptr;
    return player && player->isLoaded ? player : nullptr;
}

// The text form of the properties spells its flags with a capital letter, so the words must stay
// as they are for reports that match on them.
std::string FlagText(bool value) {
    return value ? "True" : "False";
}

// Texts are added only where a record's maps do not hold the key yet.
void AddText(OrderedMap<std::string, std::string>& data, std::string_view key, std::string value) {
    data.Add(key, std::move(value));
}

// Finds the tally of a key by its hash, as equal keys share it.
void CountAbility(int teamIndex, std::string_view characterID, std::string_view abilityID, bool teamUp) {
    OnActivateAbility key{.teamIndex = teamIndex,
                          .characterID = std::string(characterID),
                          .abilityID = std::string(abilityID),
                          .teamUp = teamUp};
    // The loop below compares hashes only, so the hash has to be worked out after the fields are
    // filled and before the search.
    key.RecomputeHash();
    auto& record = Analytics::currentBattleInfo.onActivateAbilityRecord;
    for (const auto& [existing, count] : record) {
        if (existing.hash == key.hash) {
            // The map is changed while it is being walked, which is sound only because the method
            // returns at once and never advances the loop.
            record.Overwrite(existing, count + 1);
            return;
        }
    }
    // No tally has this hash yet, so the first use starts at 1; a second use of the same ability
    // finds it above and makes it 2.
    record.Overwrite(key, 1);
}

}  // namespace

// True while ID is 1 or more, a value that UpdateUserPlatform sets and clears. The shared
// properties report it as isSandboxed.
bool KelmConstants::IsCheater() {
    return Analytics::ID > 0;
}

// Made and cleared on the first call, then shared: callers get a reference to the same session, so
// a change by one is seen by the others.
SessionInfo& Analytics::CurrentSessionInfo() {
    static SessionInfo session = [] {
        SessionInfo made;
        made.Clear();
        return made;
    }();
    return session;
}

void Analytics::TrackEvent(GenericAnalyticsSource& record, bool addGlobalProperties) {
    // Tested before the shared properties are added, so a blocked event also skips the campaign
    // milestones that are sent while adding them.
    if (!KelmConstants::ShouldSendAnalytics()) {
        return;
    }
    if (addGlobalProperties) {
        AddSharedPropertiesToEventAdditionalData(record);
    }
    if (AnalyticsManager* manager = AnalyticsManager::GetInstance()) {
        manager->DoTrackEvent(record);
    }
}

// Hands the event over as it is, with neither the ShouldSendAnalytics test nor the shared
// properties of TrackEvent.
void Analytics::TrackStandardEvent(const AnalyticsServiceEvent& event) {
    if (AnalyticsManager* manager = AnalyticsManager::GetInstance()) {
        manager->DoTrackStandardEvent(event);
    }
}

// Fills the record with typed values. The build, channel and platform go in regardless of the
// player, with fixed texts standing in for a missing manager; the rest waits for a loaded player.
// The second parameter is not used and the result is true on every path.
bool Analytics::AddSharedPropertiesToEventAdditionalData(GenericAnalyticsSource& record, bool) {
    const Ref<AttributionManager> attribution = AttributionManager::Inst();
    const BuildVersion& build = ApplicationController::buildVersion();
    const Ref<PlatformManager> platform = PlatformManager::Inst();
    record.Set("acquisitionChannel", attribution ? attribution->mediaSource : std::string("UNKNOWN"));
    record.Set("gameVersion", build.MajorBuildVersion);
    record.Set("serverVersion", build.ChangeListVersion);
    record.Set("platform", platform ? platform->GetPlatformAnalyticsName() : std::string("PC_CLIENT"));

    MissionManager* missions = MissionManager::GetInstance();
    // Before the player has loaded, for instance during start-up, the event still goes out but
    // without these properties.
    if (PlayerData* player = LoadedPlayer()) {
        const Ref<ComicManager> comics = ComicManager::Inst();
        GameClient* client = GameClient::GetInstance();
        record.Set("isSandboxed", KelmConstants::IsCheater());
        record.Set("isPayer", player->everSpentMoney);
        record.Set("isTutorial", !player->IsOldFTUEFinished());
        record.Set("userLevel", player->playerXPState.GetPlayerLevel());
        record.Set("userXP", player->playerXPState.GetPlayerXPTotal());
        record.Set("userProgressToNextLevel", static_cast<float>(player->playerXPState.GetProgressTowardNextLevel()));
        record.Set("userEventTier", 0);
        record.Set("isVip", player->IsVip());
        record.Set("abTestActive", "");
        record.Set("abTestGroup", "");
        record.Set("allianceName", client ? client->GetCurrentAllianceName().value_or("") : std::string());
        record.Set("rosterSlots", player->currentComicSlots);
        // With 10 slots and 7 active character comics this gives 3. Without a comic manager no
        // comic is counted, and all the slots are reported as free.
        record.Set("freeRosterSlots", player->currentComicSlots - (comics ? comics->GetNumActiveCharacterComics() : 0));
        record.Set("hasEnoughHpForSlot", player->CanAffordNextComicSlot());
        record.Set("commandPoints", player->GetCurrency(CurrencyType::CommandPoints));
        record.Set("heroPointsEarned", player->GetCurrencyEarned(CurrencyType::HeroPoints));
        record.Set("heroPointsBought", player->GetCurrencyBought(CurrencyType::HeroPoints));
        record.Set("orixEarned", player->GetCurrencyEarned(CurrencyType::Orix));
        record.Set("orixBought", player->GetCurrencyBought(CurrencyType::Orix));
        // The two redOrix keys carry the SupportPoints currency; the key names are what the
        // reports see, so they do not follow the name in the code.
        record.Set("redOrixEarned", player->GetCurrencyEarned(CurrencyType::SupportPoints));
        record.Set("redOrixBought", player->GetCurrencyBought(CurrencyType::SupportPoints));
        record.Set("healthPacks", player->GetNumHealthPacks());
        record.Set("campaignBattlesCompleted", missions ? missions->GetNumOfCompletedMissions() : 0);
        record.Set("username", player->playerName);
    }
    // This stands outside the player block and needs only the mission manager. The counts are
    // compared for equality, so 5 completed prologue missions match neither milestone.
    if (missions) {
        if (missions->GetNumOfCompletedPrologueMissions() == 4) {
            TrackingManagerTrackEvent("campaign_battle_4");
        } else if (missions->GetNumOfCompletedPrologueMissions() == 19) {
            TrackingManagerTrackEvent("campaign_battle_19");
        }
    }
    return true;
}

// The counterpart of the method above for records that hold only text. It shares most keys but
// leaves out the acquisition channel and platform, and sends some properties, such as
// freeRosterSlots, as empty text.
void Analytics::AddSharedPropertiesToAdditionalDataString(OrderedMap<std::string, std::string>& data, bool) {
    const BuildVersion& build = ApplicationController::buildVersion();
    AddText(data, "userCountry", "");
    AddText(data, "userCity", "");
    AddText(data, "gameVersion", build.MajorBuildVersion);
    AddText(data, "serverVersion", build.ChangeListVersion);
    PlayerData* player = LoadedPlayer();
    // The country, city and build entries are already in by now, so without a loaded player the
    // data still carries those.
    if (!player) {
        return;
    }
    GameClient* client = GameClient::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    AddText(data, "isSandboxed", FlagText(KelmConstants::IsCheater()));
    AddText(data, "isPayer", FlagText(player->everSpentMoney));
    AddText(data, "isTutorial", FlagText(!player->IsOldFTUEFinished()));
    AddText(data, "userLevel", std::to_string(player->playerXPState.GetPlayerLevel()));
    AddText(data, "userXP", std::to_string(player->playerXPState.GetPlayerXPTotal()));
    AddText(data, "userProgressToNextLevel", std::to_string(player->playerXPState.GetProgressTowardNextLevel()));
    AddText(data, "userEventTier", "");
    AddText(data, "isVip", FlagText(player->IsVip()));
    AddText(data, "abTestActive", "");
    AddText(data, "abTestGroup", "");
    AddText(data, "allianceName", client ? client->GetCurrentAllianceName().value_or("") : std::string());
    AddText(data, "rosterSlots", std::to_string(player->currentComicSlots));
    AddText(data, "freeRosterSlots", "");
    AddText(data, "hasEnoughHpForSlot", "");
    AddText(data, "commandPoints", std::to_string(player->GetCurrency(CurrencyType::CommandPoints)));
    AddText(data, "heroPointsEarned", std::to_string(player->GetCurrencyEarned(CurrencyType::HeroPoints)));
    AddText(data, "heroPointsBought", std::to_string(player->GetCurrencyBought(CurrencyType::HeroPoints)));
    AddText(data, "orixEarned", std::to_string(player->GetCurrencyEarned(CurrencyType::Orix)));
    AddText(data, "orixBought", std::to_string(player->GetCurrencyBought(CurrencyType::Orix)));
    AddText(data, "redOrixEarned", std::to_string(player->GetCurrencyEarned(CurrencyType::SupportPoints)));
    AddText(data, "redOrixBought", std::to_string(player->GetCurrencyBought(CurrencyType::SupportPoints)));
    AddText(data, "healthPacks", std::to_string(player->GetNumHealthPacks()));
    // The count is 0 when there is no mission manager, so the key is present either way.
    AddText(data, "campaignBattlesCompleted", std::to_string(missions ? missions->GetNumOfCompletedMissions() : 0));
    AddText(data, "username", player->playerName);
}

// Answers and records in one step: a true result marks the event as fired in the player's data, so
// a second call with the same flag gives false. Call it only when the event is really going to be
// sent.
bool Analytics::FirstTimeFiringEvent(uint32_t eventTypeFlag, bool onlyCountAfterFTUE) {
    PlayerData* player = LoadedPlayer();
    // Refusing here leaves the mask untouched, so an event held back during the tutorial can still
    // count as the first one afterwards.
    if (!player || (onlyCountAfterFTUE && !player->IsOldFTUEFinished())) {
        return false;
    }
    // The flag widens with its sign, as the saved mask always has.
    const int64_t bits = static_cast<int32_t>(eventTypeFlag);
    if ((player->analyticsEventFiredBitMask & bits) != 0) {
        return false;
    }
    player->analyticsEventFiredBitMask |= bits;
    return true;
}

void Analytics::TrackingManagerTrackEvent(std::string_view eventId) {
    if (const Ref<TrackingManager> tracking = TrackingManager::Inst()) {
        tracking->TrackEvent(eventId);
    }
}

void Analytics::FacebookTrackEvent(std::string_view eventId) {
    if (const Ref<FacebookManager> facebook = FacebookManager::Inst()) {
        facebook->TrackEvent(std::string(eventId));
    }
}

// Empty when there is no analytics manager, so callers cannot tell that from a manager that has an
// empty id.
std::string Analytics::GetUserID() {
    AnalyticsManager* manager = AnalyticsManager::GetInstance();
    return manager ? manager->GetAnalyticsUserID() : std::string();
}

void Analytics::UpdateUserPlatform(int id) {
    // The first positive id sticks: after 5, a call with 7 leaves 5 in place. Only 0 clears it,
    // after which a new id is taken, and negative ids are ignored.
    if (id >= 1) {
        if (ID < 1) {
            ID = id;
        }
    } else if (id == 0) {
        ID = 0;
    }
}

void Analytics::SetUserProperties(std::string_view userId, const OrderedMap<int, std::vector<std::string>>& properties,
                                  AnalyticsProfileUpdateOp op) {
    // Goes through a static method of the manager, so unlike the calls around it there is no
    // instance to look up and test here.
    AnalyticsManager::UpdateProfile(userId, properties, op);
}

void Analytics::SetAnalyticsUserID(std::string_view id) {
    if (AnalyticsManager* manager = AnalyticsManager::GetInstance()) {
        manager->SetAnalyticsUserID(id);
    }
}

void Analytics::OnTeamAPCharge(int nTeam, ColorType eColor, int charge) {
    const int color = static_cast<int>(eColor);
    // Only positive charges of team 0 are totalled. The colour is used as an index into apRecord,
    // so values below 0 or past its end are dropped before the access.
    if (nTeam == 0 && charge > 0 && color >= 0 && color < static_cast<int>(currentBattleInfo.apRecord.size())) {
        currentBattleInfo.apRecord[color] += charge;
    }
}

void Analytics::OnTeamTurnEndWithCascadeData(int, int) {}

void Analytics::OnTeamSettleCascadePrevented(int nTeam) {
    // Counted for whichever team is passed in, whereas the charges above are kept for team 0
    // alone.
    ++currentBattleInfo.cascadeStats.at(nTeam).settleCascadesPrevented;
}

// Counts abilities of either team, under a key whose teamUp is false.
void Analytics::ActivateAbility(int teamIndex, std::string_view characterID, std::string_view abilityID) {
    CountAbility(teamIndex, characterID, abilityID, false);
}

void Analytics::ActivateTeamUpAbility(int teamIndex, bool isPlayer, std::string_view characterID,
                                      std::string_view abilityID, int) {
    // Team-up abilities are counted for the player only, with teamUp set in the key.
    if (isPlayer) {
        CountAbility(teamIndex, characterID, abilityID, true);
    }
}

void Analytics::OnFTUEEvent(std::string_view eventType) {
    // The settings data must be in the cache and the old tutorial enabled, otherwise nothing is
    // reported. The cache is tested first, so the tutorial is not asked until the data is there.
    if (!GlobalCacheManager::Data().FTUESettingsData || !PlayerTutorial::Get().IsOldFTUEEnabled()) {
        return;
    }
    GenericAnalyticsSource record("FTUE_Tracking");
    record.floatData.Add("seconds_since_startup", Clock::RealTime());
    record.stringData.Add("event_type", std::string(eventType));
    TrackEvent(record, true);
}

void Analytics::OnFirstExperience() {
    OnFTUEEvent("FirstExperience");
}

void Analytics::OnAuthFlowEnd(AuthConnectType authType, bool, bool recoveringSave, AuthFlowEntryType,
                              bool serverError) {
    // Works on the numeric values of the type, so the order of AuthConnectType matters: 1, 2 and 3
    // select the Facebook, Google and Apple events, and other values report nothing.
    switch (static_cast<int>(authType)) {
        case 1: AnalyticsEvents::OnFacebookConnected(recoveringSave, serverError); break;
        case 2: AnalyticsEvents::OnGoogleConnected(recoveringSave, serverError); break;
        case 3: AnalyticsEvents::OnAppleConnected(recoveringSave, serverError); break;
        default: break;
    }
}

void Analytics::OnSaveGameDiskSizeWarning(int64_t size, int64_t maxSize) {
    GenericAnalyticsSource record("SaveGameDiskSizeWarning");
    record.longData.Add("size_in_bytes", size);
    record.intData.Add("size_in_bytes_max", static_cast<int>(maxSize));
    // A limit of 0 gives 0 instead of a division by zero. Multiplying first keeps the whole
    // percent: 750 of 1000 bytes gives 75, where dividing first would give 0.
    record.longData.Add("size_percent", maxSize == 0 ? 0 : size * 100 / maxSize);
    TrackEvent(record, true);
}

void Analytics::OnRewardsCacheCapExceeded(int cap, int numRewards) {
    GenericAnalyticsSource record("RewardsCacheCapExceeded");
    record.intData.Add("rewards_cache_cap", cap);
    record.intData.Add("rewards_cache_size", numRewards);
    TrackEvent(record, true);
}

void Analytics::OnClaimDeepLinkCampaignReward(std::string_view campaignName, CampaignClaimResultType result,
                                              const std::vector<std::string>& rewardIDs) {
    GenericAnalyticsSource record("DeepLinkRewardClaimed");
    record.stringData.Add("deep_link_campaign", std::string(campaignName));
    record.stringData.Add("deep_link_campaign_result", EnumName(result));
    // Two rewards give the number 2 under reward_ids, and their ids as text under reward_ids0 and
    // reward_ids1. With no rewards only the count of 0 is added.
    record.intData.Add("reward_ids", static_cast<int>(rewardIDs.size()));
    for (size_t i = 0; i < rewardIDs.size(); ++i) {
        record.stringData.Add(fmt::format("reward_ids{}", i), rewardIDs[i]);
    }
    TrackEvent(record, true);
}

void Analytics::OnJoinAlliance() {
    TrackingManagerTrackEvent("join_alliance");
    FacebookTrackEvent("join_alliance");
}

void Analytics::OnPurchase(const PurchaseContext& context, int) {
    // The noted origin of a purchase is used up by any purchase, not just by the one reported
    // below, so it cannot carry over to the next.
    if (const Ref<GameStateData> state = GameStateData::Inst()) {
        state->analyticsPurchasedFrom.clear();
    }
    if (context.storeBundleID == "vip_1") {
        TrackingManagerTrackEvent("purchase_vip");
        FacebookTrackEvent("purchase_vip");
    }
}

void Analytics::OnPurchaseRosterSlots(int oldNumSlots, int newNumSlots) {
    const struct {
        bool crossed;
        // Each milestone is tested on its own, so one purchase can report several: going from 4
        // slots to 10 sends those for 5, 6 and 10. Going from 6 to 9 sends none, as 5 and 6 were
        // reached before and 10 is not reached yet.
        const char* milestone;
    } steps[] = {{oldNumSlots < 5 && newNumSlots >= 5, "roster_slot_5"},
                 {oldNumSlots <= 5 && newNumSlots >= 6, "roster_slot_6"},
                 {oldNumSlots <= 9 && newNumSlots >= 10, "roster_slot_10"},
                 {oldNumSlots <= 19 && newNumSlots >= 20, "roster_slot_20"}};
    for (const auto& step : steps) {
        if (step.crossed) {
            TrackingManagerTrackEvent(step.milestone);
            FacebookTrackEvent(step.milestone);
        }
    }
}

// The store's warnings and pending payments are not reported.
void Analytics::OnUnknownIAPWarning(std::string_view, std::string_view, std::string_view,
                                    const std::vector<std::string>&, std::string_view) {}

void Analytics::OnPurchasePending(std::string_view, const PurchaseContext&, std::string_view, EPurchaseResult, bool) {}

}  // namespace tsr
