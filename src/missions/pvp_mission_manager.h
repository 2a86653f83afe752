#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

class CharacterProgressData;
class Leaderboard;
class PVPBattle;
class SupportProgressData;
struct PVPReceiveInfo;
struct PVPRemoteBattleResult;
struct ServerCharacterData;

// The battles against other players that the server has offered, per versus event: opponents to attack, and players
// who attacked and may be hit back. It asks for more when they run low and sends the result of each fought battle.
class PVPMissionManager : public ManagerBehaviour<PVPMissionManager> {
public:
    using Queues = SerializableDictionary<std::string, std::vector<std::shared_ptr<PVPBattle>>>;

    // Retaliations always count.
    bool HasBattlesInQueue(bool includeAttackBattles) const;
    bool HasBattlesInQueue(std::string_view leaderboardGuid, bool includeAttackBattles) const;
    // Retaliations first; null when both queues are empty.
    std::shared_ptr<PVPBattle> PopFront(std::string_view leaderboardGuid);
    void RequestPVPBattlesFromServer();
    // Consumes the list.
    void OnReceivePVPBattles(std::vector<PVPReceiveInfo>& battles);
    void ClearQueue(std::string_view leaderboardGuid);
    // The opponent's rating as the server counts it now, for the battles queued against them.
    void UpdateOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid, int rating);
    void NotifyActiveLeaderboards(const std::vector<std::shared_ptr<Leaderboard>>& leaderboards);
    // A lost battle always reports three losses, whatever `losses` says: the server counts that way. With no heroes,
    // as for a battle that the game's closing cut short, it names the team that the battle kept at its start.
    void SendPVPBattleResultToServer(const PVPBattle& battle, int losses, bool won, bool retreat, bool heroic,
                                     int teamHealthBefore, int teamHealthAfter,
                                     const std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                                     const std::vector<std::shared_ptr<SupportProgressData>>& supports);
    // Appends the heroes to `team` as the server is told of them, and answers their difficulty-adjusted rating.
    static int DescribeTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                            const std::vector<std::shared_ptr<SupportProgressData>>& supports,
                            std::vector<ServerCharacterData>& team);
    // Consumes the list, once the player record has loaded.
    void OnReceivePVPRemoteBattleResults(std::vector<PVPRemoteBattleResult>& results);

    const Queues& AttackBattles() const { return possibleAttackBattles; }
    const Queues& RetaliationBattles() const { return possibleRetaliationBattles; }

private:
    void CleanUpQueues();

    Queues possibleAttackBattles;
    Queues possibleRetaliationBattles;
};

}  // namespace tsr
