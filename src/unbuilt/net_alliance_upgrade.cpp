/*
 * Defines the client's alliance upgrade request with just the TSR_UNBUILT marker.
 */
#include "net/game_client.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void GameClient::TryUpgradeAlliance(std::string_view, int) {
    TSR_UNBUILT();
}

}  // namespace tsr
