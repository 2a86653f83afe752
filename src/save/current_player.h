#pragma once

namespace tsr {

class PlayerData;

// The record in use; a Misuse before one is loaded. A load replaces it, so do not keep it.
PlayerData& CurrentPlayer();
// Null before one is loaded.
PlayerData* CurrentPlayerOrNull();

}  // namespace tsr
