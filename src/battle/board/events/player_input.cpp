#include "battle/board/events/player_input.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TilePrompt) {
    TSR_FIELD(selectionsMadeLessThan).Key("SelectionsMadeLessThan");
    TSR_FIELD(useWhenAllSelectionsMade).Key("UseWhenAllSelectionsMade");
    TSR_FIELD(tilePrompt).Key("Prompt");
    TSR_FIELD(tilePromptPlural).Key("Prompt_Plural");
}

const TilePrompt* TilePrompt::Choose(std::span<const TilePrompt> prompts, int tilesLeft, int totalTiles) {
    const TilePrompt* best = nullptr;
    int bestThreshold = std::numeric_limits<int>::max();
    for (const TilePrompt& prompt : prompts) {
        if (tilesLeft == 0 && prompt.useWhenAllSelectionsMade) {
            return &prompt;
        }
        if (prompt.selectionsMadeLessThan > totalTiles - tilesLeft && prompt.selectionsMadeLessThan < bestThreshold) {
            best = &prompt;
            bestThreshold = prompt.selectionsMadeLessThan;
        }
    }
    return best;
}

bool TilePrompt::GetPrompts(std::string& prompt, std::string& plural) const {
    prompt = tilePrompt;
    plural = tilePromptPlural;
    return !plural.empty();
}

void PlayerInputData::SetToggleChoice(bool choice) {
    toggleChoice = choice;
    gotToggleChoice = true;
}

void PlayerInputData::CopyTileList(const std::vector<TileLocation>& tiles) {
    tileList = tiles;
    gotTileList = true;
}

void PlayerInputData::SetChoiceForCharacterChoiceInput(std::string choice) {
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
