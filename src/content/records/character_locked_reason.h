#pragma once

namespace tsr {

// Why a character may not join a battle. `Unknown` means that it may.
enum class CharacterLockedReason {
    Unknown,
    InvalidCharacter,
    InvalidMission,
    OnOtherTeam,
    OnSameTeam,
    NotCorrectCategory,
    LevelTooHigh,
    LevelTooLow,
    MatchesForcedCharacterPlayGroup,
    MatchesRequiredCharacterPlayGroup,
};

}  // namespace tsr
