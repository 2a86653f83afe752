/*
 * Builds a table of ability texts by slot and set, and replays such a table into the view.
 * Gathering and applying are separate steps, so texts can be read from the character at one moment
 * and shown at a later one.
 */
#include "battle/flow/character_ui_ability_value_utils.h"

#include <algorithm>

#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/checked.h"

namespace tsr::CharacterUIAbilityValueUtils {
namespace {

using Kind = UIAbilityValueType;

// The screen's fixed number of slots, whatever the character has.
constexpr int kNumSlots = 3;
constexpr std::initializer_list<UIAbilityValueType> kAllKinds = {
    Kind::Assigned,    Kind::ChargeCost,     Kind::ColorIndex, Kind::Name,
    Kind::Description, Kind::ActivationType, Kind::ChargeType};

// Makes `numSlots` slots but fills no more than the character has abilities. With 3 slots and 2
// abilities the last slot stays without sets; with 4 abilities the fourth is left out.
template <class TextOf>
UIAbilityValues Gather(const Character& character, int numSlots, std::initializer_list<UIAbilityValueType> kinds,
                       TextOf textOf) {
    UIAbilityValues values(numSlots);
    for (int slot = 0; slot < std::min(numSlots, character.GetNumAbilities()); ++slot) {
        values[slot].resize(character.GetCharacterBaseData()->GetNumAbilitySets(slot));
        for (int set = 0; set < Count(values[slot]); ++set) {
            for (const UIAbilityValueType kind : kinds) {
                values[slot][set].push_back({kind, textOf(kind, slot, set)});
            }
        }
    }
    return values;
}

}  // namespace

UIAbilityValues FillValues(const Character& character, GameModeGameBoard& board,
                           std::initializer_list<UIAbilityValueType> kinds) {
    // The empty table makes a later `Apply` do nothing.
    if (!board.UI || !board.UI->IsDrawn()) {
        return {};
    }
    return Gather(character, kNumSlots, kinds, [&](UIAbilityValueType kind, int slot, int set) {
        return character.GetUIAbilityValue(&board, kind, slot, set);
    });
}

UIAbilityValues FillAllValues(const Character& character, GameModeGameBoard& board) {
    return FillValues(character, board, kAllKinds);
}

UIAbilityValues FillNullValues(const Character& character) {
    // Slots and sets are sized from the character's real data, so `Apply` overwrites each of those
    // texts with an empty one.
    return Gather(character, character.GetNumAbilities(), kAllKinds, [](auto...) { return std::string(); });
}

void Apply(const UIAbilityValues& values, int team, int character, BattleView& ui) {
    // A negative index stands for no place on screen.
    if (team < 0 || character < 0) {
        return;
    }
    for (int slot = 0; slot < Count(values); ++slot) {
        // Also sent for a slot without sets, with a count of 0.
        ui.UpdateAbilitySlotCount(team, character, slot, Count(values[slot]));
        for (int set = 0; set < Count(values[slot]); ++set) {
            for (const CharacterUIAbilityValuePair& pair : values[slot][set]) {
                ui.SetTeamCharAbilityUIValue(team, character, slot, set, pair.type, pair.value);
            }
        }
    }
}

}  // namespace tsr::CharacterUIAbilityValueUtils
