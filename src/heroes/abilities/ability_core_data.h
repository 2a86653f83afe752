/*
 * Holds what an ability asks for, checks and does as plain public fields, with getters in front of
 * them. Most settings of an effect set are spread over parallel tables keyed by the set's name,
 * and a set without an entry reads as empty or false. The valid patterns and the parsed tile
 * multipliers are derived from lists written by hand, so PostLoad has to run after the fields are
 * filled and before those tables are read. Effects, filters and conditions are held through
 * pointers, and the look-ups that return a plain pointer give no ownership with it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/ability_activation_result.h"
#include "content/records/character_records.h"
#include "content/records/character_stat_type.h"
#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "core/collections/serializable_2d_list.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "heroes/abilities/ability_types.h"
#include "heroes/abilities/fwd.h"
#include "heroes/abilities/target_damage_modifier.h"
#include "heroes/abilities/tile_prompt.h"

namespace tsr {

// What an ability does: its inputs, conditions and effects. Several definitions may share one.
// The battle defines its operations (battle/abilities/definitions/), which reach those effects and inputs.
class AbilityCoreData : public IDynamicContent {
public:
    // Tile sub types, each with the name of the value that strengthens it.
    using MultiplierRows = std::vector<std::pair<TileSubType, HString>>;

    // Strengthens the special tiles of some characters.
    struct TileStrengthMultiplierByCharacter {
        // Borrowed from the shared pointer below and null while none is set, so a caller must not
        // keep it longer than this record.
        const AbilityEffectInputCharacter* GetAffectedCharacters() const { return affectedChars.get(); }
        // Returns the parsed rows and not the list as written, so it stays empty until the rows
        // have been derived.
        const MultiplierRows& GetTileStrengthMultiplierList() const { return parsedRows; }
        // A plain assignment: the parsed rows come along and need no second parse, while the copy
        // and the original share one affectedChars object.
        void CopyFrom(const TileStrengthMultiplierByCharacter& other) { *this = other; }
        void PostLoad();

        std::shared_ptr<AbilityEffectInputCharacter> affectedChars;
        // The rows as written, with the tile sub type still a name. Code that changes them has to
        // bring parsedRows up to date, because the getter reads only those.
        Serializable2DList<HString> tileStrengthMultiplierList;
        MultiplierRows parsedRows;
    };

    // A stat that the character screens show changed by the ability.
    struct AbilityUIStatModifier {
        CharacterStatType GetCharacterStatToModify() const { return characterStatType; }
        // The percent name alone decides the kind. If both names are given, the modifier is a
        // percentage and the constant is ignored.
        bool IsPercentage() const { return !plusPercentNamedValue.IsEmpty(); }
        // With neither name set this returns the empty constant name, so a caller should be ready
        // for an empty result.
        HString GetNamedValueForModification() const {
            return IsPercentage() ? plusPercentNamedValue : plusConstantNamedValue;
        }

        HString plusantNamedValue;
        HString plusPercentNamedValue;
        HString plusConstantNamedValue;
        CharacterStatType characterStatType = CharacterStatType::Count;
    };

    // The tokens of an error message.
    struct ErrorTitleAndBody {
        HString title;
        HString body;
    };

    // A valid pattern, and the effect set that it selects.
    struct PatternAbilityEffectMapping {
        std::vector<int> pattern;
        HString effectSet;
    };

    // The characters that may be chosen above an upgrade level.
    struct CharacterInputFilter {
        // Copies the pointer to the filter and not the filter itself, so a change made through one
        // copy shows in the other.
        void CopyFrom(const CharacterInputFilter& other) { *this = other; }

        bool useAllMatchingAsInput = false;
        int abilityUpgradeLevelGreaterThan = 0;
        std::shared_ptr<AbilityUtilityCharacterFilter> characterFilter;
    };

    // The tiles that may be chosen above an upgrade level.
    struct TileInputFilter {
        // The tile type filter is shared between the copies, as in CharacterInputFilter.
        void CopyFrom(const TileInputFilter& other) { *this = other; }

        bool useAllMatchingAsInput = false;
        int abilityUpgradeLevelGreaterThan = 0;
        std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;
        Serializable2DList<int> constantLocs;  // Rows of x and y. Empty for the whole board.
    };

    // An effect set that runs when the owner's status changes.
    struct CustomStatusExpiration {
        int abilitySlot = 0;  // The character fills these two into its own copy.
        int abilitySet = 0;
        HString effectSet;
        // The shared forward header only declares this enum, so the braces set it to zero without
        // naming one of its values.
        StatusType fromStatus{};
        StatusType toStatus{};
    };

    // Keyed by the name of an effect set. A new setting for sets gets a table of its own, and
    // renaming a set means renaming its key in each table that mentions it.
    template <class T>
    using PerEffectSet = SerializableDictionary<HString, T>;

    // Virtual, so that a derived class can copy its own fields along with these.
    virtual void CopyFrom(const AbilityCoreData& other);
    std::string_view addressableGroupId() const override { return "Characters"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;
    // Derives the tables that are never written by hand.
    void PostLoad();

    // These search the base effects and then the named sets, but not the templates.
    bool GetEffectsByType(HString type, std::vector<AbilityEffect*>& found) const;
    // The effect still belongs to the lists in this object, so the pointer is good only while
    // those lists hold it.
    AbilityEffect* GetEffectByName(HString name) const;

    // A pattern matches whatever the order of its symbols: these two sort the list that they are given.
    static HString ConvertPatternToStringID(std::vector<int>& pattern);
    // Reorders the caller's list, so pass a copy if the order in which the symbols were entered
    // still matters. Inputs of 3, 1, 2 and 2, 3, 1 end in the same order and therefore give the
    // same ID. The name of the chosen set comes back through effectSet.
    bool IsValidPatternInput(std::vector<int>& pattern, HString& effectSet) const;
    // Has to run again whenever validPatternList changes, or matching goes on with the old
    // patterns.
    void ConvertPatternListToTable();
    std::vector<int> GetRandomValidPattern() const;
    std::vector<int> GetRandomInvalidPattern() const { return {}; }

    // These three are const look-ups: asking for a set that the table does not mention gives false
    // and adds no entry.
    bool CheckAllAbilityEffects(HString set) const { return checkAllAbilityEffects[set]; }
    bool CheckIfEffectSetWillHaveAnEffect(HString set) const { return checkIfEffectSetWillHaveAnEffect[set]; }
    bool IgnoreGameOverChecksInEffectSet(HString set) const { return ignoreGameOverChecks[set]; }
    // Each is empty for a set that has no such list.
    const auto& GetRequiredAbilityEffectsAND(HString set) const { return requiredAbilityEffectsAND[set]; }
    const auto& GetRequiredAbilityEffectsOR(HString set) const { return requiredAbilityEffectsOR[set]; }
    // Names types of effects, where the two getters above name single effects. The four tables are
    // independent, so a set may have entries in several of them.
    const auto& GetRequiredAbilityEffectTypesAND(HString set) const { return requiredAbilityEffectTypesAND[set]; }
    const auto& GetRequiredAbilityEffectTypesOR(HString set) const { return requiredAbilityEffectTypesOR[set]; }
    // An event type without an entry gives the enum's first value, RequireAll, so conditions
    // listed for it must all hold unless the data says otherwise.
    ConditionRequirementType GetRequirementType(GameBoardEventType type) const { return requireConditionTypes[type]; }
    // A pointer, so that a caller can tell a code without an override, which gives null, from an
    // override whose texts are empty. It points into the table and must not outlive it.
    const ErrorTitleAndBody* GetActivationErrorOverride(AbilityActivationResult code) const {
        return activationErrorOverrides.Lookup(code);
    }
    // Not set for a choice that has no icon.
    const SpriteReference& GetEffectSetChoiceIcon(int index) const;

    const std::string& GetName() const { return charName.ToString(); }
    HString GetPerkIconId() const { return perkIconId; }
    ColorType GetBombColor() const { return bombColor; }
    const auto& GetMajorAbilityUpgradeLevels() const { return majorAbilityUpgradeLevels; }
    const auto& GetUIStatModifierList() const { return uiStatModifiers; }
    bool IsTeamUpEligible() const { return teamUpEligible; }
    bool IsRandomFireEligible() const { return randomFireEligible; }
    bool IsGuardingEligible() const { return guardingEligible; }
    bool AllowsStatusImmunity() const { return allowStatusImmunity; }
    bool AllowsReviving() const { return allowReviving; }
    bool DoesChangeAbilityLevels() const { return changesAbilityLevels; }
    bool DoesChangeAbilityCosts() const { return changesAbilityCosts; }
    bool DoesChangeAbilityNamesAndDescriptions() const { return changesAbilityNamesAndDescriptions; }
    bool DoesPreventAbilityEffects() const { return preventsAbilityEffects; }
    bool DoesResetAbilitySetWhenUnavailable() const { return resetAbilitySetWhenUnavailable; }
    bool GetDisableTIPPreamble() const { return disableTIPPreamble; }
    bool CheckIfFollowUpsWillHaveAnEffect() const { return checkIfFollowUpsWillHaveAnEffectPerSet; }
    // Without an argument this returns the single PerSet flag, while the overload that takes a set
    // reads the table. Neither falls back on the other. IgnoreGameOverChecksInEffectSet has the
    // same two forms.
    bool CheckAllAbilityEffects() const { return checkAllAbilityEffectsPerSet; }
    bool IgnoreGameOverChecksInEffectSet() const { return ignoreGameOverChecksPerSet; }
    // Only the base effects. Code that must see the effects of the named sets as well has to walk
    // GetEffectsTable too.
    const auto& GetEffectsList() const { return effects; }
    const auto& GetEffectsTable() const { return tEffects; }
    const auto& GetTemplateEffectsTable() const { return templateEffects; }
    const auto& GetConditions() const { return conditions; }
    const auto& GetCustomStatusExpirations() const { return customStatusExpirations; }
    // Hands out the rows as written, unlike the getter of TileStrengthMultiplierByCharacter, which
    // returns the parsed ones.
    const auto& GetTileStrengthMultipliersTable() const { return tileStrengthMultipliers; }
    const auto& GetTileStrengthMultiplierByCharacterList() const { return tileStrengthMultiplierByCharacterList; }
    const auto& GetTargetDamageModifiersTable() const { return targetDamageModifiers; }
    const auto& GetActivationProblemPriorities() const { return activationProblemPriorities; }
    HString GetMinAbilityCostModValueName() const { return minAbilityCostModValueName; }
    HString GetMaxAbilityCostModValueName() const { return maxAbilityCostModValueName; }
    ToggleInputType GetToggleInputType() const { return toggleInputType; }
    TileListInputType GetTileListInputType() const { return tileListInputType; }
    const auto& GetTileListPrompts() const { return tileListPrompts; }
    const auto& GetTileListFilters() const { return tileListFilters; }
    const auto& GetTileListInputConditions() const { return tileListInputConditions; }
    HString GetNumTileInputsNamedValue() const { return numTileInputsNamedValue; }
    // Null when the number of tiles does not depend on a count of something, so test it before
    // use.
    const auto& GetNumTileInputsOneForEvery() const { return numTileInputsOneForEvery; }
    bool RequiresExactTileInput() const { return requireExactTileInput; }
    bool SkipInputIfTileListFilterInvalid() const { return skipInputIfTileListFilterInvalid; }
    CharacterChoiceInputType GetCharacterChoiceInputType() const { return characterChoiceInputType; }
    const auto& GetCharacterListFilters() const { return characterListFilters; }
    const auto& GetCharacterChoiceInputConditions() const { return characterChoiceInputConditions; }
    bool SkipInputIfCharacterChoiceFilterInvalid() const { return skipInputIfCharacterChoiceFilterInvalid; }
    EffectSetChoiceInputType GetEffectSetChoiceInputType() const { return effectSetChoiceInputType; }
    const auto& GetEffectSetChoices() const { return effectSetChoices; }
    HString GetEffectSetPromptHeader() const { return effectSetPromptHeader; }
    const auto& GetEffectSetChoiceBackground() const { return effectsSetChoiceBackground.Get(); }
    PatternInputType GetPatternInputType() const { return patternInputType; }
    const auto& GetPatternInputChoices() const { return patternInputChoices; }
    const auto& GetInvalidPatternEffects() const { return invalidPatternEffects; }
    int GetPatternLength() const { return patternLength; }
    HString GetPatternPromptHeader() const { return patternPromptHeader; }
    float GetPatternAIRealEffectProbability() const { return patternAIRealEffectProbability; }

    bool loaded = false;
    HString charName;  // The name of a definition that has none.
    std::vector<MajorAbilityUpgradeLevel> majorAbilityUpgradeLevels;
    bool teamUpEligible = false;
    ColorType bombColor = ColorType::None;
    ToggleInputType toggleInputType = ToggleInputType::None;

    std::vector<TilePrompt> tileListPrompts;
    TileListInputType tileListInputType = TileListInputType::None;
    std::vector<TileInputFilter> tileListFilters;
    bool skipInputIfTileListFilterInvalid = false;
    AbilityConditionList tileListInputConditions;
    // Names a value rather than holding a number, so the number of tiles can follow the ability's
    // levels.
    HString numTileInputsNamedValue;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> numTileInputsOneForEvery;
    bool requireExactTileInput = false;

    CharacterChoiceInputType characterChoiceInputType = CharacterChoiceInputType::None;
    std::vector<CharacterInputFilter> characterListFilters;
    bool skipInputIfCharacterChoiceFilterInvalid = false;
    AbilityConditionList characterChoiceInputConditions;

    EffectSetChoiceInputType effectSetChoiceInputType = EffectSetChoiceInputType::None;
    std::vector<HString> effectSetChoices;
    // Matched to effectSetChoices by position: the icon at index 2 belongs to the third choice.
    // Insert, remove or reorder in both lists together.
    std::vector<FilePath> effectSetChoiceIcons;
    FilePath effectsSetChoiceBackground;
    HString effectSetPromptHeader;

    PatternInputType patternInputType = PatternInputType::None;
    // The patterns as written. Matching goes through validPatterns, which is built from this list.
    std::vector<PatternAbilityEffectMapping> validPatternList;
    std::vector<HString> invalidPatternEffects;
    std::vector<HString> patternInputChoices;
    int patternLength = 0;
    HString patternPromptHeader;
    // A probability, so it runs from 0 to 1.
    float patternAIRealEffectProbability = 0;
    // From the ID of a sorted pattern to the name of its effect set. A key made from an unsorted
    // pattern would not be found.
    SerializableDictionary<HString, HString> validPatterns;  // Derived.

    std::vector<AbilityActivationResult> activationProblemPriorities;
    SerializableDictionary<AbilityActivationResult, ErrorTitleAndBody> activationErrorOverrides;
    std::vector<AbilityUIStatModifier> uiStatModifiers;

    PerEffectSet<AbilityEffectList> templateEffects;
    AbilityEffectList effects;
    // The named sets. The base effects above have no name and are not repeated here.
    PerEffectSet<AbilityEffectList> tEffects;
    SerializableDictionary<GameBoardEventType, AbilityConditionList> conditions;
    // Goes with conditions by event type: that table lists what is asked, and this one says how
    // the answers combine.
    SerializableDictionary<GameBoardEventType, ConditionRequirementType> requireConditionTypes;

    bool randomFireEligible = false;
    bool guardingEligible = false;
    bool allowStatusImmunity = false;
    bool allowReviving = false;
    bool changesAbilityLevels = false;
    bool changesAbilityCosts = false;
    // Starts true, unlike the other flags in this group, so an ability that leaves names and
    // descriptions alone has to say so in its data.
    bool changesAbilityNamesAndDescriptions = true;
    bool preventsAbilityEffects = false;
    bool resetAbilitySetWhenUnavailable = false;
    bool disableTIPPreamble = false;
    bool checkAllAbilityEffectsPerSet = false;
    PerEffectSet<bool> checkAllAbilityEffects;
    bool checkIfFollowUpsWillHaveAnEffectPerSet = false;
    PerEffectSet<bool> checkIfEffectSetWillHaveAnEffect;
    bool ignoreGameOverChecksPerSet = false;
    PerEffectSet<bool> ignoreGameOverChecks;
    PerEffectSet<std::vector<HString>> requiredAbilityEffectsAND;
    PerEffectSet<std::vector<HString>> requiredAbilityEffectsOR;
    PerEffectSet<std::vector<HString>> requiredAbilityEffectTypesAND;
    PerEffectSet<std::vector<HString>> requiredAbilityEffectTypesOR;

    SerializableDictionary<TeamType, Serializable2DList<HString>> tileStrengthMultipliers;
    // The same teams as the table above, with each row turned into a tile sub type and a value
    // name. It goes stale if the written rows change without a new PostLoad.
    SerializableDictionary<TeamType, MultiplierRows> parsedTileStrengthMultipliers;  // Derived.
    std::vector<TileStrengthMultiplierByCharacter> tileStrengthMultiplierByCharacterList;
    // A team may have several modifiers, each with its own target types.
    SerializableDictionary<TeamType, std::vector<TargetDamageModifier>> targetDamageModifiers;
    std::vector<CustomStatusExpiration> customStatusExpirations;
    // The names of the values that bound a cost change, not the bounds themselves.
    HString minAbilityCostModValueName;
    HString maxAbilityCostModValueName;
    HString perkIconId;
};

}  // namespace tsr
