#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

class CharacterProgressData;
class PendingReward;
class PlayerXPState;
class SavedTeamsData;
class SupportProgressData;
struct CurrencySpendParameters;
struct EarnedFromData;
struct SpentOnData;
enum class CurrencyType;
enum class ShardOrigin;
enum class ShardType;

// What the heroes' progress asks of the player whose heroes they are: the roster that the player's record keeps, its
// currencies and shards, and a save. The heroes own this, so that they include nothing of the save above them; the
// save answers it from the record in use, with the operations of the record's own of the same names, and sets itself
// up as the answer as the program starts. A question with nobody to answer it is a fault, and throws.
class HeroOwner {
public:
    using CurrencyAmounts = SerializableDictionary<CurrencyType, int64_t>;
    using PendingRewards = std::vector<std::shared_ptr<PendingReward>>;

    // The player of the moment; null before one is loaded.
    static HeroOwner* Find();
    // The same; its questions are a Misuse before a player is loaded.
    static HeroOwner& Current();
    static void SetAnswer(HeroOwner* answer);

    // The player.
    virtual bool HasPlayer() const = 0;  // Whether one is loaded.
    virtual bool IsLoaded() const = 0;
    virtual bool IsVip() const = 0;
    virtual int GetTotalUniqueDaysSignedIn() const = 0;
    virtual bool IsOldFTUEFinished() const = 0;
    // Whether the running game's settings run the older tutorial; throws without the settings.
    virtual bool IsOldFTUEEnabled() const = 0;
    virtual void InitDayZeroTime() = 0;
    // In days since the player's first day.
    virtual int CalculateAge() const = 0;
    virtual void SaveToSaveGame(float secondsUntilCloudSave = -1, bool bForce = false) = 0;
    virtual void CheckForAchievements() = 0;
    virtual void QueuePlayerPowerCalculation() = 0;
    virtual void ResetHasMaxedCharacterCache() = 0;
    virtual PlayerXPState& GetPlayerXPState() = 0;

    // The roster.
    virtual std::shared_ptr<CharacterProgressData> GetCharacterProgressData(int64_t instanceId) const = 0;
    virtual std::shared_ptr<SupportProgressData> GetSupportProgressData(std::string_view recruitGroup) const = 0;
    virtual std::vector<std::shared_ptr<SupportProgressData>> GetSupportProgressDatasEquippedToCharacter(
        int64_t comicInstanceID) const = 0;
    virtual bool IsCharacterAtMaxEquippedSupports(int64_t characterInstanceID) const = 0;
    virtual void RegisterSupportAsEquippedToCharacter(std::string_view recruitGroup, int64_t characterInstanceID) = 0;
    virtual void RegisterSupportAsUnequippedFromCharacter(std::string_view recruitGroup,
                                                          int64_t characterInstanceID) = 0;
    virtual void NotifyRecruitedCharacter(std::string_view recruitmentGroup, bool fromShards,
                                          std::string_view abilityComicID) = 0;
    virtual bool IsPersonalHero(std::string_view group) const = 0;
    virtual void AddPersonalHero(std::string_view group) = 0;
    virtual void RemovePersonalHero(std::string_view group) = 0;
    virtual int GetDisplayLevelsAwardedForChampionLevel(int rarity) const = 0;
    virtual bool OwnsCostume(std::string_view costumeId) const = 0;
    virtual SavedTeamsData& GetSavedTeams() = 0;
    virtual bool GetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot,
                                                             int startingSet) const = 0;
    virtual void SetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot,
                                                             int startingSet) = 0;
    virtual const PendingRewards& GetAllPendingRewards() const = 0;
    // The comic that a reward waiting to be claimed hands out; empty for a team-up and for currencies.
    virtual std::string GetPendingRewardComicID(const PendingReward& reward) const = 0;
    virtual void AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom,
                                  bool showAwardNotification) = 0;

    // Currencies and shards.
    virtual int64_t GetCurrency(CurrencyType type) const = 0;
    virtual const CurrencyAmounts& GetCurrencies() const = 0;
    virtual bool CanAffordCurrencies(const CurrencyAmounts& cost) const = 0;
    virtual void GrantCurrencies(const CurrencyAmounts& amounts, const EarnedFromData& earnedFrom) = 0;
    virtual bool SpendCurrencies(const CurrencyAmounts& cost, const CurrencySpendParameters& param) = 0;
    virtual int GetShards(ShardType shardType, std::string_view identifier) = 0;
    virtual void AddShards(ShardType shardType, std::string_view identifier, int count,
                           const EarnedFromData& earnedFrom, ShardOrigin origin) = 0;
    // A spend of shards on a rank, with the rank that it starts from.
    virtual bool SpendShards(ShardType shardType, std::string_view identifier, int count, const SpentOnData& spentOn,
                             int coverLevelBefore) = 0;

protected:
    ~HeroOwner() = default;
};

}  // namespace tsr
