/*
 * Opens the character screen for a hero by storing the hero's instance id in GameStateData before
 * firing the trigger, then looks the screen up once the game has run on.
 */
#include "support/character_screen.h"

#include <gtest/gtest.h>

#include "comics/comic_character.h"
#include "save/game_state_data.h"
#include "screens/comics/character/character_info.h"
#include "support/test_game.h"

namespace tsr {

CharacterInfo& OpenCharacterScreen(TestGame& game, const ComicCharacter& hero, float settleSeconds) {
    GameStateData::GetInstance()->comicInfoComicInstanceID = hero.GetInstanceID();
    game.Trigger("CharacterInfo");
    game.RunFor(settleSeconds);
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    return CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
}

}  // namespace tsr
