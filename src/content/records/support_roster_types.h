#pragma once

namespace tsr {

// From where the support roster was opened.
enum class SupportRosterContext { Roster, Character, FTUE, Remote };

// What the support roster sorts by.
enum class SupportRosterSortWeight {
    EquippedToSelectedCharacter,
    EquippedToAnyCharacter,
    IsOwned,
    CategoryLockedForSelectedCharacter,
    NoLockedCategories,
    TimerLocked,
    Level,
    Rank,
    Name,
    IsTutorialSupportID,
    SynergyWithSelectedCharacter
};

}  // namespace tsr
