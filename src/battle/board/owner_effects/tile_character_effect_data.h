/*
 * Holds what defines one owner effect: its type, the values it reads, the characters, colours and
 * tiles it covers, how it expires and the effect sets it names. The record is passive: apart from
 * CopyFrom, its methods only read, and applying the rule is left to the callers. Numbers that
 * depend on the ability are kept as value names, to be looked up with that ability. Nested records
 * sit in shared pointers and are handed out as raw ones, so a caller only borrows them from the
 * definition.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/abilities/ability_effect_set.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"
#include "battle/board/health/health_change_types.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "content/records/tile_sub_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/values/compare_type.h"
#include "core/values/ref_pointer.h"
#include "heroes/status_type.h"

namespace tsr {

// Declarations are enough here, because a shared_ptr member does not need the full type until a
// record is created or used. The source file includes the full types for the calls it makes on
// them.
class AbilityCondition;
class AbilityEffectInputCharacter;
class AbilityEffectInputUtilityOneForEvery;
class AbilityUtilityTileTypeFilter;

// The definition of an owner effect: a standing rule that an ability leaves in play. Its numbers are names of the
// ability's values.
class TileCharacterEffectData {
public:
    // Differs from plain assignment, which copies the shared pointers and so leaves both
    // definitions with the same nested records. A change made through one would then show in the
    // other.
    void CopyFrom(const TileCharacterEffectData& other);

    // The exact opposite of UseIndefinitely. As useIndefinitely starts as true, an effect can
    // expire only if its data says so.
    bool IsExpirable() const { return !useIndefinitely; }
    // Built anew from the stored vector at each call, so changing the result does not move the
    // target.
    TileLocation GetTargetLocation() const { return TileLocation(targetLocation); }
    // The empty name is the only sign that there is no threshold. The compare type cannot show it,
    // as it holds GreaterThan even when nothing was set.
    bool HasBaseThreshold() const { return !baseThreshold.IsEmpty(); }
    bool HasCumulativeThreshold() const { return !cumulativeThreshold.IsEmpty(); }
    // False for every context when none is listed.
    bool DoesApplyToAPContext(APChangeContext context) const;
    bool HasCountOneForEvery() const { return oneForEvery != nullptr; }
    float GetCountOneForEvery(Ability* ability, Character* owner, GameModeGameBoard* board,
                              const GameBoardEventPtr& event) const;
    // The absolute indices of the characters that the input chooses; none without an input.
    static std::vector<int> FindChars(GameModeGameBoard* board, AbilityEffectInputCharacter* input, Ability* ability,
                                      Character* owner);

    TileCharacterEffectType GetEffectType() const { return effectType; }
    HString GetEffectValueName() const { return valueName; }
    HString GetEffectValueNameNotStored() const { return valueNameNotStored; }
    bool IsIntValue() const { return isIntValue; }
    bool IsFloatValue() const { return isFloatValue; }
    bool DoesValueStack() const { return stacks; }
    bool DoesAllowValueModification() const { return allowValueModification; }
    // Gives the name of the value that holds the number of uses, not the number itself. The two
    // threshold getters below work the same way.
    HString GetUseCountNamedValue() const { return useCount; }
    HString GetBaseThresholdNamedValue() const { return baseThreshold; }
    HString GetCumulativeThresholdNamedValue() const { return cumulativeThreshold; }
    HString GetGeneralEffectSet() const { return generalEffectSet; }
    HString GetDecrementEffectSet() const { return decrementEffectSet; }
    HString GetDecrementNoBoardResolveEffectSet() const { return decrementNoBoardResolveEffectSet; }
    HString GetExpirationEffectSet() const { return expirationEffectSet; }
    HString GetExpirationNoBoardResolveEffectSet() const { return expirationNoBoardResolveEffectSet; }
    HString GetTagName() const { return tagName; }
    // The getters that return lists give references into this definition. They end with it, and
    // CopyFrom replaces the content behind them, so take a copy if the list must outlast either.
    const std::vector<ColorType>& GetAffectedColors() const { return affectedColors; }
    bool UseIndefinitely() const { return useIndefinitely; }
    // Borrowed, and null when the definition has no such input. The result can go straight to
    // FindChars, which turns null into an empty list.
    AbilityEffectInputCharacter* GetCausedByChars() const { return causedByChars.get(); }
    AbilityEffectInputCharacter* GetAffectedChars() const { return affectedChars.get(); }
    AbilityEffectInputCharacter* GetCausedByCharsNotStored() const { return causedByCharsNotStored.get(); }
    AbilityEffectInputCharacter* GetAffectedCharsNotStored() const { return affectedCharsNotStored.get(); }
    bool DoesTargetOnlyRow() const { return doesTargetOnlyRow; }
    bool DoesTargetOnlyCol() const { return doesTargetOnlyCol; }
    // Maps a colour to the name of the value that holds its level change, so each entry still has
    // to be looked up on the ability.
    const SerializableDictionary<ColorType, HString>& GetAbilityLevelDeltaNames() const {
        return abilityLevelDeltaTable;
    }
    CompareType GetThresholdCompareType() const { return thresholdCompareType; }
    const std::vector<GameBoardEventType>& GetApplicableEventTypes() const { return applicableEventTypes; }
    const std::vector<HealthChangeContext>& GetApplicableHealthChangeContexts() const {
        return applicableHealthChangeContexts;
    }
    const std::vector<HealthTargetContext>& GetApplicableHealthTargetContexts() const {
        return applicableHealthTargetContexts;
    }
    bool GetRequireOne() const { return requireOneCondition; }
    // Null when the definition has no colour record. The plain list from GetAffectedColors is a
    // separate field, and neither getter falls back on the other.
    ColorInfo* GetAffectedColorInfo() const { return affectedColorInfo.get(); }
    const std::vector<RefPointer<AbilityCondition>>& GetTileEffectConditions() const { return tileEffectConditions; }
    const std::vector<AbilityEffectPrevention>& GetAbilityEffectPreventions() const { return abilityEffectPreventions; }
    const std::vector<ColorType>& GetAbilityPreventionColors() const { return abilityPreventionColors; }
    const std::vector<StatusType>& GetAffectedStatusTypes() const { return affectedStatusTypes; }
    bool GetClearTileWhenEffectIsInvalid() const { return clearTileWhenEffectIsInvalid; }
    const std::vector<TileSubType>& GetIgnorableSubtypes() const { return ignorableSubTypes; }
    const std::vector<TileCharacterEffectType>& GetIgnorableOwnerEffects() const { return ignorableOwnerEffects; }
    AbilityUtilityTileTypeFilter* GetTileTypeFilter() const { return tileTypeFilter.get(); }
    AbilityUtilityTileTypeFilter* GetMatchHealthChangeTileFilter() const { return matchHealthChangeTileReq.get(); }
    ColorType GetChangeAPGainColorTo() const { return changeAPGainColorTo; }
    bool IsActiveOnTileClear() const { return isActiveOnTileClear; }

    TileCharacterEffectType effectType = TileCharacterEffectType::None;

    // What is "not stored" is read afresh at every query, and wins over its twin, which is read once.
    HString valueName;
    HString valueNameNotStored;
    // Two separate flags rather than one choice: both start as false, and nothing in this class
    // keeps them from being set together.
    bool isIntValue = false;
    bool isFloatValue = false;
    // The name of a value, like valueName, not a number of turns.
    HString minTurnsValueName;
    bool stacks = false;  // Otherwise only the first effect of a tag counts.
    bool allowValueModification = false;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> oneForEvery;  // Multiplies the value.
    std::shared_ptr<AbilityEffectInputCharacter> causedByChars;
    std::shared_ptr<AbilityEffectInputCharacter> affectedChars;
    std::shared_ptr<AbilityEffectInputCharacter> causedByCharsNotStored;
    std::shared_ptr<AbilityEffectInputCharacter> affectedCharsNotStored;

    bool useIndefinitely = true;
    HString useCount;
    // Effect sets are referred to by name, not held as records, so the plain assignment in
    // CopyFrom is enough for them.
    HString generalEffectSet;
    HString decrementEffectSet;
    HString decrementNoBoardResolveEffectSet;
    HString expirationEffectSet;
    HString expirationNoBoardResolveEffectSet;
    HString tagName;

    std::vector<ColorType> affectedColors;
    std::shared_ptr<ColorInfo> affectedColorInfo;
    // Starts as the zero vector, so this field alone does not tell an unset target from one set to
    // zero.
    Vec2i targetLocation{};
    bool doesTargetOnlyRow = false;
    bool doesTargetOnlyCol = false;
    SerializableDictionary<ColorType, HString> abilityLevelDeltaTable;

    // Which health changes it touches. An empty list allows all.
    HString baseThreshold;
    // Both thresholds are value names, and they are independent: either one can be empty while the
    // other is set. They share the one compare type below.
    HString cumulativeThreshold;
    CompareType thresholdCompareType = CompareType::GreaterThan;
    std::vector<GameBoardEventType> applicableEventTypes;
    std::vector<HealthChangeContext> applicableHealthChangeContexts;
    std::vector<HealthTargetContext> applicableHealthTargetContexts;
    std::shared_ptr<AbilityUtilityTileTypeFilter> matchHealthChangeTileReq;

    std::vector<AbilityEffectPrevention> abilityEffectPreventions;
    std::vector<ColorType> abilityPreventionColors;
    std::vector<TileSubType> ignorableSubTypes;
    std::vector<TileCharacterEffectType> ignorableOwnerEffects;
    // Works the other way round from the health change lists above: when this one is empty,
    // DoesApplyToAPContext matches no context at all.
    std::vector<APChangeContext> apChangeContexts;
    std::vector<StatusType> affectedStatusTypes;
    ColorType changeAPGainColorTo = ColorType::None;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;

    // Holds pointers, so assigning the vector would share the conditions. CopyFrom treats it apart
    // from the single nested records.
    std::vector<RefPointer<AbilityCondition>> tileEffectConditions;
    bool requireOneCondition = false;
    bool clearTileWhenEffectIsInvalid = false;
    bool isActiveOnTileClear = true;  // It still applies to the group that clears its tile.
};

}  // namespace tsr
