#pragma once

#include <cstdint>
#include <string>

namespace tsr {

// The three slots of the player's battle team, for team selection to edit.
class PlayerTeamDescriptionFromGameStateData {
public:
    bool IsLoanedCharacterInSlot(int slot) const;
    // 0 for none.
    int64_t GetComicInstanceID(int slot) const;
    std::string GetCharIdentifier(int slot) const;
    int GetCharacterEffectiveLevel(int slot) const;
};

}  // namespace tsr
