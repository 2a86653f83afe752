/*
 * Checks how a versus battle is built from a server offer and what its end does to the player's
 * rating. Initialize turns the offer into heroes and their supports and reports whether a fight is
 * left. The finished battle then passes its predicted score to EventsManager, where the last test
 * reads it back by the leaderboard's guid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/json/serializer.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/pvp_battle.h"
#include "net/replies/versus_records.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The defaults give three ability levels of 1 and no support, so a test names only what it is
// about.
ServerCharacterData Enemy(const char* id, int level, std::vector<int> abilityLevels = {1, 1, 1},
                          const char* support = "") {
    return {.charID = id, .charEffectiveLevel = level, .abilityLevels = std::move(abilityLevels), .supportRG = support};
}

// The guid "ring" ties the battle to a leaderboard. The rating test registers one under that guid;
// the others need none.
PVPReceiveInfo Offer(std::vector<ServerCharacterData> team) {
    return {.battleID = "b-1",
            .leaderboardGuid = "ring",
            .opponentName = "Orla",
            .opponentGuid = "orla",
            .opponentRating = 1100,
            .enemyCharData = std::move(team)};
}

// The versus event's chapter, with its one slot.
constexpr char kArenaEvent[] = R"({
    "chapters": {"Arena": {"ID": "Arena"}},
    "missions": {"Slot1": {"ID": "Slot1", "Chapter": "Arena", "PVP": true, "Locations": [0]}},
    "shuffledPVPMissionIDs": ["Slot1"]
})";

class VersusBattle : public testing::Test {
protected:
    TestGame game{{.files = {{"missions/missions.json", kArenaEvent}}}};
};

TEST_F(VersusBattle, AnOfferNeedsKnownHeroesAndKeepsThoseWhoseLevelsAreAccepted) {
    // The lowest level accepted for Kessa, which the cases use for Pim as well. They therefore
    // rely on Pim accepting it too.
    const int level = Deref(CharacterManager::GetData("Kessa")).GetMinEffectiveLevel();
    // An unknown hero rejects the whole team, while a refused level drops only that hero: of Kessa
    // at 1000000 and Pim, Pim remains. If nobody remains, Initialize returns false. Too many
    // ability levels do not cost a hero its place.
    const struct {
        const char* why;
        std::vector<ServerCharacterData> team;
        bool usable;
        size_t kept;
    } cases[] = {
        {"all known", {Enemy("Kessa", level), Enemy("Pim", level)}, true, 2},
        {"one unknown spoils the lot", {Enemy("Kessa", level), Enemy("Nobody", level)}, false, 0},
        {"a refused level is left out", {Enemy("Kessa", 1000000), Enemy("Pim", level)}, true, 1},
        {"nobody left to fight", {Enemy("Kessa", 1000000)}, false, 0},
        {"no team", {}, false, 0},
        {"more levels than slots", {Enemy("Kessa", level, {1, 1, 1, 1, 1, 1, 1, 1})}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PVPBattle battle;
        const PVPReceiveInfo offer = Offer(c.team);
        EXPECT_EQ(battle.Initialize(&offer), c.usable);
        EXPECT_EQ(battle.GetEnemyData().size(), c.kept);
        EXPECT_EQ(battle.GetEnemySupportData().size(), c.kept) << "one support entry for each hero";
        EXPECT_EQ(battle.GetOpponentName(), "Orla") << "the opponent is filled in either way";
    }
}

TEST_F(VersusBattle, SupportsComeOnlyWhenTheSettingsAllowThemAndTheRecordSurvivesItsSavedForm) {
    const int level = Deref(CharacterManager::GetData("Kessa")).GetMinEffectiveLevel();
    // Only Kessa brings a support. The same offer goes into both battles, so the setting alone
    // makes the difference.
    const PVPReceiveInfo offer = Offer({Enemy("Kessa", level, {1, 1, 1}, "Brannoch"), Enemy("Pim", level)});
    GameSettingsManager::settings().supportsEnabledInPvP = false;
    PVPBattle without;
    ASSERT_TRUE(without.Initialize(&offer));
    EXPECT_FALSE(without.GetEnemySupportData()[0]);

    GameSettingsManager::settings().supportsEnabledInPvP = true;
    PVPBattle with;
    ASSERT_TRUE(with.Initialize(&offer));
    EXPECT_TRUE(with.GetEnemySupportData()[0]);
    // A hero without support keeps an empty entry, so index 1 still belongs to Pim in both lists.
    EXPECT_FALSE(with.GetEnemySupportData()[1]);

    // Goes through JSON text and back. Pim at index 1 shows that the heroes keep their order.
    const PVPBattle copy = engine::FromJsonText<PVPBattle>(engine::ToJsonText(with));
    EXPECT_EQ(copy.GetBattleID(), "b-1");
    EXPECT_EQ(copy.GetOpponentRating(), 1100);
    ASSERT_EQ(copy.GetEnemyData().size(), 2u);
    EXPECT_EQ(copy.GetEnemyData()[1]->GetIdentifier(), "Pim");
}

TEST_F(VersusBattle, TheEndOfABattlePredictsTheRatingWithinItsBounds) {
    EventsManager& events = Deref(EventsManager::GetInstance());
    // The manager has to know the leaderboard before a score can be predicted for it.
    auto ring = std::make_shared<Leaderboard>();
    ring->guid = "ring";
    ring->chapter = "Arena";
    ring->isPvp = true;
    events.OnReceiveLeaderboards(true, {ring});
    const int level = Deref(CharacterManager::GetData("Kessa")).GetMinEffectiveLevel();
    const PVPReceiveInfo offer = Offer({Enemy("Kessa", level)});

    // 12000 lies above the top of 9999. The rating noted before the result is already cut to 9999,
    // and the win adds nothing to it.
    events.SetLocallyPredictedScore("ring", 12000);
    PVPBattle won;
    ASSERT_TRUE(won.Initialize(&offer));
    won.SetAsComplete(true, 0, false, false, 100, 80, {}, {});
    EXPECT_TRUE(won.IsComplete());
    EXPECT_EQ(won.playerPreCompleteRating, 9999);
    EXPECT_EQ(events.GetCachedLeaderboardRank("ring").score, 9999) << "a win from the top stays at the top";

    // The same at the lower end: -50 is raised to 0 before the loss, and the loss takes nothing
    // more away.
    events.SetLocallyPredictedScore("ring", -50);
    PVPBattle lost;
    ASSERT_TRUE(lost.Initialize(&offer));
    lost.SetAsComplete(false, 3, false, false, 100, 0, {}, {});
    EXPECT_EQ(lost.playerPreCompleteRating, 0);
    EXPECT_EQ(events.GetCachedLeaderboardRank("ring").score, 0);
}

}  // namespace
}  // namespace tsr
