/*
 * Ties each field of an owner effect's definition to its key in the data, and holds the operations
 * that need the nested types in full: a copy that keeps nested records in place, the match against
 * AP change contexts, the one-for-every count and the choice of characters. The fields are
 * described here and read through the header's getters. CopyFrom is the one method here that
 * changes the definition; the others read it or, like FindChars, work on their arguments alone.
 */
#include "battle/board/owner_effects/tile_character_effect_data.h"

#include <algorithm>

#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/teams/color_info.h"
#include "core/dictionary/dictionary_reflection.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

// The keys belong to the data format and do not all follow the member names: effectType goes by
// Type, isIntValue by IntValue and tileTypeFilter by GeneralTileTypes. A member can be renamed as
// long as its key stays. A new member needs a line here as well as in the header.
TSR_TYPE(TileCharacterEffectData) {
    TSR_FIELD(effectType).Key("Type").With(EnumConverter());
    TSR_FIELD(valueName).Key("ValueName");
    TSR_FIELD(valueNameNotStored).Key("ValueNameNotStored");
    TSR_FIELD(isIntValue).Key("IntValue");
    TSR_FIELD(isFloatValue).Key("FloatValue");
    TSR_FIELD(minTurnsValueName).Key("MinTurnsValueName");
    TSR_FIELD(stacks).Key("Stacks");
    TSR_FIELD(allowValueModification).Key("AllowValueModification");
    TSR_FIELD(useIndefinitely).Key("UseIndefinitely");
    TSR_FIELD(causedByChars).Key("CausedByChars");
    TSR_FIELD(affectedChars).Key("AffectedChars");
    TSR_FIELD(causedByCharsNotStored).Key("CausedByCharsNotStored");
    TSR_FIELD(affectedCharsNotStored).Key("AffectedCharsNotStored");
    TSR_FIELD(useCount).Key("UseCount");
    TSR_FIELD(generalEffectSet).Key("GeneralEffectSet");
    TSR_FIELD(decrementEffectSet).Key("DecrementEffectSet");
    TSR_FIELD(decrementNoBoardResolveEffectSet).Key("DecrementNoBoardResolveEffectSet");
    TSR_FIELD(expirationEffectSet).Key("ExpirationEffectSet");
    TSR_FIELD(expirationNoBoardResolveEffectSet).Key("ExpirationNoBoardResolveEffectSet");
    TSR_FIELD(tagName).Key("TagName");
    TSR_FIELD(affectedColors).Key("AffectedColors").With(EnumConverter());
    TSR_FIELD(affectedColorInfo).Key("AffectedColorInfo");
    TSR_FIELD(targetLocation).Key("TargetLocation");
    TSR_FIELD(doesTargetOnlyRow).Key("DoesTargetOnlyRow");
    TSR_FIELD(doesTargetOnlyCol).Key("DoesTargetOnlyCol");
    TSR_FIELD(baseThreshold).Key("BaseThreshold");
    TSR_FIELD(cumulativeThreshold).Key("CumulativeThreshold");
    // The converter is wrapped in Dict because the enum is the table's key, while its values are
    // plain names.
    TSR_FIELD(abilityLevelDeltaTable).Key("AbilityLevelDeltaTable").With(Dict(EnumConverter()));
    TSR_FIELD(thresholdCompareType).Key("ThresholdCompareType").With(EnumConverter());
    TSR_FIELD(applicableEventTypes).Key("ApplicableEventTypes").With(EnumConverter());
    TSR_FIELD(applicableHealthChangeContexts).Key("ApplicableHealthChangeContexts").With(EnumConverter());
    TSR_FIELD(applicableHealthTargetContexts).Key("ApplicableHealthTargetContexts").With(EnumConverter());
    TSR_FIELD(abilityEffectPreventions).Key("AbilityEffectPreventions");
    TSR_FIELD(ignorableSubTypes).Key("IgnorableSubTypes").With(EnumConverter());
    TSR_FIELD(ignorableOwnerEffects).Key("IgnorableOwnerEffects").With(EnumConverter());
    TSR_FIELD(clearTileWhenEffectIsInvalid).Key("ClearTileWhenEffectIsInvalid");
    TSR_FIELD(tileEffectConditions).Key("TileEffectConditions");
    TSR_FIELD(requireOneCondition).Key("RequireOneCondition");
    TSR_FIELD(apChangeContexts).Key("APChangeContexts").With(EnumConverter());
    TSR_FIELD(abilityPreventionColors).Key("AbilityPreventionColors").With(EnumConverter());
    TSR_FIELD(isActiveOnTileClear).Key("IsActiveOnTileClear");
    TSR_FIELD(oneForEvery).Key("OneForEvery");
    TSR_FIELD(affectedStatusTypes).Key("AffectedStatusTypes").With(EnumConverter());
    TSR_FIELD(changeAPGainColorTo).Key("ChangeAPGainColorTo").With(EnumConverter());
    TSR_FIELD(tileTypeFilter).Key("GeneralTileTypes");
    TSR_FIELD(matchHealthChangeTileReq).Key("MatchHealthChangeTileRequirement");
}

void TileCharacterEffectData::CopyFrom(const TileCharacterEffectData& other) {
    // The nested records that exist already stay, and take the other's content.
    const TileCharacterEffectData before = *this;
    *this = other;
    // The assignment above leaves this definition pointing at the other's nested records. So each
    // listed member first gets its old pointer back, which `before` has kept alive, and only then
    // takes over the content.
    const auto updateInPlace = [&](auto... members) {
        ((this->*members = before.*members, ICopyableExtensions::CopyFrom(this->*members, other.*members)), ...);
    };
    using Data = TileCharacterEffectData;
    // A new member that points to a nested record belongs in this list; left out, it would stay
    // shared with the other definition.
    updateInPlace(&Data::causedByChars, &Data::affectedChars, &Data::causedByCharsNotStored,
                  &Data::affectedCharsNotStored, &Data::affectedColorInfo, &Data::oneForEvery, &Data::tileTypeFilter,
                  &Data::matchHealthChangeTileReq);
    // The conditions are a vector of pointers, so they take a separate call, but the order is the
    // same: the old list comes back first, then it is updated.
    tileEffectConditions = before.tileEffectConditions;
    ICopyableExtensions::PolymorphicCopyFrom(tileEffectConditions, other.tileEffectConditions);
}

bool TileCharacterEffectData::DoesApplyToAPContext(APChangeContext context) const {
    // One matching entry is enough, and the search stops there.
    return std::ranges::any_of(apChangeContexts, [context](APChangeContext listed) {
        return APChangeContextExtension::Matches(listed, context);
    });
}

float TileCharacterEffectData::GetCountOneForEvery(Ability* ability, Character* owner, GameModeGameBoard* board,
                                                   const GameBoardEventPtr& event) const {
    // Without a record the count is 0, not 1. As the count multiplies the effect's value, a caller
    // should ask HasCountOneForEvery first, or a value of 50 would come out as 0.
    return oneForEvery ? static_cast<float>(oneForEvery->GetCount(ability, owner, board, event)) : 0;
}

std::vector<int> TileCharacterEffectData::FindChars(GameModeGameBoard* board, AbilityEffectInputCharacter* input,
                                                    Ability* ability, Character* owner) {
    std::vector<int> indices;
    if (input) {
        // GetChars fills two lists. This one is needed for the call, but only the absolute indices
        // are returned.
        std::vector<TeamCharIndex> unused;
        input->GetChars(board, unused, indices, ability, owner);
    }
    return indices;
}

}  // namespace tsr
