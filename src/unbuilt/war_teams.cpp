#include "battle/characters/character_base_data.h"
#include "battle/characters/player_team_description.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "save/player_data.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

std::shared_ptr<CharacterProgressData> ComicCharacter::GetCharacterProgressData() const {
    TSR_UNBUILT();
    return nullptr;
}

std::shared_ptr<ComicCharacter> ComicManager::GetCharacterComic(int64_t) const {
    TSR_UNBUILT();
    return nullptr;
}

}  // namespace tsr
