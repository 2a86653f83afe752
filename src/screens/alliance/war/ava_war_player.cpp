/*
 * Answers questions about the current player for the war widgets by reading the loaded player data
 * and the game client afresh on each call. The placement queries share one search through the
 * requests that the player's record keeps for resending, each with its own test.
 */
#include "screens/alliance/war/ava_war_player.h"

#include "alliance/alliance_role.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr::war {

PlayerData* Player() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

std::string PlayerGUID() {
    const PlayerData* player = Player();
    return player ? player->GetPublicGUID() : std::string();
}

std::string PlayerAllianceGUID() {
    const GameClient* client = GameClient::GetInstance();
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

bool PlayerIsAllianceAdmin() {
    const GameClient* client = GameClient::GetInstance();
    return client && AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
}

namespace {

// Returns the first request that satisfies the test, in the record's order. Requests of another
// type fail the cast, and purchases without a placement have no Where; both are passed over before
// the test runs.
template <typename Matches>
std::shared_ptr<ResolvePurchaseRequest> WaitingPlacement(const Matches& matches) {
    const PlayerData* player = Player();
    if (!player) {
        return nullptr;
    }
    for (const auto& [id, request] : player->GetRequestsToResend()) {
        auto placement = std::dynamic_pointer_cast<ResolvePurchaseRequest>(request);
        const std::optional<ResolvePurchaseRequest::Placement> where = placement ? placement->Where() : std::nullopt;
        if (where && matches(*where)) {
            return placement;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ResolvePurchaseRequest> WaitingPlacementAt(int front, int objective, int slot) {
    return WaitingPlacement([&](const ResolvePurchaseRequest::Placement& where) {
        return where.front == front && where.objective == objective && where.slot == slot;
    });
}

std::shared_ptr<ResolvePurchaseRequest> WaitingPlacementOf(int64_t instanceId) {
    return WaitingPlacement(
        [&](const ResolvePurchaseRequest::Placement& where) { return where.instanceId == instanceId; });
}

// Reuses the search as a counter: the test always answers false, so the search never stops early
// and each waiting placement is counted once.
int WaitingResolvePurchases() {
    int waiting = 0;
    WaitingPlacement([&](const ResolvePurchaseRequest::Placement&) {
        ++waiting;
        return false;
    });
    return waiting;
}

}  // namespace tsr::war
