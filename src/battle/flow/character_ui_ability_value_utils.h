#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/board/fwd.h"
#include "battle/characters/ui_value_type.h"

namespace tsr {

class BattleView;

// One thing that the screen shows of an ability.
struct CharacterUIAbilityValuePair {
    UIAbilityValueType type = UIAbilityValueType::None;
    std::string value;
};

using UIValues = std::vector<CharacterUIValuePair>;
using UIAbilityValues = std::vector<std::vector<std::vector<CharacterUIAbilityValuePair>>>;  // By slot, then by set.
using TeamUIValues = std::vector<UIValues>;
using TeamUIAbilityValues = std::vector<UIAbilityValues>;

// Gathers the texts of a character's abilities, and hands them to the view.
namespace CharacterUIAbilityValueUtils {

// Always three slots. In a battle that is not drawn, nothing: no text is built that nobody reads.
UIAbilityValues FillValues(const Character& character, GameModeGameBoard& board,
                           std::initializer_list<UIAbilityValueType> kinds);
UIAbilityValues FillAllValues(const Character& character, GameModeGameBoard& board);
// Empty texts, for as many slots as the character has.
UIAbilityValues FillNullValues(const Character& character);
void Apply(const UIAbilityValues& values, int team, int character, BattleView& ui);

}  // namespace CharacterUIAbilityValueUtils

}  // namespace tsr
