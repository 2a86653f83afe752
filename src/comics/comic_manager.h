#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/comic_records.h"
#include "content/records/currency_type.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/content/handle.h"
#include "engine/time/date_time.h"

namespace tsr {

class CharacterProgressData;
class Comic;
class ComicBaseData;
class ComicBaseDataItem;
class ComicBaseDataCharacter;
class ComicBaseDataView;
class CharacterBaseData;
class ComicCharacter;
class ComicDataHolder;
class ComicProgressData;
struct AwardedComicEvent;
struct EarnedFromData;
struct OrixCanisterBaseData;
struct OrixMultiplierBaseData;
struct CodeRedemptionRewardBaseData;
class SeasonPassBaseData;

enum class ComicSellLocation { RosterCache, CharacterScreen, Unknown };

struct ComicClaimOptions {
    bool recruitCharacterIfSlotAvailable = true;
    bool sellIfItemComic = true;
    bool forceRecruitIfOwned = false;
};

// What became of a claimed comic.
struct ComicClaim {
    bool addedToRewardsCache = false;
    bool isItemComic = false;
    int64_t comicInstanceID = 0;  // 0 when no comic was made.
    std::string wildcardShardSelectedCharacter;
    SerializableDictionary<CurrencyType, int64_t> soldFor;  // What a duplicate support was broken down for.
};

// The comic catalogue, and the comics that the player owns.
class ComicManager : public ManagerBehaviour<ComicManager>, public IContentPreloader {
public:
    using Currencies = SerializableDictionary<CurrencyType, int64_t>;

    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.5f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override;
    void StartLoading() override;

    // The catalogue, read on first use. Its look-ups answer null for an unknown comic.
    static const ComicDataHolder& Data();
    static std::string CheckAndConvertComicIdentifier(std::string_view comicId);
    static bool IsValidComicIdentifier(std::string_view comicId);
    static bool CanPlayerReceiveComic(std::string_view comicId);
    // Also answers for "<shard or experience item>_Amount_<n>". Every definition lives as long as the process.
    static ComicBaseData* GetComicBaseData(std::string_view comicId, bool checkConvertedIds);
    // Null for a comic that is no item; an unknown id answers a default item of its own, which nothing else keeps.
    static std::shared_ptr<ComicBaseDataItem> GetItemComicBaseData(std::string_view comicId);
    // False for an unknown comic.
    static bool IsConsolationPrize(std::string_view comicId);
    // None when the comic has no definition.
    static std::optional<ComicBaseDataView> GetComicBaseDataView(std::string_view comicId);
    // With the flag, whether the id is a retired one; without, whether the catalogue lists it.
    static bool HasComicBaseData(std::string_view comicId, bool bCheckConversionComics);
    static bool HasIdentifierCountSuffix(std::string_view comicId);
    // The definition when it is of the kind asked for.
    template <class T>
    static T* TryGetComicBaseData(std::string_view comicId) {
        return dynamic_cast<T*>(GetComicBaseData(comicId, true));
    }
    // False unless the comic is a hero whom the character catalogue knows; the outputs say how far the look-up came.
    static bool GetComicAndCharBaseData(std::string_view comicId, ComicBaseData*& pOutComicBaseData,
                                        ComicBaseDataCharacter*& pOutCharComicBaseData,
                                        const CharacterBaseData*& pOutCharBaseData);
    static ComicBaseDataCharacter* GetCharComicBaseData(std::string_view comicId);
    static const CharacterBaseData* GetCharBaseDataWithComicId(std::string_view comicId);
    static ComicBaseData* GetComicThatAwardsCharacter(std::string_view characterId) {
        return GetComicBaseDataThatAwardsCharacter(characterId);
    }
    // "<shard or experience item>_Amount_<n>", with n from 1 to the item's limit.
    static bool TryGetDynamicComicBaseDataItemIdAndAmount(std::string_view comicIdentifier,
                                                          std::string& baseComicIdentifier, int& amount);
    // A fresh copy of the base item with the amount, stored nowhere.
    static bool TryCreateDynamicComicBaseDataItem(std::string_view comicId,
                                                  std::shared_ptr<ComicBaseDataItem>& definition);
    // "<hero comic>_<rarity>".
    static bool TryGetDynamicComicBaseDataCharacterIdAndRarity(std::string_view comicIdentifier,
                                                               std::string& baseComicIdentifier, int& uRarity);
    static bool TryCreateDynamicComicBaseData_Character(std::string_view comicId,
                                                        std::shared_ptr<ComicBaseDataCharacter>& definition);
    // Every catalogue id with a definition, and those that name a support; each in catalogue order, appended.
    static void GetItemComicIdentifierList(std::vector<std::string>& list);
    static void GetSupportComicIdentifierList(std::vector<std::string>& list);
    static ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view characterId);
    static ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view baseCharacterId,
                                                              int startingAbilitySlot);
    static ComicBaseData* GetComicBaseDataThatAwardsCostume(std::string_view costumeId);
    ComicBaseData* GetComicBaseDataForCharacterShards(std::string_view recruitmentGroup, int amount) const;
    ComicBaseData* GetComicBaseDataForSupportShards(std::string_view recruitmentGroup, int amount) const;
    // "<id>_Amount_<n>" for a shard or experience item, with the id as it was passed; the amount is not checked.
    static std::optional<std::string> TryCreateDynamicBaseDataIdentifier(std::string_view sOriginalBaseDataID,
                                                                         int uAmount);
    // The shard comics' ids, in the catalogue's sorted order.
    static std::vector<std::string> GetSortedShardComics();
    // Draws what a mystery comic becomes; any other comic stays itself.
    static std::string ResolveMystery(std::string_view comicId);
    static bool IsCharComic(std::string_view comicId);
    static bool IsSupportComic(std::string_view comicId);
    static bool IsTeamUpComic(std::string_view comicId);
    static bool IsShareableComic(std::string_view comicId);
    static std::string TryGetRecruitGroupForComicID(std::string_view comicId);
    static void MarkCostumeDuplicateToBeShown(std::string_view comicId);
    static void MarkCostumeDuplicateAsShownByComicInfo(std::string_view comicId);

    // The owned comics.
    bool IsInstanceIDValid(int64_t instanceID) const { return GetComic(instanceID) != nullptr; }
    std::shared_ptr<Comic> GetComic(int64_t instanceID) const;
    std::shared_ptr<Comic> TryGetComic(int64_t instanceID) const { return GetComic(instanceID); }
    // The live roster, not a copy.
    const SerializableDictionary<int64_t, std::shared_ptr<Comic>>& GetActiveComics() const { return active; }
    std::vector<std::string> CopyActiveComicInstanceIDsAsStrings() const;
    // Empties the list, then gives the comics that take a roster slot.
    void GetDisplayableComicInstanceIds(std::vector<int64_t>& list) const;
    bool HasACharacterComicForThisCharacter(std::string_view characterId) const;
    // True for a retired comic of the saved roster; it grants nothing.
    static bool TryAwardDeprecatedOrixComicFromProgressData(std::string_view baseIdentifier);
    // Descending by difficulty score.
    static int CharacterProgressDataComparatorByDifficultyAdjustScore(const CharacterProgressData& x,
                                                                      const CharacterProgressData& y);
    // Appends the instance ids of the roster's comics, a copy that survives changes to the roster.
    void CopyActiveComicInstanceIDs(std::vector<int64_t>& list) const;
    std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t instanceID) const;
    std::vector<std::shared_ptr<Comic>> CopyComicList() const;
    std::vector<std::shared_ptr<ComicCharacter>> CopyCharacterComicList() const;
    // Sorted, the strongest comes first.
    void CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>& list, bool sort) const;
    int GetNumActiveCharacterComics() const;  // Those that take a roster slot.
    // When every owned character will be at full health and up again: never before the device's time now.
    static DateTime GetFullRosterRecoveryTime();
    int GetUniqueCharacterComicCount(int64_t excludingInstanceID) const;
    bool HasACharacterComicForThisRecruitmentGroup(std::string_view group) const;
    // Whether it is a hero for whom the roster has no free slot, or whom it holds already.
    bool BelongsInRewardsCache(std::string_view comicId, bool forceRecruitIfOwned) const;
    bool HasUpgradeableComic(bool bIncludeChampionLevels) const;
    // Whether the hero can take a level from the rewards cache's covers or its banked ones.
    bool HasUpgradeableComicForComic(const ComicCharacter* comic) const;

    // What a new cover of the character could do for the owned comics of its recruitment group. Each list is emptied
    // first, and is empty for an unknown character.
    void GetCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view characterId,
                                                           std::vector<std::shared_ptr<Comic>>& list) const;
    int GetNumCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view characterId) const;
    void GetCharacterComicsThatCanBankThisCharacter(std::string_view characterId,
                                                    std::vector<std::shared_ptr<ComicCharacter>>& list,
                                                    bool bIncludeCharactersAtMaxBankedCovers) const;
    int GetNumCharacterComicsThatCanBankThisCharacter(std::string_view characterId,
                                                      bool bIncludeCharactersAtMaxBankedCovers) const;
    void GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(
        std::string_view characterId, std::vector<std::shared_ptr<Comic>>& list) const;
    int GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(std::string_view characterId) const;
    // Whether the hero's ability levels allow a higher level than it has, and the player can pay the Orix for it.
    bool CanCharacterGainBasicLevels(int64_t instanceID) const;
    static bool CanCharacterGainBasicLevels(const ComicCharacter* comic);
    static bool CanCharacterGainBasicLevels(const Comic* comic);
    bool CanAnyCharacterGainBasicLevels() const;
    // What quests and counts measure.
    bool HasACharacterComicOfAtLeastRarity(int rarity) const;
    int GetNumberOfChampionedCharactersAtRarity(int rarity) const;
    int GetHighestCharacterDisplayLevel() const;
    float GetTotalSupportLevelsGained() const;

    // Making, claiming and selling. None of these saves.
    void ClearActiveComics() { active.Clear(); }
    void OnPlayerDataLoaded();
    std::shared_ptr<Comic> MakeComicFromProgressData(std::shared_ptr<ComicProgressData> progress);
    std::shared_ptr<Comic> MakeNewComic(std::string_view comicId, bool bBroadcastToQuestSystem);
    ComicClaim ClaimComic(std::string_view comicId, const EarnedFromData& earnedFrom, ComicClaimOptions options = {});
    // A wildcard shard waits to be shown, where the player picks its hero; any other comic is claimed at once.
    ComicClaim QueueOrClaimComicAndSetUIState(std::string_view comicId, ComicClaimOptions options,
                                              const AwardedComicEvent& eventData, bool setShouldBeClaimed);
    bool ClaimItemComic(int64_t instanceID, std::string_view rewardLeaderboardName, const EarnedFromData& earnedFrom);
    bool ClaimMissedItemComics();
    // Clears supports, currencies and items out of the roster. Answers whether any comic waits to be shown.
    bool RedeemClaimableActiveComics(bool bExcludePendingRewards, const EarnedFromData& earnedFrom);
    bool CanSellCharacterComic(int64_t instanceID) const;
    // Claims an item comic or sells any other, as coming from what the game shows now; saves only when asked.
    bool SellOrClaimComicUsingCurrentGameState(const std::shared_ptr<Comic>& comic, bool bSaveOnSuccess,
                                               bool isDailyReward);
    bool SellComic(int64_t instanceID, const EarnedFromData& earnedFrom, ComicSellLocation location);
    int SellComics(const std::vector<int64_t>& instanceIDs, ComicSellLocation location, Currencies& tAwardedCurrencies);
    bool ComicWasUsedForAbilityUpgrade(int64_t instanceID);
    // The roster's groups as the sale analytics sorts them.
    struct RosterSellCategories {
        std::vector<std::string> unmaxedChampions, levelMaxedNonChampions, abilityMaxedBelowLevelCapCharacters;
    };
    RosterSellCategories CategorizeRosterForSellAnalytics() const;
    // Consumes a hero for an ascension; answers how many levels and banked covers it carried past the maximum.
    int AscensionBindComic(int64_t instanceID);
    void RemoveComic(int64_t instanceID);
    // False unless the id names an owned support comic; such a comic has no saved record to delete.
    bool RemoveSupportComic(int64_t instanceID);

    // The reward programmes. The milestone table holds the first round alone: a day's milestone is found by
    // FindMilestoneReward.
    static const SerializableDictionary<int, HString>& GetMilestoneDailyRewards();
    static const SerializableDictionary<int, std::vector<ChoiceRewardData>>& GetChoiceDailyRewards();
    // The rewards of the highest day threshold that the player's battle days have reached, else of day 0; empty for
    // none.
    static const std::vector<HString>& FindBasicDailyRewards();
    static const std::vector<ChoiceRewardData>& FindChoiceDailyRewards();
    // The milestone of a day of play, in whichever round of the milestones it falls; null for none.
    static const HString* FindMilestoneReward(int day);
    // The first day of the round of milestones that the day falls in: 1 in the first round, or when they do not
    // repeat.
    static int GetMilestoneRoundStart(int day);
    // The first milestone after the day.
    static std::optional<std::pair<int, std::string>> GetNextMilestoneReward(int iAfterDay);
    // The milestones from the first day to the last, both included; a range that runs past the table's last day
    // while the milestones repeat is walked round by round, so it should be no longer than a screen shows.
    static SerializableDictionary<int, std::string> GetMilestoneRewardsInDayRange(int iStart, int iEnd);
    static float GetVipHealthRecoveryTimeMultiplier();
    static float GetVipDownedRecoveryTimeMultiplier();
    static int GetOldFTUEVipEnabledMinPlayerAgeDays();
    static int64_t GetVipUpsellMinPlayerAgeDays();
    static int64_t GetVipUpsellIntervalDays();
    static float GetVipStreakRewardExpirationDays();
    // The lists of a VIP item; empty for one that has none.
    static std::vector<HString> GetVipLocalStreakRewards(std::string_view key);
    static std::vector<HString> GetInitialVipRewards(std::string_view key);
    static std::vector<HString> GetVipRewards();
    static std::vector<HString> GetVipDisplayedUpsellCovers();
    // The first pass of the content that runs now, in a later round when the seasons repeat; null for none.
    static const SeasonPassBaseData* GetActiveSeasonPass();
    // When the next season starts, after the time given; none when no season of the content comes again.
    static std::optional<DateTime> GetNextSeasonPassStart(DateTime after);
    static bool IsCodeRedemptionIdentifier(std::string_view code);
    // A default record for an unknown code.
    static CodeRedemptionRewardBaseData GetCodeRedemptionBaseData(std::string_view code);
    static const OrixMultiplierBaseData* FindOrixMultiplier(std::string_view id);
    static bool IsOrixMultiplierIdentifier(std::string_view id) { return FindOrixMultiplier(id) != nullptr; }
    static bool IsOrixCanisterIdentifier(std::string_view id) { return FindOrixCanister(id) != nullptr; }
    static const OrixCanisterBaseData* FindOrixCanister(std::string_view id);
    // With the developer switch on and no canister running, a test canister of one hour from now, made anew on
    // each call.
    static const OrixCanisterBaseData* GetActiveOrixCanister();

    // Set by the developer console's canister command, for the rest of the run.
    static inline bool forceOrixAvailable = false;

private:
    void OnCompleted(ComicDataHolder* holder);
    static void PreloadAllSerializableDictionaries(const ComicDataHolder& holder);
    std::shared_ptr<Comic> MakeNewComicSupport(ComicBaseData& definition);

    SerializableDictionary<int64_t, std::shared_ptr<Comic>> active;
    ContentHandle catalogueLoad;
};

}  // namespace tsr
