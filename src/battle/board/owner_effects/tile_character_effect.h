/*
 * Defines an owner effect in play and a small record that runs one of its effect sets later. The
 * effect joins a shared definition, read through data, with state of its own: a tile, resolved
 * characters, numbers read from the ability and a count of remaining uses. Rules ask it for
 * values, characters and blocks, and spend its uses through the decrement methods. Getters that
 * only forward to the definition give the same answer for each effect built on it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/board/owner_effects/tile_character_effect_data.h"
#include "engine/base/ordered_map.h"

namespace tsr {

// An owner effect in play. It belongs to the ability that made it, and may ride on a tile. Always held by shared_ptr.
class TileCharacterEffect : public std::enable_shared_from_this<TileCharacterEffect> {
public:
    // Reads the numbers and resolves the characters. An invalid location ties it to no tile.
    TileCharacterEffect(GameModeGameBoard* board, Ability* ability, const TileCharacterEffectData* data,
                        TileLocation location);

    // The counter is raised before it is returned, so the first ID after a reset is 1 and 0 is
    // never generated.
    static std::int64_t GenerateUniqueID() { return ++uniqueIDCounter; }
    // Effects that already exist keep their IDs, so new ones can repeat them. IDs tell effects
    // apart only among those made since the last reset.
    static void ResetUniqueIDs() { uniqueIDCounter = 0; }
    std::int64_t GetUniqueID() const { return uniqueID; }
    void SetUniqueID(std::int64_t id) { uniqueID = id; }

    TileLocation GetTileLocation() const { return tileLocation; }
    // Changes only what this effect records; no tile is touched here.
    void SetTileLocation(TileLocation value) { tileLocation = value; }
    bool IsTiedToTile() const { return tileLocation.IsValid(); }

    Ability* GetAbility() const { return ability; }
    Character* GetOwner() const;
    bool CanOwnerActivateAbilities() const;
    bool CanOwnerAbilitiesHaveAnEffect() const;
    bool EvaluateConditions(GameModeGameBoard* board) const;

    // Values. One that the ability lacks is 0.
    int GetIntValue(GameModeGameBoard* board) const;
    // Follows the same choice between stored and fresh value as the int getter. The kind matters:
    // an effect defined only as an int gives 0 here, and one defined only as a float gives 0
    // there.
    float GetFloatValue(GameModeGameBoard* board) const;
    int GetIntValue(GameModeGameBoard* board, HString name) const;
    // 0 unless the definition says that its value is of this kind.
    int GetIntValueNotStored(GameModeGameBoard* board, HString name) const;
    float GetFloatValueNotStored(GameModeGameBoard* board, HString name) const;
    void ScaleValueByOneForEvery(Ability* countingAbility, Character* owner, GameModeGameBoard* board,
                                 const GameBoardEventPtr& event, float& value) const;
    // Zero or more, as the constructor drops the sign. A 0 can also mean that the ability had no
    // such value, so HasBaseThreshold tells whether one is defined.
    int GetBaseThreshold() const { return baseThreshold; }
    int GetCumulativeThreshold() const { return cumulativeThreshold; }
    int GetMinTurnsValueName() const { return minTurnsValueName; }
    // Returns a copy, so changing the result does not change the effect.
    OrderedMap<ColorType, int> GetAbilityLevelDeltaValues() const { return abilityLevelDeltaValues; }
    int GetAbilityLevelDeltaValue(ColorType color) const;

    // Characters, by absolute index.
    std::vector<int> GetCausedByChars(GameModeGameBoard* board) const;
    std::vector<int> GetAffectedChars(GameModeGameBoard* board) const;
    // Resolves at each call and leaves the stored lists as they are. GetCausedByChars and
    // GetAffectedChars turn to these two when the definition has such an input.
    std::vector<int> GetCausedByCharsNotStored(GameModeGameBoard* board) const;
    std::vector<int> GetAffectedCharsNotStored(GameModeGameBoard* board) const;
    void UpdateCausedAndAffectedChars(GameModeGameBoard* board);
    // These four tell whether the definition has an input for the characters, not whether it found
    // any. A valid input can still give an empty list.
    bool IsCausedByCharsValid() const { return data->causedByChars != nullptr; }
    bool IsAffectedCharsValid() const { return data->affectedChars != nullptr; }
    bool IsCausedByCharsNotStoredValid() const { return data->causedByCharsNotStored != nullptr; }
    bool IsAffectedCharsNotStoredValid() const { return data->affectedCharsNotStored != nullptr; }
    // Whether there are stored characters, and all have the status.
    bool DoAffectedCharsHaveStatus(GameModeGameBoard* board, StatusType status) const;
    // Looks at the stored list only, even where GetCausedByChars would resolve a fresh one.
    bool DoCausedByCharsHaveStatus(GameModeGameBoard* board, StatusType status) const;
    bool IsEffectStillValidWhenAffectedCharsAreDowned(GameModeGameBoard* board) const;

    // Blocks: whether this effect lets `owner` use the ability, or one effect of it.
    bool IsAbilityAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* tested,
                                  Character* owner) const;
    bool IsAbilityEffectAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* tested,
                                        Character* owner, const AbilityEffect* effect) const;
    // Looser than the check above: it can allow a type of which a single effect is still refused
    // because it matches a template. A refusal here is final, as the full check refuses in that
    // case too.
    bool IsAbilityEffectAllowedToBeUsedTypeOnly(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                Ability* tested, Character* owner, HString effectType) const;

    // Use.
    bool IsExpirable() const { return data->IsExpirable(); }
    // An expirable effect whose use count was missing starts at 0 and is therefore expired from
    // the outset.
    bool IsExpired() const { return IsExpirable() && useCount < 1; }
    // Lowers the count and nothing more; use the method below when a use must have its
    // consequences.
    void DecrementUseCount();
    // Also runs the effect sets of a use and of expiry, and has a spent tile cleared.
    void DecrementUseCountAndHandleResults(GameModeGameBoard* board);
    // Leaves this effect's deltas and use count untouched. It resets the modifier on each stored
    // affected character and queues a retry of pending tile removals.
    void RemoveAbilityLevelUpgrades(GameModeGameBoard* board) const;
    void ActivateEffectSet(GameModeGameBoard* board, HString setName, const GameBoardEventPtr& event,
                           bool boardWillResolve) const;
    // Supplies a new AbilityTriggered event for callers that have none.
    void ActivateEffectSet(GameModeGameBoard* board, HString setName, bool boardWillResolve) const;

    // The definition's.
    TileCharacterEffectType GetEffectType() const { return data->GetEffectType(); }
    // Gives the name under which the ability holds the value; the value itself comes from
    // GetIntValue or GetFloatValue.
    HString GetEffectValueName() const { return data->GetEffectValueName(); }
    HString GetEffectValueNameNotStored() const { return data->GetEffectValueNameNotStored(); }
    bool IsIntValue() const { return data->IsIntValue(); }
    bool IsFloatValue() const { return data->IsFloatValue(); }
    bool DoesValueStack() const { return data->DoesValueStack(); }
    bool DoesAllowValueModification() const { return data->DoesAllowValueModification(); }
    bool UseIndefinitely() const { return data->UseIndefinitely(); }
    HString GetTagName() const { return data->GetTagName(); }
    const std::vector<ColorType>& GetAffectedColors() const { return data->GetAffectedColors(); }
    ColorInfo* GetAffectedColorInfo() const { return data->GetAffectedColorInfo(); }
    const std::vector<GameBoardEventType>& GetApplicableEventTypes() const { return data->GetApplicableEventTypes(); }
    const std::vector<HealthTargetContext>& GetApplicableHealthTargetContexts() const {
        return data->GetApplicableHealthTargetContexts();
    }
    const std::vector<AbilityEffectPrevention>& GetAbilityEffectPreventions() const {
        return data->GetAbilityEffectPreventions();
    }
    const std::vector<ColorType>& GetAbilityPreventionColors() const { return data->GetAbilityPreventionColors(); }
    const std::vector<StatusType>& GetAffectedStatusTypes() const { return data->GetAffectedStatusTypes(); }
    bool DoesTargetOnlyRow() const { return data->DoesTargetOnlyRow(); }
    bool DoesTargetOnlyCol() const { return data->DoesTargetOnlyCol(); }
    HString GetGeneralEffectSet() const { return data->GetGeneralEffectSet(); }
    HString GetDecrementEffectSet() const { return data->GetDecrementEffectSet(); }
    HString GetDecrementNoBoardResolveEffectSet() const { return data->GetDecrementNoBoardResolveEffectSet(); }
    HString GetExpirationEffectSet() const { return data->GetExpirationEffectSet(); }
    HString GetExpirationNoBoardResolveEffectSet() const { return data->GetExpirationNoBoardResolveEffectSet(); }
    CompareType GetThresholdCompareType() const { return data->GetThresholdCompareType(); }
    bool GetClearTileWhenEffectIsInvalid() const { return data->GetClearTileWhenEffectIsInvalid(); }
    const std::vector<TileSubType>& GetIgnorableSubtypes() const { return data->GetIgnorableSubtypes(); }
    const std::vector<TileCharacterEffectType>& GetIgnorableOwnerEffects() const {
        return data->GetIgnorableOwnerEffects();
    }
    AbilityUtilityTileTypeFilter* GetTileTypeFilter() const { return data->GetTileTypeFilter(); }
    AbilityUtilityTileTypeFilter* GetMatchHealthChangeTileFilter() const {
        return data->GetMatchHealthChangeTileFilter();
    }
    ColorType GetChangeAPGainColorTo() const { return data->GetChangeAPGainColorTo(); }
    bool IsActiveOnTileClear() const { return data->IsActiveOnTileClear(); }
    // Builds a set from the definition's list at each call, so keep the result when testing many
    // contexts in a row.
    HealthChangeContexts GetApplicableHealthChangeContexts() const {
        return HealthChangeContexts::Of(data->applicableHealthChangeContexts);
    }
    TileLocation GetTargetLocation() const { return data->GetTargetLocation(); }
    bool HasBaseThreshold() const { return data->HasBaseThreshold(); }
    bool HasCumulativeThreshold() const { return data->HasCumulativeThreshold(); }
    bool DoesApplyToAPContext(APChangeContext context) const { return data->DoesApplyToAPContext(context); }

    // Not owned: the definition must outlive the effect, as nearly every getter reads through it.
    const TileCharacterEffectData* data;  // Never null.
    // Taken anew for each constructed effect; a copy of an effect would carry the same ID.
    std::int64_t uniqueID = GenerateUniqueID();
    TileLocation tileLocation;
    // Filled only if the definition marks the value as an int, as fEffectValue is only for a
    // float. Both are read once and not refreshed by UpdateCausedAndAffectedChars.
    int iEffectValue = 0;
    float fEffectValue = 0;
    int minTurnsValueName = 0;  // The number of turns itself.
    // Not owned and may be null. The effect then has no owner, its values are 0 and its sets do
    // not run, but EvaluateConditions cannot be called.
    Ability* ability;
    std::vector<int> causedByCharsAbsoluteIndices;
    // The level reset on expiry and the status checks work from this list, while the blocks go
    // through GetAffectedChars.
    std::vector<int> affectedCharsAbsoluteIndices;
    // Meaningful only for an expirable effect. It can fall to -1, so test it with IsExpired and
    // not by comparing with 0.
    int useCount = 0;
    int baseThreshold = 0;
    int cumulativeThreshold = 0;
    // Holds only the colors for which the ability supplied a value.
    OrderedMap<ColorType, int> abilityLevelDeltaValues;

private:
    // Whether this effect's blocks hold for the character during the event.
    bool Concerns(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner) const;
    // True if a prevention names this effect type and no template, which blocks the type as a
    // whole.
    bool BlocksEveryEffectOf(HString effectType) const;
    // Gives an empty list without a board or an ability.
    std::vector<int> Resolve(GameModeGameBoard* board, AbilityEffectInputCharacter* input) const;

    // One counter serves all effects, and the increment is not atomic, so effects must not be made
    // on several threads at once.
    static inline std::int64_t uniqueIDCounter = 0;
};

// A run of one of an owner effect's sets, held back until the tiles have settled.
struct TileCharacterEffectActivation {
    // Does nothing without an effect or a set name.
    void Activate(GameModeGameBoard* board) const;

    // Shares ownership, so the effect survives until the run even if its tile has dropped it in
    // the meantime.
    OwnerEffectPtr ownerEffect;
    HString effectSet;
    GameBoardEventType eventType = GameBoardEventType::AbilityTriggered;
    // When true, the run also resolves the modifications and then the board.
    // DecrementUseCountAndHandleResults leaves it false for the sets that it runs at once.
    bool resolveBoard = false;
};

}  // namespace tsr
