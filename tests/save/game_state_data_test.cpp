/*
 * Checks which GameStateData answers as the current instance when several exist, and that empty
 * ids count as no id.
 */
#include "save/game_state_data.h"

#include <gtest/gtest.h>

#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(GameState, IsTheFirstOneThatStillLives) {
    TestEngine engine;
    EXPECT_EQ(GameStateData::GetInstance(), nullptr);
    SceneObject& host = SceneObject::Create("first");
    const GameStateData& first = host.AddComponent<GameStateData>();
    const GameStateData& second = engine.Spawn<GameStateData>();
    EXPECT_EQ(GameStateData::GetInstance(), &first);

    Destroy(&host);
    // The destruction is carried out by this step; the reference to the first one must not be used
    // afterwards.
    engine.Step();
    EXPECT_EQ(GameStateData::GetInstance(), &second);
}

TEST(GameState, TakesAnEmptyIdForNone) {
    TestEngine engine;
    GameStateData& state = engine.Spawn<GameStateData>();
    // No mission is set yet, and an empty id must not match that.
    EXPECT_FALSE(state.MatchesGameBoardMission(""));
    state.gameBoardMission = "Ambush";
    EXPECT_TRUE(state.MatchesGameBoardMission("Ambush"));
    EXPECT_FALSE(state.MatchesGameBoardMission("ambush"));

    // Empty entries are dropped and the others keep their order.
    state.SetDebugPlayerHazardIDs({"Fog", "", "", "Fire"});
    EXPECT_EQ(state.GetDebugPlayerHazardIDs(), (std::vector<std::string>{"Fog", "Fire"}));
}

}  // namespace
}  // namespace tsr
