#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/characters/progress/support_progress_data.h"
#include "app/common/kelm_utilities.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/screens/character/character_info.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/character_screen.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// The character screen in each of its pages and popups, in both layouts and in English and French, on Brannoch, who
// carries the Mason's Hammer: every text that shows reads whole.
class CharacterScreenReads : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LaunchInLayoutAndLanguage(game, GetParam()));
        CurrentPlayer().UnlockFeature(KelmFeature::Supports);
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
        game.GoToMainMenu();
    }

    TestGame game{{.load = false}};
    std::shared_ptr<ComicCharacter> hero;
};

TEST_P(CharacterScreenReads, EveryPageAndPopup) {
    const struct {
        const char* why;
        std::function<void(CharacterInfo&)> show;
    } cases[] = {
        {"summary", [](CharacterInfo&) {}},
        {"ability popup", [](CharacterInfo& view) { view.ShowAbilityPopup(0); }},
        {"level popup", [](CharacterInfo& view) { view.SetLevelButtonsPopupVisible(true); }},
        {"details", [](CharacterInfo& view) { view.ShowDetailsPopup(); }},
        {"costumes", [](CharacterInfo& view) { view.ShowCostumesOverlay(); }},
        {"cover", [](CharacterInfo& view) { view.ShowCover(); }},
        {"supports", [](CharacterInfo& view) { view.ShowSupportsPopup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CharacterInfo& view = OpenCharacterScreen(game, *hero);
        c.show(view);
        game.RunFor(1);
        // The covers pictured on the ability popup's upgrade buttons are settled with those buttons' art.
        ExpectEveryTextReadable("UICharacterInfo", {"detailCoverSlot", "disabledDetailCoverSlot"});
        game.Trigger("Back");
        game.RunFor(1);
        if (TestUI::State("GameScreens") != "MainMenu") {
            game.GoTo("GameScreens", "MainMenu");
            game.RunFor(1);
        }
    }
}

// A champion at his highest level, who may ascend, and once ascended; and a hero still to recruit, with his shards.
TEST_P(CharacterScreenReads, AChampionAnAscendedHeroAndAHeroToRecruit) {
    {
        SCOPED_TRACE("champion");
        CharacterInfo& view = OpenCharacterScreen(game, *hero);
        view.ComicInfoMaxAbilitiesAndLevels();
        view.LevelUpChampion();
        view.SetCharacterToMaxChampionLevel();
        game.RunFor(3);
        ExpectEveryTextReadable("UICharacterInfo");
        view.AscendCharacter();
        game.RunFor(3);
        SCOPED_TRACE("ascended");
        ExpectEveryTextReadable("UICharacterInfo");
        view.SetLevelButtonsPopupVisible(true);
        game.RunFor(1);
        ExpectEveryTextReadable("levelButtonsPopup");
        game.Trigger("Back");
        game.RunFor(1);
    }
    SCOPED_TRACE("to recruit");
    UIUtilities::SetGameStateDataForUnownedCharacter("Kessa", false, true);
    game.Trigger("CharacterInfo");
    game.RunFor(1);
    ExpectEveryTextReadable("UICharacterInfo");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, CharacterScreenReads, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
