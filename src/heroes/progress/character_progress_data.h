#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/records/realtime_recovered_value.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "heroes/progress/generic_progress_data.h"

namespace tsr {

class CharacterBaseData;
class ComicWidgetSmallConfig;
class PendingReward;
class SupportProgressData;
struct EarnedFromData;
enum class SpentOn;

// How an ability level was gained.
enum class AbilityUpgradeContext {
    None,
    NonChampionPowerShiftUsingCover,
    ChampionPowerShiftForFree,
    UsingCover,
    UsingBankedCovers,
    UsingCurrency,
    UsingShards,
};

// A difficulty score, with the levels that it was worked out for.
struct CachedDifficultyAdjustLevelScore {
    int effectiveLevelAtLastCache = 0;
    std::array<int, 3> abilityLevelsAtLastCache = {};
    float cachedDifficultyAdjustLevelScore = 0;
};

// How far an owned or loaned character has come. Shared by identity.
class CharacterProgressData : public GenericProgressData {
public:
    using Stats = OrderedMap<CharacterStatType, float>;
    using Supports = std::span<const std::shared_ptr<SupportProgressData>>;
    using PendingRewards = std::vector<std::shared_ptr<PendingReward>>;

    // --- Identity and life cycle ---

    CharacterProgressData() = default;
    CharacterProgressData(std::string_view identifier, int effectiveLevel, bool isChampion,
                          bool allowUnderAndOverLeveling, bool isLoanedCharacter);
    void Setup(std::string_view id, int level, bool champion, bool allowAnyLevel, bool loaned);
    // Fills the record from its definition.
    void Initialize();
    bool PostLoad();
    void OnPostLoad() override { PostLoad(); }
    // The copy is not loaned and belongs to no comic.
    std::shared_ptr<CharacterProgressData> Clone() const;

    const std::string& GetIdentifier() const override { return identifier.ToString(); }
    // Null when the catalogue lacks it.
    CharacterBaseData* BaseCharacterData() const;
    bool IsValid() const { return BaseCharacterData() != nullptr; }
    std::string GetAvAIdentifier(bool purgeAscended) const;
    int GetRarityValue() const;
    std::string ToStringShort() const override;

    static int64_t GenerateUniqueID();
    int64_t GetUniqueID() const { return uniqueID; }
    void SetUniqueID(int64_t id) { uniqueID = id; }
    int64_t GetComicInstanceID() const { return comicInstanceID; }
    std::shared_ptr<ComicWidgetSmallConfig> GetConfig(std::string_view textureSymbol) const;
    void SetComicInstanceID(int64_t id) { comicInstanceID = id; }

    void NotifyRecruited(bool silent, bool fromShards);
    bool IsRecruited() const { return recruited; }
    void NotifyDisplayedUnlocked() { unlockedNotificationPending = false; }
    void SetWasVIPLastUpdate(bool wasVIP) { wasVIPLastUpdate = wasVIP; }

    // A loaned copy may stand for an owned record, whose costume it wears and whose wounds it shares.
    bool IsLoanedCharacter() const { return isLoanedCharacter; }
    bool IsDescendedCharacter() const { return isLoanedCharacter && originProgressData; }
    void SetOriginProgressDataToMatch(std::shared_ptr<CharacterProgressData> origin);
    void SetOriginProgressDataToMatchFromComicInsatanceId(int64_t originComicId);
    std::shared_ptr<CharacterProgressData> GetOriginProgressData() const;
    int64_t GetOriginInstanceId() const { return originProgressData ? originProgressData->comicInstanceID : 0; }

    HString GetCostumeID() const { return FirstOrigin().costumeID; }
    // False, with nothing changed, for another character's costume.
    bool SetCostumeID(HString costume);
    bool SetCostumeID(std::string_view costume) { return SetCostumeID(HString::Create(costume)); }

    // --- Levels and XP. One XP costs one Orix, which the caller spends. ---

    struct LevelAndCost {
        int effectiveLevel = 0;
        int64_t orix = 0;
    };

    int GetXPLevel() const override { return xpLevel; }
    int GetCurrentEffectiveLevel() const override { return effectiveLevel; }
    int GetCurrentDisplayLevel() const override;
    int GetCurrentEffectiveLevelModifiedForMission(std::string_view missionId, int team) const override;
    int64_t GetXPToNextEffectiveLevel() const override { return xpToNextEffectiveLevel; }
    int64_t GetXPAwarded() const { return xpAwarded; }
    DateTime GetLastAwardedXP() const { return lastAwardedXPAt; }
    bool AtMaxEffectiveLevel() const;
    bool AtMaxPossibleEffectiveLevel() const;
    bool HasAbilityLevelsToBoostXP() const override { return effectiveLevel < LevelCapFromAbilities(); }
    float GetDownLevelAbilityScale(std::string_view missionId, int team) const override;
    // As far as the abilities allow; the second, also as far as the player can pay.
    LevelAndCost GetLevelJumpInfo() const;
    LevelAndCost GetHighestReachableLevel() const;
    int64_t GetOrixNeededForHighestReachableLevel() const { return GetHighestReachableLevel().orix; }

    // More than is missing to the next level is refused whole.
    void AwardXP(int64_t amount, int levelCap, bool fromChampionLevels);
    // Answers the XP given.
    int64_t AwardXPToLevel(int targetLevel, int levelCap, bool fromChampionLevels, bool checkAbilityLevels,
                           bool checkOrix);
    void EffectiveLevelUp();
    void InitializeXPTotals();
    void SynchronizeEffectiveLevelVersion(const CharacterBaseData& definition);
    // The record was made with newer level tables than these.
    bool HasFutureEffectiveLevelVersion() const;
    bool HasFutureEffectiveLevelVersion(int version) const { return version < effectiveLevelVersion; }
    void InternalMigrationOnlySetDisplayLevel(int displayLevel);

    // --- Ability levels ---

    // The ability levels that the player sees, and the stored level that each stands for.
    static constexpr int kAbilityLevelCount = 6;
    static constexpr std::array<int, kAbilityLevelCount> kScaledAbilityLevels = {0, 1, 2, 3, 4, 5};
    static constexpr std::array<int, kAbilityLevelCount> kUnscaledAbilityLevels = {0, 1, 5, 10, 15, 20};
    static int TryConvertAbilityLevelToScaledAbility(int level);
    static int TryConvertScaledAbilityLevelToNonScaledAbilityLevel(int level);
    // 0 for a total that is no sum of steps.
    static int TryGetMaxPossibleScaledLevel(int total);

    int GetAbilitySlotUpgradeLevel(int slot) const override;
    int GetAbilitySlotUpgradeLevelVisualOnly(int slot) const;
    int GetTotalAbilityLevels(bool inVisibleUnits) const;
    int GetNumAbilities() const { return Count(abilitySlotUpgradeLevels); }
    bool IsAbilityPresent(int slot) const override { return StoredAbilityLevel(slot) > 0; }
    bool HasLevelToUpgradeAnyAbilitySlot() const;
    int GetStartingAbilitySetForSlot(int slot) const override { return startingAbilitySetOverrides[slot]; }

    void SetAbilitySlotUpgradeLevel(int slot, int level) override;
    void SetStartingAbilitySetForSlot(int slot, int set);
    void UpgradeAbility(const std::vector<int64_t>& coverInstanceIds, int slot, int64_t upgradedInstanceId,
                        std::string_view appliedComicId, const EarnedFromData& earnedFrom, bool fromRespec);
    void UpgradeAbilitySingleLevel(int slot, AbilityUpgradeContext context, std::string_view appliedComicId,
                                   const EarnedFromData& earnedFrom, bool fromRespec);
    static bool ShouldContextAwardPlayerXP(AbilityUpgradeContext context);
    // Never below the first level.
    void DowngradeAbility(int slot);
    void InternalConvertAbilityLevelToScaled(int slot);
    void ConvertAbilityLevels();

    // --- Champion levels and ascension. The caller takes the price and the cover. ---

    bool IsChampionStatusUnlocked() const override { return isChampion; }
    bool CanUnlockChampionStatus() const;
    bool CanAffordToUnlockChampionStatus() const;
    bool UnlockChampionStatus();
    // -1 for a character that is no champion.
    int GetCurrentChampionRank() const;
    bool IsAtMaxChampionLevel() const;
    bool InternalAddChampionLevel(int& xpEarned);
    bool CanAddChampionLevelWithShards() const;
    bool AddChampionLevelWithShards(int& xpEarned);
    bool CanAddChampionLevelWithComic(int& rewardIndex) const;
    bool AddChampionLevelWithComic(int& rewardIndex, int& xpEarned);
    // Answers the number of rewards claimed.
    int ClaimChampionLevelsForBankedCovers();
    bool ClaimChampionReward(std::string_view rewardComicId, std::string_view title, std::string_view group,
                             int xpEarned, std::string_view appliedCoverId, bool usedBanked, bool sendBankedAnalytics);
    void SetDisplayLevelsPerChampionLevel(int previous, int current);
    void SetChampMax();

    bool IsAscended() const override { return isAscended; }
    int GetCurrentAscendedCovers() const { return ascendedCovers; }
    int GetBaseRarityValue() const;
    bool CanAscend() const;
    bool Ascend();
    void CheckAscensionLevel(bool force);

#if TSR_DEVELOPER
    void OnCheatUpgradeAbility(int slot) { InternalConvertAbilityLevelToScaled(slot); }
    void SetChampMaxMinusOne();
    void CheatAddChampionLevel();
    void CheatAddAscendedCoverMinusOne();
    void CheatPromoteToChampion();
#endif

    // --- Health, recovery and patrol ---

    int GetHealth() const override;
    int GetMaxHealth() const override { return health.GetMaxValue(); }
    bool IsAtMaxHealth() const { return GetHealth() >= GetMaxHealth(); }
    void SetHealth(int value) override;
    void SetHealthToMax();
    // False when none was needed.
    bool ApplyHealthPack();
    int SecondsUntilFullHealthRecharge() const;
    void SetHealthRecoveryRate(float factor) { health.SetRecoveryFactor(factor); }
    void ResetHealthAndDownedRegenSeconds(float healthSeconds, float downedSeconds);
    void UpdateHealthAfterEffectiveLevelChange();

    bool IsRosterDowned() const;
    void MarkRosterDowned(bool isDowned) override;
    void SetRosterDownedRecoveryRate(float factor) { downed.SetRecoveryFactor(factor); }
    float GetRosterDownedRecoveryTime() const { return FirstOrigin().downed.GetSecondsUntilFullRecovery(); }
    float GetMaxRosterDownedRecoveryTime() const { return FirstOrigin().downed.GetMaxTimeInSecondsForFullRecovery(); }

    bool IsRosterPatrolled() const { return GetRosterPatrolledRemainingTime() > 0; }
    float GetRosterPatrolledRemainingTime() const;
    float GetMaxRosterPatrolledTime() const;
    DateTime GetRosterPatrolledEndTime() const { return patrolEndTime; }
    void MarkRosterPatrolled(bool patrolled);

    // --- Stats. An empty `wanted` means all of them. ---

    struct SupportedStats {
        Stats totals;
        Stats supportModifiers;
        int currentHealth = 0;
    };

    float GetCurrentTotalStat(CharacterStatType stat, std::string_view missionId = {}, bool allowModification = false,
                              bool ignoreBuffRestrictions = false) const override;
    Stats GetCurrentTotalStats(std::string_view missionId, bool allowModification, bool ignoreBuffRestrictions,
                               std::span<const CharacterStatType> wanted = {}) const;
    static Stats GetStatModifiersFromEquippedSupports(const Stats& baseStats, Supports supports);
    SupportedStats GetCurrentTotalStatsIncludingSupportModifiers(std::string_view missionId, bool allowModification,
                                                                 bool ignoreBuffRestrictions, Supports supports,
                                                                 std::span<const CharacterStatType> wanted = {}) const;
    // The current health, and the maximum.
    std::pair<int, int> GetHealthValuesModifiedByMissionAndSupports(std::string_view missionID,
                                                                    std::string_view comicInstanceID = {}) const;
    // The current health and the maximum as a screen shows them from `stats` (of this hero). The maximum is rounded
    // and the health the battle starts from is cut, so a hero at the full health of his record reads full here, not a
    // point short of it.
    std::pair<int, int> GetHealthToShow(const SupportedStats& stats) const;
    std::pair<int, int> GetHealthToShow(std::string_view missionID, std::string_view comicInstanceID = {}) const;
    int GetMaxHealthIncludingSupportAndMissionModifiers(std::string_view missionId, Supports supports) const;
    static int ConvertStatFloatToUInt(float value, bool isHealth);

    float GetDifficultyAdjustmentLevelScore() const override;
    float ComputeDifficultyAdjustmentLevelScore() const;
    static int DifficultyAdjustLevelScoresToRating(float scoreSum);

    // --- Covers in the rewards cache, and banked ones. An empty `rewards` means the player's own. ---

    OrderedSet<int> GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(
        bool stopAtOne, const PendingRewards& rewards = {}) const;
    bool HasACoverOfANonMaxedAbility() const;
    // -1 for none.
    int FindFirstMatchingComicInRewardCache() const;
    PendingRewards GetBankableCoversFromRewardsCache(const PendingRewards* rewards = nullptr) const;

    int GetBankedCovers() const { return numBankedCovers; }
    void SetBankedCovers(int count);
    void BankCoverWithoutAnalytics() { SetBankedCovers(numBankedCovers + 1); }
    void BankCoverWithAnalytics(std::string_view appliedComicId, const EarnedFromData& earnedFrom);
    bool CanUseBankingCoversFeature() const;
    bool CanBankCovers(bool includeAtMax) const;
    // Only for a slot that the cover can no longer raise.
    bool CanBankCover(int slot, bool includeAtMax) const;
    bool IsAtMaxBankedCovers() const;
    bool CanUpgradeAbilityUsingBankedCovers(int slot, const PendingRewards& rewards = {}) const;
    bool CanUpgradeAnyAbilityUsingBankedCovers() const;
    void UpgradeAbilityUsingBankedCovers(int slot, bool fromRespec);

    int64_t uniqueID = 0;         // For this run only.
    int64_t comicInstanceID = 0;  // Of the comic that owns the record.
    HString identifier;
    bool wasVIPLastUpdate = false;
    int64_t xpAwarded = 0;
    int xpLevel = 0;
    int effectiveLevel = 0;
    int xpToNextLevel = 0;  // Only carried along in saves.
    int64_t xpToNextEffectiveLevel = 0;
    int64_t maxXPForEffectiveLevel = 0;
    DateTime lastAwardedXPAt;
    bool locked = false;
    bool unlockedNotificationPending = false;
    bool recruited = false;
    RealtimeRecoveredValue health;
    RealtimeRecoveredValue downed;  // 0 while downed on the roster, 1 once recovered.
    DateTime patrolEndTime;
    std::vector<int> abilitySlotUpgradeLevels;  // Unscaled, by slot.
    int numBankedCovers = 0;
    int effectiveLevelVersion = 0;  // Of the level tables that the levels were worked out with.
    bool isChampion = false;
    bool isAscended = false;
    int ascendedCovers = 0;
    bool allowUnderAndOverLeveling = false;
    SerializableDictionary<int, int> startingAbilitySetOverrides;  // By slot.
    HString costumeID;                                             // Empty for the default look.
    mutable CachedDifficultyAdjustLevelScore difficultyAdjustLevelScore;
    bool isLoanedCharacter = false;
    std::shared_ptr<CharacterProgressData> originProgressData;  // What a loaned copy stands for.

private:
    // At a load: what a clock ahead of this one stamped runs from now, no longer than its own length.
    void BringRecoveryBackToTheClock();
    const CharacterBaseData& Definition() const { return Deref(BaseCharacterData()); }
    const CharacterBaseData& BaseForm() const;  // Before any ascension.
    const CharacterProgressData& FirstOrigin() const;
    int StoredAbilityLevel(int slot) const;
    bool IsBelowAscendedTotal() const;
    bool IsAbilityMaxed(int slot) const;
    bool CanRaiseAbility(int slot) const;
    int LevelCapFromAbilities() const;
    int64_t XPMissingTo(int level) const;
    void StartLevelSpan(int64_t xpToNext) { maxXPForEffectiveLevel = xpToNextEffectiveLevel = xpToNext; }
    bool CanGainChampionLevel() const { return isChampion && !IsAtMaxChampionLevel(); }
    void AddChampionLevelsUpTo(int displayLevel);
    void RaiseToAscendedLevel();
    void InitializeHealth();
    int WholeMaxHealth() const;
    float HealthRecoveryFactor() const;
    static void NotifyLevelChanged();
    void ReportConsumedCover(const EarnedFromData& earnedFrom, SpentOn spentOn, std::string_view details,
                             std::string_view comicId, bool isBanked, int coverLevelBefore,
                             int abilityLevelBefore) const;
};

}  // namespace tsr
