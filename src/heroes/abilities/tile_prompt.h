#pragma once

#include <limits>
#include <span>
#include <string>

namespace tsr {

// The text that shows while the player picks tiles.
struct TilePrompt {
    // The prompt for the state of the picking; null when none applies.
    static const TilePrompt* Choose(std::span<const TilePrompt> prompts, int tilesLeft, int totalTiles);
    // True when there is a plural form.
    bool GetPrompts(std::string& prompt, std::string& plural) const;

    int selectionsMadeLessThan = std::numeric_limits<int>::max() - 1;
    bool useWhenAllSelectionsMade = false;
    std::string tilePrompt;
    std::string tilePromptPlural;
};

}  // namespace tsr
