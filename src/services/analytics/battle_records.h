#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/records/battle_type.h"
#include "content/records/color_type.h"
#include "content/records/leaderboard_types.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

// What is reported at both ends of a battle. Lists are texts in which every item ends with ";".
struct BattleSummary {
    std::string battleID;
    std::string battleName;
    BattleType battleType = BattleType::Unknown;
    LeaderboardInstanceType battleInstanceType = LeaderboardInstanceType::RandomPlayers;
    std::string chapter;
    int eventTier = 0;  // -1 when the event has no tiers.
    int eventScore = 0;
    int eventStanding = 0;
    int eventWins = 0;
    int difficultyAdjustRating = 0;
    bool heroicMode = false;

    std::string enemyCostumes;
    std::string enemySupports;
    std::string enemyTeam;
    int enemyTeamEffectiveLevel = 0;
    int enemyTeamMaxHp = 0;
    int enemyTeamRating = 0;

    std::string playerCostumes;
    std::string playerSupports;
    std::string playerTeam;
    int playerTeamEffectiveLevel = 0;
    int playerTeamHp = 0;
    int playerTeamMaxHp = 0;
    int playerTeamRating = 0;
    std::string playerTeamupsEquiped;
    std::string playerBoostEquiped;

    std::string avaOperation;
    std::string blessingAffiliation;
    std::string blessingType;
    std::string enemyAlliance;
    int avaEngagement = 0;
    int avaFrontRarity = 0;
    int avaOffensive = 0;
};

// A battle as it began.
struct BattleStartState : BattleSummary {};

// A battle as it ended.
struct BattleEndState : BattleSummary {
    BattleResult result = BattleResult::Unknown;
    int playerTeamHpStart = 0;
    int turns = 0;
    int battleTime = 0;
    int damageDone = 0;
    int damageReceived = 0;
    int abilitiesFired = 0;
    std::string abilitiesUsed;

    int blackApGained = 0;
    int blueApGained = 0;
    int yellowApGained = 0;
    int redApGained = 0;
    int purpleApGained = 0;
    int greenApGained = 0;
    int teamupApGained = 0;

    float enemyAverageCascades = 0;
    int enemyHighestCascade = 0;
    int enemyMatch5 = 0;
    int enemyCascadesPrevented = 0;
    float playerAverageCascades = 0;
    int playerHighestCascade = 0;
    int playerMatch5 = 0;
    int playerCascadesPrevented = 0;
};

// A key of the tally of abilities fired.
struct OnActivateAbility {
    bool operator==(const OnActivateAbility&) const = default;
    int GetHashCode() const { return static_cast<int>(hash); }
    void RecomputeHash();

    int64_t hash = 0;
    int teamIndex = 0;
    std::string characterID;
    std::string abilityID;
    bool teamUp = false;
};

// A key of the tally of matches.
struct OnMatchEntry {
    bool operator==(const OnMatchEntry&) const = default;
    int GetHashCode() const { return static_cast<int>(hash); }
    void RecomputeHash();

    int64_t hash = 0;
    int teamIndex = 0;
    ColorType color = ColorType::None;
    std::string characterID;
};

// One team's cascades.
struct CascadeTeamStats {
    int currentNumTurns = 0;
    float averageCascadesPerTurn = 0;
    int highestCascade = 0;
    int settleCascadesPrevented = 0;
    int match5Cascade = 0;

    // All but the Match-5 count.
    void Clear();
};

// The tallies of the battle in progress.
struct BattleInfo {
    void Init(const BattleStartState& start);
    // Also the AP tallies, which are the battle's own.
    void Clear();

    SerializableDictionary<OnActivateAbility, int> onActivateAbilityRecord;
    SerializableDictionary<OnMatchEntry, int> onMatchRecord;
    std::array<int, 9> apRecord = {};  // The player's AP gains, by ColorType.
    int64_t battleId = -1;             // The start, in Unix seconds; -1 once cleared.
    std::string battleGUID;
    BattleStartState startState;
    std::array<CascadeTeamStats, 2> cascadeStats;  // By team.
};

// The battles of one session.
struct SessionInfo {
    void Clear();
    void Init();
    bool IsValid() const { return !sessionGUID.empty(); }
    int AllBattlesPlayed() const { return PVPBattlesWon + PVPBattlesLost + PVEBattlesWon + PVEBattlesLost; }
    int PvpBattlesPlayed() const { return PVPBattlesWon + PVPBattlesLost; }
    int PveBattlesPlayed() const { return PVEBattlesWon + PVEBattlesLost; }
    int AllBattlesWon() const { return PVEBattlesWon + PVPBattlesWon; }
    int AllBattlesLost() const { return PVEBattlesLost + PVPBattlesLost; }

    DateTime sessionStart;
    int PVPBattlesWon = 0;
    int PVPBattlesLost = 0;
    int PVEBattlesWon = 0;
    int PVEBattlesLost = 0;
    std::string sessionGUID;
};

}  // namespace tsr
