#pragma once

namespace tsr {

// A side of the battle.
enum class TeamType { None = -1, Friendly, Enemy, Count };

namespace TeamTypeExtension {

// The index of that side as seen from team `nTeam`; -1 for no side.
constexpr int TranslateToTeamIndex(TeamType teamType, int nTeam) {
    switch (teamType) {
        case TeamType::Friendly: return nTeam != 0 ? 1 : 0;
        case TeamType::Enemy: return nTeam == 0 ? 1 : 0;
        default: return -1;
    }
}

}  // namespace TeamTypeExtension

}  // namespace tsr
