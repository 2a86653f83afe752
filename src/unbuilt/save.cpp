/*
 * Gives PlayerDataLoader a focus hook that logs its own signature on the first call and changes
 * nothing, whichever way the focus went.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/progress/player_mission_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "engine/time/date_time.h"
#include "missions/server_message.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/shard_type.h"
#include "triggers/kelm_feature.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void PlayerDataLoader::OnFocus(bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
