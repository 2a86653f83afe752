#include "heroes/abilities/ability_base_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/board/teams/color_info.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"
#include "heroes/character_manager.h"
#include "heroes/status_type.h"

namespace tsr {

namespace {

using Perk = AbilityBaseData::PerkRequirementData;

// The token is the prefix and the first requirement that the perk has.
std::string DescribePerk(const Perk& perk, const std::string& prefix) {
    // Loads the text whose key is the prefix plus the kind, then puts the value in place of the
    // token. For the slot title of a perk with rank 3 the key is "UI_PerkInfo_SlotTitle_Rank", and
    // the token becomes "3".
    const auto fill = [&](const char* kind, std::string_view token, const std::string& value) {
        return ReplaceAll(LocalizationManager::GetString(prefix + kind), token, value);
    };
    // The order of the tests is the order of precedence: category, rank, level, champion. A perk
    // with both a category and a level of 5 is described by its category alone.
    if (!perk.requiredCategory.IsEmpty()) {
        return fill("Category", Perk::ksCategoryReplacementToken,
                    CharacterManager::GetHumanReadableCategoryName(perk.requiredCategory.ToString()));
    }
    // Ranks and levels of 0 or less mean that there is no such requirement.
    if (perk.requiredRank > 0) {
        return fill("Rank", Perk::ksRankReplacementToken, std::to_string(perk.requiredRank));
    }
    if (perk.requiredLevel > 0) {
        return fill("Level", Perk::ksLevelReplacementToken, std::to_string(perk.requiredLevel));
    }
    // The champion text has no token to fill. A perk without any requirement gets an empty text,
    // and no lookup is made.
    return perk.requiresChampion ? LocalizationManager::GetString(prefix + "Champion") : "";
}

}  // namespace

TSR_TYPE(ColorInfoDescription) {
    TSR_FIELD(subToken).Key("SubToken");
    TSR_FIELD(colorInfo).Key("ColorInfo");
}

TSR_TYPE(AbilityBaseData::PerkRequirementData) {
    TSR_FIELD(requiredLevel).Key("RequiredLevel");
    TSR_FIELD(requiredRank).Key("RequiredRank");
    TSR_FIELD(requiredCategory).Key("RequiredCategory");
    TSR_FIELD(requiresChampion).Key("RequiresChampion");
}

TSR_TYPE(AbilityBaseData::StoredVariableDescription) {
    TSR_FIELD(subToken).Key("SubToken");
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
    TSR_FIELD(storedVariableType).Key("StoredVariableType");
}

TSR_TYPE(AbilityBaseData::TileAffectedCharsDescription) {
    TSR_FIELD(subToken).Key("SubToken");
    TSR_FIELD(tagName).Key("TagName");
}

TSR_TYPE(AbilityBaseData) {
    TSR_FIELD(abilityName).Key("Name");
    TSR_FIELD(description).Key("Desc");
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(color).Key("Color");
    TSR_FIELD(abilitySetIndex).Key("AbilitySet");
    TSR_FIELD(chargeCost).Key("ChargeCost");
    TSR_FIELD(costModifierNamedValue).Key("CostModifierNamedValue");
    TSR_FIELD(nextLevelDescription).Key("NextLevelDesc");
    TSR_FIELD(activationType).Key("ActivationType");
    TSR_FIELD(chargeType).Key("ChargeType");
    TSR_FIELD(comparator).Key("ActivationEventComparator");
    TSR_FIELD(comparators).Key("ActivationEventComparators");
    TSR_FIELD(maxUpgradeLevel).Key("MaxUpgradeLevel");
    TSR_FIELD(activateThroughStatuses).Key("ActivateOnlyWhileStatuses");
    TSR_FIELD(costReductionOneForEvery).Key("CostReductionOneForEvery");
    TSR_FIELD(conditionalCostModifier).Key("ConditionalCostModifier");
    TSR_FIELD(majorAbilityUpgradeLevels).Key("MajorAbilityUpgradeLevels");
    TSR_FIELD(alternateTileDescription).Key("AlternateTileDesc");
    TSR_FIELD(trapDescriptionAllyMatch).Key("TrapDescAllyMatch");
    TSR_FIELD(trapDescriptionEnemyMatch).Key("TrapDescEnemyMatch");
    TSR_FIELD(perkRequirementData).Key("PerkRequirementData");
    TSR_FIELD(colorDescTokens).Key("ColorDescTokens");
    TSR_FIELD(storedVariableDescTokens).Key("StoredVariableDescTokens");
    TSR_FIELD(tileAffectedCharsDescTokens).Key("TileAffectedCharsDescTokens");
    TSR_FIELD(boardName).Key("BoardName");
    TSR_FIELD(boardDescription).Key("BoardDesc");
    TSR_FIELD(coreData);
    TSR_FIELD(levelData);
    TSR_FIELD(core);
    TSR_FIELD(amounts);
    TSR_FIELD(counts);
    // Runs after the fields are read, because perkIconId has no key in this block and is taken
    // from the core data. Without core data it stays as it was.
    type.AfterRead([](AbilityBaseData& data) {
        if (data.coreData) {
            data.perkIconId = data.coreData->perkIconId;
        }
    });
}

std::string AbilityBaseData::PerkRequirementData::GetLocalizedRequirementDescription() const {
    return DescribePerk(*this, "UI_PerkInfo_RequirementDescription_");
}

std::string AbilityBaseData::PerkRequirementData::GetLocalizedSlotTitle() const {
    return DescribePerk(*this, "UI_PerkInfo_SlotTitle_");
}

// Copies the plain members through a temporary, while the comparators, core data and level data
// are updated through this object's own pointers. Core or level data that the other object lacks
// is kept, not cleared.
void AbilityBaseData::CopyFrom(const AbilityBaseData& other) {
    AbilityBaseData updated = other;
    ICopyableExtensions::PolymorphicCopyFrom(comparator, other.comparator);
    ICopyableExtensions::PolymorphicCopyFrom(comparators, other.comparators);
    if (other.coreData) {
        ICopyableExtensions::CopyFrom(coreData, other.coreData);
    }
    if (other.levelData) {
        ICopyableExtensions::CopyFrom(levelData, other.levelData);
    }
    // The temporary still holds the other object's four members at this point. Without these
    // assignments the final move would overwrite the results of the calls above with them.
    updated.comparator = comparator;
    updated.comparators = comparators;
    updated.coreData = coreData;
    updated.levelData = levelData;
    *this = std::move(updated);
}

void AbilityBaseData::SetCoreData(AbilityCoreData* data) {
    // Data for the same named character is copied into the existing object, so its pointer stays
    // the same for whoever else holds it. Otherwise the pointer is replaced, and null clears it.
    // An empty charName never counts as the same character.
    if (coreData && data && !data->charName.IsEmpty() && coreData->charName == data->charName) {
        coreData->CopyFrom(*data);
    } else {
        coreData = data;
    }
}

void AbilityBaseData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // Only the core data contributes content; without it the list is left untouched.
    if (coreData) {
        coreData->GetContent(outList, overrideLabel);
    }
}

const AbilityLevelData& AbilityBaseData::Levels() const {
    // One shared constant stands in for missing level data, so callers get a valid reference and
    // need no null check.
    static const AbilityLevelData kNoValues;
    return levelData ? *levelData : kNoValues;
}

const std::string& AbilityBaseData::GetName() const {
    // The definition's own name wins, and the core data is asked only when that name is empty.
    // GetLocName uses the result as its localization key.
    return abilityName.IsEmpty() && coreData ? coreData->GetName() : abilityName.ToString();
}

std::string AbilityBaseData::GetLocName() const {
    return LocalizationManager::GetString(GetName());
}

const std::vector<MajorAbilityUpgradeLevel>& AbilityBaseData::GetMajorAbilityUpgradeLevels() const {
    // The core data's list replaces an empty list of its own; the two are never merged.
    return majorAbilityUpgradeLevels.empty() && coreData ? coreData->majorAbilityUpgradeLevels
                                                         : majorAbilityUpgradeLevels;
}

GameBoardEventComparator* AbilityBaseData::GetGameBoardEventComparator(GameBoardEventType eventType) const {
    // The single comparator goes before the list, and within the list the first match wins, so a
    // later entry of the same type is not reached. The result still belongs to this definition,
    // and the caller must not delete it.
    if (comparator && comparator->type == eventType) {
        return comparator.GetValue();
    }
    for (const auto& candidate : comparators) {
        if (candidate && candidate->type == eventType) {
            return candidate.GetValue();
        }
    }
    return nullptr;
}

// Adding event types until Count reaches 63 stops the build here, before GetAnsweredEventTypes
// could go past what the set holds.
static_assert(static_cast<int>(GameBoardEventType::Count) < 63, "the event types fit in one EnumSet");

// Gathers the types from the same comparators that GetGameBoardEventComparator searches, so a type
// is in the set exactly when that lookup finds something. The two must be changed together.
EnumSet<GameBoardEventType> AbilityBaseData::GetAnsweredEventTypes() const {
    EnumSet<GameBoardEventType> types;
    if (comparator) {
        types.Add(comparator->type);
    }
    for (const auto& candidate : comparators) {
        if (candidate) {
            types.Add(candidate->type);
        }
    }
    return types;
}

bool AbilityBaseData::AllowsFiringWhileStatused(StatusType status) const {
    // A list of its own replaces the defaults below instead of adding to them. If it holds only
    // Invisible, a character with status None may not fire.
    if (!activateThroughStatuses.empty()) {
        return ListExtension::Contains(activateThroughStatuses, status);
    }
    return status == StatusType::None || status == StatusType::Invisible || status == StatusType::InvisibleNoTile;
}

bool AbilityBaseData::HasEvent(std::string_view effectName) const {
    // Compares names without regard to case, whereas GetEffectByName relies on HString equality.
    // Both dereference each effect, so the list must not contain null entries.
    return std::ranges::any_of(GetEffectsList(), [&](const RefPointer<AbilityEffect>& effect) {
        return EqualsIgnoreCase(effect->effectName.ToString(), effectName);
    });
}

AbilityEffect* AbilityBaseData::GetEffectByName(HString effectName) const {
    // The first effect with the name is returned, so later ones that share it cannot be reached
    // this way.
    for (const auto& effect : GetEffectsList()) {
        if (effect->effectName == effectName) {
            return effect.GetValue();
        }
    }
    return nullptr;
}

std::vector<int> AbilityBaseData::GetRandomValidPattern() const {
    const auto& patterns = Core().validPatternList;
    // Returning early avoids a modulo by zero below and leaves the random generator untouched.
    if (patterns.empty()) {
        return {};
    }
    // The remainder brings the draw into the list's range: with 4 patterns, a draw of 10 picks
    // index 2. The pattern is returned by value, so the caller may change it without affecting the
    // core data.
    return patterns[Random::Rules().Range(0, 32768) % Count(patterns)].pattern;
}

}  // namespace tsr
