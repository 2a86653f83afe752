/*
 * Holds the origin in one shared pointer, so the null check and the read use the same record.
 */
#include "missions/non_player_teammate_data.h"

#include "battle/characters/progress/character_progress_data.h"

namespace tsr {

int64_t INonPlayerTeammateData::GetOriginComicId() const {
    const std::shared_ptr<CharacterProgressData> origin = OriginProgressData();
    return origin ? origin->comicInstanceID : 0;
}

}  // namespace tsr
