#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tsr {

class PlayerData;
class ResolvePurchaseRequest;

// Who the player is in the war, for the war's widgets: each answers empty, false or null before the player is loaded.
namespace war {

PlayerData* Player();
std::string PlayerGUID();
// Empty while the player has no alliance.
std::string PlayerAllianceGUID();
bool PlayerIsAllianceAdmin();
// A placement with a resolve bought that waits in the record for the war server's answer: the one of that slot, or
// one of the hero of that comic instance, wherever it places it. Null when none waits.
std::shared_ptr<ResolvePurchaseRequest> WaitingPlacementAt(int front, int objective, int slot);
std::shared_ptr<ResolvePurchaseRequest> WaitingPlacementOf(int64_t instanceId);
// The resolve purchases paid for whose placements wait for the war server, which has not counted them yet.
int WaitingResolvePurchases();

}  // namespace war
}  // namespace tsr
