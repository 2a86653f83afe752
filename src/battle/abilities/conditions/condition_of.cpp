/*
 * Turns the names, inputs, filters and colour rules of a condition into plain numbers, characters,
 * colours and teams, using the board, ability and owner held in the query. Absent sources give an
 * empty optional or list, so a condition can test the result without asking for the cause.
 */
#include "battle/abilities/conditions/condition_of.h"

#include <optional>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/board/teams/color_info.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/values/compare_type.h"
#include "engine/base/checked.h"

namespace tsr {

std::optional<int> ConditionQuery::Int(HString name) const {
    return ability ? ability->IntValue(board, name) : std::nullopt;
}

std::optional<float> ConditionQuery::Float(HString name) const {
    return ability ? ability->FloatValue(board, name) : std::nullopt;
}

bool ConditionQuery::Compare(int actual, CompareType type, HString name) const {
    const std::optional<int> expected = Int(name);
    // An unreadable number makes the result false for every compare type, so a negated comparison
    // does not hold by accident.
    return expected && CompareTypeExtension::Compare(type, actual, *expected);
}

std::vector<Character*> ConditionQuery::Characters(const AbilityEffectInputCharacter* input) const {
    // GetChars takes both lists, but only the absolute indices are used to find the characters.
    std::vector<TeamCharIndex> teamChars;
    std::vector<int> absoluteIndices;
    if (input) {
        input->GetChars(board, teamChars, absoluteIndices, ability, owner);
    }
    std::vector<Character*> characters;
    for (const int index : absoluteIndices) {
        // Indices without a character are dropped, so the result may be shorter than the index
        // list. Conditions rely on this when they dereference the pointers unchecked.
        if (Character* character = board->GetAbsoluteCharacter(index)) {
            characters.push_back(character);
        }
    }
    return characters;
}

std::vector<Character*> ConditionQuery::Characters(const AbilityUtilityCharacterFilter* filter) const {
    std::vector<Character*> everyone;
    std::vector<Character*> matching;
    if (filter) {
        // The filter chooses from all characters that the board lists, not from an earlier
        // selection.
        board->ListAllCharacters(everyone);
        filter->Matches(owner, everyone, board, matching, ability);
    }
    return matching;
}

std::vector<ColorType> ConditionQuery::Colors(const ColorInfo* rule) const {
    std::vector<ColorType> colors;
    if (rule) {
        // An owner is mandatory once there is a rule, so callers check for one first.
        rule->GetColors(board, Deref(owner).GetTeamIndex(), colors, owner, ability);
    }
    return colors;
}

std::optional<int> ConditionQuery::TeamOf(const AbilityEffectInputCharacter* input) const {
    const Character* subject = owner;
    if (input) {
        const std::vector<Character*> characters = Characters(input);
        // Several characters give no team, even if they all share one.
        subject = characters.size() == 1 ? characters.front() : nullptr;
    }
    return subject ? std::optional(subject->GetTeamIndex()) : std::nullopt;
}

}  // namespace tsr
