/*
 * Decides yes-or-no questions about characters in a battle, such as their health, status, team or
 * damage dealt. ConditionOf::Evaluate packs the board, event, ability and owner into a
 * ConditionQuery and calls the struct's Holds, which looks up the named numbers through the
 * ability, resolves an input or filter into characters, and compares. Holds is const and keeps
 * nothing between calls, so an answer depends on the configured fields and the query alone. A
 * number that cannot be read makes the condition false instead of being replaced by a default.
 * Each TSR_TYPE block ties the struct's fields to their data keys, so a new configurable field
 * needs an entry there too.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/conditions/condition_of.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/abilities/selector_type.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/teams/color_info.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/compare_sets.h"
#include "core/collections/lists.h"
#include "core/values/compare_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "heroes/status_type.h"

namespace tsr {

// Every ability of these colours that the characters have is at such a level.
struct AbilityConditionAbilityLevel final : ConditionOf<AbilityConditionAbilityLevel> {
    // Tests each colour on each character and stops at the first pair that fails. With
    // GreaterThanOrEqualTo and a target of 3, abilities at levels 3 and 5 pass, while one at level
    // 2 makes the whole condition false.
    bool Holds(const ConditionQuery& query) const {
        const std::optional<int> target = query.Int(targetLevelValueName);
        // The owner has to be checked before Colors is called below, because Colors dereferences
        // it whenever a rule is given.
        if (!query.owner || !colorInfo || !target) {
            return false;
        }
        const std::vector<Character*> characters = query.Characters(charFilter.get());
        // Without this check the loops would find no failing pair in an empty list, and the
        // condition would hold for nobody.
        if (characters.empty()) {
            return false;
        }
        for (const ColorType color : query.Colors(colorInfo.get())) {
            for (const Character* character : characters) {
                int slot = 0;
                int visibleSlot = 0;
                // A character without an ability of the colour is skipped, not failed, so the
                // condition also holds when none of them has one. The call needs the two index
                // variables, but their values are not used afterwards.
                if (character->GetAbilityIndexByColor(color, slot, visibleSlot) &&
                    !CompareTypeExtension::Compare(compareType, character->GetAbilityUpgradeLevelByColor(color),
                                                   *target)) {
                    return false;
                }
            }
        }
        return true;
    }

    std::shared_ptr<AbilityEffectInputCharacter> charFilter;
    std::shared_ptr<ColorInfo> colorInfo;
    // Names the value that the ability is asked for; it is not the level itself. Without an
    // ability there is nothing to ask, and the condition is false.
    HString targetLevelValueName;
    CompareType compareType = CompareType::Equals;
};

// Keys need not match the member names: charFilter is bound to "Character". A member can be
// renamed freely, but a changed key no longer fits existing data.
TSR_TYPE(AbilityConditionAbilityLevel, AbilityCondition) {
    TSR_FIELD(charFilter).Key("Character");
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(targetLevelValueName).Key("TargetLevelValueName");
    TSR_FIELD(compareType).Key("CompareType");
}

// One of the characters has an ability of a listed colour at such a level.
struct AbilityConditionHasAbility final : ConditionOf<AbilityConditionHasAbility> {
    // One matching ability on one character settles it. With the default GreaterThan and a level
    // of 2, an ability at level 2 does not match and one at level 3 does.
    bool Holds(const ConditionQuery& query) const {
        const std::optional<int> level = query.Int(abilityLevel);
        if (!level) {
            return false;
        }
        for (const Character* character : query.Characters(characters.get())) {
            for (const Ability* ability : character->GetAllAbilities()) {
                // Empty entries in the ability list are passed over. Colour and level must match
                // on the same ability, and an empty abilityColors matches nothing, which makes the
                // condition false.
                if (ability && ListExtension::Contains(abilityColors, ability->GetColorType()) &&
                    CompareTypeExtension::Compare(levelCompareType, ability->GetUpgradeLevel(), *level)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    std::vector<ColorType> abilityColors;
    // The name of the value that holds the level, resolved through query.Int.
    HString abilityLevel;
    CompareType levelCompareType = CompareType::GreaterThan;
};

TSR_TYPE(AbilityConditionHasAbility, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(abilityColors).Key("AbilityColors");
    TSR_FIELD(abilityLevel).Key("AbilityLevel");
    TSR_FIELD(levelCompareType).Key("LevelCompareType");
}

// So many of the characters are using an ability set.
struct AbilityConditionCharacterAbilitySet final : ConditionOf<AbilityConditionCharacterAbilitySet> {
    bool Holds(const ConditionQuery& query) const {
        const std::optional<int> set = query.Int(abilitySetValueName);
        if (!set) {
            return false;
        }
        const std::vector<Character*> subjects = query.Characters(characters.get());
        // Counts characters, not slots. If three characters use the sets {0, 1}, {1, 1} and {0, 0}
        // and the wanted set is 1, the count is 2.
        const auto count = std::ranges::count_if(subjects, [&](const Character* character) {
            return ListExtension::Contains(character->GetCurrentAbilitySetIndexForAllSlots(), *set);
        });
        // An empty list fails even where a count of 0 would satisfy the comparison, such as Equals
        // with 0.
        return !subjects.empty() && query.Compare(static_cast<int>(count), compareType, numCharactersValueName);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    CompareType compareType = CompareType::GreaterThan;
    HString abilitySetValueName;
    HString numCharactersValueName;
};

TSR_TYPE(AbilityConditionCharacterAbilitySet, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(abilitySetValueName).Key("AbilitySetValueName");
    TSR_FIELD(numCharactersValueName).Key("NumCharactersValueName");
}

// So many characters match the filter or, without one, the input.
struct AbilityConditionCharacterCount final : ConditionOf<AbilityConditionCharacterCount> {
    bool Holds(const ConditionQuery& query) const {
        // The filter is handed the owner to match against, so it is not run without one. The plain
        // input is not held to this rule.
        if (characterFilter && !query.owner) {
            return false;
        }
        // A filter takes precedence, and the input is then ignored. With neither, the list is
        // empty and 0 goes into the comparison, so Equals with 0 can hold here, unlike in
        // AbilityConditionCharacterAbilitySet.
        const auto subjects =
            characterFilter ? query.Characters(characterFilter.get()) : query.Characters(characters.get());
        return query.Compare(Count(subjects), compareType, numCharactersValueName);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    std::shared_ptr<AbilityUtilityCharacterFilter> characterFilter;
    CompareType compareType = CompareType::GreaterThan;
    HString numCharactersValueName;
};

TSR_TYPE(AbilityConditionCharacterCount, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(characterFilter).Key("CharacterFilter");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(numCharactersValueName).Key("NumCharactersValueName");
}

// All of the characters, or at least the minimum, have such a share of their health.
struct AbilityConditionCharacterHealth final : ConditionOf<AbilityConditionCharacterHealth> {
    bool Holds(const ConditionQuery& query) const {
        const std::optional<float> percent = query.Float(healthPercentValueName);
        // An unset name gives a minimum of 0, which switches off the second test in the return
        // below. A name that is set but cannot be read gives no number, and the condition is
        // false.
        const std::optional<int> needed = minRequiredCharacters.IsEmpty() ? 0 : query.Int(minRequiredCharacters);
        if (!percent || !needed || !characters) {
            return false;
        }
        const std::vector<Character*> subjects = query.Characters(characters.get());
        // The threshold is worked out anew for each character, because the same percentage of a
        // different maximum is a different amount of health. The useTempHealth switch is inherited
        // from AbilityCondition.
        const auto passed = std::ranges::count_if(subjects, [&](const Character* character) {
            const int health = useTempHealth ? character->GetTempTotalHealth() : character->GetHealthMin();
            return CompareTypeExtension::Compare(compareType, static_cast<float>(health),
                                                 character->GetPercentOfCumulativeMaxHealth(*percent));
        });
        // Holds if everyone passes, or if a minimum of at least 1 is set and reached. When two of
        // four characters pass, a minimum of 2 holds, while a minimum of 3 or none at all does
        // not. An empty list holds, since 0 equals 0.
        return passed == Count(subjects) || (*needed >= 1 && passed >= *needed);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    HString minRequiredCharacters;
    CompareType compareType = CompareType::GreaterThan;
    // Starts with a usable name, unlike the other value names here, so the percentage can be
    // looked up even when nothing sets this field.
    HString healthPercentValueName = HString::Create("HealthPercent");
};

TSR_TYPE(AbilityConditionCharacterHealth, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(minRequiredCharacters).Key("MinRequiredCharacters");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(healthPercentValueName).Key("HealthPercentValueName");
}

// The owner is hurt.
struct AbilityConditionUserNotAtFullHealth final : ConditionOf<AbilityConditionUserNotAtFullHealth> {
    bool Holds(const ConditionQuery& query) const {
        const Character* owner = query.owner;
        // The comparison is strict, so full health does not count as hurt: with a maximum of 500,
        // an owner at 499 holds and one at 500 does not. Without an owner the answer is false.
        return owner && static_cast<float>(useTempHealth ? owner->GetTempTotalHealth() : owner->GetHealthMin()) <
                            owner->GetPercentOfMaxHealth(100);
    }
};

// Nothing is bound because the struct adds no fields; the useTempHealth that it reads belongs to
// AbilityCondition.
TSR_TYPE(AbilityConditionUserNotAtFullHealth, AbilityCondition) {}

// So many of the characters have one of the statuses or, failing that list, none of the others.
struct AbilityConditionCharacterStatus final : ConditionOf<AbilityConditionCharacterStatus> {
    bool Holds(const ConditionQuery& query) const {
        const auto count = std::ranges::count_if(query.Characters(characters.get()), [&](const Character* character) {
            // Once statusTypes has an entry, statusTypesNot is not looked at. With both lists
            // empty no character counts, and the comparison is made with 0.
            if (!statusTypes.empty()) {
                return ListExtension::Contains(statusTypes, character->GetStatus());
            }
            return !statusTypesNot.empty() && !ListExtension::Contains(statusTypesNot, character->GetStatus());
        });
        // A missing input is rejected here because its count of 0 could otherwise satisfy a
        // comparison such as Equals with 0. An input that is present but yields no characters does
        // go through the comparison.
        return characters && query.Compare(static_cast<int>(count), compareType, numCharactersValueName);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    std::vector<StatusType> statusTypes;
    std::vector<StatusType> statusTypesNot;
    CompareType compareType = CompareType::Equals;
    HString numCharactersValueName;
};

TSR_TYPE(AbilityConditionCharacterStatus, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(statusTypes).Key("StatusTypes");
    TSR_FIELD(statusTypesNot).Key("StatusTypesNot");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(numCharactersValueName).Key("NumCharactersValueName");
}

// The character is on the player's side, or on the computer's.
struct AbilityConditionCharacterTeam final : ConditionOf<AbilityConditionCharacterTeam> {
    bool Holds(const ConditionQuery& query) const {
        // With neither side asked for, no team could match, so the characters are not even
        // resolved.
        if (!isOnPlayerTeam && !isOnAITeam) {
            return false;
        }
        // TeamOf gives no team when the input yields no character or several, and an empty
        // optional equals neither constant, so the answer is false. Without an input the owner's
        // team is tested. With both flags set, a single character on either team will do.
        const std::optional<int> team = query.TeamOf(characters.get());
        return (isOnPlayerTeam && team == kPlayerTeam) || (isOnAITeam && team == kEnemyTeam);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    bool isOnPlayerTeam = false;
    bool isOnAITeam = false;
};

TSR_TYPE(AbilityConditionCharacterTeam, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(isOnPlayerTeam).Key("IsOnPlayerTeam");
    TSR_FIELD(isOnAITeam).Key("IsOnAITeam");
}

// So many of the characters are heroes, and so many villains.
struct AbilityConditionCharacterType final : ConditionOf<AbilityConditionCharacterType> {
    bool Holds(const ConditionQuery& query) const {
        // A category without a value name is not tested. At least one name is required, since
        // otherwise both checks would pass without having tested anything.
        if (!characters || (categoryNumHeroesValueName.IsEmpty() && categoryNumVillainsValueName.IsEmpty())) {
            return false;
        }
        const std::vector<Character*> subjects = query.Characters(characters.get());
        // Runs once for each category over the same subjects, each time with that category's own
        // comparison and value name.
        const auto checkComparison = [&](HString category, CompareType compareType, HString valueName) {
            const auto count = std::ranges::count_if(subjects, [&](const Character* character) {
                // With excludeDowned set, downed characters are left out of both counts, though
                // they stay in subjects.
                return character->IsInCategory(category) && !(excludeDowned && character->IsDowned());
            });
            // An unset name passes, which leaves the decision to the other category.
            return valueName.IsEmpty() || query.Compare(static_cast<int>(count), compareType, valueName);
        };
        static const HString kHero("Hero");
        static const HString kVillain("Villain");
        // Both categories must pass. With heroes GreaterThan 1 and villains GreaterThan 0, two
        // heroes and one villain hold, while two heroes alone fail the second check.
        return checkComparison(kHero, categoryNumHeroesCompareType, categoryNumHeroesValueName) &&
               checkComparison(kVillain, categoryNumVillainsCompareType, categoryNumVillainsValueName);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    HString categoryNumHeroesValueName;
    HString categoryNumVillainsValueName;
    CompareType categoryNumHeroesCompareType = CompareType::GreaterThan;
    CompareType categoryNumVillainsCompareType = CompareType::GreaterThan;
    bool excludeDowned = false;
};

TSR_TYPE(AbilityConditionCharacterType, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(categoryNumHeroesValueName).Key("CategoryNumHeroesValueName");
    TSR_FIELD(categoryNumVillainsValueName).Key("CategoryNumVillainsValueName");
    TSR_FIELD(categoryNumHeroesCompareType).Key("CategoryNumHeroesCompareType");
    TSR_FIELD(categoryNumVillainsCompareType).Key("CategoryNumVillainsCompareType");
    TSR_FIELD(excludeDowned).Key("ExcludeDowned");
}

// How the characters of two filters overlap.
struct AbilityConditionCompareCharacterFilters final : ConditionOf<AbilityConditionCompareCharacterFilters> {
    bool Holds(const ConditionQuery& query) const {
        if (!query.ability || !query.owner || !characterFilterLeft || !characterFilterRight) {
            return false;
        }
        // Sets drop repeats, so a character that a filter returned twice counts once in the
        // comparison.
        const auto left = SetOf(query.Characters(characterFilterLeft.get()));
        const auto right = SetOf(query.Characters(characterFilterRight.get()));
        return CompareTypeExtension::CompareSets(compareTypeSet, left, right);
    }

    std::shared_ptr<AbilityUtilityCharacterFilter> characterFilterLeft;
    std::shared_ptr<AbilityUtilityCharacterFilter> characterFilterRight;
    CompareTypeSet compareTypeSet = CompareTypeSet::Equals;
};

TSR_TYPE(AbilityConditionCompareCharacterFilters, AbilityCondition) {
    TSR_FIELD(characterFilterLeft).Key("CharacterFilterLeft");
    TSR_FIELD(characterFilterRight).Key("CharacterFilterRight");
    TSR_FIELD(compareTypeSet).Key("CompareTypeSet");
}

// The sum, the most or the least of what the characters have dealt in this battle.
struct AbilityConditionDamageDealt final : ConditionOf<AbilityConditionDamageDealt> {
    bool Holds(const ConditionQuery& query) const {
        if (!query.owner || !characters) {
            return false;
        }
        const std::vector<Character*> subjects = query.Characters(characters.get());
        // Min starts from the largest int so that the first damage replaces it; starting from 0
        // would hide any positive damage. An empty list starts from 0 in every mode, so the
        // comparison sees 0 and not that largest int.
        int selected = selectorType == SelectorType::Min && !subjects.empty() ? std::numeric_limits<int>::max() : 0;
        for (const Character* character : subjects) {
            const int damage = character->GetBattleDamageDoneToEnemyTeam();
            // For damages of 30, 10 and 20, selected ends as 10 with Min, 30 with Max and 60 with
            // Sum.
            switch (selectorType) {
                case SelectorType::Min: selected = std::min(selected, damage); break;
                case SelectorType::Max: selected = std::max(selected, damage); break;
                case SelectorType::Sum: selected += damage; break;
            }
        }
        return query.Compare(selected, compareType, damageAmountValueName);
    }

    std::shared_ptr<AbilityEffectInputCharacter> characters;
    CompareType compareType = CompareType::GreaterThanOrEqualTo;
    SelectorType selectorType = SelectorType::Sum;
    HString damageAmountValueName;
};

TSR_TYPE(AbilityConditionDamageDealt, AbilityCondition) {
    TSR_FIELD(characters).Key("Characters");
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(selectorType).Key("SelectorType");
    TSR_FIELD(damageAmountValueName).Key("DamageAmountValueName");
}

// The owner is in front, or was until firing the ability moved someone there.
struct AbilityConditionInFront final : ConditionOf<AbilityConditionInFront> {
    bool Holds(const ConditionQuery& query) const {
        if (!query.owner) {
            return false;
        }
        // The event and its parameters are required here, as both are dereferenced.
        const int before = query.event->GetParams()->activeCharBeforeAbilityTrigger;
        // A value of -1 means that no earlier front character is recorded, and the board's active
        // character for the owner's team is used. If 1 is recorded, an owner with index 1 holds
        // even when the board now has index 2 in front.
        return query.owner->GetCharIndex() ==
               (before == -1 ? query.board->GetActiveCharIndex(query.owner->GetTeamIndex()) : before);
    }
};

TSR_TYPE(AbilityConditionInFront, AbilityCondition) {}

}  // namespace tsr
