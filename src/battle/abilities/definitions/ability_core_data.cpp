/*
 * Describes to the reflection system how an ability's core data is read, and answers questions
 * about its effects and input patterns. After a read, PostLoad turns the raw rows and the pattern
 * list into lookup tables, and the pattern check relies on those having been built. Template
 * effects are kept apart from the runnable ones: searches by type or name go through the base
 * effects and the named sets, while content gathering covers the templates as well. Updating from
 * another instance writes into the effect objects already held, since raw pointers to them are
 * handed out.
 */
#include "heroes/abilities/ability_core_data.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "content/records/tile_sub_type.h"
#include "core/collections/lists.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "engine/scene/random.h"

namespace tsr {

namespace {

// Throws for a row that does not start with the name of a sub type.
AbilityCoreData::MultiplierRows ParseMultipliers(const Serializable2DList<HString>& rows) {
    // The cells count by position: the first names the sub type, the second is passed on as it was
    // read, and further cells are ignored. Rows keep their order, and a sub type named twice gives
    // two entries, as nothing is merged here.
    AbilityCoreData::MultiplierRows parsed;
    for (const std::vector<HString>& row : rows) {
        const std::optional<TileSubType> subType = ParseEnum<TileSubType>(At(row, 0).ToString());
        if (!subType) {
            ThrowMisuse(fmt::format("\"{}\" is no tile sub type", row[0]));
        }
        parsed.emplace_back(*subType, At(row, 1));
    }
    return parsed;
}

// The base effects, then those of each named set.
std::vector<AbilityEffect*> RunnableEffects(const AbilityCoreData& data) {
    // The pointers are borrowed from the lists in data and last no longer than the effects there.
    // Template effects are not part of the result, so the searches by type and name do not see
    // them either. Two base effects and sets of three and one give six pointers.
    std::vector<AbilityEffect*> all;
    const auto add = [&](const AbilityEffectList& effects) {
        for (const auto& effect : effects) {
            all.push_back(&*effect);
        }
    };
    add(data.effects);
    for (const AbilityEffectList& set : data.tEffects.Values()) {
        add(set);
    }
    return all;
}

}  // namespace

// The hook belongs to this nested type, so its rows are parsed with the entry itself, and
// AbilityCoreData::PostLoad does not walk the list of these entries.
TSR_TYPE(AbilityCoreData::TileStrengthMultiplierByCharacter) {
    TSR_FIELD(affectedChars).Key("AffectedChars");
    TSR_FIELD(tileStrengthMultiplierList).Key("Multipliers");
    type.AfterRead(&AbilityCoreData::TileStrengthMultiplierByCharacter::PostLoad);
}

TSR_TYPE(AbilityCoreData::AbilityUIStatModifier) {
    TSR_FIELD(plusantNamedValue).Key("PlusantNamedValue");
    TSR_FIELD(plusPercentNamedValue).Key("PlusPercentNamedValue");
    TSR_FIELD(plusConstantNamedValue).Key("PlusConstantNamedValue");
    TSR_FIELD(characterStatType).Key("CharacterStatType");
}

TSR_TYPE(AbilityCoreData::ErrorTitleAndBody) {
    TSR_FIELD(title).Key("Title");
    TSR_FIELD(body).Key("Body");
}

// Two entries may spell the same pattern in a different order; ConvertPatternListToTable decides
// which one counts.
TSR_TYPE(AbilityCoreData::PatternAbilityEffectMapping) {
    TSR_FIELD(pattern).Key("Pattern");
    TSR_FIELD(effectSet).Key("EffectSetName");
}

TSR_TYPE(AbilityCoreData::CharacterInputFilter) {
    TSR_FIELD(useAllMatchingAsInput).Key("UseAllMatchingAsInput");
    TSR_FIELD(abilityUpgradeLevelGreaterThan).Key("UpgradeLevelGreaterThan");
    TSR_FIELD(characterFilter).Key("Filter");
}

TSR_TYPE(AbilityCoreData::TileInputFilter) {
    TSR_FIELD(useAllMatchingAsInput).Key("UseAllMatchingAsInput");
    TSR_FIELD(abilityUpgradeLevelGreaterThan).Key("UpgradeLevelGreaterThan");
    TSR_FIELD(tileTypeFilter).Key("Filter");
    TSR_FIELD(constantLocs).Key("Locs");
}

TSR_TYPE(AbilityCoreData::CustomStatusExpiration) {
    TSR_FIELD(effectSet).Key("EffectSet");
    TSR_FIELD(fromStatus).Key("FromStatus");
    TSR_FIELD(toStatus).Key("ToStatus");
}

// The keys are the names used in the data and some differ from the members, such as Patterns for
// validPatternList or EffectsSet for tEffects. A member can be renamed freely, while a changed key
// needs the data changed with it.
TSR_TYPE(AbilityCoreData) {
    TSR_FIELD(charName).Key("Name");
    TSR_FIELD(majorAbilityUpgradeLevels).Key("MajorAbilityUpgradeLevels");
    TSR_FIELD(teamUpEligible).Key("TeamUpEligible");
    TSR_FIELD(bombColor).Key("BombColor");
    TSR_FIELD(toggleInputType).Key("ToggleInput");
    TSR_FIELD(tileListPrompts).Key("TileListPrompts");
    TSR_FIELD(tileListInputType).Key("TileListInput");
    TSR_FIELD(tileListFilters).Key("TileListFilters");
    TSR_FIELD(skipInputIfTileListFilterInvalid).Key("SkipInputIfTileListFilterInvalid");
    TSR_FIELD(tileListInputConditions).Key("TileListInputConditions");
    TSR_FIELD(numTileInputsNamedValue).Key("NumTileInputsNamedValue");
    TSR_FIELD(numTileInputsOneForEvery).Key("NumTileInputsOneForEvery");
    TSR_FIELD(requireExactTileInput).Key("RequireExactTileInput");
    TSR_FIELD(characterChoiceInputType).Key("CharacterChoiceInput");
    TSR_FIELD(characterListFilters).Key("CharacterChoiceFilters");
    TSR_FIELD(skipInputIfCharacterChoiceFilterInvalid).Key("SkipInputIfCharacterChoiceFilterInvalid");
    TSR_FIELD(characterChoiceInputConditions).Key("CharacterChoiceInputConditions");
    TSR_FIELD(effectSetChoiceInputType).Key("EffectsSetChoiceInput");
    TSR_FIELD(effectSetChoices).Key("EffectsSetChoices");
    TSR_FIELD(effectSetChoiceIcons).Key("EffectsSetChoiceIcons").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(effectsSetChoiceBackground)
        .Key("EffectsSetChoiceBackground")
        .With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(effectSetPromptHeader).Key("EffectsSetPromptHeader");
    TSR_FIELD(patternInputType).Key("PatternInputType");
    // Keeps the order written in the data. The lookup table made from it is not registered here
    // and comes from PostLoad.
    TSR_FIELD(validPatternList).Key("Patterns");
    TSR_FIELD(invalidPatternEffects).Key("InvalidPatternEffectSets");
    TSR_FIELD(patternInputChoices).Key("PatternInputChoices");
    TSR_FIELD(patternLength).Key("PatternLength");
    TSR_FIELD(patternPromptHeader).Key("PatternPromptHeader");
    TSR_FIELD(patternAIRealEffectProbability).Key("PatternAIRealEffectProbability");
    TSR_FIELD(activationProblemPriorities).Key("ActivationProblemPriorities");
    TSR_FIELD(activationErrorOverrides).Key("ActivationErrorOverrides");
    TSR_FIELD(uiStatModifiers).Key("UIStatModifiers");
    TSR_FIELD(templateEffects).Key("TemplateEffects");
    TSR_FIELD(effects).Key("Effects");
    TSR_FIELD(tEffects).Key("EffectsSet");
    TSR_FIELD(conditions).Key("Conditions");
    TSR_FIELD(requireConditionTypes).Key("RequireConditions");
    TSR_FIELD(randomFireEligible).Key("RandomFireEligible");
    TSR_FIELD(guardingEligible).Key("GuardingEligible");
    TSR_FIELD(allowStatusImmunity).Key("AllowStatusImmunity");
    TSR_FIELD(allowReviving).Key("AllowReviving");
    TSR_FIELD(changesAbilityLevels).Key("ChangesAbilityLevels");
    TSR_FIELD(changesAbilityCosts).Key("ChangesAbilityCosts");
    TSR_FIELD(changesAbilityNamesAndDescriptions).Key("ChangesAbilityNamesAndDescriptions");
    TSR_FIELD(preventsAbilityEffects).Key("PreventsAbilityEffects");
    TSR_FIELD(resetAbilitySetWhenUnavailable).Key("ResetAbilitySetWhenUnavailable");
    TSR_FIELD(disableTIPPreamble).Key("DisableTIPPreamble");
    TSR_FIELD(checkAllAbilityEffectsPerSet).Key("CheckAllAbilityEffectsPerSet");
    TSR_FIELD(checkAllAbilityEffects).Key("CheckAllAbilityEffects");
    TSR_FIELD(checkIfFollowUpsWillHaveAnEffectPerSet).Key("CheckIfFollowUpsWillHaveAnEffectPerSet");
    TSR_FIELD(checkIfEffectSetWillHaveAnEffect).Key("CheckIfEffectSetWillHaveAnEffect");
    TSR_FIELD(ignoreGameOverChecksPerSet).Key("IgnoreGameOverChecksPerSet");
    TSR_FIELD(ignoreGameOverChecks).Key("IgnoreGameOverChecks");
    TSR_FIELD(requiredAbilityEffectsAND).Key("RequiredAbilityEffectsAND");
    TSR_FIELD(requiredAbilityEffectsOR).Key("RequiredAbilityEffectsOR");
    TSR_FIELD(requiredAbilityEffectTypesAND).Key("RequiredAbilityEffectTypesAND");
    TSR_FIELD(requiredAbilityEffectTypesOR).Key("RequiredAbilityEffectTypesOR");
    // Read as rows of text. The parsed form is not registered, so it exists only once PostLoad has
    // run.
    TSR_FIELD(tileStrengthMultipliers).Key("TileStrengthMultipliers");
    TSR_FIELD(tileStrengthMultiplierByCharacterList).Key("TileStrengthMultipliersByCharacter");
    TSR_FIELD(targetDamageModifiers).Key("TargetDamageModifiers");
    TSR_FIELD(customStatusExpirations).Key("CustomStatusExpirations");
    TSR_FIELD(minAbilityCostModValueName).Key("MinAbilityCostModValueName");
    TSR_FIELD(maxAbilityCostModValueName).Key("MaxAbilityCostModValueName");
    TSR_FIELD(perkIconId).Key("PerkIconId");
    // Has to run after the fields are filled, since it reads validPatternList and
    // tileStrengthMultipliers.
    type.AfterRead(&AbilityCoreData::PostLoad);
}
// For the hero catalogue's table of them, which only declares the class.
TSR_REGISTER_TYPE(SerializableDictionary<HString, AbilityCoreData*>);

// Assigning the whole result replaces the rows of an earlier read, so nothing is cleared first. If
// parsing throws, parsedRows keeps what it had.
void AbilityCoreData::TileStrengthMultiplierByCharacter::PostLoad() {
    parsedRows = ParseMultipliers(tileStrengthMultiplierList);
}

// Both tables are emptied before they are filled, so a second read leaves no teams or patterns
// behind from the first. Code that changes the raw lists later has to call this again, or lookups
// go on answering from the old tables.
void AbilityCoreData::PostLoad() {
    ConvertPatternListToTable();
    parsedTileStrengthMultipliers.Clear();
    for (const auto& [team, rows] : tileStrengthMultipliers) {
        parsedTileStrengthMultipliers.Overwrite(team, ParseMultipliers(rows));
    }
}

// The effects take new values inside the objects this instance already holds, while the other
// members come over by assignment. The second object lets one final assignment cover all members
// without bringing in the effect lists of other.
void AbilityCoreData::CopyFrom(const AbilityCoreData& other) {
    // Tiles on the board point to the effects that made them, so those are updated in place.
    AbilityCoreData updated = other;
    // The order matters: the values of other first go into this instance's effects, and then those
    // lists are put into updated. Without the second step the final move would install the lists
    // from other, and pointers held elsewhere would no longer lead to the effects in use.
    for (const auto table : {&AbilityCoreData::templateEffects, &AbilityCoreData::tEffects}) {
        ICopyableExtensions::PolymorphicCopyFrom(this->*table, other.*table);
        updated.*table = this->*table;
    }
    // The base effects are a single list rather than a table of lists, so they go through the same
    // two steps outside the loop.
    ICopyableExtensions::PolymorphicCopyFrom(effects, other.effects);
    updated.effects = effects;
    *this = std::move(updated);
}

// Templates are asked too, although RunnableEffects leaves them out, so the content they name is
// gathered as well. The effects accept a missing label, but the pictures dereference it, so
// callers have to supply one.
void AbilityCoreData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const AbilityEffectList& set : templateEffects.Values()) {
        for (const auto& effect : set) {
            effect->GetContent(outList, overrideLabel);
        }
    }
    for (const AbilityEffect* effect : RunnableEffects(*this)) {
        effect->GetContent(outList, overrideLabel);
    }
    AddPictures(outList, Deref(overrideLabel), effectSetChoiceIcons);
    AddPicture(outList, Deref(overrideLabel), effectsSetChoiceBackground);
}

// Matches are appended and the vector is not cleared, so the result says whether it holds anything
// at the end. Pass an empty one to learn whether this ability has such an effect: with two entries
// already inside, the answer is true even without a match.
bool AbilityCoreData::GetEffectsByType(HString type, std::vector<AbilityEffect*>& found) const {
    for (AbilityEffect* effect : RunnableEffects(*this)) {
        if (effect->type == type) {
            found.push_back(effect);
        }
    }
    return !found.empty();
}

AbilityEffect* AbilityCoreData::GetEffectByName(HString name) const {
    return ListExtension::Find(RunnableEffects(*this),
                               [&](const AbilityEffect* effect) { return effect->effectName == name; });
}

const SpriteReference& AbilityCoreData::GetEffectSetChoiceIcon(int index) const {
    return (IsValidIndex(effectSetChoiceIcons, index) ? effectSetChoiceIcons[index] : FilePath()).Get();
}

// Sorting makes the id independent of the order of choice: 3,1,2 and 2,3,1 both give "1,2,3". It
// happens in the caller's own vector, so pass a copy where the order still matters. Repeated
// numbers stay in the id, so 1,1,2 differs from 1,2.
HString AbilityCoreData::ConvertPatternToStringID(std::vector<int>& pattern) {
    std::ranges::sort(pattern);
    return HString::Create(ListExtension::ToStringList(pattern, ","));
}

// An empty set name is the sign for no match, so a mapping without an effect set counts as invalid
// too. Both arguments are written to: the pattern comes back sorted, and effectSet is overwritten
// whatever the result.
bool AbilityCoreData::IsValidPatternInput(std::vector<int>& pattern, HString& effectSet) const {
    effectSet = validPatterns[ConvertPatternToStringID(pattern)];
    return !effectSet.IsEmpty();
}

void AbilityCoreData::ConvertPatternListToTable() {
    validPatterns.Clear();
    // Taken by value because making the id sorts the pattern. Through a reference this would
    // reorder validPatternList, whose patterns GetRandomValidPattern returns as written.
    for (PatternAbilityEffectMapping mapping : validPatternList) {
        // Entries that differ only in order share an id: with 1,2 for set A and then 2,1 for set
        // B, the id "1,2" ends up with B.
        validPatterns.Overwrite(ConvertPatternToStringID(mapping.pattern), mapping.effectSet);
    }
}

// Picks from the list and not from the table, so a pattern entered twice has two chances. An empty
// list gives an empty pattern and draws no random number.
std::vector<int> AbilityCoreData::GetRandomValidPattern() const {
    const int count = Count(validPatternList);
    if (count == 0) {
        return {};
    }
    // With four patterns a value of 0.6 becomes 2.4 and is cut to index 2. A value of exactly 1
    // would give 4, one past the end, which the clamp turns into 3.
    const int index = TruncateToInt(Random::Rules().Value() * static_cast<float>(count));
    return validPatternList[std::min(index, count - 1)].pattern;
}

}  // namespace tsr
