/*
 * Keeps versus battles waiting in two maps of queues keyed by leaderboard guid, one for
 * retaliations and one for attacks, and reports finished battles to the server.
 * NotifyActiveLeaderboards decides which events have queues, RequestPVPBattlesFromServer asks for
 * more when they run low, and OnReceivePVPBattles files the replies and trims them. PopFront then
 * hands out one battle at a time. An event's key may exist with an empty queue, and the keys of
 * the attack map are the ones that drive refilling. Managers that are absent make a step do less
 * instead of failing.
 */
#include "missions/pvp_mission_manager.h"

#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/pvp_remote_battle_result.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "net/replies/versus_records.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(PVPMissionManager, Component) {}

namespace {

using Queue = std::vector<std::shared_ptr<PVPBattle>>;

// Looks inside each queue, because a key alone shows that an event is known, not that a battle is
// waiting.
bool AnyWaiting(const PVPMissionManager::Queues& queues) {
    for (const auto& [guid, queue] : queues) {
        if (!queue.empty()) {
            return true;
        }
    }
    return false;
}

// False both for an unknown event and for one whose queue is empty.
bool Waiting(const PVPMissionManager::Queues& queues, std::string_view guid) {
    const Queue* queue = queues.Lookup(std::string(guid));
    return queue && !queue->empty();
}

// Cuts every queue down to the limit from its front. A queue of five with a limit of 3 loses its
// first two; a negative limit counts as 0 and empties the queue, where the bare comparison could
// never be met.
void Trim(PVPMissionManager::Queues& queues, int limit) {
    for (auto& [guid, queue] : queues) {
        // The oldest go first.
        while (Count(queue) > std::max(limit, 0)) {
            queue.erase(queue.begin());
        }
    }
}

}  // namespace

bool PVPMissionManager::HasBattlesInQueue(bool includeAttackBattles) const {
    return AnyWaiting(possibleRetaliationBattles) || (includeAttackBattles && AnyWaiting(possibleAttackBattles));
}

// An empty guid is answered with false before either map is searched.
bool PVPMissionManager::HasBattlesInQueue(std::string_view leaderboardGuid, bool includeAttackBattles) const {
    return !leaderboardGuid.empty() && (Waiting(possibleRetaliationBattles, leaderboardGuid) ||
                                        (includeAttackBattles && Waiting(possibleAttackBattles, leaderboardGuid)));
}

// Retaliations go before attacks, and within a queue the oldest goes first. The battle leaves the
// queue for good, while the event's key stays so that it can be refilled. Null means that neither
// queue has one.
std::shared_ptr<PVPBattle> PVPMissionManager::PopFront(std::string_view leaderboardGuid) {
    for (Queues* queues : {&possibleRetaliationBattles, &possibleAttackBattles}) {
        if (Queue* queue = queues->Lookup(std::string(leaderboardGuid)); queue && !queue->empty()) {
            // Copied before the erase, which destroys the queue's own pointer and would leave a
            // reference dangling.
            std::shared_ptr<PVPBattle> battle = queue->front();
            queue->erase(queue->begin());
            return battle;
        }
    }
    return nullptr;
}

void PVPMissionManager::RequestPVPBattlesFromServer() {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const EventsManager* events = EventsManager::GetInstance();
    GameClient* client = GameClient::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    // Only events with an attack entry are considered; a guid found in the retaliation map alone
    // would not be refilled.
    for (const std::string& guid : possibleAttackBattles.Keys().ToList()) {
        const Queue* attacks = possibleAttackBattles.Lookup(guid);
        const Queue* retaliations = possibleRetaliationBattles.Lookup(guid);
        // Both kinds count together against the minimum. With a minimum of 4, two attacks and one
        // retaliation make 3 and allow a request, while one more of either kind stops it.
        const int count = (attacks ? Count(*attacks) : 0) + (retaliations ? Count(*retaliations) : 0);
        if (count >= settings.GetMinPVPMissionsInQueue() || !events || !events->ShouldUpdatePvpQueue(guid)) {
            continue;
        }
        // The rating goes along with the request, and is 0 without a mission manager.
        const int rating = missions ? missions->FillPvpEventBestServerCharacterData(guid, nullptr) : 0;
        if (client) {
            client->GetPVPBattlesFromServer(guid, rating, settings.GetPVPMissionsToRequestOnUpdate());
        }
    }
}

// Consumes the list: it is empty on return, and the battles turned away are gone with the rest.
void PVPMissionManager::OnReceivePVPBattles(std::vector<PVPReceiveInfo>& battles) {
    EventsManager* events = EventsManager::GetInstance();
    while (!battles.empty()) {
        const PVPReceiveInfo info = std::move(battles.front());
        battles.erase(battles.begin());
        auto battle = std::make_shared<PVPBattle>();
        // Initialize has to run first, since the other two tests read the fields it fills in.
        if (!battle->Initialize(&info) || battle->leaderboardGuid.empty() || battle->ContainsDeprecatedCharacter()) {
            continue;
        }
        battle->GiveEnemiesFullHealth();
        const std::string& guid = battle->leaderboardGuid;
        // The events manager hears of a queue when the attack entry is first made here, not with
        // each battle. An entry already made by NotifyActiveLeaderboards brings no such call.
        if (!possibleAttackBattles.ContainsKey(guid)) {
            if (events) {
                events->MatchmakingQueueCreated(guid);
            }
            possibleAttackBattles.Overwrite(guid, {});
        }
        // Made even when the battle is an attack, so an event that has received a battle has an
        // entry in both maps.
        if (!possibleRetaliationBattles.ContainsKey(guid)) {
            possibleRetaliationBattles.Overwrite(guid, {});
        }
        (battle->retaliation ? possibleRetaliationBattles : possibleAttackBattles).GetOrAdd(guid).push_back(battle);
    }
    // Trimming waits until the whole batch is filed, so the newest arrivals win: with a limit of
    // 10, eight waiting and five new ones in the same queue, the three oldest are dropped.
    CleanUpQueues();
}

void PVPMissionManager::CleanUpQueues() {
    const GameSettingsData& settings = GameSettingsManager::settings();
    Trim(possibleRetaliationBattles, settings.GetMaxRetaliationBattlesInQueue());
    Trim(possibleAttackBattles, settings.GetMaxAttackBattlesInQueue());
}

// Empties the queues but leaves their keys, so the event remains a candidate for the next request.
void PVPMissionManager::ClearQueue(std::string_view leaderboardGuid) {
    for (Queues* queues : {&possibleRetaliationBattles, &possibleAttackBattles}) {
        if (Queue* queue = queues->Lookup(std::string(leaderboardGuid))) {
            queue->clear();
        }
    }
}

// One opponent can have several battles waiting, in either queue, so the search doesn't stop at
// the first match. A battle already popped is out of reach and keeps its rating.
void PVPMissionManager::UpdateOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid,
                                             int rating) {
    for (Queues* queues : {&possibleRetaliationBattles, &possibleAttackBattles}) {
        if (Queue* queue = queues->Lookup(std::string(leaderboardGuid))) {
            for (const std::shared_ptr<PVPBattle>& battle : *queue) {
                if (battle && battle->opponentGuid == opponentGuid) {
                    battle->rating = rating;
                }
            }
        }
    }
}

// Brings the queues in line with the active events. With queues for A and B, and a list of B and a
// new versus event C, A is dropped, B keeps its battles, C starts empty and a request follows.
void PVPMissionManager::NotifyActiveLeaderboards(const std::vector<std::shared_ptr<Leaderboard>>& leaderboards) {
    bool added = false;
    for (const std::shared_ptr<Leaderboard>& event : leaderboards) {
        // The key check protects battles already waiting, which Overwrite with an empty queue
        // would discard.
        if (event && event->isPvp && !possibleAttackBattles.ContainsKey(event->guid)) {
            possibleAttackBattles.Overwrite(event->guid, {});
            added = true;
        }
    }
    // Only the listed events keep their queues.
    const auto keep = [&leaderboards](const Queues& old) {
        // Builds a new map instead of erasing while iterating. The queues are copied but the
        // battles in them are shared pointers, so they remain the same objects. Null events are
        // skipped, and a guid listed twice is taken once.
        Queues kept;
        for (const std::shared_ptr<Leaderboard>& event : leaderboards) {
            if (const Queue* queue = event ? old.Lookup(event->guid) : nullptr;
                queue && !kept.ContainsKey(event->guid)) {
                kept.Overwrite(event->guid, *queue);
            }
        }
        return kept;
    };
    possibleAttackBattles = keep(possibleAttackBattles);
    possibleRetaliationBattles = keep(possibleRetaliationBattles);
    // Comes after the filtering, so no battles are requested for events that have just been
    // dropped.
    if (added) {
        RequestPVPBattlesFromServer();
    }
}

void PVPMissionManager::SendPVPBattleResultToServer(const PVPBattle& battle, int /*losses*/, bool won, bool retreat,
                                                    bool heroic, int teamHealthBefore, int teamHealthAfter,
                                                    const std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                                                    const std::vector<std::shared_ptr<SupportProgressData>>& supports) {
    PVPBattleResult result;
    result.battleID = battle.battleID;
    result.leaderboardGuid = battle.leaderboardGuid;
    result.opponentGuid = battle.opponentGuid;
    result.opponentRating = battle.rating;
    result.won = won;
    // Follows from the outcome alone; the caller's count is not used, though PVPBattle uses it for
    // the rating prediction.
    result.losses = won ? 0 : 3;
    result.clientTag = engine::Random::Rules().Range(0, 32768);
    result.retreat = retreat;
    result.heroic = heroic;
    result.teamHealthBefore = teamHealthBefore;
    result.teamHealthAfter = teamHealthAfter;
    if (const GameStateData* state = GameStateData::GetInstance()) {
        for (const auto& [id, stackSize] :
             {std::pair{state->gameBoardPlayerBoost0, state->gameBoardPlayerBoost0StackSize},
              std::pair{state->gameBoardPlayerBoost1, state->gameBoardPlayerBoost1StackSize},
              std::pair{state->gameBoardPlayerBoost2, state->gameBoardPlayerBoost2StackSize}}) {
            // A boost slot counts only with both an id and a positive stack, so the list holds
            // between zero and three entries.
            if (!id.empty() && stackSize > 0) {
                result.boosts.emplace_back(id, stackSize);
            }
        }
    }
    // Without heroes at hand, the team kept when the battle started is reported with the rating
    // worked out then. In every other case the team is described from the arguments, even if that
    // makes it empty.
    if (heroes.empty() && !battle.fightingTeam.empty()) {
        result.teamData = battle.fightingTeam;
        result.difficultyAdjustRating = battle.fightingTeamRating;
    } else {
        result.difficultyAdjustRating = DescribeTeam(heroes, supports, result.teamData);
    }
    // Told before the result is sent, and also when there is no client to send it.
    if (MissionManager* missions = MissionManager::GetInstance()) {
        missions->ExpectTrackMission(battle.leaderboardGuid);
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->SendPVPBattleResult(result);
    }
}

// Fills the team for the server and returns its difficulty rating, so both come from the same
// heroes. PVPBattle calls it at the start of a battle and the result uses it at the end.
int PVPMissionManager::DescribeTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                                    const std::vector<std::shared_ptr<SupportProgressData>>& supports,
                                    std::vector<ServerCharacterData>& team) {
    MissionManager::FillServerCharacterData(heroes, supports, team);
    float scores = 0;
    // The scores are summed first and converted once, as the conversion takes the team's total.
    // Missing heroes add nothing, and an empty team converts a sum of 0.
    for (const std::shared_ptr<CharacterProgressData>& hero : heroes) {
        if (hero) {
            scores += hero->GetDifficultyAdjustmentLevelScore();
        }
    }
    return CharacterProgressData::DifficultyAdjustLevelScoresToRating(scores);
}

void PVPMissionManager::OnReceivePVPRemoteBattleResults(std::vector<PVPRemoteBattleResult>& results) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Returns before touching the list, so results that arrive without loaded player data are
    // still in the caller's hands.
    if (!player || !player->IsLoaded()) {
        return;
    }
    while (!results.empty()) {
        PVPRemoteBattleResult result = std::move(results.front());
        results.erase(results.begin());
        // Both values are taken out before the move on the way to the queue, after which the
        // result's string can no longer be relied on.
        const std::string guid = result.leaderboardGuid;
        const bool opponentWon = result.opponentWon;
        player->QueuePVPBattleResult(std::move(result));
        player->AccumulatedEventInfoIncrementPvpAttacks(guid, opponentWon);
    }
    // Runs once after the loop, so it covers the whole batch of newly queued results.
    player->UpdateQueuedPVPBattleResultLeaderboardNames();
}

}  // namespace tsr
