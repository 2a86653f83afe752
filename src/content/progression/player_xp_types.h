#pragma once

#include <string>

#include "core/log/debug.h"
#include "engine/base/checked.h"

namespace tsr {

// The actions that award player XP.
enum class PlayerXPEvent {
    RecruitCharacter,
    LevelUpAbility,
    ChampionCharacter,
    ChampionLevelCharacter,
    ComicPackPurchase,
    DonateTeamUp,
    AquireAllRewardsForMission,
    CompletePVEMission,
    CompletePVPMission,
    CompleteDailyEventMission,
    GrandfatheredCharacterLevel,
    GrandfatheredCharacterAbilityLevel,
    RecruitSupport,
    ExperienceComic,
    AscendCharacter,
    AddAscendedCover,
    Count,
    Debug
};

// What a player level can unlock.
enum class PlayerXPUnlockType {
    PVE,
    PVP,
    Alliance,
    Tier1,
    Tier2,
    Tier3,
    Tier4,
    Tier5,
    Tier6,
    Tier7,
    Tier8,
    Tier9,
    Tier10,
    Tier11,
    Tier12,
    Tier13,
    Tier14,
    Tier15,
    PersonalHeroes
};

// One unlock, and the text that announces it.
struct PlayerXPUnlockInfo {
    PlayerXPUnlockType unlockType = PlayerXPUnlockType::PVE;
    int unlockedAtLevel = 0;
    std::string messageToken;
};

}  // namespace tsr
