/*
 * Searches a list of lock records from front to back for a hero's instance id; the comic lookups
 * reduce to the id lookups beside them.
 */
#include "screens/missions/team_select/locked_char.h"

#include <algorithm>

#include "comics/comic_character.h"

namespace tsr {

LockedChar LockedChar::GetFirstByInstanceID(const std::vector<LockedChar>& list, int64_t instanceID) {
    const auto found = std::ranges::find(list, instanceID, &LockedChar::comicInstanceID);
    // Returned by value, so the record stays usable after the list grows or is cleared.
    return found == list.end() ? LockedChar() : *found;
}

LockedChar LockedChar::GetByCharComic(const std::vector<LockedChar>& list, const ComicCharacter* comic) {
    return GetFirstByInstanceID(list, comic ? comic->GetInstanceID() : 0);
}

bool LockedChar::IncludesInstanceID(const std::vector<LockedChar>& list, int64_t instanceID) {
    return std::ranges::find(list, instanceID, &LockedChar::comicInstanceID) != list.end();
}

bool LockedChar::IncludesCharComic(const std::vector<LockedChar>& list, const ComicCharacter* comic) {
    return IncludesInstanceID(list, comic ? comic->GetInstanceID() : 0);
}

}  // namespace tsr
