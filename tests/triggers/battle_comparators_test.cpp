#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/characters/character.h"
#include "battle/rules/battle_types.h"
#include "engine/json/serializer.h"
#include "support/test_battle.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/global_event_static_subscriber.h"

namespace tsr {

namespace {

// Moving the tile at (2, 1) up makes three reds in the top row; the drops make no second match.
const TestBattleSetUp kSetUp = {.board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
                                .drops = "KTK"};

// A comparator that a real battle's own events reach, and what it has counted.
struct Counted final : IEventComparatorOwner {
    void EventTriggered(EventComparator&, int count) override { total += count; }

    std::shared_ptr<EventComparator> comparator;
    int total = 0;
};

// The script events that a battle raises, as its rules raise them, with the arguments they pass.
struct BattleScriptComparators : testing::Test {
    BattleScriptComparators() { GlobalEventStaticSubscriber::Init(); }

    ~BattleScriptComparators() override {
        for (const auto& counted : listening) {
            counted->comparator->UnregisterForEvents();
        }
    }

    Counted& Listen(const std::string& json) {
        auto& counted = *listening.emplace_back(std::make_unique<Counted>());
        counted.comparator = FromJsonText<std::shared_ptr<EventComparator>>(json, {.refuseUnknownKeys = true});
        EventComparatorManager::CreateEventComparator(*counted.comparator, &counted).RegisterForEvents();
        return counted;
    }

    TestBattle battle{kSetUp};
    std::vector<std::unique_ptr<Counted>> listening;
};

// The health that a character has lost since the last call.
struct HealthLost {
    int operator()() { return std::exchange(last, character.GetHealthMin()) - last; }

    const Character& character;
    int last = character.GetHealthMin();
};

TEST_F(BattleScriptComparators, APlayersMatchIsCountedByEachKindWhoseFiltersItPasses) {
    const struct {
        const char* json;
        int count;  // After the player's one match has resolved.
    } kCases[] = {
        {R"({"Type": "TilesMatched", "Colors": ["Red"], "MinimumMatchSize": 3})", 1},
        {R"({"Type": "TilesMatched", "Colors": ["Blue"]})", 0},
        {R"({"Type": "TilesMatched", "MinimumMatchSize": 4})", 0},
        {R"({"Type": "TilesMatched", "RowOrColumnClear": true})", 0},
        {R"({"Type": "TileRemoved", "TileTypes": ["Red"], "RemovalMethod": "Match", "OwnerGroup": "Unowned"})", 3},
        {R"({"Type": "TileRemoved", "RemovalMethod": "Destroy"})", 0},
        {R"({"Type": "TileRemoved", "OwnerGroup": "Friendly"})", 0},
    };
    std::vector<Counted*> counted;
    for (const auto& kase : kCases) {
        counted.push_back(&Listen(kase.json));
    }
    Counted& ended = Listen(R"({"Type": "PlayerEndedTurn"})");
    Counted& illegal = Listen(R"({"Type": "IllegalMatchAttempted"})");
    Counted& foesHurt = Listen(R"({"Type": "CharacterDamaged", "Team": "Enemy"})");
    Counted& heroesHurt = Listen(R"({"Type": "CharacterDamaged"})");
    HealthLost foe{battle.Foe()}, hero{battle.Hero()};

    EXPECT_NE(battle.Swap({0, 0}, {0, 1}), SwapResult::Success);
    EXPECT_EQ(illegal.total, 1);
    battle.RunUntilIdle();
    ASSERT_EQ(battle.Swap({2, 1}, {2, 0}), SwapResult::Success);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(counted[i]->total, kCases[i].count) << kCases[i].json;
    }
    // Through the foes' answer, to the player's next move.
    battle.RunUntilIdle();
    EXPECT_EQ(ended.total, 1);
    EXPECT_GT(foesHurt.total, 0);
    EXPECT_EQ(foesHurt.total, foe());
    EXPECT_EQ(heroesHurt.total, hero()) << "the player's own side by default";
}

// A tile that the player's side removes from the board is destroyed, and told as it was before it went.
TEST_F(BattleScriptComparators, ATileThatThePlayersSideRemovesIsCountedAsDestroyed) {
    Counted& destroyed = Listen(R"({"Type": "TileRemoved", "TileTypes": ["Red"], "RemovalMethod": "Destroy"})");
    Counted& matched = Listen(R"({"Type": "TileRemoved", "RemovalMethod": "Match"})");
    Counted& blue = Listen(R"({"Type": "TileRemoved", "TileTypes": ["Blue"]})");
    battle.Rules().AddPendingTileRemoval({.tileLoc = {0, 0}, .removeTile = true});
    battle.Rules().ResolveModifications();
    EXPECT_EQ(destroyed.total, 1);
    EXPECT_EQ(matched.total, 0);
    EXPECT_EQ(blue.total, 0);
}

}  // namespace

}  // namespace tsr
