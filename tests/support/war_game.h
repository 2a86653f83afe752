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
//
// A fixture whose tests all start further on names a set-up that takes the steps there, from `Launch`, on the game it
// is given: a game set up so is loaded once for the tests that start from it.
class WarGame {
public:
    using SetUp = void (*)(TestGame& game, int layout);

    explicit WarGame(WindowMode layout = WindowMode::Portrait, SetUp setUp = Launch);

    // Launches in the layout, up to the end of the loading.
    static void Launch(TestGame& game, int layout);
    // Launches, joins, moves the war on to the step and opens the window: where a set-up mostly begins.
    static void OpenAt(TestGame& game, int layout, std::string_view step);
    // Founds and opts in the alliance, and gives the player two heroes.
    static void Join(TestGame& game);
    void Join() { Join(game); }
    // Moves the war server's clock on a step at a time until it reaches "PHASE/STAGE".
    static void AdvanceTo(TestGame& game, std::string_view step);
    void AdvanceTo(std::string_view step) { AdvanceTo(game, step); }
    // From the main menu, past the war's introduction, to the domain map.
    static void OpenWindow(TestGame& game);
    void OpenWindow() { OpenWindow(game); }
    // A front of the player's alliance, or of the opponent.
    static void EnterFront(TestGame& game, bool own);
    void EnterFront(bool own) { EnterFront(game, own); }
    AVAMapNode& SelectObjective(int node);

    static AVAMaps& Maps();
    static AVAMapsUI& Overlay();
    static AVASegmentMapUI& Panel();

    TestGame game;
};

}  // namespace tsr
