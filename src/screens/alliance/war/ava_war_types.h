#pragma once

namespace tsr {

// The kinds of wait that the war's maps show on their wait overlay; the map window's scopes are of the first three,
// and leaving opens one of the last that is never closed.
enum class WaitFlag { LoadingAsset, RefreshingData, WaitingForPhase, Exiting };

// Where an offensive stands; None outside an offensive.
enum class AVAOffensivePhase { None, Matchmaking, InitialMobilization, Engagement, Mobilization, End };

// A front's or an objective's owner, seen from the player's side: Lost is the player's own taken by the enemy,
// Captured the enemy's taken by the player's alliance.
enum class AVAFrontOwnership { None, Friendly, Enemy, Captured, Lost };

}  // namespace tsr
