#pragma once

#include <memory>
#include <vector>

namespace tsr {

class CharacterProgressData;

// Up to three heroes, as the search for a mission's best team tries them.
class MinimalTeamDescription {
public:
    using Record = std::shared_ptr<CharacterProgressData>;

    MinimalTeamDescription() = default;
    // Shares the player's own records, and makes anew those that `other` made up.
    MinimalTeamDescription(const MinimalTeamDescription& other);
    MinimalTeamDescription(MinimalTeamDescription&&) = default;
    MinimalTeamDescription& operator=(MinimalTeamDescription other);

    // Marks a record as made up for a loaned hero.
    void ManageNewCharacterProgressData(Record record) { charDataToDelete.push_back(std::move(record)); }
    bool IsEmpty() const;

    std::vector<Record> charData;  // By slot; null for an empty one.

private:
    std::vector<Record> charDataToDelete;
};

}  // namespace tsr
