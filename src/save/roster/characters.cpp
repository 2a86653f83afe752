/*
 * Holds the rules for gaining, finding, ranking and levelling the comics and heroes of a player.
 * The records in comicProgressData, keyed by the text form of the instance ID, are the source from
 * which the hero lists, ownership tests and level rankings are drawn. A mission award goes through
 * AwardComic, which resolves the comic, checks for room and makes it; one that finds no room is
 * parked as a pending reward. Adding or removing a hero's record also updates the preferred list
 * and queues a new power calculation, and several paths set flags on GameStateData for other code
 * to read.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/comic_reports.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/team_up_token.h"
#include "core/collections/lists.h"
#include "engine/base/sort.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "rewards/pending_reward.h"
#include "rewards/reward_claim_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_missions.h"
#include "save/player_reports.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

// Whether a comic can join the roster or the team-ups now. A second cover of a held hero never does.
bool HasRoomFor(const PlayerData& player, const ComicManager& comics, std::string_view comicId) {
    // Team-ups have a space limit of their own and do not count against the comic slots.
    if (comics.IsTeamUpComic(comicId)) {
        return player.HaveSpaceForMoreTeamUps();
    }
    const auto* cover = As<ComicBaseDataCharacter>(comics.GetComicBaseData(comicId, true));
    // Supports and comics that are not hero covers take no roster slot, so they pass without a
    // check.
    if (!cover || CharacterManager::IsSupport(cover->GetCharacterIdentifier())) {
        return true;
    }
    const CharacterBaseData* hero = CharacterManager::TryGetData(cover->GetCharacterIdentifier());
    // An unknown hero is refused. The slot test is strict: with 20 slots, 19 active comics leave
    // room and 20 do not.
    return hero && !player.OwnsCharacter(hero->GetCharacterRecruitmentGroup()) &&
           comics.GetNumActiveCharacterComics() < player.currentComicSlots;
}

// Null for any other comic.
std::shared_ptr<TeamUpToken> TokenOfTeamUpComic(const ComicManager& comics, std::string_view comicId) {
    const auto* item = As<ComicBaseDataItem>(comics.GetComicBaseData(comicId, true));
    if (!item || !comics.IsTeamUpComic(comicId) ||
        !CharacterManager::IsCharacterIdentifierValid(item->GetTeamUpCharacterIdentifier())) {
        return nullptr;
    }
    // The token is built from the comic's definition, so it can be made even when no comic
    // instance exists.
    return std::make_shared<TeamUpToken>(item->GetTeamUpCharacterIdentifier(), item->GetTeamUpAbilitySlot(),
                                         item->GetTeamUpCharacterEffectiveLevel(), item->GetTeamUpAbilityLevel(), "",
                                         "", false);
}

bool OldTutorialAllows(bool (PlayerMissions::*isMissionComplete)() const) {
    // With the old tutorial off, the test stops at the first half, and the missions object is not
    // looked up at all.
    return !PlayerTutorial::Get().IsOldFTUEEnabled() || (Deref(PlayerMissions::Find()).*isMissionComplete)();
}

}  // namespace

std::shared_ptr<ComicProgressData> PlayerData::GetComicProgressData(int64_t instanceID) const {
    return comicProgressData[InstanceIDToHString(instanceID)];
}

void PlayerData::AddComicProgressData(int64_t instanceID, std::shared_ptr<ComicProgressData> progress) {
    // Must be read before the move below, which leaves progress empty.
    const bool isCharacter = As<ComicProgressDataCharacter>(progress);
    comicProgressData.Add(InstanceIDToHString(instanceID), std::move(progress));
    if (isCharacter) {
        // The record has to be in the map by now, because AddPreferredCharacterComic looks it up
        // and ignores an ID without a hero.
        AddPreferredCharacterComic(instanceID);
        GameStateData::Inst()->playerHasACharacterOfSufficientRankToUnlockSupports = false;
        QueuePlayerPowerCalculation();
    }
}

void PlayerData::RemoveComicProgressData(int64_t instanceID) {
    const bool isCharacter = As<ComicProgressDataCharacter>(GetComicProgressData(instanceID));
    if (isCharacter) {
        // The supports are taken off while the hero's record still exists. They are gathered in a
        // local list first, so unequipping does not change the list being walked.
        const auto supports = GetSupportProgressDatasEquippedToCharacter(instanceID);
        for (const auto& support : supports | std::views::reverse) {
            support->UnequipSupport();
        }
        GameStateData::Inst()->playerHasACharacterOfSufficientRankToUnlockSupports = false;
        std::erase(preferredCharacterComics, instanceID);
    }
    comicProgressData.Remove(InstanceIDToHString(instanceID));
    // The kind was noted before the removal, since the record can no longer be looked up here.
    // Power is queued last so that it is worked out without this hero.
    if (isCharacter) {
        QueuePlayerPowerCalculation();
    }
}

std::vector<int64_t> PlayerData::GetAllComics() const {
    std::vector<int64_t> ids;
    for (const std::string& key : comicProgressData.Keys()) {
        ids.push_back(InstanceHStringToID(key));
    }
    return ids;
}

std::vector<std::shared_ptr<ComicProgressDataCharacter>> PlayerData::GetComicProgressDataChars() const {
    std::vector<std::shared_ptr<ComicProgressDataCharacter>> comics;
    for (const auto& comic : comicProgressData.Values()) {
        // The cast gives null for records of other kinds, such as supports, and hero records that
        // fail IsValid are dropped as well.
        if (auto character = std::dynamic_pointer_cast<ComicProgressDataCharacter>(comic);
            character && character->IsValid()) {
            comics.push_back(std::move(character));
        }
    }
    return comics;
}

PlayerData::Characters PlayerData::GetAllCharacterProgressData() const {
    Characters characters;
    for (const auto& comic : GetComicProgressDataChars()) {
        // These pointers are shared with the records, so a change made through the returned list
        // changes the roster itself.
        characters.push_back(comic->progressData);
    }
    return characters;
}

std::shared_ptr<CharacterProgressData> PlayerData::GetCharacterProgressData(int64_t instanceId) const {
    const auto* comic = As<ComicProgressDataCharacter>(GetComicProgressData(instanceId));
    return comic ? comic->progressData : nullptr;
}

std::optional<CharacterProgressDataView> PlayerData::GetCharacterProgressDataView(int64_t comicInstanceId) {
    const auto progress = CurrentPlayer().GetCharacterProgressData(comicInstanceId);
    // An ID that holds no hero gives nullopt, so no view is built around a null pointer.
    return progress ? std::optional(CharacterProgressDataView(progress)) : std::nullopt;
}

std::shared_ptr<CharacterProgressData> PlayerData::CreateCharacterProgressData(std::string_view identifier,
                                                                               int effectiveLevel, bool isChampion,
                                                                               bool allowUnderAndOverLeveling) {
    // The new object stands alone: it is not put into comicProgressData, so OwnsCharacter and the
    // roster lists do not see it.
    return std::make_shared<CharacterProgressData>(identifier, effectiveLevel, isChampion, allowUnderAndOverLeveling,
                                                   false);
}

CharacterProgressDataView PlayerData::CreateCharacterProgressDataView(std::string_view identifier, int effectiveLevel,
                                                                      bool isChampion, bool allowUnderAndOverLeveling) {
    return CharacterProgressDataView(
        CreateCharacterProgressData(identifier, effectiveLevel, isChampion, allowUnderAndOverLeveling));
}

bool PlayerData::HasEverRecruitedCharacter(std::string_view recruitmentGroup) const {
    // This is a history. Removing a comic record does not shorten it, so a hero can be found here
    // while OwnsCharacter says no.
    return std::ranges::find(recruitedCharacters, recruitmentGroup) != recruitedCharacters.end();
}

bool PlayerData::OwnsCharacter(std::string_view recruitmentGroup) const {
    // Reads the present roster, and one form of the group is enough. The list is rebuilt on each
    // call, which counts when this is called in a loop.
    return std::ranges::any_of(GetAllCharacterProgressData(), [&](const auto& character) {
        return character->BaseCharacterData()->GetCharacterRecruitmentGroup() == recruitmentGroup;
    });
}

void PlayerData::NotifyRecruitedCharacter(std::string_view recruitmentGroup, bool fromShards,
                                          std::string_view abilityComicID) {
    // Must come before the group is appended below, or no recruit would ever count as the first.
    const bool firstTime = !HasEverRecruitedCharacter(recruitmentGroup);
    recruitedCharacters.emplace_back(recruitmentGroup);
    CleanDuplicateRecruitedCharacters();

    // A group is usually named for its first form, but need not be.
    const CharacterBaseData* character = CharacterManager::TryGetData(recruitmentGroup);
    if (!character) {
        character = ListExtension::Front(CharacterManager::GetCharacterDataListForRecruitmentGroup(recruitmentGroup));
    }
    const int rarity = Deref(character).GetRarityValue();
    // Only the first recruit of a group earns player XP. The event is indexed from 0, so rarity 3
    // passes 2.
    const int xpEarned = firstTime ? playerXPState.AwardXPForEvent(PlayerXPEvent::RecruitCharacter, rarity - 1) : 0;
    const int shardsAfter = fromShards ? GetShards(ShardType::Character, recruitmentGroup) : 0;
    const int shardsBefore = fromShards ? shardsAfter - ShardSettingsManager::GetSpendActionCost(rarity) : 0;
    PlayerReports::Get().OnOnRecruitCharacter({SpentOn::Unlock, std::string(abilityComicID)}, fromShards, shardsAfter,
                                              shardsBefore, shardsAfter, recruitmentGroup, character->GetIdentifier(),
                                              rarity, !fromShards, !firstTime, xpEarned);

    GameStateData::Inst()->spentMoneyForRecruitCharacter = false;
    // The new form may change the answer for its group, and a cached false would otherwise keep
    // being returned.
    ResetHasMaxedCharacterCache();
    QueuePlayerPowerCalculation();
}

bool PlayerData::HasMaxedCharacter(std::string_view recruitmentGroup, bool useCache) {
    // With useCache a stored answer is final, true or false, until the cache is reset. Without it
    // the roster is scanned again even if an answer is stored.
    if (const bool* cached = hasMaxedCharacterCached.Lookup(recruitmentGroup); cached && useCache) {
        return *cached;
    }
    for (const auto& character : GetAllCharacterProgressData()) {
        const std::string& group = character->BaseCharacterData()->GetCharacterRecruitmentGroup();
        // A cached call also learns about other groups on its way: when asked for B with maxed
        // heroes of A and then B, it stores true for A, then stores true for B and returns. Groups
        // that already have an answer are skipped. An uncached call looks at the requested group
        // alone.
        const bool skip = useCache ? hasMaxedCharacterCached.ContainsKey(group) : group != recruitmentGroup;
        if (!skip && (character->IsAscended() || character->IsAtMaxChampionLevel())) {
            hasMaxedCharacterCached.Overwrite(group, true);
            if (group == recruitmentGroup) {
                return true;
            }
        }
    }
    if (useCache) {
        // False is stored just for the requested group. Other groups that were passed without a
        // maxed hero stay unknown and are scanned when someone asks for them.
        hasMaxedCharacterCached.Overwrite(recruitmentGroup, false);
    }
    return false;
}

bool PlayerData::HasPendingRewardToRecruit() const {
    return std::ranges::any_of(pendingRewards, [](const auto& reward) {
        // A pending hero counts only if claiming it now would recruit, so a cover with another
        // claim context does not.
        return reward->IsCharacter() && GetRewardClaimContextForPendingCharacterReward(
                                            reward->GetRegularCharacterIdentifier()) == RewardClaimContext::Recruit;
    });
}

bool PlayerData::HasCharacterRecruitGroupInPendingRewards(std::string_view recruitmentGroup) const {
    return std::ranges::any_of(pendingRewards, [&](const auto& reward) {
        const std::string id = reward->GetRegularCharacterIdentifier();
        const CharacterBaseData* character = CharacterManager::TryGetData(id);
        // The lookup gives null for a reward that names no known hero. An ascended form does not
        // count, even though its group matches.
        return character && character->GetCharacterRecruitmentGroup() == recruitmentGroup &&
               !CharacterManager::IsAscendedCharacterIdentifier(id);
    });
}

void PlayerData::AddPreferredCharacterComic(int64_t comicID) {
    if (As<ComicProgressDataCharacter>(GetComicProgressData(comicID))) {
        // Erasing first keeps each ID in the list once and moves a repeated one to the end: adding
        // 7 to 5, 7, 9 gives 5, 9, 7.
        std::erase(preferredCharacterComics, comicID);
        preferredCharacterComics.push_back(comicID);
    }
}

bool PlayerData::GetSortedNCharactersByEffectiveLevel(int count, Characters& list, bool bDescending) const {
    Characters characters = GetAllCharacterProgressData();
    // The sort is stable, so heroes of equal level keep their roster order.
    StableSortBy(characters, [&](const auto& character) {
        return bDescending ? character->GetCurrentEffectiveLevel() : -character->GetCurrentEffectiveLevel();
    });
    // The count is clamped to the roster, so asking for 5 of 3 heroes adds 3 and a negative count
    // adds none. The heroes are appended, so whatever the caller already had in the list stays and
    // also makes the result true.
    list.insert(list.end(), characters.begin(), characters.begin() + Clamp(count, 0, Count(characters)));
    return !list.empty();
}

bool PlayerData::GetTopNCharactersByEffectiveLevel(int count, Characters& list) const {
    return GetSortedNCharactersByEffectiveLevel(count, list, true);
}

void PlayerData::RecallAllPatrolChars() {
    for (const auto& character : GetAllCharacterProgressData()) {
        character->MarkRosterPatrolled(false);
    }
}

bool PlayerData::GetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot,
                                                             int startingSet) const {
    const auto* sets = startingAbilitySetsByCharacterAndSlot.Lookup(characterId);
    // A character with no stored sets gives false for every startingSet, 0 included.
    return sets && (*sets)[slot] == startingSet;
}

void PlayerData::SetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet) {
    // The character's entry is created on first use, and a later call for the same slot replaces
    // the earlier set.
    startingAbilitySetsByCharacterAndSlot.GetOrAdd(characterId).Overwrite(slot, startingSet);
}

std::string PlayerData::AwardComic(std::string_view comicId, std::shared_ptr<Comic>& comic) {
    // Cleared first, so that the caller sees null on every path that makes no comic.
    comic = nullptr;
    if (ComicPackManager* packs = ComicPackManager::GetInstance(); packs && packs->HasInitializedOffers()) {
        packs->RefreshTimedOffers();
    }
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const ComicBaseData* definition = comics.GetComicBaseData(comicId, true);
    if (!definition) {
        // This return leaves awardedComicFailedNotificationPending as an earlier award set it, so
        // callers must check for kNoComic before they trust the flag.
        return kNoComic;
    }
    std::string id(comicId);
    // A mystery comic is swapped for its content before the room check, so the check and the new
    // comic both concern what the player really gets. With empty content the mystery comic's own
    // ID is kept.
    if (const auto* mystery = As<ComicBaseDataMystery>(definition)) {
        if (std::string content = mystery->GetMysteryComic(); !content.empty()) {
            id = std::move(content);
        }
    }
    // The flag doubles as the second result of this method: true means that there was no room. A
    // null comic with the flag at false means that MakeNewComic itself gave nothing.
    awardedComicFailedNotificationPending = !HasRoomFor(*this, comics, id);
    if (!awardedComicFailedNotificationPending) {
        comic = comics.MakeNewComic(id, true);
        if (comic) {
            comic->SetAwardNotification(true);
        }
        GameStateData::Inst()->metagameMapForceRefresh = true;
    }
    // The resolved ID is returned even if no comic was made, so that the caller can keep the
    // reward for later.
    return id;
}

void PlayerData::TryAwardMissionComic(std::string_view comicId, std::string_view missionId) {
    std::shared_ptr<Comic> comic;
    const std::string id = AwardComic(comicId, comic);
    // Taken straight after the award, before the calls below get a chance to change the flag. The
    // ID test rules out a value left over from an earlier award.
    const bool hadNoRoom = awardedComicFailedNotificationPending && id != kNoComic;

    const EarnedFromData earnedFrom(EarnedFrom::MissionReward, missionId);
    // The event is reported whether or not the comic found room.
    AwardedComicEvent event;
    event.comicID = id;
    event.earnedFrom = earnedFrom;
    event.missionID = missionId;
    ComicReports::Get().OnGetComicPackCharacter(event);

    GameStateData& state = *GameStateData::Inst();
    ComicManager& comics = Deref(ComicManager::GetInstance());
    if (const auto token = TokenOfTeamUpComic(comics, id);
        token && (state.gameBoardMissionWon || state.gameBoardWaveWon)) {
        if (comic) {
            comics.ClaimItemComic(comic->GetInstanceID(), "", earnedFrom);
        } else {
            AddTeamUp(token);
        }
        state.battleEndSPTeamUpAwardedToken = token;
    }
    if (hadNoRoom) {
        // The resolved ID is stored, so a mystery comic that had no room keeps the content it was
        // given.
        AddPendingReward(id, earnedFrom, true);
        state.rewardSentToRewardsCacheComicID = id;
    }
}

bool PlayerData::SilentlyAwardCharacterComic(std::string_view characterId,
                                             std::shared_ptr<CharacterProgressData> progress,
                                             int64_t& comicInstanceID) {
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const ComicBaseData* definition = comics.GetComicBaseDataThatAwardsCharacter(characterId);
    // Supports are refused here because the code below needs a hero record. On every false return
    // comicInstanceID keeps the caller's value.
    if (!definition || CharacterManager::IsSupport(characterId)) {
        return false;
    }
    // HasRoomFor is not asked, so this path can take the roster past currentComicSlots.
    const std::shared_ptr<Comic> comic = comics.MakeNewComic(definition->GetIdentifier(), true);
    // Finding the new comic's record by its instance ID relies on MakeNewComic having added it to
    // this player's records.
    auto* record = comic ? As<ComicProgressDataCharacter>(GetComicProgressData(comic->GetInstanceID())) : nullptr;
    if (!record) {
        return false;
    }
    if (progress) {
        // The supplied progress must replace the fresh one before NotifyRecruited, so that the
        // notice goes to the hero that stays in the record.
        record->SetCharacterProgressData(std::move(progress));
    }
    Deref(record->progressData).NotifyRecruited(true, false);
    GameStateData::Inst()->metagameMapForceRefresh = true;
    comicInstanceID = comic->GetInstanceID();
    return true;
}

bool PlayerData::HasLevelUpsForComic(const ComicCharacter* comic, bool bTestResources) const {
    const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
    if (!progress || !progress->IsValid()) {
        return false;
    }
    // Once champion status is unlocked, only champion levels from comics or shards matter; Orix
    // and bTestResources play no part.
    if (progress->IsChampionStatusUnlocked()) {
        int rewardIndex = 0;
        return progress->CanAddChampionLevelWithComic(rewardIndex) || progress->CanAddChampionLevelWithShards();
    }
    if (!progress->HasAbilityLevelsToBoostXP()) {
        return false;
    }
    int64_t cost = progress->GetXPToNextEffectiveLevel();
    // The rate is XP per Orix: 1000 XP at a rate of 4 costs 250. A rate of 0 or below skips the
    // division and leaves the cost equal to the XP. Halves round to the even number, so 10 XP at 4
    // is 2.5 and costs 2, while 14 XP is 3.5 and costs 4.
    if (const float rate = GameSettingsManager::settings().xpBoostOrixtoXPConversionRate;
        rate > std::numeric_limits<float>::denorm_min()) {
        cost = RoundHalfEvenToInt(static_cast<float>(cost) / rate);
    }
    // Without bTestResources, a hero that can still be boosted is enough, whatever the balance.
    return !bTestResources || GetCurrency(CurrencyType::Orix) >= cost;
}

bool PlayerData::CanUseComicInfoNavigationButtons() const {
    // This check and the ones below differ only in the mission that unlocks the button; with the
    // old tutorial off they all return true.
    return OldTutorialAllows(&PlayerMissions::IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete);
}

bool PlayerData::CanUseComicInfoRaiseXPButtons() const {
    return OldTutorialAllows(&PlayerMissions::IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete);
}

bool PlayerData::CanUseComicInfoJumpXPButtons() const {
    return OldTutorialAllows(&PlayerMissions::IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete);
}

bool PlayerData::CanUseComicInfoCurrencyBoostAbilityButtons() const {
    return OldTutorialAllows(&PlayerMissions::IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete);
}

bool PlayerData::CanUseUpgradeManagementRaiseXPButton() const {
    return OldTutorialAllows(&PlayerMissions::IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete);
}

}  // namespace tsr
