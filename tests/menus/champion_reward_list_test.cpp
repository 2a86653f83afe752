#include <gtest/gtest.h>

#include <memory>

#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "menus/screens/popups/champion_reward_list.h"
#include "save/game_state_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class ChampionRewards : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        comic = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
        ASSERT_TRUE(comic);
        game.TakeTriggers();
    }
    void OpenList(std::optional<int64_t> id) {
        state.championRewardListComicInstanceID = id;
        state.characterInfoStatsPopupEnabled = true;
        game.Trigger("ChampionRewardList");
        game.RunFor(0.5f);
    }
    static ChampionRewardList* List() { return static_cast<ChampionRewardList*>(TestUI::Find("UIChampionRewardList")); }

    TestGame game{{.story = true}};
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

}  // namespace
}  // namespace tsr
