#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/ui/ui_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/content/asset_reference.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "heroes/character_manager.h"
#include "heroes/definition/hero_look.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "support/character_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The picture's file name, without folder: "art/portraits/brannoch_ember" is "brannoch_ember".
std::string NameOf(std::string_view key) {
    return std::string(key.substr(key.rfind('/') + 1));
}

// The picture that the node, or the shown image under it, shows.
std::string Shown(const Transform& within, std::string_view node) {
    for (const Image* picture : Deref(within.FindDescendant(node)).Object().GetComponentsInChildren<Image>()) {
        if (picture->GetSprite()) {
            return picture->GetSprite()->Name();
        }
    }
    return "";
}

// Every picture of a look comes from the costume worn, where the costume has it, else from the hero's own pictures.
// The Ember Warden draws its full body and board portrait, which stands in for the rest; it has no mirrored pictures.
TEST(HeroLook, EachPictureIsTheCostumesWhereItHasOneElseTheHerosOwn) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const CharacterBaseData* brannoch = CharacterManager::TryGetData("Brannoch");
    ASSERT_TRUE(brannoch);
    const auto name = [](const SpriteReference& picture) { return NameOf(picture.Key()); };
    const struct {
        const char* why;
        HeroLook look;
        const char* picture;
        const char* cover;
    } cases[] = {
        {"his own look", {brannoch, HString()}, "brannoch", ""},
        {"in the costume", {brannoch, HString::Create("Brannoch_Ember")}, "brannoch_ember", "brannoch_ember"},
        {"another hero's costume", {brannoch, HString::Create("Ilyra_Autumn")}, "brannoch", ""},
        {"no hero", {nullptr, HString::Create("Brannoch_Ember")}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const SpriteReference* picture :
             {&c.look.Icon(), &c.look.SelectPortrait(), &c.look.FullBody(), &c.look.FullBody(true),
              &c.look.BoardPortrait(false), &c.look.BoardPortrait(true), &c.look.AttackPose(true),
              &c.look.MissionInfoPortrait()}) {
            EXPECT_EQ(name(*picture), c.picture);
        }
        EXPECT_EQ(name(c.look.CostumeCover()), c.cover);
    }

    // A hero's record wears the costume that was put on it.
    const std::shared_ptr<CharacterProgressData> record =
        PlayerData::CreateCharacterProgressData("Brannoch", 1, false, false);
    ASSERT_TRUE(record->SetCostumeID(std::string_view("Brannoch_Ember")));
    EXPECT_EQ(name(HeroLook(*record).Icon()), "brannoch_ember");
    EXPECT_EQ(HeroLook(*record).Definition(), brannoch);
}

// Brannoch, whose Ember Warden costume has pictures of its own, on the character screen over the main menu.
class HeroLookOnTheCharacterScreen : public testing::Test {
protected:
    void SetUp() override {
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().UnlockCostume("Brannoch_Ember"));
        game.GoToMainMenu();
    }

    // What the roster of another player leaves in the game state for their hero, who wears `costume`.
    void OpenTheirHero(std::string_view costume) {
        RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
        record.guid = "guid-other";
        record.name = "Someone";
        GameStateData& state = *GameStateData::GetInstance();
        state.comicInfoCharacterIdentifier = "Brannoch";
        state.comicInfoCharacterEffectiveLevel = 12;
        state.characterInfoIsUnownedCharacter = true;
        state.remoteCharacterProgressData = PlayerData::CreateCharacterProgressData("Brannoch", 12, false, false);
        ASSERT_TRUE(state.remoteCharacterProgressData->SetCostumeID(costume));
        game.Trigger("CharacterInfo");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    }

    // Each place where the screen draws the hero, as the name of the picture that it shows.
    void ExpectEverywhere(const std::string& picture) {
        CharacterInfo& view = CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
        view.ShowDetailsPopup();
        game.RunFor(1);
        const Transform& screen = view.GetTransform();
        EXPECT_EQ(NameOf(UIManager::GetTextureReplacement("CharacterInfo_AbilityCharIcon").Key()), picture)
            << "the icon beside the abilities";
        EXPECT_EQ(Shown(screen, "bmpSummaryCharacterPose"), picture) << "the hero's pose";
        for (const char* button : {"btnHubShowCoverButtonStatesComicCoverWidget", "detailsShowCoverComicCoverWidget"}) {
            EXPECT_EQ(Shown(Deref(screen.FindDescendant(button)), "bmpCoverImage"), picture) << button;
        }
    }

    TestGame game{{.layout = WindowMode::Portrait}};
    std::shared_ptr<ComicCharacter> hero;
};

TEST_F(HeroLookOnTheCharacterScreen, TheHeroIsDrawnInTheLookThatItWearsWherever) {
    const struct {
        const char* why;
        const char* costume;
        bool theirs;
        const char* picture;
    } cases[] = {
        {"in his own look", "", false, "brannoch"},
        {"in his costume", "Brannoch_Ember", false, "brannoch_ember"},
        {"another player's hero in a costume", "Brannoch_Ember", true, "brannoch_ember"},
        {"another player's hero in his own look", "", true, "brannoch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.theirs) {
            ASSERT_NO_FATAL_FAILURE(OpenTheirHero(c.costume));
        } else {
            ASSERT_TRUE(hero->GetCharacterProgressData()->SetCostumeID(std::string_view(c.costume)));
            OpenCharacterScreen(game, *hero, 1.5f);
        }
        ExpectEverywhere(c.picture);
        game.Trigger("Back");
        game.RunFor(1);
        GameStateData& state = *GameStateData::GetInstance();
        state.remotePlayerData = {};
        state.remoteCharacterProgressData = nullptr;
        state.characterInfoIsUnownedCharacter = false;
    }
}

// Putting a costume on, or taking it off, redraws the hero at once, the cover buttons too.
TEST_F(HeroLookOnTheCharacterScreen, ACostumePutOnOrTakenOffShowsAtOnce) {
    CharacterInfo& screen = OpenCharacterScreen(game, *hero, 1.5f);
    screen.CostumeEquipped(HString::Create("Brannoch_Ember"));
    game.RunFor(0.5f);
    ExpectEverywhere("brannoch_ember");
    screen.CostumeEquipped(HString());
    game.RunFor(0.5f);
    ExpectEverywhere("brannoch");
}

}  // namespace
}  // namespace tsr
