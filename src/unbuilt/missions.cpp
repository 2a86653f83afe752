#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "missions/team_up_manager.h"
#include "missions/team_up_prices.h"
#include "unbuilt/unbuilt.h"

namespace tsr {}  // namespace tsr

namespace tsr {}  // namespace tsr

namespace tsr {}  // namespace tsr
