#pragma once

#include "support/engine/test_content.h"

namespace tsr {

// A small character catalogue in place of the game's. Make it before anything asks for a character.
//
//   heroes    squire (rarity 1, on the four-level curve "short"), knight (3; ascends to knight_4; costume knight_gold),
//             sage (4; starts at effective level 5), comet (6; limited)
//   foe       imp          hazard   spire          support   lantern (ranks 1 and 2: lantern_r1, lantern_r2)
//
// On the curve "long" a level costs 100 XP and gives 10 health and 1 strength; the knight's cap is 10, and 5 more for
// each ability level.
class TestCatalogue : public TestContent {
public:
    TestCatalogue();
};

}  // namespace tsr
