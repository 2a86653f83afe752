#pragma once

namespace tsr {

class CharacterInfo;
class ComicCharacter;
class TestGame;

// Opens the character screen on that hero over the main menu, and lets it settle for so many seconds. Fails the test
// when the main menu does not give way to it.
CharacterInfo& OpenCharacterScreen(TestGame& game, const ComicCharacter& hero, float settleSeconds = 1);

}  // namespace tsr
