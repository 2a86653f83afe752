#pragma once

namespace tsr {

// A sale during a player's first days.
class EarlyUserSale {};

// A message during those days.
class EarlyUserMOTD {};

}  // namespace tsr
