#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class CharacterProgressData;
enum class CurrencyType;

// What the save keeps of one comic that the player owns. The kind of comic decides the subclass.
class ComicProgressData {
public:
    virtual ~ComicProgressData() = default;

    virtual bool IsValid() const { return true; }
    virtual std::string GetIdentifier() const { return baseIdentifier; }
    virtual void ConvertAbilityLevels() {}
    virtual int GetComicPower(int /*perEffectiveLevel*/, int /*perRarity*/, int /*perAbilityLevel*/) const { return 0; }
    virtual void OnPostLoad() {}

    int64_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int64_t id) { instanceID = id; }
    const std::string& GetBaseIdentifier() const { return baseIdentifier; }
    void SetBaseIdentifier(std::string_view id) { baseIdentifier = id; }
    bool GetAwardNotification() const { return pendingAwardNotification; }
    void SetAwardNotification(bool pending) { pendingAwardNotification = pending; }
    bool GetPendingDeletion() const { return pendingDeletion; }
    void SetPendingDeletion(bool pending) { pendingDeletion = pending; }

    int64_t instanceID = 0;
    std::string baseIdentifier;  // The id of its definition.
    bool pendingAwardNotification = false;
    bool pendingDeletion = false;
};

// An owned hero.
class ComicProgressDataCharacter : public ComicProgressData {
public:
    bool IsValid() const override;
    // The character's id.
    std::string GetIdentifier() const override;
    void ConvertAbilityLevels() override;
    int GetComicPower(int perEffectiveLevel, int perRarity, int perAbilityLevel) const override;
    void OnPostLoad() override;

    // Also tells the progress which comic it belongs to.
    void SetCharacterProgressData(std::shared_ptr<CharacterProgressData> progress);
    const std::shared_ptr<CharacterProgressData>& GetCharacterProgressData() const { return progressData; }

    int GetAbilitySlotUpgradeLevel(int slot) const;
    int GetAbilitySlotUpgradeLevelVisualOnly(int slot) const;
    // The level that the player sees for a stored one.
    static int TryConvertAbilityLevelToScaledAbility(int level);
    int GetTotalAbilityLevels(bool inVisibleUnits) const;
    int GetCurrentEffectiveLevel() const;

    std::shared_ptr<CharacterProgressData> progressData;
};

// Boosts, health packs, tokens, shards and the like.
class ComicProgressDataItem : public ComicProgressData {
public:
    bool GetShouldBeClaimed() const { return shouldBeClaimed; }
    void SetShouldBeClaimed(bool claim) { shouldBeClaimed = claim; }
    const std::string& GetWildCardCharacterResolvedCharacterId() const { return wildCardCharacterResolvedCharacterId; }
    void SetWildCardCharacterResolvedCharacterId(std::string_view id) { wildCardCharacterResolvedCharacterId = id; }

    bool shouldBeClaimed = false;
    std::string wildCardCharacterResolvedCharacterId;
};

// A comic whose content is settled when it is claimed.
class ComicProgressDataMystery : public ComicProgressData {
public:
    bool GetShouldBeClaimed() const { return shouldBeClaimed; }
    void SetShouldBeClaimed(bool claim) { shouldBeClaimed = claim; }

    bool shouldBeClaimed = false;
};

// A comic with no progress of its own.
class ComicProgressDataSimple : public ComicProgressData {};

enum class SupportClaimType { NewSupportSentToRoster, DuplicateSupportBrokenDown, BetterSupportRankUp };

// What happened when a support comic was claimed, for the reward screens. None of it is saved.
class ComicProgressDataSupport : public ComicProgressData {
public:
    using Currencies = SerializableDictionary<CurrencyType, int64_t>;

    SupportClaimType GetClaimType() const { return supportClaimType; }
    void SetClaimType(SupportClaimType claimType) { supportClaimType = claimType; }
    const Currencies& GetSoldForCurrencies() const { return soldForCurrencies; }
    void SetSoldForCurrencies(Currencies currencies) { soldForCurrencies = std::move(currencies); }
    const OrderedSet<int>& GetUnlockedPerkSlots() const { return unlockedPerkSlots; }
    void SetUnlockedPerkSlots(OrderedSet<int> slots) { unlockedPerkSlots = std::move(slots); }
    bool GetSoldForWildcardShards() const { return soldForWildcardShards; }
    int GetSoldForShardAmount() const { return soldForShardAmount; }
    void SetSoldForShards(bool wildcard, int amount);

    SupportClaimType supportClaimType = SupportClaimType::NewSupportSentToRoster;
    Currencies soldForCurrencies;
    OrderedSet<int> unlockedPerkSlots;
    bool soldForWildcardShards = false;
    int soldForShardAmount = 0;
};

}  // namespace tsr
