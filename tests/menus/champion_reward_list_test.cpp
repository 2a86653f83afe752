/*
 * Opens the champion reward list through a running game and checks how it is left. The shared game
 * state carries the flow: OpenList writes the hero's instance id and turns the stats popup on, a
 * trigger opens the list, and closing it hands the id on to the comic info screen, turns the stats
 * popup back on and clears the list's own id. An id that leads to no hero must leave no list on
 * screen. The developer build also opens the list twice in one game, to catch rows kept from the
 * first opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "screens/menus/popups/champion_reward_list.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class ChampionRewards : public testing::Test {
protected:
    void SetUp() override {
        // The comic can be made once loading is over, since the comic manager is dereferenced
        // right away.
        ASSERT_TRUE(game.RunUntilLoaded());
        comic = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
        ASSERT_TRUE(comic);
        game.TakeTriggers();
    }
    void OpenList(std::optional<int64_t> id) {
        // Both fields must be set before the trigger: the list finds its hero by the id, and the
        // popup flag is what it has to hide and later bring back.
        state.championRewardListComicInstanceID = id;
        state.characterInfoStatsPopupEnabled = true;
        game.Trigger("ChampionRewardList");
        game.RunFor(0.5f);
    }
    static ChampionRewardList* List() { return static_cast<ChampionRewardList*>(TestUI::Find("UIChampionRewardList")); }

    TestGame game{{.story = true}};
    // Declared after the game, because members are built in this order and the instance is
    // dereferenced at once.
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<Comic> comic;
};

TEST_F(ChampionRewards, BackReturnsToTheSameHeroAndTheStatsPopup) {
    OpenList(comic->GetInstanceID());
    ASSERT_TRUE(List());
    EXPECT_FALSE(state.characterInfoStatsPopupEnabled) << "hidden while the list shows";
    EXPECT_EQ(TestUI::Text("characterHeadeName"), "BRANNOCH");
    game.TakeTriggers();
    game.Click("btnClose");
    EXPECT_FALSE(List());
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_EQ(state.comicInfoComicInstanceID, std::optional<int64_t>(comic->GetInstanceID()));
    EXPECT_TRUE(state.characterInfoStatsPopupEnabled);
    EXPECT_FALSE(state.championRewardListComicInstanceID.has_value());
}

TEST_F(ChampionRewards, AStaleHeroGoesBackAtOnce) {
    OpenList(987654);
    EXPECT_FALSE(List());
    OpenList(std::nullopt);
    EXPECT_FALSE(List());
}

#if TSR_DEVELOPER
// Opened again for a hero who has earned none, the list starts empty: its rows, its headers and the row it scrolls to
// are this opening's alone.
TEST_F(ChampionRewards, OpenedAgainTheListHoldsOnlyThisOpeningsRows) {
    // A hero at every ability and XP level he may hold becomes a champion, and gains three champion levels.
    const std::shared_ptr<ComicCharacter> champion = TestGame::NewHeroWithAbilitiesAt("Brannoch", 0);
    CharacterProgressData& progress = Deref(champion->GetCharacterProgressData());
    const CharacterBaseData& character = Deref(CharacterManager::GetData("Brannoch"));
    // Hands out the hero's levels slot by slot, each slot taking as much as it can. With a maximum
    // of 7 and slots that take 5 each, the raises are 5 and 2, and the loop ends with nothing
    // left.
    for (int slot = 0, left = character.GetMaxLevel(); slot < 3 && left > 0; ++slot) {
        const int raise = std::min(character.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0), left);
        progress.SetAbilitySlotUpgradeLevel(slot, raise);
        left -= raise;
    }
    const int top = character.GetMaxPossibleEffectiveLevel();
    progress.AwardXPToLevel(top, top, false, true, false);
    ASSERT_TRUE(progress.UnlockChampionStatus());
    for (int level = 0; level < 3; ++level) {
        progress.CheatAddChampionLevel();
    }
    // A rank above 1 is the premise of what follows: the first opening needs earned rows that the
    // second could wrongly keep.
    ASSERT_GT(progress.GetCurrentChampionRank(), 1);
    comic = champion;
    OpenList(comic->GetInstanceID());
    ASSERT_TRUE(List());
    const int rows = List()->ItemCount();
    EXPECT_GT(List()->LastEarnedRewardIndex(), 0);
    game.Click("btnClose");
    ASSERT_FALSE(List());

    const std::shared_ptr<Comic> fresh = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
    ASSERT_TRUE(fresh);
    OpenList(fresh->GetInstanceID());
    ASSERT_TRUE(List());
    // Both comics are of the same hero, so the count must match; rows left from the first opening
    // would raise it.
    EXPECT_EQ(List()->ItemCount(), rows);
    EXPECT_EQ(List()->NumHeaders(), 1);
    EXPECT_EQ(List()->LastEarnedRewardIndex(), 0) << "none earned, so none to scroll to";
    game.Click("btnClose");
    EXPECT_EQ(state.comicInfoComicInstanceID, std::optional<int64_t>(fresh->GetInstanceID()));
}
#endif

}  // namespace
}  // namespace tsr
