/*
 * Reads the prompts for picking tiles and chooses the one that fits the picks made so far.
 */
#include "heroes/abilities/tile_prompt.h"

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
    // One above the default threshold, so a prompt that sets no threshold can still win as the
    // last resort.
    int bestThreshold = std::numeric_limits<int>::max();
    for (const TilePrompt& prompt : prompts) {
        if (tilesLeft == 0 && prompt.useWhenAllSelectionsMade) {
            return &prompt;
        }
        // The lowest threshold above the number of picks wins. With 2 of 3 tiles left, 1 pick is
        // made, so of thresholds 1, 2 and 5 the prompt with 2 is chosen.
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

}  // namespace tsr
