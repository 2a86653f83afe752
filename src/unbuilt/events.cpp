/*
 * Defines how the team-up and boost widget configurations are populated, as bodies holding just
 * the TSR_UNBUILT marker. Neither reads its arguments or changes its object.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/ava_battle.h"
#include "battle/characters/progress/team_up_token.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/pvp_battle.h"
#include "missions/team_select_item_context.h"
#include "missions/team_up_manager.h"
#include "missions/team_up_prices.h"
#include "missions/team_up_widget_configs.h"
#include "net/replies/leaderboard_replies.h"
#include "net/war/war_results.h"
#include "rewards/player_reward.h"
#include "rewards/reward_spec.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The mission is a pointer and may be null, while the token is a reference and must exist.
void TeamUpWidgetConfig::Populate(const Mission*, const TeamUpToken&) {
    TSR_UNBUILT();
}

void BoostWidgetConfig::Populate(const GameBoost&, int) {
    TSR_UNBUILT();
}

}  // namespace tsr
