#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/character_records.h"
#include "content/records/color_type.h"
#include "core/collections/enum_set.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "engine/base/checked.h"
#include "heroes/abilities/ability_core_data.h"
#include "heroes/abilities/ability_level_data.h"
#include "heroes/abilities/ability_types.h"
#include "heroes/abilities/fwd.h"

namespace tsr {

// A token of an ability's texts that stands for the first colour that a rule yields.
struct ColorInfoDescription {
    HString subToken;
    std::shared_ptr<ColorInfo> colorInfo;
};

// The definition of one ability of one character: its texts, colour, cost and triggers. What it does is in its core
// data, and its numbers are in its level data.
// The battle defines its operations (battle/abilities/definitions/), which reach its comparators and effects, and the
// board and fighter that its named values and texts read.
class AbilityBaseData : public IDynamicContent {
public:
    // What a support needs before one of its perks counts.
    struct PerkRequirementData {
        static constexpr std::string_view ksRankReplacementToken = "${Rank}";
        static constexpr std::string_view ksCategoryReplacementToken = "${Category}";
        static constexpr std::string_view ksLevelReplacementToken = "${Level}";

        // `categories` is any collection of the supported character's category names. A perk that names a category is
        // met by that alone, whatever the level and rank.
        bool MeetsRequirements(int rank, int level, const auto& categories, bool isChampion) const {
            if (requiresChampion && !isChampion) {
                return false;
            }
            if (requiredCategory.IsEmpty()) {
                return level >= requiredLevel && rank >= requiredRank;
            }
            for (const auto& category : categories) {
                if (HString(category) == requiredCategory) {
                    return true;
                }
            }
            return false;
        }
        bool IsSynergyPerk() const { return !requiredCategory.IsEmpty() || requiresChampion; }
        std::string GetLocalizedRequirementDescription() const;
        std::string GetLocalizedSlotTitle() const;

        int requiredLevel = 0;
        int requiredRank = 0;
        HString requiredCategory;
        bool requiresChampion = false;
    };

    // A token that stands for one of the owner's stored variables.
    struct StoredVariableDescription {
        HString subToken;
        HString storedVariableName;
        StoredVariableType storedVariableType{};
    };

    // A token that stands for the characters whom a tile affects.
    struct TileAffectedCharsDescription {
        HString subToken;
        HString tagName;  // Empty for any owner effect.
    };

    using PatternAbilityEffectMapping = AbilityCoreData::PatternAbilityEffectMapping;

    virtual void CopyFrom(const AbilityBaseData& other);
    std::string_view addressableGroupId() const override { return "Characters"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;
    AbilityCoreData* GetCoreData() const { return coreData; }
    // Core data of the same name as that already held is copied into it, so that every holder sees it.
    void SetCoreData(AbilityCoreData* data);
    void SetLevelData(AbilityLevelData* data) { levelData = data; }

    // A name is looked for among the reserved names, the battle's stored values, the owner's stored variables and the
    // level data, in that order. The upgrade modifier applies to whichever answers. Board and owner may be null.
    bool GetNamedValueAsInt(const GameModeGameBoard* board, const Character* owner, HString name, int xpLevel,
                            int upgradeLevel, int& value, bool castIfPossible = false, float downLevelScale = 1,
                            bool castWithRounding = true) const;
    bool GetNamedValueAsFloat(const GameModeGameBoard* board, const Character* owner, HString name, int xpLevel,
                              int upgradeLevel, float& value, float downLevelScale = 1,
                              bool useGetNamedValueAsIntFallback = false) const;
    // Only the battle stores texts.
    bool GetNamedValueAsString(const GameModeGameBoard* board, const Character* owner, HString name,
                               std::string& value) const;
    static bool GetConstReservedIntValue(HString name, int& value);
    // Empty tables when there is no level data.
    const AbilityLevelData& Levels() const;
    const auto& GetNamedValuesTable() const { return Levels().namedValues; }
    const auto& GetNamedValueModifiersTable() const { return Levels().namedValueModifiers; }

    // Fills the tokens of a localised text. Those that need a board, an owner or a context stay when it is null.
    std::string SubstituteAbilityText(int xpLevel, int upgradeLevel, std::string text, Character* owner,
                                      GameModeGameBoard* board, const ActivationContext* context,
                                      float downLevelScale) const;
    std::string SubstituteAffectedChars(GameModeGameBoard* board, const GameBoardTile& tile, std::string text) const;
    void SubstituteTileValues(GameModeGameBoard* board, const GameBoardTile& tile, std::string& text) const {
        text = SubstituteAffectedChars(board, tile, text);
    }
    // A list of names, in which twins on one team are told apart by their positions.
    static std::string LocalizeNames(GameModeGameBoard* board, const std::vector<int>& absoluteIndices);

    GameBoardEventComparator* GetGameBoardEventComparator(GameBoardEventType eventType) const;
    // The types for which the one above finds a comparator.
    EnumSet<GameBoardEventType> GetAnsweredEventTypes() const;
    bool AllowsFiringWhileStatused(StatusType status) const;
    // These two look at the base effects only; the first ignores case.
    bool HasEvent(std::string_view effectName) const;
    AbilityEffect* GetEffectByName(HString effectName) const;
    HString GetEffectSetChoice(int index) const { return At(Core().effectSetChoices, index); }
    std::vector<int> GetRandomValidPattern() const;
    std::vector<int> GetRandomInvalidPattern() const { return {}; }
    const std::vector<MajorAbilityUpgradeLevel>& GetMajorAbilityUpgradeLevels() const;

    const std::string& GetName() const;
    std::string GetLocName() const;
    const std::string& GetDescription() const { return description.ToString(); }
    const std::string& GetNextLevelDescription() const { return nextLevelDescription.ToString(); }
    const std::string& GetTrapDescriptionAllyMatch() const { return trapDescriptionAllyMatch.ToString(); }
    const std::string& GetTrapDescriptionEnemyMatch() const { return trapDescriptionEnemyMatch.ToString(); }
    const std::string& GetAlternateTileDescription() const { return alternateTileDescription.ToString(); }
    const std::string& GetBoardName() const { return boardName.ToString(); }
    const std::string& GetBoardDescription() const { return boardDescription.ToString(); }
    const std::string& GetPerkIconId() const { return perkIconId.ToString(); }
    HString GetCostModifierNamedValue() const { return costModifierNamedValue; }
    ColorType GetColor() const { return color; }
    ColorType GetColorType() const { return color; }
    int GetAbilitySetIndex() const { return abilitySetIndex; }
    int GetChargeCost() const { return chargeCost; }
    ActivationType GetActivationType() const { return activationType; }
    AbilityChargeType GetChargeType() const { return chargeType; }
    int GetMaxUpgradeLevel() const { return maxUpgradeLevel; }
    // These three may be null.
    const PerkRequirementData* GetPerkRequirementData() const { return perkRequirementData.get(); }
    const AbilityConditionCostModifier* GetConditionalModifier() const { return conditionalCostModifier.get(); }
    AbilityEffectInputUtilityOneForEvery* GetCostReductionOneForEvery() const { return costReductionOneForEvery.get(); }

    // What the core data says. Asking throws when there is none.

    const AbilityCoreData& Core() const { return Deref(coreData); }
    bool IsTeamUpEligible() const { return Core().IsTeamUpEligible(); }
    bool IsRandomFireEligible() const { return Core().IsRandomFireEligible(); }
    bool IsGuardingEligible() const { return Core().IsGuardingEligible(); }
    bool AllowsStatusImmunity() const { return Core().AllowsStatusImmunity(); }
    bool AllowsReviving() const { return Core().AllowsReviving(); }
    bool DoesChangeAbilityLevels() const { return Core().DoesChangeAbilityLevels(); }
    bool DoesChangeAbilityCosts() const { return Core().DoesChangeAbilityCosts(); }
    bool DoesChangeAbilityNamesAndDescriptions() const { return Core().DoesChangeAbilityNamesAndDescriptions(); }
    bool DoesPreventAbilityEffects() const { return Core().DoesPreventAbilityEffects(); }
    bool DoesResetAbilitySetWhenUnavailable() const { return Core().DoesResetAbilitySetWhenUnavailable(); }
    bool GetDisableTIPPreamble() const { return Core().GetDisableTIPPreamble(); }
    bool CheckIfFollowUpsWillHaveAnEffect() const { return Core().CheckIfFollowUpsWillHaveAnEffect(); }
    bool IgnoreGameOverChecksInEffectSet() const { return Core().IgnoreGameOverChecksInEffectSet(); }
    bool CheckAllAbilityEffects() const { return Core().CheckAllAbilityEffects(); }
    bool IgnoreGameOverChecksInEffectSet(HString set) const { return Core().IgnoreGameOverChecksInEffectSet(set); }
    bool CheckAllAbilityEffects(HString set) const { return Core().CheckAllAbilityEffects(set); }
    bool CheckIfEffectSetWillHaveAnEffect(HString set) const { return Core().CheckIfEffectSetWillHaveAnEffect(set); }
    const auto& GetRequiredAbilityEffectsAND(HString set) const { return Core().GetRequiredAbilityEffectsAND(set); }
    const auto& GetRequiredAbilityEffectsOR(HString set) const { return Core().GetRequiredAbilityEffectsOR(set); }
    const auto& GetRequiredAbilityEffectTypesAND(HString set) const {
        return Core().GetRequiredAbilityEffectTypesAND(set);
    }
    const auto& GetRequiredAbilityEffectTypesOR(HString set) const {
        return Core().GetRequiredAbilityEffectTypesOR(set);
    }
    const auto& GetEffectsList() const { return Core().GetEffectsList(); }
    const auto& GetEffectsTable() const { return Core().GetEffectsTable(); }
    const auto& GetTemplateEffectsTable() const { return Core().GetTemplateEffectsTable(); }
    const auto& GetConditions() const { return Core().GetConditions(); }
    const auto& GetCustomStatusExpirations() const { return Core().GetCustomStatusExpirations(); }
    const auto& GetTileStrengthMultipliersTable() const { return Core().GetTileStrengthMultipliersTable(); }
    const auto& GetTileStrengthMultiplierByCharacterList() const {
        return Core().GetTileStrengthMultiplierByCharacterList();
    }
    const auto& GetTargetDamageModifiersTable() const { return Core().GetTargetDamageModifiersTable(); }
    const auto& GetActivationProblemPriorities() const { return Core().GetActivationProblemPriorities(); }
    HString GetMinAbilityCostModValueName() const { return Core().GetMinAbilityCostModValueName(); }
    HString GetMaxAbilityCostModValueName() const { return Core().GetMaxAbilityCostModValueName(); }
    ToggleInputType GetToggleInputType() const { return Core().GetToggleInputType(); }
    TileListInputType GetTileListInputType() const { return Core().GetTileListInputType(); }
    const auto& GetTileListPrompts() const { return Core().GetTileListPrompts(); }
    const auto& GetTileListFilters() const { return Core().GetTileListFilters(); }
    const auto& GetTileListInputConditions() const { return Core().GetTileListInputConditions(); }
    HString GetNumTileInputsNamedValue() const { return Core().GetNumTileInputsNamedValue(); }
    const auto& GetNumTileInputsOneForEvery() const { return Core().GetNumTileInputsOneForEvery(); }
    bool RequiresExactTileInput() const { return Core().RequiresExactTileInput(); }
    bool SkipInputIfTileListFilterInvalid() const { return Core().SkipInputIfTileListFilterInvalid(); }
    CharacterChoiceInputType GetCharacterChoiceInputType() const { return Core().GetCharacterChoiceInputType(); }
    const auto& GetCharacterListFilters() const { return Core().GetCharacterListFilters(); }
    const auto& GetCharacterChoiceInputConditions() const { return Core().GetCharacterChoiceInputConditions(); }
    bool SkipInputIfCharacterChoiceFilterInvalid() const { return Core().SkipInputIfCharacterChoiceFilterInvalid(); }
    EffectSetChoiceInputType GetEffectSetChoiceInputType() const { return Core().GetEffectSetChoiceInputType(); }
    const auto& GetEffectSetChoices() const { return Core().GetEffectSetChoices(); }
    HString GetEffectSetPromptHeader() const { return Core().GetEffectSetPromptHeader(); }
    const auto& GetEffectSetChoiceBackground() const { return Core().GetEffectSetChoiceBackground(); }
    PatternInputType GetPatternInputType() const { return Core().GetPatternInputType(); }
    const auto& GetPatternInputChoices() const { return Core().GetPatternInputChoices(); }
    const auto& GetInvalidPatternEffects() const { return Core().GetInvalidPatternEffects(); }
    int GetPatternLength() const { return Core().GetPatternLength(); }
    HString GetPatternPromptHeader() const { return Core().GetPatternPromptHeader(); }
    float GetPatternAIRealEffectProbability() const { return Core().GetPatternAIRealEffectProbability(); }
    ConditionRequirementType GetRequirementType(GameBoardEventType event) const {
        return Core().GetRequirementType(event);
    }
    const SpriteReference& GetEffectSetChoiceIcon(int index) const { return Core().GetEffectSetChoiceIcon(index); }
    bool IsValidPatternInput(std::vector<int>& pattern, HString& effectSet) const {
        return Core().IsValidPatternInput(pattern, effectSet);
    }
    const AbilityCoreData::ErrorTitleAndBody* GetActivationErrorOverride(AbilityActivationResult code) const {
        return Core().GetActivationErrorOverride(code);
    }

    bool loaded = false;
    HString abilityName;
    HString description;
    HString type;  // Scripts are told it when the ability fires.
    ColorType color{};
    int abilitySetIndex = 0;
    int chargeCost = 0;
    HString costModifierNamedValue;
    HString nextLevelDescription;
    ActivationType activationType = ActivationType::Activated;
    AbilityChargeType chargeType = AbilityChargeType::TilesMatched;
    RefPointer<GameBoardEventComparator> comparator;
    std::vector<RefPointer<GameBoardEventComparator>> comparators;
    int maxUpgradeLevel = 0;
    std::vector<StatusType> activateThroughStatuses;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> costReductionOneForEvery;
    std::shared_ptr<AbilityConditionCostModifier> conditionalCostModifier;
    std::vector<MajorAbilityUpgradeLevel> majorAbilityUpgradeLevels;
    HString alternateTileDescription;
    HString trapDescriptionAllyMatch;
    HString trapDescriptionEnemyMatch;
    std::shared_ptr<PerkRequirementData> perkRequirementData;
    std::vector<ColorInfoDescription> colorDescTokens;
    std::vector<StoredVariableDescription> storedVariableDescTokens;
    std::vector<TileAffectedCharsDescription> tileAffectedCharsDescTokens;
    HString boardName;
    HString boardDescription;
    AbilityCoreData* coreData = nullptr;
    AbilityLevelData* levelData = nullptr;  // Null for an ability without numbers.
    HString perkIconId;

    // Shorthands of a character's file, which the catalogue works into `coreData` and `levelData`.
    std::shared_ptr<AbilityCoreData> core;
    SerializableDictionary<HString, float> amounts;  // They grow with the character's level and the ability's.
    SerializableDictionary<HString, int> counts;     // They stay as they are.
    std::shared_ptr<AbilityLevelData> ownLevels;
};

}  // namespace tsr
