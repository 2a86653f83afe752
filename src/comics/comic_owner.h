#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

class CharacterProgressDataView;
class ComicProgressData;
struct EarnedFromData;
class SupportProgressDataView;
enum class CurrencyType;
enum class ShardType;

// What the comics ask of the player whose comics they are: the roster's records of comics, the things that an item
// comic grants, the draws and counters of the packs, and what a claim reads of the player; the quest rewards, which
// grant comics, grant their currencies here too. What the heroes' progress
// asks of the same player (currencies, shards, pending rewards, a save) the comics ask through heroes/hero_owner.h,
// and whether a feature is unlocked through content/settings_player.h.
// The comics own this, so that they include nothing of the save above them; the save answers it from the record in
// use, with the operations of the record's own of the same names, and sets itself up as the answer as the program
// starts. A question with nobody to answer it is a fault, and throws.
class ComicOwner {
public:
    // The instance id of no comic.
    static constexpr int64_t kInvalidInstanceID = 0;

    // The player of the moment; null before one is loaded.
    static ComicOwner* Find();
    // The same; its questions are a Misuse before a player is loaded.
    static ComicOwner& Current();
    static void SetAnswer(ComicOwner* answer);

    // The player.
    virtual bool HasPlayer() const = 0;  // Whether one is loaded.
    virtual int GetTotalUniqueDaysPlayedABattle() const = 0;
    // False while the player has no VIP reward.
    virtual bool GetVipRewardIndex(int& index) const = 0;
    virtual void GrantCurrency(CurrencyType type, int64_t amount, const EarnedFromData& earnedFrom) = 0;

    // The roster's records.
    virtual int64_t MakeInstanceID() = 0;
    virtual int64_t GetNextInstanceID() const = 0;
    virtual void SetNextInstanceID(int64_t id) = 0;
    virtual void AddComicProgressData(int64_t instanceID, std::shared_ptr<ComicProgressData> progress) = 0;
    virtual void RemoveComicProgressData(int64_t instanceID) = 0;
    virtual std::optional<CharacterProgressDataView> GetCharacterProgressDataView(int64_t comicInstanceId) const = 0;
    virtual int GetCurrentNumberOfComicSlots() const = 0;
    virtual void SetCurrentNumberOfComicSlots(int slots) = 0;
    // False when a support of that group is held already.
    virtual bool AddSupportProgressData(std::string_view id) = 0;
    virtual SupportProgressDataView GetSupportProgressDataView(std::string_view supportId) const = 0;
    virtual bool HasSupportEquippedToCharacter(int64_t comicInstanceID) const = 0;
    virtual std::string GetSupportIDEquippedToCharacter(int64_t comicInstanceID) const = 0;
    virtual bool HasAcknowledgedShardCount(ShardType shardType, std::string_view identifier) = 0;

    // What an item comic grants.
    virtual void AddBoosts(std::string_view id, int add) = 0;
    virtual void AddHealthPacks(int count, bool allowOverflow) = 0;
    virtual bool AddTeamUps(int count, std::string_view characterId, int abilitySlot, int characterDisplayLevel,
                            int abilityLevel, std::string_view rewardLeaderboardName) = 0;
    virtual void AddComicPackToken(std::string_view packId, int count) = 0;
    virtual void AddPickComicPack(std::string_view comicId, int count) = 0;
    virtual void AddBundleComicPack(std::string_view comicId, int count) = 0;
    virtual void AddComicSlotTokensUsed(int additional) = 0;
    virtual void OnClaimedVIPComic() = 0;
    virtual void OnClaimOrixMultiplierItemComic(const std::string& id) = 0;
    virtual void OnClaimOrixCanisterItemComic() = 0;
    virtual bool UnlockCostume(std::string_view costumeId) = 0;
    virtual void TrackAnalyticsForGettingCostume(std::string_view costumeId, bool bDuplicate,
                                                 const EarnedFromData& earnedFrom) const = 0;
    // What a start paid for the currencies that an earlier session left on their cards, saved with the payment and
    // kept until the player has been told.
    virtual SerializableDictionary<CurrencyType, int64_t>& MissedRewardsToTell() = 0;
    // The costumes that a start unlocked for those cards, each kept until its notice has been shown.
    virtual std::vector<std::string>& MissedCostumesToTell() = 0;

    // The packs' draws and counters.
    virtual const SerializableDictionary<std::string, int64_t>& GetComicPackTokenTable() const = 0;
    virtual bool SeedById(const std::string& id, DateTime expiresAt) = 0;
    virtual bool SeedComicSet(std::string_view comicSetId, DateTime expiresAt) = 0;
    virtual float RollForComicSet(std::string_view comicSetId) = 0;
    virtual int GetPityCounterForComicPack(std::string_view packId) const = 0;
    virtual int GetPityTargetForComicPack(std::string_view packId) const = 0;
    // Starts the count afresh; a target of 0 ends the pity state.
    virtual void SetPityTargetForComicPack(std::string_view packId, int target) = 0;
    virtual void IncrementPityCounterForComicPack(std::string_view packId) = 0;

protected:
    ~ComicOwner() = default;
};

}  // namespace tsr
