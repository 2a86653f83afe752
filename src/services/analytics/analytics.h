#pragma once

#include <cstdint>
#include <string_view>

#include "services/analytics/battle_records.h"

namespace tsr {

enum class ColorType;

// The front of the analytics module.
class Analytics {
public:
    // Adds the player's gains to the battle's record.
    static void OnTeamAPCharge(int nTeam, ColorType eColor, int charge);
    static void OnTeamTurnEndWithCascadeData(int nTeam, int cascades);
    static void OnTeamSettleCascadePrevented(int nTeam);
    static void ActivateAbility(int teamIndex, std::string_view characterID, std::string_view abilityID);
    // Counts only for the player.
    static void ActivateTeamUpAbility(int teamIndex, bool isPlayer, std::string_view characterID,
                                      std::string_view abilityID, int totalCount);
    static void Start();
    static void SetAnalyticsUserID(std::string_view id);

    // Above 0 for a player who is marked as a cheater.
    static inline int ID = -1;
    static inline BattleInfo currentBattleInfo;

    static void OnSaveGameDiskSizeWarning(int64_t size, int64_t maxSize);
};

}  // namespace tsr
