/*
 * Stores each of the player's answers together with a flag saying that it was given, so a false
 * toggle or an empty list still counts as an answer.
 */
#include "battle/board/events/player_input.h"

namespace tsr {

void PlayerInputData::SetToggleChoice(bool choice) {
    toggleChoice = choice;
    gotToggleChoice = true;
}

void PlayerInputData::CopyTileList(const std::vector<TileLocation>& tiles) {
    tileList = tiles;
    gotTileList = true;
}

void PlayerInputData::SetChoiceForCharacterChoiceInput(std::string choice) {
    // Appends, so "3" and then "5" leaves both, while the plural setter below replaces the whole
    // list.
    characterInputChoices.push_back(std::move(choice));
    gotCharacterChoiceInput = true;
}

void PlayerInputData::SetChoicesForCharacterChoiceInput(std::vector<std::string> choices) {
    characterInputChoices = std::move(choices);
    gotCharacterChoiceInput = true;
}

void PlayerInputData::SetChoiceForEffectSetChoiceInput(std::string choice) {
    effectSetInputChoice = std::move(choice);
    gotEffectSetChoiceInput = true;
}

void PlayerInputData::SetChoiceForPatternInput(std::vector<int> pattern) {
    patternInputChoice = std::move(pattern);
    gotPatternInput = true;
}

}  // namespace tsr
