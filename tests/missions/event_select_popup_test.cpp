/*
 * Plays the tier popup and the run popup of an event through a whole test game, from the trigger
 * that opens them to the request that reaches the server. The fixture waits for the events, puts
 * the player at level 30 on an empty screen and drops the triggers fired so far, so that a test
 * reads only its own. The popups and the map pass the chosen chapter and tier to each other
 * through GameStateData, which some tests fill by hand to open a popup directly. The last tests
 * check the record of spent Hero Points and the rules behind the level and time texts without
 * opening a popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/records/currency_type.h"
#include "content/records/mission_replies.h"
#include "core/clips/simple_animator.h"
#include "missions/events_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/map/event_tier_select_popup.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Each chapter is named by one event in kEvents. The chapters differ only in name, so a difference
// between the two events' popups comes from the runs and not from the missions.
constexpr char kMissions[] = R"({
    "chapters": {"Trial": {"ID": "Trial"}, "Duel": {"ID": "Duel"}},
    "missions": {
        "TrialOne": {"ID": "TrialOne", "Chapter": "Trial", "Locations": [0], "Enemies": ["Ashfang"],
                     "EnemyEffectiveLevels": [12], "EnemyScaledAbilityLevels": [[1, 1, 1]]},
        "DuelOne": {"ID": "DuelOne", "Chapter": "Duel", "Locations": [0], "Enemies": ["Ashfang"],
                    "EnemyEffectiveLevels": [12], "EnemyScaledAbilityLevels": [[1, 1, 1]]}
    }
})";

// "Trial" has three tiers by level and two runs to choose from; "Duel" has the same tiers and no runs.
constexpr char kEvents[] = R"({"leaderboards": [
    {"guid": "trial-1", "name": "Ember Trial", "chapter": "Trial", "starts_at": 0, "ends_at": 4102444800000000,
     "instance_type": 2,
     "tiers": [{"tier_index": 0, "level_requirement": 1, "max_allowed_level": 20},
               {"tier_index": 1, "level_requirement": 21, "max_allowed_level": 0},
               {"tier_index": 2, "level_requirement": 40, "max_allowed_level": 0}],
     "offsets": [{"guid": "early", "offset_minutes": 0, "starts_at": 0, "ends_at": 4102444800000000},
                 {"guid": "late", "offset_minutes": 600, "starts_at": 0, "ends_at": 4102444800000000}]},
    {"guid": "duel-1", "name": "Duel", "chapter": "Duel", "starts_at": 0, "ends_at": 4102444800000000,
     "instance_type": 2,
     "tiers": [{"tier_index": 0, "level_requirement": 1, "max_allowed_level": 20},
               {"tier_index": 1, "level_requirement": 21, "max_allowed_level": 0},
               {"tier_index": 2, "level_requirement": 40, "max_allowed_level": 0}]}
]})";

class EventSelect : public testing::Test {
protected:
    // The events come with a server reply, so the wait has to come before a test opens a popup.
    // Level 30 lies above the first tier's maximum of 20, reaches the second tier's 21 and falls
    // short of the third's 40, which leaves exactly one tier open.
    void SetUp() override {
        EventsManager* events = EventsManager::GetInstance();
        ASSERT_TRUE(events);
        ASSERT_TRUE(game.RunUntil([&] { return events->GetLeaderboardInfo("duel-1", false)->IsValid(); }));
        game.AnswerConsent();
        CurrentPlayer().playerXPState.playerLevel = 30;
        // No screen under the popups, so that none acts on the chapter chosen.
        game.GoTo("GameScreens", "Empty");
        // Loading and the screen change fire triggers of their own. Left in place, they would turn
        // up in a test's first TakeTriggers and break its exact comparison.
        game.TakeTriggers();
    }

    // Passes -1 instead of a tier, so the popup has to find the selection by the player's level.
    // The popup needs the time given to it here before it is looked up, as it must be open when it
    // is dereferenced.
    EventTierSelectPopup& OpenTiers(const char* chapter) {
        EventsManager::ShowTierSelect(chapter, -1);
        game.RunFor(1.5f);
        return Deref(EventTierSelectPopup::FrontEnd());
    }

    // Gives one flag for each row in row order, so a comparison with a whole vector checks the
    // number of rows too.
    static std::vector<bool> Met(const EventTierSelectPopup& popup) {
        std::vector<bool> met;
        for (const Ref<TierSelectionWidget>& row : popup.Rows()) {
            met.push_back(row->levelReqMet);
        }
        return met;
    }

    // Gives the index of the first selected row, or -1 when none is selected. It stops at the
    // first, so a second selected row would go unnoticed.
    static int Selected(const EventTierSelectPopup& popup) {
        for (size_t i = 0; i < popup.Rows().size(); ++i) {
            if (popup.Rows()[i]->selected) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TestGame game{{.files = {{"missions/missions.json", kMissions}, {"server/events.json", kEvents}}}};
    // Members are initialised in the order of their declaration, so this has to stay below the
    // game for the instance to be looked up after the game is built.
    GameStateData& state = Deref(GameStateData::GetInstance());
};

// At level 30 only the middle tier is open, and it stands selected; a tap on a closed tier changes nothing. An event
// without runs sends the tier and is done.
TEST_F(EventSelect, TheTierInReachIsChosenAndSent) {
    EventTierSelectPopup& popup = OpenTiers("Duel");
    EXPECT_EQ(Met(popup), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Selected(popup), 1);
    EXPECT_EQ(popup.CurrentlySelectedTier(), 1);
    // Rows count from 0, so this is the tier that asks for level 40.
    game.Click("tierList/mcTierRow2");
    EXPECT_EQ(Selected(popup), 1);
    game.TakeTriggers();
    game.Click("btnContinue");
    game.RunFor(1);
    EXPECT_EQ(game.TakeTriggers(), "Done");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    // The path carries the tier's index, the same 1 that the popup gave as its selection.
    EXPECT_FALSE(game.Server().Requests("duel-1/tier/1/choose").empty());
    EXPECT_EQ(state.metagameMapGoToChapter, "Duel");
}

// An event with runs goes on from its tier to its runs, which name the tier; a run chosen there is sent with it, and
// the way back to the tiers opens them at once.
TEST_F(EventSelect, ATierLeadsOnToTheRunsOfTheEvent) {
    OpenTiers("Trial");
    game.Click("btnContinue");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("Popups"), "EventOffsetSelect");
    EventOffsetSelectPopup& runs = Deref(EventOffsetSelectPopup::FrontEnd());
    // The index counts from 0 and the label from 1, so tier 1 reads "Tier 2".
    EXPECT_EQ(runs.Tier(), 1);
    EXPECT_EQ(TestUI::Text("selectedTierLabel"), "Tier 2");
    ASSERT_EQ(runs.Rows().size(), 2u);
    EXPECT_FALSE(game.Shows("btnContinue")) << "until a run is picked";

    game.Click("btnChangeTier");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "EventTierSelect");
    EventTierSelectPopup& tiers = Deref(EventTierSelectPopup::FrontEnd());
    EXPECT_EQ(Selected(tiers), 1) << "the tier of the runs";
    game.Click("btnContinue");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("Popups"), "EventOffsetSelect");
    // Row 1 is the second entry of the event's offsets, "late", whose guid then stands in the path
    // of the request.
    game.Click("offsetList/mcOffsetRow1");
    game.Click("btnContinue");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    const std::vector<server::Request> sent = game.Server().Requests("trial-1/offset/late/choose");
    ASSERT_EQ(sent.size(), 1u);
}

// The first two rounds may still create objects that stay for later use, so only the counts after
// the third and fourth are compared. A popup that leaves something behind at each close makes
// those two differ.
TEST_F(EventSelect, OpenAndCloseTwiceWithTheSameObjectsLeft) {
    for (const char* trigger : {"SelectEventTier", "SelectEventEndTime"}) {
        SCOPED_TRACE(trigger);
        std::vector<int> counts;
        for (int round = 0; round < 4; ++round) {
            // The trigger opens the popup without going through ShowTierSelect, so the chapter and
            // tier have to be in the state beforehand, and are set again for every round.
            state.eventOffsetSelectPopupChapter = "Trial";
            state.eventOffsetSelectPopupTier = 1;
            game.Trigger(trigger);
            game.RunFor(1.5f);
            game.Click("btnClose");
            game.RunFor(1);
            EXPECT_EQ(TestUI::State("Popups"), "Empty");
            counts.push_back(SceneCensus());
        }
        EXPECT_EQ(counts[2], counts[3]) << counts[0] << " " << counts[1] << " " << counts[2];
    }
}

// Both popups open the event's rewards on the leaderboards with the tier that they show, and a close goes back to a
// map that draws its pins again.
TEST_F(EventSelect, RewardsAndClosingAreTheSameFromTiersAndRuns) {
    for (const char* trigger : {"SelectEventTier", "SelectEventEndTime"}) {
        SCOPED_TRACE(trigger);
        state.eventOffsetSelectPopupChapter = "Trial";
        state.eventOffsetSelectPopupTier = 1;
        game.Trigger(trigger);
        game.RunFor(1.5f);
        // Both values are emptied while the popup is open, so the checks below pass only if the
        // click on the rewards writes them itself.
        state.leaderboardsMainLeaderboardGuid.clear();
        state.eventOffsetSelectPopupChapter.clear();
        game.TakeTriggers();
        game.Click("btnEventRewards");
        EXPECT_EQ(game.TakeTriggers(), "Leaderboards");
        EXPECT_EQ(state.leaderboardsMainLeaderboardGuid, "trial-1");
        EXPECT_EQ(state.eventOffsetSelectPopupChapter, "Trial");
        EXPECT_EQ(state.eventOffsetSelectPopupTier, 1);

        state.eventOffsetSelectPopupChapter = "Trial";
        game.Trigger(trigger);
        game.RunFor(1.5f);
        game.TakeTriggers();
        // Set to false first, so that only the close can have made it true.
        state.metagameMapForceRefresh = false;
        game.Click("btnClose");
        EXPECT_EQ(game.TakeTriggers(), "Back");
        EXPECT_TRUE(state.metagameMapForceRefresh);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
}

// Hero Points spent while the player stands in an event's chapter count toward that event's record.
TEST_F(EventSelect, HeroPointsSpentInAnEventsChapterCountForTheEvent) {
    // The 50 granted cover the 30 spent. The record ends at 30, so it counts what was spent and
    // not what was granted or is left.
    PlayerData& player = CurrentPlayer();
    player.SetChapterName("Trial");
    player.CreateAccumulatedEventInfo("trial-1", {}, {}, 0, false, "", "", "");
    player.GrantCurrency(CurrencyType::HeroPoints, 50, {});
    ASSERT_TRUE(player.SpendCurrency(CurrencyType::HeroPoints, 30, {.spentOn = "Upgrade"}));
    EXPECT_EQ(Deref(player.GetAccumulatedEventInfo("trial-1")).hpSpent, 30);
}

TEST_F(EventSelect, LevelsAndTimesReadAsTheRulesSay) {
    using Entry = TierSelectionWidget::TierEntry;
    // A maximum of -1 gives "Any level", 0 leaves the range open at the top and a positive one
    // closes it. An override replaces the whole text, even with -1, and its token takes the
    // required level, here 1.
    const struct {
        Entry entry;
        const char* text;
    } levels[] = {
        {{.levelRequirement = 1, .maxAllowedLevel = -1}, "Any level"},
        {{.levelRequirement = 1, .maxAllowedLevel = 0}, "Level 1 and up"},
        {{.levelRequirement = 21, .maxAllowedLevel = 40}, "Levels 21 to 40"},
        {{.levelRequirement = 1, .maxAllowedLevel = -1, .levelReqOverride = "Mine ${LevelReq}"}, "Mine 1"},
    };
    for (const auto& c : levels) {
        EXPECT_EQ(TierSelectionWidget::LevelReqString(c.entry), c.text);
    }
    const DateTime now(2030, 1, 1, 12, 0, 0);
    // Before the start the text counts down to the start, afterwards to the end. The days are left
    // out when there are none, but the hours stay: 90 minutes read "1h 30m" and 5 minutes "0h 5m".
    const TimeSpan far = TimeSpan::FromDays(2) + TimeSpan::FromHours(3) + TimeSpan::FromMinutes(10);
    EXPECT_EQ(UIEventOffsetSelectPopup::RelativeTimeText(now + far, now + far * 2, now), "Starts in 2d 3h 10m");
    EXPECT_EQ(UIEventOffsetSelectPopup::RelativeTimeText(now - far, now + TimeSpan::FromMinutes(90), now),
              "1h 30m left");
    EXPECT_EQ(UIEventOffsetSelectPopup::RelativeTimeText(now + TimeSpan::FromMinutes(5), now + far, now),
              "Starts in 0h 5m");
    // Both ends belong to the tier: level 20 still meets a maximum of 20. A maximum of 0 sets no
    // upper limit, so level 30 meets the tier that starts at 21.
    const struct {
        int level;
        LeaderboardTier tier;
        bool met;
    } tiers[] = {
        {30, {.levelRequirement = 1, .maxAllowedLevel = 20}, false},
        {30, {.levelRequirement = 21, .maxAllowedLevel = 0}, true},
        {30, {.levelRequirement = 40, .maxAllowedLevel = 0}, false},
        {20, {.levelRequirement = 1, .maxAllowedLevel = 20}, true},
    };
    for (const auto& c : tiers) {
        EXPECT_EQ(TierLevelRequirementMet(c.tier, c.level), c.met) << c.tier.levelRequirement;
    }
}

}  // namespace
}  // namespace tsr
