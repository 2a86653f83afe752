#pragma once

#include <optional>
#include <string_view>

#include "core/values/window_mode.h"
#include "support/test_game.h"

namespace tsr {

class AVAMapNode;
class AVAMaps;
class AVAMapsUI;
class AVASegmentMapUI;

// The whole game, in one layout, with the player in an alliance of their own that takes part in the war, whose
// server's clock the test moves on; the steps below open the war's window and walk its maps. Each step asserts, so
// call it under ASSERT_NO_FATAL_FAILURE.
class WarGame {
public:
    explicit WarGame(WindowMode layout = WindowMode::Portrait);

    // Founds and opts in the alliance, and gives the player two heroes.
    void Join();
    // Moves the war server's clock on a step at a time until it reaches "PHASE/STAGE".
    void AdvanceTo(std::string_view step);
    // From the main menu, past the war's introduction, to the domain map.
    void OpenWindow();
    // A front of the player's alliance, or of the opponent.
    void EnterFront(bool own);
    AVAMapNode& SelectObjective(int node);

    static AVAMaps& Maps();
    static AVAMapsUI& Overlay();
    static AVASegmentMapUI& Panel();

    TestGame game;
};

}  // namespace tsr
