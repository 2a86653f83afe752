#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "battle/abilities/team_char_index.h"
#include "battle/board/fwd.h"
#include "battle/board/health/health_change_types.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "content/records/tile_location.h"
#include "content/records/tile_sub_type.h"
#include "heroes/status_type.h"

namespace tsr {

// One change to a character's health: who causes it, who takes it and why. The amount is held in parts, which tiles,
// owner effects and the target adjust before the final amount is taken.
class HealthChange {
public:
    static constexpr int kMinChange = 1;
    static constexpr int kMaxChange = std::numeric_limits<int>::max();

    explicit HealthChange(HealthChangeType type) : type(type) {}

    // A plain copy is a new change: not yet redirected, with no delta. A clone keeps both, and can merge with this one.
    HealthChangePtr Clone() const;

    HealthChangeType GetHealthType() const { return type; }
    bool IsDamage() const { return type == HealthChangeType::Damage; }
    bool IsHeal() const { return type == HealthChangeType::Healing; }
    bool IsRevive() const { return type == HealthChangeType::Revive; }
    bool IsMaxHealthChange() const { return type == HealthChangeType::MaxHealth; }

    // Source and target. These setters ignore null.
    void SetSourceCharacter(const Character* character);
    void SetTargetCharacter(const Character* character);
    void SetInitialTargetCharacter(const Character* character);
    void SetSourceAbility(const Ability* ability);
    bool IsSourceCharacterValid() const { return sourceTeam != -1 && sourceCharAbsoluteIndex != -1; }
    bool IsTargetCharacterValid() const { return targetTeam != -1 && targetCharAbsoluteIndex != -1; }
    bool IsInitialTargetCharacterValid() const {
        return initialTargetTeam != -1 && initialTargetCharAbsoluteIndex != -1;
    }
    int GetSourceCharacterTeamIndex() const { return sourceTeam; }
    bool GetSourceCharacterIsTeamUp() const { return sourceIsTeamUp; }
    bool GetSourceCharacterIsHazard() const { return sourceIsHazard; }
    int GetSourceCharacterAbsoluteIndex() const { return sourceCharAbsoluteIndex; }
    int GetTargetCharacterTeamIndex() const { return targetTeam; }
    bool GetTargetCharacterIsTeamUp() const { return targetIsTeamUp; }
    int GetTargetCharacterAbsoluteIndex() const { return targetCharAbsoluteIndex; }
    int GetInitialTargetCharacterTeamIndex() const { return initialTargetTeam; }
    bool GetInitialTargetCharacterIsTeamUp() const { return initialTargetIsTeamUp; }
    int GetInitialTargetCharacterAbsoluteIndex() const { return initialTargetCharAbsoluteIndex; }
    bool HasRedirected() const { return history.hasRedirected; }
    void SetHasRedirected() { history.hasRedirected = true; }
    // Makes a change within one team count as dealt by the other.
    void ConvertToOpposingTeamIfSelf();

    // Aim.
    HealthTargetContext GetTargetContext() const;
    bool IsAOEChange() const { return isAOE; }
    void SetIsAOEChange(bool value) { isAOE = value; }
    bool IsSelfChange() const { return isSelf; }
    void SetIsSelfChange(bool value) { isSelf = value; }
    bool IsRandomTarget() const { return isRandomTarget; }
    void SetIsRandomTarget(bool value) { isRandomTarget = value; }
    bool ShouldAllowIsSelfToBeModified() const { return allowSelfToBeModified; }
    void SetShouldAllowIsSelfToBeModified(bool value) { allowSelfToBeModified = value; }

    // Amount. The minimum applies before the maximum, which therefore wins.
    int GetFinalChangeAmount() const;
    int GetFinalChangeAmountNoMaxClamp() const;
    int GetBaseChangeAmount() const { return baseChangeAmount; }
    void SetBaseChangeAmount(int value) { baseChangeAmount = value; }
    int GetExtraChangeAmount() const { return extraChangeAmount; }
    void SetExtraChangeAmount(int value) { extraChangeAmount = value; }
    int GetChangeReductionAmount() const { return changeReductionAmount; }
    void SetChangeReductionAmount(int value) { changeReductionAmount = value; }
    int GetMinChangeAmount() const { return minChangeAmount; }
    void SetMinChangeAmount(int value) { minChangeAmount = value; }
    int GetMaxChangeAmount() const { return maxChangeAmount; }
    void SetMaxChangeAmount(int value) { maxChangeAmount = value; }
    int GetCurrentHealthChangeAmount() const { return currentHealthChangeAmount; }
    void SetCurrentHealthChangeAmount(int value) { currentHealthChangeAmount = value; }
    int GetMinHealthValue() const { return minHealthValue; }
    void SetMinHealthValue(int value) { minHealthValue = value; }
    bool IsFullReduction() const { return isFullReduction; }
    void SetIsFullReduction(bool value) { isFullReduction = value; }
    // Takes in a change of the same type and target, but only this one's clone: separate hits stay separate.
    bool MergeHealthChange(const HealthChange& other);

    // Manner.
    bool UsesTemporaryHealth() const { return useTemporaryHealth; }
    void SetUsesTemporaryHealth(bool value) { useTemporaryHealth = value; }
    bool AlsoModifyMaxHealth() const { return alsoModifyMaxHealth; }
    void SetAlsoModifyMaxHealth(bool value) { alsoModifyMaxHealth = value; }
    bool IsBattleDamage() const { return isBattleDamage; }
    void SetIsBattleDamage(bool value) { isBattleDamage = value; }
    const std::vector<StatusType>& GetForceApplyToStatuses() const { return forceApplyToStatuses; }
    void SetForceApplyToStatuses(std::vector<StatusType> value) { forceApplyToStatuses = std::move(value); }
    const HealthChangeContexts& GetChangeContexts() const { return changeContexts; }
    void AddChangeContext(HealthChangeContext context) { changeContexts.Add(context); }
    void ResetChangeContexts() { changeContexts.Clear(); }
    const std::vector<TileSubType>& GetIgnorableSubtypes() const { return ignorableSubTypes; }
    void SetIgnorableSubtypes(std::vector<TileSubType> value) { ignorableSubTypes = std::move(value); }
    const EnumSet<TileCharacterEffectType>& GetIgnorableOwnerEffects() const { return ignorableOwnerEffects; }
    void SetIgnorableOwnerEffects(const std::vector<TileCharacterEffectType>& types);
    const std::vector<TileLocation>& GetBladeLocations() const { return bladeLocs; }
    void SetBladeLocations(std::vector<TileLocation> value) { bladeLocs = std::move(value); }
    const std::vector<TileLocation>& GetShieldLocations() const { return shieldLocs; }
    void SetShieldLocations(std::vector<TileLocation> value) { shieldLocs = std::move(value); }
    const std::vector<TileLocation>& GetTrapLocations() const { return trapLocs; }
    void SetTrapLocations(std::vector<TileLocation> value) { trapLocs = std::move(value); }
    const std::vector<TeamCharIndex>& GetTrapChars() const { return trapChars; }
    void SetTrapChars(std::vector<TeamCharIndex> value) { trapChars = std::move(value); }

    // Outcome.
    int GetFinalHealthDelta() const { return history.finalHealthDelta; }
    void SetFinalHealthDelta(int delta) { history.finalHealthDelta = delta; }
    bool WillBeDowned() const { return willBeDowned; }
    void SetWillBeDowned(bool value) { willBeDowned = value; }
    bool WillGameEnd() const { return willGameEnd; }
    void SetWillGameEnd(bool value) { willGameEnd = value; }
    const std::string& GetAddDeltaToStoredVariableNameOnSourceChar() const {
        return addDeltaToStoredVariableNameOnSourceChar;
    }
    void SetAddDeltaToStoredVariableNameOnSourceChar(std::string value) {
        addDeltaToStoredVariableNameOnSourceChar = std::move(value);
    }
    void SetOnDownedEffectSet(std::string value) { onDownedEffectSet = std::move(value); }
    void SetOnNotDownedEffectSet(std::string value) { onNotDownedEffectSet = std::move(value); }
    void RunOnDownedEffect(GameModeGameBoard* board) const { RunEffectSet(board, onDownedEffectSet); }
    void RunOnNotDownedEffect(GameModeGameBoard* board) const { RunEffectSet(board, onNotDownedEffectSet); }

    HealthChangeType type;
    int sourceTeam = -1;
    bool sourceIsTeamUp = false;
    bool sourceIsHazard = false;
    int sourceCharAbsoluteIndex = -1;
    int targetTeam = -1;
    bool targetIsTeamUp = false;
    int targetCharAbsoluteIndex = -1;
    int initialTargetTeam = -1;  // Before any redirection.
    bool initialTargetIsTeamUp = false;
    int initialTargetCharAbsoluteIndex = -1;
    int sourceAbilitySlotIndex = -1;
    int sourceAbilitySetIndex = 0;
    std::string onDownedEffectSet;
    std::string onNotDownedEffectSet;
    bool isAOE = false;
    bool isSelf = false;
    bool isRandomTarget = false;
    bool isFullReduction = false;
    bool allowSelfToBeModified = false;
    std::string addDeltaToStoredVariableNameOnSourceChar;
    int baseChangeAmount = 0;  // Positive, except for a loss of maximum health.
    int extraChangeAmount = 0;
    int changeReductionAmount = 0;
    int currentHealthChangeAmount = 0;  // What goes with a change of maximum health.
    int minHealthValue = 0;             // The health that the target must keep.
    int minChangeAmount = kMinChange;
    int maxChangeAmount = kMaxChange;  // For damage, the target sets it to the health that it has left.
    bool useTemporaryHealth = false;
    bool alsoModifyMaxHealth = false;
    HealthChangeContexts changeContexts;
    std::vector<TileSubType> ignorableSubTypes;
    EnumSet<TileCharacterEffectType> ignorableOwnerEffects;
    std::vector<TileLocation> bladeLocs;
    std::vector<TileLocation> shieldLocs;
    std::vector<TileLocation> trapLocs;
    std::vector<TeamCharIndex> trapChars;
    bool isBattleDamage = false;
    bool willBeDowned = false;
    bool willGameEnd = false;
    std::vector<StatusType> forceApplyToStatuses;  // The target takes the change even under these.

private:
    // What a copy does not inherit.
    struct History {
        History() = default;
        History(const History&) {}
        History(History&&) = default;
        History& operator=(const History&) = default;

        static inline std::int64_t lastLineage = 0;

        bool hasRedirected = false;
        int finalHealthDelta = 0;              // The health really gained.
        std::int64_t lineage = ++lastLineage;  // Shared by the changes that may merge.
    };

    void RunEffectSet(GameModeGameBoard* board, const std::string& name) const;

    History history;
};

// What the owner effects that reduce or increase a change add up to.
struct HealthChangeCalculationParameters {
    bool isReduction = false;
    bool isIncrease = false;
    // The largest among the effects that do not stack, and the sum of those that do.
    float maxPercent = 0;
    float maxValue = 0;
    float stackedPercent = 0;
    float stackedValue = 0;
    float minHealthValue = 0;
    bool hasUsedReduceEntirely = false;
};

// A number that floats up from a tile.
struct HealthChangeOverTimeMessage {
    TileLocation tileLoc;
    int change = 0;  // Negative for damage.
    int team = -1;
    int character = -1;
    std::string message;
};

// Gathers one pass of damage and healing over time.
struct HealthChangeOverTimeInfo {
    void Clear() { *this = {}; }

    std::vector<HealthChangePtr> damages;
    std::vector<HealthChangePtr> heals;
    std::vector<HealthChangeOverTimeMessage> messages;
    OwnerEffectList usedEffects;
};

}  // namespace tsr
