#pragma once

#include <string>

namespace tsr {

class PlayerData;

// Who the player is in the war, for the war's widgets: each answers empty, false or null before the player is loaded.
namespace war {

PlayerData* Player();
std::string PlayerGUID();
// Empty while the player has no alliance.
std::string PlayerAllianceGUID();
bool PlayerIsAllianceAdmin();

}  // namespace war
}  // namespace tsr
