#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

enum class TileType;
struct StaticBoard;
struct TileModifier;

// What a battle and its characters ask of the missions and the events. The battle owns this; its answers from the
// missions' and events' managers stand beside it, and set up how it is found as the program starts.
class BattleMissions {
public:
    // What the characters and the battle's flow and rules read of a mission that the content names.
    struct MissionInfo {
        HString chapter;
        bool versus = false;  // Fought against another player's team.
        bool abilitiesEnabledPlayer = true;
        bool abilitiesEnabledEnemy = true;
        bool canLose = true;
        bool canRetreat = true;
        bool earnsPointsForDamage = false;
    };

    // Null when nothing has set up how to find it.
    static BattleMissions* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(BattleMissions* (*find)()) { finder = find; }

    // None for an empty identifier, one that names no mission, and while there is no mission manager.
    virtual std::optional<MissionInfo> FindMissionInfo(std::string_view missionId) const = 0;
    // The tiles that never drop in the mission; none for an identifier that names no mission.
    virtual std::span<const TileType> GetMissionRestrictedTiles(std::string_view missionId) const = 0;
    virtual bool DoesMissionAutoCloseAbilityListHoverHint(std::string_view missionId) const = 0;
    // The board that the mission starts on; null for none, and for an identifier that names no mission.
    virtual const StaticBoard* FindMissionStaticBoard(std::string_view missionId) const = 0;
    // What the mission makes of how often each kind of tile drops; none for an identifier that names no mission.
    virtual std::span<const TileModifier> GetMissionTileDropRateModifiers(std::string_view missionId) const = 0;

    // The leaderboards that the chapter's valid event chains to; empty without one.
    virtual std::vector<std::string> GetChapterLeaderboardChain(std::string_view chapter) const = 0;
    // The type of the current chapter's valid event; empty without one.
    virtual std::string GetCurrentChapterLeaderboardType() const = 0;
    // What the server last awarded for the mission in its event; 0 while there is no mission manager.
    virtual int GetReceivedScoreDelta(std::string_view missionId) = 0;

    // As damage is dealt: a mission that pays for damage counts as attempted from the first, and saves that.
    virtual void MarkAttemptAtFirstDamage(std::string_view missionId) = 0;
    // As a battle stops: the events ask the server for the player's rank afresh.
    virtual void ForceRankRefresh() = 0;
    // As a battle is tidied up: the missions' screens start afresh.
    virtual void ResetMissionUIManagerState() = 0;

protected:
    ~BattleMissions() = default;

private:
    static inline constinit BattleMissions* (*finder)() = nullptr;
};

}  // namespace tsr
