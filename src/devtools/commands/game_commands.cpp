#if TSR_DEVELOPER

#include "devtools/commands/game_commands.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GameCommands, Component) {
    TSR_FIELD(resetCalled);
    TSR_FIELD(attributionEvents);
}

void GameCommands::OnCreate() {
    _inst = this;
    attributionEvents = {"attr_app_open",
                         "attr_session_start",
                         "campaign_battle_19",
                         "campaign_battle_4",
                         "consume_cover",
                         "FTUE_Campaign_2",
                         "FTUE_Campaign_4",
                         "hero_points_0",
                         "hero_points_1",
                         "hero_points_2",
                         "hero_points_3",
                         "orix_level",
                         "join_alliance",
                         "mission_0_battle_end",
                         "mission_1_battle_end",
                         "mission_9_battle_end",
                         "play_pve_event",
                         "play_pvp_event",
                         "player_level_10",
                         "player_level_15",
                         "player_level_5",
                         "player_level_7",
                         "purchase_early_conversion_01_bundle",
                         "purchase_early_conversion_02_bundle",
                         "purchase_healthpack",
                         "purchase_vip",
                         "recruit_character",
                         "roster_slot_10",
                         "roster_slot_13",
                         "roster_slot_20",
                         "roster_slot_5",
                         "roster_slot_6",
                         "roster_slot_reward",
                         "use_shards"};
}

}  // namespace tsr

#endif
