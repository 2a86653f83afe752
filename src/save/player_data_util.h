#pragma once

namespace tsr {

class PlayerData;

namespace PlayerDataUtil {

// The sum of the powers of the strongest characters and the strongest supports; the game settings say how many count.
int CalculatePlayerPower(const PlayerData& player);

}  // namespace PlayerDataUtil
}  // namespace tsr
