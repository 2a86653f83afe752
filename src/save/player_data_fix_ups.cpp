/*
 * Brings a player record that has just been read into line with the present settings, content and
 * clock. InternalPrepareLoadedData drives the work, calling the local helpers and the PlayerData
 * methods in an order where later steps rely on earlier ones: balances and clocks, then comics and
 * the line-up, then the lists, rewards and equipment that refer to them. One-time conversions are
 * guarded by a flag, tag, count or version kept in the record itself, while the other steps run at
 * each load and so have to bear repeating. The line-up lives in two places, as ids in the record
 * and as slots in the game state, and the code here copies the first into the second.
 */
#include <algorithm>
#include <utility>

#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/team_up_token.h"
#include "content/server_time.h"
#include "core/collections/lists.h"
#include "core/dictionary/remove_where.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_missions.h"
#include "save/player_reports.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

using LineUp = PlayerTeamDescriptionFromGameStateData;

// Both ends are inclusive: the display level migration walks this whole range, once to find
// differences and once to store the new values.
constexpr int kMinChampionRarity = GameConstants::kMinChampionableRarityValue;
constexpr int kMaxChampionRarity = 6;

// True the first time that a record is asked.
bool Once(bool& done) {
    // The flag is set by the asking, before the guarded work is done. In a condition it therefore
    // has to come after any test that may still put the work off.
    return !std::exchange(done, true);
}

void KeepFirstOfEach(std::vector<std::string>& list) {
    OrderedSet<std::string> distinct;
    distinct.AddAll(list);
    list = distinct.Items();
}

// The balance itself is taken as true here, and the books about it are made to agree.
void RepairBalances(PlayerData& player) {
    using enum CurrencyType;
    // TryAdd fills in a lifetime total where the record has none, so a total already being counted
    // is not reset to the current balance.
    for (const CurrencyType type : {Orix, HeroPoints, CommandPoints, SupportPoints}) {
        player.currenciesLifetimeEarned.TryAdd(type, player.currencies[type]);
    }
    // With nothing entered as bought or earned, the whole balance counts as earned: 500 held with
    // 0 and 0 becomes 500 earned.
    for (const CurrencyType type : {Orix, HeroPoints}) {
        if (player.currenciesBought[type] == 0 && player.currenciesEarned[type] == 0) {
            player.currenciesEarned.Overwrite(type, player.currencies[type]);
        }
    }
    for (const CurrencyType type : {Orix, HeroPoints, CommandPoints}) {
        player.CorrectEarnedAndBoughtCurrency(type);
    }
}

void RetuneHealthPacks(PlayerData& player) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // The setting is also stored in the record, and the recovery factor below is worked out from
    // the same value.
    const float seconds = player.healthPackResupplySeconds = settings.GetHealthPackResupplySeconds();
    player.healthPacks.SetMaxValue(settings.maxHealthPacks, false);
    // The factor is packs per second: 600 seconds a pack gives 1/600. A resupply time of zero or
    // less gives 0, which avoids the division.
    player.healthPacks.SetRecoveryFactor(seconds > 0 ? 1 / seconds : 0);
    // Packs used with the clock ahead of this one are missing from now on, and refill by this clock.
    player.healthPacks.BringStampBackToTheClock();
}

void RestoreLineUp(const PlayerData& player) {
    // From empty slots: after a soft reboot the game state still holds the ids of the record before.
    LineUp team;
    // An id that is invalid or has no progress still uses up its slot, so the heroes after it keep
    // their places. A repeated id uses none. With ids A, missing, A, B and enough slots, A goes to
    // slot 0, slot 1 stays empty and B goes to slot 2.
    int slot = 0;
    for (const int64_t id : player.currentTeamCharComicInstanceIDs) {
        if (id == PlayerData::kInvalidInstanceID || !player.GetCharacterProgressData(id)) {
            ++slot;
        } else if (slot < LineUp::kSlotCount && !team.IsComicInTeam(id)) {
            team.SetComic(slot++, id);
        }
    }
    // Written even when no slot was filled, as this is what clears the old ids out of the game
    // state.
    team.WriteToGameStateData();
}

// A total of 1 still counts as unlevelled. The character's data must also allow a sale before
// levelling, otherwise the comic is treated as levelled and is never spare.
bool IsUnlevelled(const ComicProgressDataCharacter& comic) {
    return comic.GetTotalAbilityLevels(false) <= 1 &&
           Deref(comic.progressData->BaseCharacterData()).canBeSoldBeforeBeingLeveled;
}

// A hero was once held as several comics. The spare ones are covers now, and belong in the rewards cache.
void MoveSpareComicsToCache(PlayerData& player) {
    SerializableDictionary<HString, std::shared_ptr<ComicProgressDataCharacter>> keptByGroup;
    // Spare comics are gathered first and removed after the walk. The shared pointers keep each
    // one alive while its reward is made and its progress is removed.
    std::vector<std::shared_ptr<ComicProgressDataCharacter>> spare;
    for (const auto& comic : player.GetComicProgressDataChars()) {
        // A reference into the dictionary, so assigning to it below changes which comic the group
        // keeps.
        auto& kept =
            keptByGroup.GetOrAdd(Deref(comic->progressData->BaseCharacterData()).GetCharacterRecruitmentGroupHString());
        // The first comic of a group is kept until a levelled one displaces an unlevelled one. Two
        // levelled comics both stay, so no training is lost: for unlevelled A, then levelled B and
        // C, A becomes spare while B and C remain in the record.
        if (!kept) {
            kept = comic;
        } else if (IsUnlevelled(*comic)) {
            spare.push_back(comic);
        } else if (IsUnlevelled(*kept)) {
            spare.push_back(std::exchange(kept, comic));
        }
    }
    // Set either way, so that a message left over from another record is switched off when nothing
    // moved.
    GameStateData::Inst()->playerDataDisplayMovedComicsToCacheMessage = !spare.empty();
    const DateTime expiration = server_time::Now().AddDays(
        GameSettingsManager::settings().GetUpdatedAbilityTrainFlowConversionComicExpirationDays());
    for (const auto& comic : spare) {
        player.AddPendingReward(comic->baseIdentifier, EarnedFromData(EarnedFrom::ConvertedDuplicateComics), expiration,
                                false);
        player.RemoveComicProgressData(comic->instanceID);
    }
}

void MakeComics(PlayerData& player, ComicManager& comics) {
    // Asked once ahead of the loop, so that one answer holds for the whole roster. Asked inside
    // it, only the first comic would be converted.
    const bool convertAbilities = Once(player.convertedAbilityDataToUseReducedAbilityScale);
    for (const int64_t id : player.GetAllComics()) {
        const std::shared_ptr<ComicProgressData> progress = player.GetComicProgressData(id);
        // Conversion comes before the comic is made, so that the comic is built from the converted
        // levels.
        if (progress && convertAbilities) {
            progress->ConvertAbilityLevels();
        }
        if (progress && comics.MakeComicFromProgressData(progress)) {
            progress->OnPostLoad();
        } else {
            // Progress that is missing, or from which no comic can be made, leaves the record. The
            // line-up step that follows then finds no character for that id and leaves its slot
            // empty.
            player.RemoveComicProgressData(id);
        }
    }
}

void DropUnknownTeamUpsAndFavourites(PlayerData& player) {
    std::erase_if(player.teamUpTokens, [](const auto& token) { return !token || !token->IsValidTeamUp(); });
    player.VerifyPreviouslyEquippedTeamUps();
    // Walks a copy, because RemovePersonalHero changes the list. A group stays if it is either a
    // playable or a support group.
    for (const std::string& group : std::vector(player.personalHeroes.Items())) {
        if (!CharacterManager::GetPlayableCharacterRecruitmentGroups().Contains(group) &&
            !CharacterManager::IsSupportRecruitmentGroup(group)) {
            player.RemovePersonalHero(group);
        }
    }
}

void RepairBoosts(PlayerData& player) {
    // Walks a copy, because entries for unknown boosts are removed from the original on the way.
    for (const auto& [id, count] : SerializableDictionary(player.availableBoostQuantities)) {
        if (GameBoostManager::IsValidBoost(id)) {
            player.SetBoostCount(id, count);
        } else {
            player.availableBoostQuantities.Remove(id);
        }
    }
    if (GameSettingsManager::settings().shouldAllBoostsBeUnlocked) {
        for (const HString id : GameBoostManager::GetBoostTable().Keys()) {
            // Adds the boost with a count of 0 where it is absent, and leaves counts the player
            // already has alone.
            player.availableBoostQuantities.TryAdd(id.ToString(), 0);
        }
    }
    // The record stores these slots as separate fields; the array is built from them in the same
    // order.
    player.previouslyEquippedBoosts = {{
        {HString::Create(player.previouslyEquippedBoost0), player.previouslyEquippedBoost0StackSize},
        {HString::Create(player.previouslyEquippedBoost1), player.previouslyEquippedBoost1StackSize},
        {HString::Create(player.previouslyEquippedBoost2), player.previouslyEquippedBoost2StackSize},
    }};
}

void AwardInitiallyUnlockedCharacters(PlayerData& player) {
    for (const HString id : CharacterManager::GetOrderedPlayableCharacters()) {
        const CharacterBaseData& character = Deref(CharacterManager::GetCharacter(id));
        int64_t comicId = 0;
        // The award is the last test because it changes the record and fills comicId. It runs only
        // for an initially unlocked hero whose group was never recruited, and a failed award skips
        // the line-up step.
        if (!character.IsInitiallyUnlocked() ||
            player.HasEverRecruitedCharacter(character.GetCharacterRecruitmentGroup()) ||
            !player.SilentlyAwardCharacterComic(id.ToString(), player.characterData[id.ToString()], comicId)) {
            continue;
        }
        // The team is read afresh for each hero, so a slot filled on the previous round counts as
        // taken. This is also why the saved line-up has to be restored before this method runs.
        LineUp team;
        if (const int slot = team.ReadFromGameStateData().FindBestSlotForNewChar(id.ToString());
            slot != LineUp::kNoSlot) {
            team.SetComic(slot, comicId);
            team.WriteToGameStateData();
        }
    }
}

void MigrateFlags(PlayerData& player) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    if (Once(player.completedComicSlotPurchaseVersionCheck)) {
        // More slots than the default, or any slot purchase, means the legacy options stay: with a
        // default of 50, a record with 60 slots keeps them.
        player.useLegacyComicSlotPurchaseOptions =
            settings.defaultComicSlots < player.currentComicSlots || player.comicSlotPurchaseCount > 0;
    }
    if (Once(player.checkedNewPlayerForR61)) {
        // A save counter of 0 marks a new player. The answer is kept because the counter will not
        // stay at 0.
        player.postR61 = player.saveCounter == 0;
    }
    if (Once(player.checkedNewPlayerForR96)) {
        player.postR96 = player.saveCounter == 0;
    }
    player.tutorialAnalyticsTrackingData.seenDialogScreen |= player.tutorialAnalyticsTrackingData.firstMatch;
    // The setting is tested first, so the one-time flag is not spent while bonus shards are off.
    if (ShardSettingsManager::PackBonusShardsEnabled() && Once(player.hasPlayedWithPackBonusShardsEnabled)) {
        player.seenPersonalHeroesTutorial = false;
    }
    // Only an unset option is decided, so a choice already stored stands. With a limit of 3600
    // seconds, a player at 1800 gets the new movement if it is active, and one at 3600 does not.
    // Play time has been corrected earlier in the load.
    if (player.options.useTilePhysics == Ternary::Unset) {
        const bool isNew = player.totalPlayTimeSeconds < settings.GetStartWithNewTileMovementPlaytimeSec();
        player.options.useTilePhysics =
            settings.newTileMovementActive && isNew ? Ternary::TernaryTrue : Ternary::TernaryFalse;
    }
    if (Once(player.hasInitializedEventParticipationInfoReportedFlags)) {
        // Marks just the entries present at this first pass; those added later carry their own
        // flag.
        for (PerEventMetrics& metrics : player.eventParticipationInfo.Values()) {
            metrics.reported = true;
        }
    }
}

void MigratePendingRequests(PlayerData& player) {
    for (const auto& request : player.pendingPVPResults.Values()) {
        if (request) {
            player.AddRequiredRequest(request);
        }
    }
    // Cleared once the results are handed over, so that the next load does not add them again.
    player.pendingPVPResults.Clear();
    RemoveWhere(player.pendingRequests, [](const auto&, const auto& request) { return !request; });
}

void RecruitOwnedCharacters(const PlayerData& player) {
    for (const auto& comic : player.GetComicProgressDataChars()) {
        if (!comic->GetAwardNotification()) {
            comic->progressData->NotifyRecruited(true, false);
        }
    }
}

// This lookup is derived from the supports themselves and rebuilt from empty. It has to follow the
// unequipping of unsuitable supports, or pairings just undone would be registered.
void RegisterEquippedSupports(PlayerData& player) {
    player.characterEquippedSupports.Clear();
    for (const auto& [group, support] : player.supportProgressData) {
        if (support && support->IsEquippedToAnyCharacter()) {
            player.RegisterSupportAsEquippedToCharacter(group, support->supportedCharacterInstanceID);
        }
    }
}

}  // namespace

void PlayerData::InternalPrepareLoadedData() {
    SetupMomentumAnalytics();
    RepairBalances(*this);
    RepairShardsTables();
    lastSessionUpdateTime = Clock::UtcNow();
    InitDayZeroTime();
    CheckAndCorrectTotalPlayTimeSeconds();
    RetuneHealthPacks(*this);
    BringOrixMultiplierBackToTheClock();

    // Without a comic manager this whole block is skipped, and the conversion flag inside stays
    // unspent for a later load.
    if (ComicManager* comics = ComicManager::GetInstance()) {
        comics->ClearActiveComics();
        // Spare comics go before MakeComics, so that none is built for them.
        if (Once(convertedComicsToUpdatedTrainingFlow)) {
            MoveSpareComicsToCache(*this);
        }
        MakeComics(*this, *comics);
        RestoreLineUp(*this);
        AwardInitiallyUnlockedCharacters(*this);
    }
    DropUnknownTeamUpsAndFavourites(*this);
    RepairBoosts(*this);
    MigrateFlags(*this);
    MigratePendingRequests(*this);
    CheckAndAutoSellRewards();
    CheckForAchievements();
    RecruitOwnedCharacters(*this);

    // A record from before the days claimed were kept takes its marks as the days claimed.
    dailyRewardDays.KeepFrom(lastDayReceivedDailyRewardSinceFirstSignIn, CalculateAge());
    vipRewardDays.KeepFrom(lastVipRewardClaimAge, CalculateAge());
    PruneVaultWindows();
    PruneExpiredPurchasedBundles();
    PruneMapViewedRecords();
    PrunePlayingWithData();
    PruneCompletedIAPs(GameSettingsManager::settings().daysToKeepCompletedIAPs);

    CheckAndApplyRetroactiveChampionRewards();
    CheckAndApplyChangeToDisplayLevelsAwardedForChampionLevel();
    UnequipCostumesWhichShouldNotBeEquipped();
    UnequipSupportsWhichShouldNotBeEquipped();
    RegisterEquippedSupports(*this);
    PatchBadCharacterEffectiveLevelsFromR345();
    PatchRemoveDuplicateVariables();
}

// When the two parts do not add up to the balance, bought is capped at the balance and earned
// takes the rest. For a balance of 100 with 30 bought and 50 earned, the result is 30 and 70; for
// a balance of 20 it is 20 and 0. Parts that already add up are left as they are.
void PlayerData::CorrectEarnedAndBoughtCurrency(CurrencyType type) {
    const int64_t balance = currencies[type];
    if (balance != currenciesEarned[type] + currenciesBought[type]) {
        const int64_t bought = std::min(currenciesBought[type], balance);
        currenciesBought.Overwrite(type, bought);
        currenciesEarned.Overwrite(type, balance - bought);
    }
}

// Empty entries go silently, while a reward whose comic id is kNoComic is logged with its origin
// before it goes.
void PlayerData::CheckForBrokenPendingRewards() {
    std::erase_if(pendingRewards, [](const std::shared_ptr<PendingReward>& reward) {
        const bool broken = reward && reward->GetComicID() == kNoComic;
        if (broken) {
            Log::Error("[FAILSAFE] Removing broken comic from pending rewards, reward originated from {}:{}",
                       EnumName(reward->earnedFrom.earnedFrom), reward->earnedFrom.details);
        }
        return broken || !reward;
    });
}

void PlayerData::MigrateFrom2014FTUETo2021FTUE() {
    PlayerTutorial& tutorial = PlayerTutorial::Get();
    const std::string firstMission = tutorial.GetFirstMissionId();
    PlayerMissions& missions = Deref(PlayerMissions::Find());
    // Evaluated anew at each call, since the first branch below may complete the mission. An
    // identifier that is not valid counts as not open, so neither branch acts on it.
    const auto firstMissionIsOpen = [&] {
        return missions.IsMissionIdentifierValid(firstMission) && !missions.IsMissionCompleted(firstMission);
    };
    if (!tutorial.IsNewFTUEEnabled()) {
        return;
    }
    // A player with the campaign unlocked is past the first mission, so it is completed for them.
    // The second test then fails and the line-up is kept.
    if (IsFeatureUnlocked(KelmFeature::Campaign) && firstMissionIsOpen()) {
        missions.ForceCompleteMission(firstMission, false, false);
    }
    if (firstMissionIsOpen()) {
        // The line-up is emptied in the record and in the game state together, so the two agree.
        currentTeamCharComicInstanceIDs.clear();
        LineUp().WriteToGameStateData();
    }
}

void PlayerData::CheckAndApplyRetroactiveChampionRewards() {
    for (const HString tag : CharacterManager::GetRetroactiveChampionLevelRewardVersionTags()) {
        if (appliedRetroactiveChampionLevelRewardVersionTags.Contains(tag.ToString())) {
            continue;
        }
        // Rewards of all characters are gathered for one tag, so each tag queues at most one
        // event.
        std::vector<std::string> rewards;
        for (const auto& character : GetAllCharacterProgressData()) {
            if (const int rank = character->GetCurrentChampionRank(); rank > 0) {
                const auto owed = character->BaseCharacterData()->GetRetroactiveChampionLevelRewardsToGrant(tag, rank);
                rewards.insert(rewards.end(), owed.begin(), owed.end());
            }
        }
        if (!rewards.empty()) {
            Deref(PlayerEvents::Find()).EnqueueRetroactiveChampionRewards(tag.ToString(), rewards);
        }
        // The tag is recorded even when nothing was owed. A champion rank gained afterwards brings
        // no reward from that tag.
        appliedRetroactiveChampionLevelRewardVersionTags.Add(tag.ToString());
    }
}

void PlayerData::ResetRetroactiveChampionRewards() {
    // Passes a copy, because the overload removes tags from the very list that is being read.
    ResetRetroactiveChampionRewards(std::vector(appliedRetroactiveChampionLevelRewardVersionTags.Items()));
}

void PlayerData::ResetRetroactiveChampionRewards(const std::vector<std::string>& versionTags) {
    // Does nothing outside developer builds. Within them, forgetting a tag makes the check queue
    // its rewards again at the current ranks.
    if constexpr (kDeveloperBuild) {
        for (const std::string& tag : versionTags) {
            appliedRetroactiveChampionLevelRewardVersionTags.Remove(tag);
        }
        CheckAndApplyRetroactiveChampionRewards();
    }
}

void PlayerData::CheckAndApplyChangeToDisplayLevelsAwardedForChampionLevel() {
    const auto target = CharacterManager::GetMigrationTargetDisplayLevelsAwardedForChampionLevel;
    // Holds only the rarities that change: 2 levels stored against a target of 3 gives a delta of
    // 1. A rarity without an entry reads as 0 below.
    SerializableDictionary<int, int> deltas;
    for (int rarity = kMinChampionRarity; rarity <= kMaxChampionRarity; ++rarity) {
        if (const int delta = target(rarity) - GetDisplayLevelsAwardedForChampionLevel(rarity); delta != 0) {
            deltas.Add(rarity, delta);
        }
    }
    if (deltas.IsEmpty()) {
        return;
    }
    // All or nothing: each changed character must have content for its new top level before
    // anything is written. With a top display level of 100, a delta of 1 and 10 champion levels,
    // content must reach display level 110. An early return leaves the stored values untouched, so
    // a later load tries again.
    for (const HString id : CharacterManager::GetOrderedPlayableCharacters()) {
        const CharacterBaseData& character = Deref(CharacterManager::GetCharacter(id));
        const int delta = deltas[character.GetRarityValue()];
        if (delta != 0 &&
            character.GetMaxLoadedEffectiveLevel() <
                character.GetEffectiveLevelForDisplayLevel(character.GetMaxPossibleDisplayChampionLevel() +
                                                           delta * character.GetNumPossibleChampionLevels())) {
            return;  // The content for the new levels has not come yet.
        }
    }
    // Characters are converted before the table is overwritten, as they need the old value as well
    // as the new one.
    for (const auto& character : GetAllCharacterProgressData()) {
        const int rarity = character->GetRarityValue();
        character->SetDisplayLevelsPerChampionLevel(GetDisplayLevelsAwardedForChampionLevel(rarity), target(rarity));
    }
    for (int rarity = kMinChampionRarity; rarity <= kMaxChampionRarity; ++rarity) {
        displayLevelsAwardedForChampionLevelsByRarity.Overwrite(rarity, target(rarity));
    }
}

void PlayerData::UnequipCostumesWhichShouldNotBeEquipped() {
    for (const auto& character : GetAllCharacterProgressData()) {
        const HString costume = character->GetCostumeID();
        // An empty id means no costume and is left alone. Otherwise the costume must be both owned
        // and valid for this character.
        if (!costume.IsEmpty() && (!OwnsCostume(costume) || !CharacterManager::IsCostumeIdentifierValidForCharacter(
                                                                costume, character->identifier))) {
            character->SetCostumeID(HString::Empty);
        }
    }
}

void PlayerData::UnequipSupportsWhichShouldNotBeEquipped() {
    for (const auto& support : GetAllSupportProgressData()) {
        const auto wearer = GetCharacterProgressData(support->supportedCharacterInstanceID);
        // A support whose wearer is no longer in the record is released, as is one that its wearer
        // may not use.
        if (!wearer ||
            !CharacterManager::CanEquipSupportToCharacter(support->characterDataIdentifier, wearer->identifier)) {
            support->UnequipSupport();
        }
    }
}

void PlayerData::PatchBadCharacterEffectiveLevelsFromR345() {
    const std::vector<std::string>& ids = GameSettingsManager::settings().R345ChampionLevelCharacterIdsToCheck;
    // The record keeps how many entries of the list have been dealt with, not which ones. New ids
    // therefore have to be appended: inserting or reordering would skip some.
    if (numPatchedBadCharacterEffectiveLevelsFixedR345 >= Count(ids)) {
        return;
    }
    // With 3 entries done out of 5, this covers the last 2. A negative count is raised to 0, as it
    // would otherwise turn into a huge offset, and the return above keeps the offset within the
    // list.
    const auto unpatched = std::span(ids).subspan(std::max(numPatchedBadCharacterEffectiveLevelsFixedR345, 0));
    for (const auto& character : GetAllCharacterProgressData()) {
        const std::string& id = character->GetIdentifier();
        // An ascended character also matches through the identifier of its base character.
        const bool listed =
            ListExtension::Contains(unpatched, id) ||
            (character->IsAscended() &&
             ListExtension::Contains(unpatched, CharacterManager::GetAscendedCharacterBaseIdentifier(id)));
        if (listed && character->HasFutureEffectiveLevelVersion() && character->IsChampionStatusUnlocked() &&
            !character->IsAtMaxChampionLevel()) {
            const int before = character->GetCurrentEffectiveLevel();
            character->SetChampMax();
            Log::Info("[R345-Fix] - Increased '{}' to max champion level. Was '{}' is now '{}'!", id, before,
                      character->GetCurrentEffectiveLevel());
        }
    }
    // Moves on to the full count whether or not a listed character was found, so one recruited
    // later is not raised by these entries.
    numPatchedBadCharacterEffectiveLevelsFixedR345 = Count(ids);
}

void PlayerData::PatchRemoveDuplicateVariables() {
    const int version = GameSettingsManager::settings().currentPatchRemoveDuplicateVariablesVersion;
    // Raising the version in the settings makes the clean-up run once more on each older record.
    if (patchRemoveDuplicateVariablesVersion < version) {
        KeepFirstOfEach(seenTimedQuestGroups);
        patchRemoveDuplicateVariablesVersion = version;
    }
}

// Unlike the clean-up above, this has no version guard and rewrites the list at each call.
void PlayerData::CleanDuplicateRecruitedCharacters() {
    KeepFirstOfEach(recruitedCharacters);
}

void PlayerData::CheckForAchievements() {
    const Characters characters = GetAllCharacterProgressData();
    // The thresholds here are strict: rarity 4 or higher counts, and the ability total further
    // down must reach 13.
    if (std::ranges::any_of(characters, [](const auto& character) { return character->GetRarityValue() > 3; })) {
        PlayerReports::Get().UnlockAchievement("fourstars");
    }
    // Needs three characters at their top effective level at the same time.
    if (std::ranges::count_if(characters, &CharacterProgressData::AtMaxEffectiveLevel) >= 3) {
        PlayerReports::Get().UnlockAchievement("maxlevel");
    }
    if (std::ranges::any_of(characters, [](const auto& hero) { return hero->GetTotalAbilityLevels(true) > 12; })) {
        PlayerReports::Get().UnlockAchievement("powerlevel13");
    }
}

}  // namespace tsr
