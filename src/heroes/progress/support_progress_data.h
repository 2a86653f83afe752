#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "heroes/progress/generic_progress_data.h"

namespace tsr {

class CharacterBaseData;
class CharacterBaseDataView;
class CharacterProgressData;
enum class CurrencyType;

// The rank, level and wearer of a support. Shared by identity.
class SupportProgressData : public GenericProgressData {
public:
    using Currencies = SerializableDictionary<CurrencyType, int>;
    using Stats = OrderedMap<CharacterStatType, float>;

    static constexpr int kDefaultAbilitySet = 0;

    SupportProgressData() = default;
    // At level 1 of that definition's rank; an empty id gives an invalid record.
    explicit SupportProgressData(HString supportId);
    explicit SupportProgressData(std::string_view supportId) : SupportProgressData(HString::Create(supportId)) {}
    SupportProgressData(std::string_view recruitmentGroup, int rank, int level);

    // Derives the definition's id from the group and the rank.
    void SetIdentifier();
    void PostLoad() { SetIdentifier(); }
    bool IsValid() const { return !GetIdentifier().empty(); }
    const std::string& GetIdentifier() const override { return characterDataIdentifier.ToString(); }
    const std::string& GetRecruitmentGroup() const { return recruitmentGroup.ToString(); }
    // Logs, and gives null, for an unknown support.
    CharacterBaseData* GetBaseData() const;
    std::optional<CharacterBaseDataView> GetBaseDataView() const;
    std::string ToStringShort() const override;
    int GetComicPower(int perEffectiveLevel, int perRank) const { return perEffectiveLevel * level + perRank * rank; }

    // --- As a battle sees it ---

    int GetXPLevel() const override { return level; }
    int GetCurrentEffectiveLevel() const override { return level; }
    int GetCurrentDisplayLevel() const override { return level; }
    int GetCurrentEffectiveLevelModifiedForMission(std::string_view missionId, int team) const override;
    int64_t GetXPToNextEffectiveLevel() const override;
    bool HasAbilityLevelsToBoostXP() const override { return !IsAtMaxLevelForRank(); }
    bool IsChampionStatusUnlocked() const override { return false; }
    bool IsAscended() const override { return false; }
    float GetCurrentTotalStat(CharacterStatType stat, std::string_view missionId = {}, bool allowModification = false,
                              bool ignoreBuffRestrictions = false) const override;
    float GetDifficultyAdjustmentLevelScore() const override { return 0; }
    int GetHealth() const override { return 1; }
    int GetMaxHealth() const override { return 1; }
    void SetHealth(int) override {}
    void MarkRosterDowned(bool) override {}
    int GetAbilitySlotUpgradeLevel(int slot) const override { return IsAbilityPresent(slot) ? 1 : 0; }
    void SetAbilitySlotUpgradeLevel(int, int) override {}
    int GetStartingAbilitySetForSlot(int) const override { return kDefaultAbilitySet; }
    float GetDownLevelAbilityScale(std::string_view, int) const override { return 1; }

    // --- Perks, which depend on the character that it supports ---

    bool IsAbilityPresent(int slot) const override;
    bool IsAbilityPresentWhenSupportingCharacter(int slot, int64_t characterInstanceId) const;
    bool IsAbilityPresentWhenSupportingCharacter(int slot, const CharacterProgressData* character) const;
    bool IsAbilityPresentWhenSupportingCharacter(int slot, std::string_view characterId, bool isChampion) const;
    bool HasASynergyPerkWithCharacter(int64_t characterInstanceId) const;
    // Adds its bonuses to `bonuses`; false when it gives none.
    bool GetUIStatModifiersForSupportedCharacter(Stats& bonuses, const Stats& baseStats) const;
    void SetRemoteCharacterInfo(std::string_view characterId, bool isChampion);

    // --- Levels and ranks. A refusal changes nothing. ---

    int GetRank() const { return rank; }
    int GetLevel() const { return level; }
    int GetMaxLevel() const;
    bool IsAtMaxLevelForRank() const { return level >= GetMaxLevel(); }
    bool IsAtMaxRank() const;
    // The largest int for an unknown group.
    static int GetMaxRankOfGroup(std::string_view group);
    Currencies GetCostToLevelUp() const;
    bool CanLevelUpSupport() const;
    bool CanRankUpSupport() const;
    bool LevelUp() { return LevelUpToLevel(level + 1); }
    bool LevelUpToLevel(int newLevel);
    bool RankUp(int ranks);
    bool LevelUpSupportAndSpendPlayerCurrency(bool sendAnalytics);
    bool LevelUpSupportToLevelAndSpendPlayerCurrency(int newLevel, bool sendAnalytics);
    bool RankUpSupportAndSpendShards();

    // --- Claiming a second support of a group ---

    struct ShardSale {
        bool wildcard = false;
        int amount = 0;
    };

    Currencies GetSellValue() const;
    static bool IsOwnedSupportOutrankedBySupportID(const SupportProgressData& owned, std::string_view supportId);
    static Currencies RankUpSupportAndRefundDifferenceToPlayerCurrency(SupportProgressData& owned,
                                                                       std::string_view newSupportId,
                                                                       OrderedSet<int>& unlockedSlots);
    static Currencies SellUnownedSupportAndAwardPlayerCurrency(std::string_view supportId);
    static ShardSale SellUnownedSupportAndAwardSupportShards(std::string_view supportId);

    // --- Equipping ---

    bool IsEquippedToAnyCharacter() const { return supportedCharacterInstanceID != 0; }
    int64_t GetSupportedCharacterInstanceID() const { return supportedCharacterInstanceID; }
    bool CanEquipSupportToCharacter(int64_t characterInstanceId) const;
    // The first checks that it may; the second does not.
    bool EquipSupport(int64_t characterInstanceId);
    bool EquipToCharacter(int64_t characterInstanceId);
    void UnequipSupport();
    void UnequipFromCharacter();
    static bool UnequipSupportAndReplaceWithAnother(SupportProgressData& worn, SupportProgressData& replacement);

    // The count starts again each day. It is only shown: no equip is refused for it.
    int UpdateAndGetEquipCount();
    int GetRemainingEquipsForToday();
    void IncrementEquipsForToday() { equipCountToday = UpdateAndGetEquipCount() + 1; }
    void ResetEquipTodayCount() { equipCountToday = 0; }
    bool IsOnCooldown() const { return false; }
    DateTime GetNextTimeEquipIsAllowed() const { return {}; }

#if TSR_DEVELOPER
    void DebugSetRank(int newRank);
    void DebugSetRankMax();
    void DebugSetLevel(int newLevel);
    void DebugSetLevelMax();
#endif

    int64_t instanceID = 0;
    HString recruitmentGroup;
    int rank = 0;
    int level = 0;
    int64_t supportedCharacterInstanceID = 0;  // 0 while unequipped.
    int lastEquipDay = 0;
    int equipCountToday = 0;
    HString characterDataIdentifier;         // Follows from the group and the rank.
    std::string supportedRemoteCharacterID;  // Set only on another player's team.
    bool supportedRemoteCharacterChampion = false;
};

}  // namespace tsr
