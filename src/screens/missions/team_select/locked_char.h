#pragma once

#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/character_locked_reason.h"
#include "engine/base/ordered_map.h"

namespace tsr {

class ComicCharacter;

// One of the player's heroes that may not join the team being prepared, and why. A hero may have several records;
// the first one for its instance id is the reason told. Two records are equal when they name the same hero.
struct LockedChar {
    // The key of `userData` under which a lock by the required hero's play group names that hero.
    static constexpr std::string_view recruitmentIdentifierProperty = "recruitment_identifier";

    // The default record stands for "none": instance id 0, reason Unknown.
    LockedChar() = default;
    LockedChar(int64_t comicInstanceID, CharacterLockedReason lockedReason)
        : comicInstanceID(comicInstanceID), lockedReason(lockedReason) {}

    bool operator==(const LockedChar& other) const { return comicInstanceID == other.comicInstanceID; }

    // The default record when the list has none with that id; callers compare the id that comes back.
    static LockedChar GetFirstByInstanceID(const std::vector<LockedChar>& list, int64_t instanceID);
    // A null comic asks for id 0.
    static LockedChar GetByCharComic(const std::vector<LockedChar>& list, const ComicCharacter* comic);
    static auto GetByInstanceID(const std::vector<LockedChar>& list, int64_t instanceID) {
        return list |
               std::views::filter([instanceID](const LockedChar& lock) { return lock.comicInstanceID == instanceID; });
    }
    static bool IncludesInstanceID(const std::vector<LockedChar>& list, int64_t instanceID);
    static bool IncludesCharComic(const std::vector<LockedChar>& list, const ComicCharacter* comic);

    int64_t comicInstanceID = 0;
    CharacterLockedReason lockedReason = CharacterLockedReason::Unknown;
    OrderedMap<std::string, std::string> userData;
};

}  // namespace tsr

template <>
struct std::hash<tsr::LockedChar> {
    size_t operator()(const tsr::LockedChar& lock) const { return std::hash<int64_t>()(lock.comicInstanceID); }
};
