#include "battle/characters/character_base_data.h"
#include "battle/characters/player_team_description.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "save/player_data.h"
#include "unbuilt/unbuilt.h"

namespace tsr {}  // namespace tsr
