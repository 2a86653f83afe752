#pragma once

namespace tsr {

enum class ColorType;

// The front of the analytics module.
class Analytics {
public:
    // Adds the player's gains to the battle's record.
    static void OnTeamAPCharge(int nTeam, ColorType eColor, int charge);
    static void OnTeamTurnEndWithCascadeData(int nTeam, int cascades);
    static void OnTeamSettleCascadePrevented(int nTeam);

    // Above 0 for a player who is marked as a cheater.
    static inline int ID = -1;
};

}  // namespace tsr
