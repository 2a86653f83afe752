/*
 * Drives the costume list of the character screen by taps and checks each step both in the
 * screen's own items and in the elements shown. The fixture loads the game, makes the hero and
 * goes to the main menu, from which the test opens the list. The test goes round twice in one
 * game, first without the second look and then with it unlocked; the order matters, because the
 * unlock stays with the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/costume_equip_item_mc.h"
#include "support/character_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Brannoch's costume list on the character screen over the main menu: his classic look and the Ember Warden.
class CostumeList : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // The cast gives null if the comic made is not a character, which the next line catches.
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        game.GoToMainMenu();
    }

    CharacterInfo& Open() {
        CharacterInfo& view = OpenCharacterScreen(game, *hero);
        view.ShowCostumesOverlay();
        game.RunFor(1);
        return view;
    }

    static const CostumeEquipItemMC& Element(int index) {
        // The search takes visible nodes only and expects exactly one. With none found, null goes
        // to Deref, because front() on an empty vector is undefined.
        const std::vector<SceneObject*> found =
            Script::VisibleNodes("costumesScrollingContents/mcItem" + std::to_string(index));
        EXPECT_EQ(found.size(), 1u);
        return Deref(found.empty() ? nullptr : found.front()->GetComponent<CostumeEquipItemMC>());
    }

    // Writes two marks and a space for each look, selected before equipped: the first worn and the
    // second selected gives "-e s- ".
    static std::string Flags(const CharacterInfo& view) {
        std::string flags;
        for (const CostumeEquipItemInfo& info : view.GetCostumeItems()) {
            flags += std::string(info.selected ? "s" : "-") + (info.equipped ? "e" : "-") + " ";
        }
        return flags;
    }

    // Members are destroyed in reverse order, so the hero is released before the game.
    TestGame game;
    std::shared_ptr<ComicCharacter> hero;
};

// Each look is an element of the list; a tap moves the selection mark to it alone, and the equip button wears only an
// owned look, which the hero keeps.
TEST_F(CostumeList, ATappedLookIsSelectedAloneAndAnOwnedOneIsWorn) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        if (owned) {
            ASSERT_TRUE(CurrentPlayer().UnlockCostume("Brannoch_Ember"));
        }
        CharacterInfo& view = Open();
        ASSERT_EQ(view.GetCostumeItems().size(), 2u);
        EXPECT_EQ(Flags(view), "se -- ") << "the classic look is worn";
        EXPECT_TRUE(Element(0).ItemInfo().config.defaultCostume);

        game.Click("costumesScrollingContents/mcItem1/comicCoverWidget");
        EXPECT_EQ(Flags(view), "-e s- ");
        EXPECT_FALSE(Element(0).ItemInfo().selected);
        EXPECT_TRUE(Element(1).ItemInfo().selected);
        EXPECT_EQ(TestUI::Text("costumesSelectedCostumeName"), "EMBER WARDEN");
        EXPECT_EQ(TestUI::Shows("btnCostumeEquip"), owned);

        if (owned) {
            game.Click("btnCostumeEquip");
        }
        // Wearing the owned look moves the equipped mark to it as well, while the look not owned
        // stays merely selected.
        EXPECT_EQ(Flags(view), owned ? "-- se " : "-e s- ");
        if (owned) {
            EXPECT_EQ(hero->GetCharacterProgressData()->GetCostumeID(), HString::Create("Brannoch_Ember"));
        } else {
            // The classic look is worn without a costume id, so the id stays empty.
            EXPECT_TRUE(hero->GetCharacterProgressData()->GetCostumeID().IsEmpty());
        }
        // Both screens are closed so that the next round opens the list from the main menu again.
        game.Click("btnCloseCostumes");
        game.Click("btnBack");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("GameScreens"), "MainMenu");
    }
}

}  // namespace
}  // namespace tsr
