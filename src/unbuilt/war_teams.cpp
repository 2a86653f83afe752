#include "battle/characters/character_base_data.h"
#include "battle/characters/player_team_description.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "save/player_data.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

CharacterProgressData::CharacterProgressData(std::string_view, int, bool, bool, bool) {
    TSR_UNBUILT();
}

std::string CharacterProgressData::GetAvAIdentifier(bool) const {
    TSR_UNBUILT();
    return {};
}

std::pair<int, int> CharacterProgressData::GetHealthValuesModifiedByMissionAndSupports(std::string_view,
                                                                                       std::string_view) const {
    TSR_UNBUILT();
    return {};
}

SupportProgressData::SupportProgressData(std::string_view, int, int) {
    TSR_UNBUILT();
}

bool PlayerTeamDescriptionFromGameStateData::IsLoanedCharacterInSlot(int) const {
    TSR_UNBUILT();
    return false;
}

int64_t PlayerTeamDescriptionFromGameStateData::GetComicInstanceID(int) const {
    TSR_UNBUILT();
    return 0;
}

std::string PlayerTeamDescriptionFromGameStateData::GetCharIdentifier(int) const {
    TSR_UNBUILT();
    return {};
}

int PlayerTeamDescriptionFromGameStateData::GetCharacterEffectiveLevel(int) const {
    TSR_UNBUILT();
    return 0;
}

std::shared_ptr<CharacterProgressData> ComicCharacter::GetCharacterProgressData() const {
    TSR_UNBUILT();
    return nullptr;
}

std::shared_ptr<ComicCharacter> ComicManager::GetCharacterComic(int64_t) const {
    TSR_UNBUILT();
    return nullptr;
}

std::string PlayerData::GetSupportRGEquippedToCharacter(int64_t) const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
