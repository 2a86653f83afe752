#pragma once

#include <initializer_list>

#include "content/records/kelm_feature.h"

namespace tsr {

class TestGame;

// For a game launched in its layout: gives the player Brannoch, Ilyra and Maelis and two rewards in the cache (Pim and
// Ilyra, so that the roster's top bar shows its rewards button), unlocks those features, and opens the roster over the
// main menu, past the favourites' introduction. Fails the test when the roster does not open with no popup over it.
void OpenRosterWithThreeHeroesAndTwoRewards(TestGame& game, std::initializer_list<KelmFeature> features);

// Opens the upgrade roster as the first chapter's map does, which is where its Back returns.
void OpenUpgradeManagementFromTheFirstChapter(TestGame& game);

}  // namespace tsr
