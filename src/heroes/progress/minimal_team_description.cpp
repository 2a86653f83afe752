/*
 * Gives each copied trial team loaned heroes of its own, so that changing one in a copy leaves the
 * source team alone, and tells whether a team has no hero.
 */
#include "heroes/progress/minimal_team_description.h"

#include <algorithm>

#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

MinimalTeamDescription::MinimalTeamDescription(const MinimalTeamDescription& other) : charData(other.charData) {
    for (Record& record : charData) {
        if (record && std::ranges::count(other.charDataToDelete, record) > 0) {
            record = std::make_shared<CharacterProgressData>(record->GetIdentifier(), record->effectiveLevel, false,
                                                             false, false);
            // Keeps the new record marked as made up, so that a copy of this copy makes it anew
            // again.
            ManageNewCharacterProgressData(record);
        }
    }
}

MinimalTeamDescription& MinimalTeamDescription::operator=(MinimalTeamDescription other) {
    charData.swap(other.charData);
    charDataToDelete.swap(other.charDataToDelete);
    return *this;
}

bool MinimalTeamDescription::IsEmpty() const {
    // The list may be shorter than the slot count, and must not be read past its end; a list
    // without entries counts 0 of 0 and is empty too.
    const int slots = std::min(Count(charData), PlayerTeamDescriptionFromGameStateData::kSlotCount);
    return std::count(charData.begin(), charData.begin() + slots, nullptr) == slots;
}

}  // namespace tsr
