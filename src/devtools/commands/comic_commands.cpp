/*
 * Carries out developer commands that change what the player owns or bring up the screens that
 * announce it; compiled only where TSR_DEVELOPER is set. The TSR_COMMAND entries tie a category, a
 * label and parameter descriptions to the GameCommands methods defined further down. Those methods
 * work on the player's record or on a manager, and one that finds it absent returns without a
 * change. Screens learn of changes through flags and queues in GameStateData. Comic resets, slot
 * changes and costume changes save the record first and raise the flag afterwards.
 */
#if TSR_DEVELOPER

// The collection: comics and characters, the rewards cache, shards, costumes, pack tokens, jackpots and pity.

#include <memory>
#include <vector>

#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/shard_type.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "engine/base/log.h"
#include "engine/scene/random.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "save/player_data_loader.h"

namespace tsr {

using commands::DebugOrigin;
using commands::Record;
using commands::Save;

// The Param entries stand in the order of the method's arguments. Choices names a GameCommands
// method that supplies the values to pick from; the entries labelled as free entry have none, so
// any text can reach their methods.
TSR_COMMAND(GameCommands, GiveComic, {DebugCategory::Comics, "Give Comic"},
            Param("sComicIdentifier").Choices<&GameCommands::GetComics>(), Param("count"));
TSR_COMMAND(GameCommands, GiveComicFreeEntry, {DebugCategory::Comics, "Give comic free entry"},
            Param("sComicIdentifier"));
TSR_COMMAND(GameCommands, GiveCharacter, {DebugCategory::Characters, "Give character"},
            Param("sComicIdentifier").Choices<&GameCommands::GetCharacterList>());
TSR_COMMAND(GameCommands, UnlockOneOfEachCharacter, {DebugCategory::Characters, "Unlock One of Each Character"});
TSR_COMMAND(GameCommands, ShowCharacterUnlock, {DebugCategory::Characters, "Show Character Unlock"},
            Param("characterId").Choices<&GameCommands::GetCharacterList>());
TSR_COMMAND(GameCommands, ResetComic, {DebugCategory::Comics, "Reset comics"});
TSR_COMMAND(GameCommands, SetNumComicSlots, {DebugCategory::Comics, "Set number of comic slots"}, Param("uNumSlots"));
TSR_COMMAND(GameCommands, ResetComicSlots, {DebugCategory::Comics, "Reset Comic Slots"});
TSR_COMMAND(GameCommands, AddFakeServerReward, {DebugCategory::Comics, "Add fake server rewards"});

TSR_COMMAND(GameCommands, FillRewardsCache, {DebugCategory::Comics, "Fill Rewards Cache"}, Param("uCount"),
            Param("sComicID").Choices<&GameCommands::GetComics>(), Param("canExpire"));
TSR_COMMAND(GameCommands, FillRewardsCacheFreeEntry, {DebugCategory::Comics, "Fill Rewards Cache Free Entry"},
            Param("count"), Param("comicID"), Param("canExpire"));
TSR_COMMAND(GameCommands, ResetRewardsCache, {DebugCategory::Comics, "Reset Rewards Cache"});
TSR_COMMAND(GameCommands, ResetRewardsCacheExpirationMinutes,
            {DebugCategory::Comics, "Reset Rewards Cache Expiration Minutes"});
TSR_COMMAND(GameCommands, TestExpiringCoverNotification, {DebugCategory::Testing, "Test Expiring Cover Notification"},
            Param("comicID").Choices<&GameCommands::GetComics>());

TSR_COMMAND(GameCommands, ResetAllShards, {DebugCategory::Shards, "Reset All Shards"});
TSR_COMMAND(GameCommands, ResetShardAcknowledgement, {DebugCategory::Shards, "Reset Upgrade Arrow (Character)"},
            Param("characterId").Choices<&GameCommands::GetCharacterList>());
TSR_COMMAND(GameCommands, AddShards, {DebugCategory::Shards, "Give Shard Comic"},
            Param("id").Choices<&GameCommands::GetCharacterList>(), Param("amount"));
TSR_COMMAND(GameCommands, SetCharacterShards, {DebugCategory::Shards, "Set Shards (Character)"},
            Param("characterId").Choices<&GameCommands::GetCharacterList>(), Param("amount"));
TSR_COMMAND(GameCommands, SetCostumeShards, {DebugCategory::Shards, "Set Shards (Costume)"},
            Param("costumeId").Choices<&GameCommands::GetCostumes>(), Param("amount"));
TSR_COMMAND(GameCommands, SetSupportShards, {DebugCategory::Shards, "Set Shards (Support)"},
            Param("supportId").Choices<&GameCommands::GetSupports>(), Param("amount"));

TSR_COMMAND(GameCommands, RestCostumes, {DebugCategory::Costumes, "Reset Costumes"});
TSR_COMMAND(GameCommands, UnlockCostume, {DebugCategory::Costumes, "Costumes Unlock Costume ID"},
            Param("id").Choices<&GameCommands::GetCostumes>());
TSR_COMMAND(GameCommands, UnlockAllCostumes, {DebugCategory::Costumes, "Costumes Unlock All"});
TSR_COMMAND(GameCommands, ShowCostumeUnlock, {DebugCategory::Costumes, "Show Costume Unlock"},
            Param("costumeId").Choices<&GameCommands::GetCostumes>());

TSR_COMMAND(GameCommands, GiveComicPackToken, {DebugCategory::Comics, "Give comic pack"},
            Param("comicID").Choices<&GameCommands::GetComicsPackToken>(), Param("count"));
TSR_COMMAND(GameCommands, GiveComicPackFreeEntry, {DebugCategory::Comics, "Give Comic Pack Free Entry"},
            Param("comicPack"), Param("count"));
// The picked name may carry a label after the pack's id, which the method cuts off before it adds
// tokens.
TSR_COMMAND(GameCommands, GiveQuickClaimTokens, {DebugCategory::Comics, "Give Quick Claim Comic Tokens"},
            Param("count"), Param("comicTokenPackName").Choices<&GameCommands::GetComicTokenNames>());
TSR_COMMAND(GameCommands, ResetPackTokens, {DebugCategory::Comics, "Reset Pack Tokens"});
TSR_COMMAND(GameCommands, ForcePackJackpot, {DebugCategory::PackJackpot, "Force Jackpot"}, Param("characterRarity"),
            Param("jackpotCount"), Param("celebrationType"));
TSR_COMMAND(GameCommands, ForcePackSupportJackpot, {DebugCategory::PackJackpot, "Force Support Jackpot"},
            Param("jackpotCount"), Param("celebrationType"));
TSR_COMMAND(GameCommands, ClearForcedPackJackpot, {DebugCategory::PackJackpot, "Clear Forced Jackpot"});
TSR_COMMAND(GameCommands, SetPityCounterForPack, {DebugCategory::PackJackpot, "Set Pity Counter"},
            Param("comicPackID").Choices<&GameCommands::GetComicsPackToken>(), Param("count"));
TSR_COMMAND(GameCommands, SetPityTargetForPack, {DebugCategory::PackJackpot, "Set Pity Target"},
            Param("comicPackID").Choices<&GameCommands::GetComicsPackToken>(), Param("target"));

namespace {

// Called after Save, so the record is already written when the flag goes up. Without a game state
// there is no flag to raise, and the change to the record still stands.
void MarkComicListChanged() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->comicManagementModifiedComicList = true;
    }
}

// Makes one comic, and claims it at once when it is one that is claimed (an item and the like).
void GrantOneComic(const std::string& comicId, const EarnedFromData& origin) {
    // An id that the player may not receive ends the call before anything is made or redeemed.
    // This covers typed ids too, since the free entry command sends its text straight here.
    ComicManager* comics = ComicManager::GetInstance();
    if (!comics || !ComicManager::CanPlayerReceiveComic(comicId)) {
        return;
    }
    comics->MakeNewComic(comicId, true);
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
    // Has to follow MakeNewComic, as it works on comics that are already active and is not told
    // which one is new. The origin is passed here and not to MakeNewComic, so it goes with the
    // redemption alone.
    comics->RedeemClaimableActiveComics(false, origin);
}

// rewardIDs and rewardCounts run in parallel. An id listed twice stays as two entries of one each:
// the four ids of Lantern Run, two of them StandardToken, get the counts 1, 1, 1, 1.
std::shared_ptr<PlayerReward> FakeServerReward(std::string leaderboardGuid, std::string guid, std::string name,
                                               std::vector<std::string> rewardIds) {
    auto reward = std::make_shared<PlayerReward>();
    reward->type = PlayerRewardType::ProgressScore;
    reward->leaderboardGuid = std::move(leaderboardGuid);
    reward->guid = std::move(guid);
    reward->leaderboardName = std::move(name);
    reward->rewardIDs = std::move(rewardIds);
    // Sized from the member, because the parameter has just been moved from and its size can no
    // longer be relied on.
    reward->rewardCounts.assign(reward->rewardIDs.size(), 1);
    return reward;
}

}  // namespace

// Differs from the free entry command in the origin it passes on: a debug one in place of a
// default EarnedFromData.
void GameCommands::GiveComic(std::string sComicIdentifier, int /*count*/) {
    GrantOneComic(sComicIdentifier, DebugOrigin(""));
}

void GameCommands::GiveComicFreeEntry(std::string sComicIdentifier) {
    GrantOneComic(sComicIdentifier, EarnedFromData());
}

// A character's identifier also serves as the id of its comic, so this gives that comic, under the
// same check on whether the player may receive it.
void GameCommands::GiveCharacter(std::string sComicIdentifier) {
    GiveComicFreeEntry(std::move(sComicIdentifier));
}

void GameCommands::UnlockOneOfEachCharacter() {
    PlayerDataLoader::UnlockOneOfEachCharacter();
}

// Shows the announcement without adding the character to the record. The id is queued before the
// transition is triggered, so that it is already there when the screen comes up.
void GameCommands::ShowCharacterUnlock(std::string characterId) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIUnlockNotificationIds.push_back(std::move(characterId));
    }
    UIManager::TriggerTransition("CheatShowCharacterUnlock");
}

void GameCommands::ResetComic() {
    if (PlayerData* record = Record()) {
        record->ResetComics();
        Save(*record);
        MarkComicListChanged();
    }
}

void GameCommands::SetNumComicSlots(int uNumSlots) {
    if (PlayerData* record = Record()) {
        record->SetCurrentNumberOfComicSlots(uNumSlots);
        Save(*record);
        MarkComicListChanged();
    }
}

// Goes through SetNumComicSlots, so the default is saved and the list flagged as for any other
// number.
void GameCommands::ResetComicSlots() {
    SetNumComicSlots(GameSettingsManager::settings().GetDefaultNumberOfComicSlots());
}

void GameCommands::AddFakeServerReward() {
    EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return;
    }
    // The content has one pack token, and heroes' covers are their comics.
    const std::vector<std::shared_ptr<PlayerReward>> rewards = {
        FakeServerReward("5f2a9c1e7b3d4a60", "a45517b996ff7b8a", "Lantern Run",
                         {"StandardToken", "StandardToken", "HeroPoints25", "Orix100"}),
        FakeServerReward(
            "9d3e6b2a0c4f1e75", "c22164864da077c3", "Harbour Cup",
            {"KessaShards", "QuillShards", "StandardToken", "StandardToken", "Aurelle", "Kessa", "Pim", "Rowan",
             "StandardToken", "HeroPoints25", "Orix250", "Orix500", "KessaShards", "QuillShards", "Sabeth", "Vesper"}),
    };
    // Hands both rewards to the events manager in one call. Their guids are constants, so running
    // the command again delivers the same two guids.
    events->OnGetPlayerRewards(rewards, true);
}

// Adds uCount pending rewards, each with its own comic and expiry; a zero or negative count adds
// none.
void GameCommands::FillRewardsCache(int uCount, std::string sComicID, bool canExpire) {
    PlayerData* record = Record();
    if (!record) {
        Log::Error("Player Data is null!");
        return;
    }
    const GameStateData* state = GameStateData::GetInstance();
    const float defaultDays = GameSettingsManager::settings().GetDefaultComicExpirationDays();
    const std::vector<HString>& playable = CharacterManager::GetOrderedPlayableCharacters();
    for (int pass = 0; pass < uCount; ++pass) {
        // Every pass starts from the requested id, so a replacement drawn on one pass does not
        // carry over to the next. If that comic cannot be received, the pass draws a playable
        // character at random; when there are none to draw from, the requested id is kept.
        std::string comic = sComicID;
        if (!ComicManager::CanPlayerReceiveComic(comic) && !playable.empty()) {
            comic = playable[engine::Random::Rules().Range(0, static_cast<int>(playable.size()))].ToString();
        }
        DateTime expiry = GameClient::GetCurrentServerTime();
        if (!canExpire) {
            expiry = expiry.AddHours(10);
        }
        // A non-zero override gives the reward the full default span; otherwise, and also without
        // a game state, the span is drawn between one day and the default. With a default of 7
        // days, a draw of 2.5 puts the expiry two and a half days after the base time above. Only
        // whether the override is set matters here, not its value.
        const float days = state && state->comicExpirationOverrideInMinutes != 0
                               ? defaultDays
                               : engine::Random::Rules().Range(1.0f, defaultDays);
        record->AddPendingReward(comic, DebugOrigin(), expiry.AddDays(days), false);
    }
}

// A typed id that cannot be received leads to random playable characters, as described in
// FillRewardsCache.
void GameCommands::FillRewardsCacheFreeEntry(int count, std::string comicID, bool canExpire) {
    FillRewardsCache(count, std::move(comicID), canExpire);
}

// Empties the cache by reporting each pending reward as claimed, not by clearing a list, so the
// record takes the same step for each one as for a claim. The two flags then ask the views to
// redraw.
void GameCommands::ResetRewardsCache() {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    for (const std::shared_ptr<PendingReward>& reward : PlayerData::PendingRewards(record->GetAllPendingRewards())) {
        record->OnClaimedPendingReward(reward);
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIRewardsCacheForceRefresh = true;
        state->comicManagementRefresh = true;
    }
}

// Writes the default span in minutes, not zero: a default of 7 days becomes 7 * 24 * 60 = 10080.
// FillRewardsCache skips its random draw for any non-zero override, so rewards it adds afterwards
// get the full default span.
void GameCommands::ResetRewardsCacheExpirationMinutes() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->comicExpirationOverrideInMinutes =
            GameSettingsManager::settings().GetDefaultComicExpirationDays() * 24 * 60;
    }
}

void GameCommands::TestExpiringCoverNotification(std::string comicID) {
    PlayerData* record = Record();
    if (!record) {
        return;
    }
    // Ten seconds more than the notice period, so the reward crosses into that period shortly
    // after the command runs. With a period of 24 hours it expires in 24 hours and 10 seconds, and
    // ten seconds from now has exactly 24 hours left.
    const DateTime expiry = GameClient::GetCurrentServerTime()
                                .AddHours(GameSettingsManager::settings().pendingRewardsExpiringInNotificationTimeHours)
                                .AddSeconds(10);
    // Set before the reward is added, so the record already holds this expiry when
    // AddPendingReward runs.
    record->lastScheduledCoverExpiryTime = expiry;
    record->AddPendingReward(comicID, DebugOrigin(), expiry, true);
}

void GameCommands::ResetAllShards() {
    if (PlayerData* record = Record()) {
        record->ResetAllShards();
    }
}

// Works on the acknowledged count, not on the shards held, and only for the Character type, so a
// support or costume id has no place here.
void GameCommands::ResetShardAcknowledgement(std::string characterId) {
    if (PlayerData* record = Record()) {
        record->ResetShardAcknowledgedCount(ShardType::Character, characterId);
    }
}

void GameCommands::AddShards(std::string id, int amount) {
    if (PlayerData* record = Record()) {
        // The id alone decides the type: a support recruitment group gets Support shards, and
        // anything else is taken for a character.
        const ShardType type =
            CharacterManager::IsSupportRecruitmentGroup(id) ? ShardType::Support : ShardType::Character;
        record->AddShards(type, id, amount, PlayerData::CurrencyGrantParameters{}, ShardOrigin::Bonus);
    }
}

// This command and the two after it differ only in the ShardType they name, which must suit the
// list that their Choices draw ids from. The amount goes to SetShards as a new total, whereas
// AddShards adds to what is there.
void GameCommands::SetCharacterShards(std::string characterId, int amount) {
    if (PlayerData* record = Record()) {
        record->SetShards(ShardType::Character, characterId, amount);
    }
}

void GameCommands::SetCostumeShards(std::string costumeId, int amount) {
    if (PlayerData* record = Record()) {
        record->SetShards(ShardType::Costume, costumeId, amount);
    }
}

void GameCommands::SetSupportShards(std::string supportId, int amount) {
    if (PlayerData* record = Record()) {
        record->SetShards(ShardType::Support, supportId, amount);
    }
}

// The costume commands that change the record save it themselves, while the shard commands above
// make no call to Save.
void GameCommands::RestCostumes() {
    if (PlayerData* record = Record()) {
        record->ResetCostumes();
        Save(*record);
        MarkComicListChanged();
    }
}

void GameCommands::UnlockCostume(std::string id) {
    if (PlayerData* record = Record()) {
        record->UnlockCostume(id);
        Save(*record);
        MarkComicListChanged();
    }
}

void GameCommands::UnlockAllCostumes() {
    if (PlayerData* record = Record()) {
        record->UnlockAllCostumes();
        Save(*record);
        MarkComicListChanged();
    }
}

// Queues first and triggers afterwards, like ShowCharacterUnlock, but costumes have a queue and a
// transition of their own. The costume is not unlocked by this.
void GameCommands::ShowCostumeUnlock(std::string costumeId) {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UICostumeUnlockNotificationCostumeIds.push_back(std::move(costumeId));
    }
    UIManager::TriggerTransition("CostumeUnlock");
}

void GameCommands::GiveComicPackToken(std::string comicID, int count) {
    if (PlayerData* record = Record()) {
        record->AddComicPackToken(comicID, count);
    }
}

void GameCommands::GiveComicPackFreeEntry(std::string comicPack, int count) {
    GiveComicPackToken(std::move(comicPack), count);
}

void GameCommands::GiveQuickClaimTokens(int count, std::string comicTokenPackName) {
    PlayerData* record = Record();
    if (!record || count == 0) {
        return;
    }
    // The label starts at a space and an opening bracket. In "StandardToken (3)" it is found at
    // 13, which leaves "StandardToken"; without a label, find gives npos and substr keeps the
    // entire name. The view points into the parameter, which lives until the call is over.
    const size_t label = comicTokenPackName.find(" (");
    record->AddComicPackToken(std::string_view(comicTokenPackName).substr(0, label), count);
}

void GameCommands::ResetPackTokens() {
    if (PlayerData* record = Record()) {
        record->DebugClearComicPackTokens();
    }
}

// Builds a tier with a 100 percent chance and hands it over as an override. Only the amount for
// the chosen rarity is filled in, and the others keep their initial values: Legendary with 50 sets
// wildCardCharacterShards_4Star to 50.
void GameCommands::ForcePackJackpot(PackJackpotAvailableRarities characterRarity, int jackpotCount,
                                    ComicPackJackpotCelebrationType celebrationType) {
    ComicPackManager* packs = ComicPackManager::GetInstance();
    if (!packs) {
        return;
    }
    ComicPackJackpotSpec::Tier tier{.percentChance = 100, .amounts = {}, .celebrationType = celebrationType};
    // Epic stands above Legendary here, at five stars against four. A new rarity needs a case of
    // its own, or the override would go out with no amount set.
    switch (characterRarity) {
        case PackJackpotAvailableRarities::Rare: tier.amounts.wildCardCharacterShards_3Star = jackpotCount; break;
        case PackJackpotAvailableRarities::Legendary: tier.amounts.wildCardCharacterShards_4Star = jackpotCount; break;
        case PackJackpotAvailableRarities::Epic: tier.amounts.wildCardCharacterShards_5Star = jackpotCount; break;
    }
    packs->SetPackJackpotOverride(tier);
}

// Takes no rarity, since support shards have a single amount. The tier goes through the same
// override call as in ForcePackJackpot, so ClearForcedPackJackpot undoes either.
void GameCommands::ForcePackSupportJackpot(int jackpotCount, ComicPackJackpotCelebrationType celebrationType) {
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        ComicPackJackpotSpec::Tier tier{.percentChance = 100, .amounts = {}, .celebrationType = celebrationType};
        tier.amounts.wildCardCharacterShards_Support = jackpotCount;
        packs->SetPackJackpotOverride(tier);
    }
}

void GameCommands::ClearForcedPackJackpot() {
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->ClearPackJackpotOverride();
    }
}

void GameCommands::SetPityCounterForPack(std::string comicPackID, int count) {
    if (PlayerData* record = Record()) {
        record->SetPityCounterForComicPack(comicPackID, count);
    }
}

void GameCommands::SetPityTargetForPack(std::string comicPackID, int target) {
    if (PlayerData* record = Record()) {
        // A new target would start the counter over.
        const int counter = record->GetPityCounterForComicPack(comicPackID);
        // The target goes first and the kept counter second; the other way round, the restart
        // would wipe the restored count. With a counter of 7, moving the target from 10 to 20
        // leaves 7 of 20. The counter is written back unchanged even when it is above the new
        // target.
        record->SetPityTargetForComicPack(comicPackID, target);
        record->SetPityCounterForComicPack(comicPackID, counter);
    }
}

}  // namespace tsr

#endif
