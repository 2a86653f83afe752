#include "missions/pvp_battle.h"

#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(PVPBattle) {
    TSR_FIELD(battleID).Key("BattleID");
    TSR_FIELD(leaderboardGuid).Key("LeaderboardGuid");
    TSR_FIELD(opponentName).Key("OpponentName");
    TSR_FIELD(opponentGuid).Key("OpponentGuid");
    TSR_FIELD(rating).Key("Rating");
    TSR_FIELD(playerPreCompleteRating).Key("PlayerPreCompleteRating");
    TSR_FIELD(retaliation).Key("Retaliation");
    TSR_FIELD(complete).Key("Complete");
    TSR_FIELD(enemyCharData).Key("EnemyCharData");
    TSR_FIELD(enemySupportData).Key("EnemySupportData");
    TSR_FIELD(opponentAllianceName).Key("OpponentAllianceName");
    TSR_FIELD(opponentAllianceGuid).Key("OpponentAllianceGuid");
    TSR_FIELD(opponentAllianceRole).Key("OpponentAllianceRole").With(EnumConverter());
    TSR_FIELD(chapter);
    TSR_FIELD(chapterListIdentifier);
}

}  // namespace tsr
