/*
 * Runs mission conditions and event comparators, written as content JSON, against a loaded game.
 * Conditions are asked on demand and answer from the current state, so a test changes the state
 * and asks again. Comparators must be registered before the event, report to an owner that adds up
 * the counts, and are unregistered before that owner goes away. Both work with the test's own
 * tutorial settings, whose chapter list turns a place number into a mission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "app/ui/input/button_events.h"
#include "battle/flow/battle_flow.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/test_game.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/game_condition_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {
namespace {

// Reads a condition record, has the manager build the condition from it, and evaluates it once.
// Unknown keys are refused because a misspelt one could otherwise pass for a condition that names
// no mission, which is simply false.
bool Holds(const std::string& json) {
    const std::shared_ptr<GameCondition> condition =
        GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json, {.refuseUnknownKeys = true}));
    return Deref(condition.get()).Evaluate();
}

// The shipped story, with tutorial settings of the test's own that name the first chapter's missions.
struct MissionConditions : testing::Test {
    MissionConditions() {
        EXPECT_TRUE(game.RunUntilLoaded());
        // The global pointer now refers to a member, so the destructor has to replace it before
        // that member is gone.
        GlobalCacheManager::Data().FTUESettingsData = &tutorial;
    }
    ~MissionConditions() override { GlobalCacheManager::Data().FTUESettingsData = shipped; }

    TestGame game{{.story = true}};
    FTUESettingsData* shipped = GlobalCacheManager::Data().FTUESettingsData;
    FTUESettingsData tutorial = FromJsonText<FTUESettingsData>(
        R"({"Type": "Version2021", "FirstMission": "C1_FirstLight", "FirstChapter": "C1",
            "FirstChapterMissions": ["C1_FirstLight", "C1_Cutpurse"]})");
};

TEST_F(MissionConditions, AMissionIsNamedByItsIdAsTheFirstOrByItsPlaceInTheFirstChapter) {
    const struct {
        const char* json;
        bool afterFirstWin;  // Once the first mission is complete; none is before.
    } kCases[] = {
        {R"({"Type": "MissionCompleted", "MissionID": "C1_FirstLight"})", true},
        {R"({"Type": "MissionCompleted", "MissionID": "C1_Cutpurse"})", false},
        {R"({"Type": "MissionCompleted", "FirstFTUEMission": true})", true},
        {R"({"Type": "MissionCompleted", "FTUEChapterMission": 1})", true},
        {R"({"Type": "MissionCompleted", "FTUEChapterMission": 2})", false},
        // Places outside the list, and no way at all, name no mission.
        {R"({"Type": "MissionCompleted", "FTUEChapterMission": 0})", false},
        {R"({"Type": "MissionCompleted", "FTUEChapterMission": 3})", false},
        {R"({"Type": "MissionCompleted"})", false},
        // The id comes before the other ways.
        {R"({"Type": "MissionCompleted", "MissionID": "C1_Cutpurse", "FirstFTUEMission": true})", false},
    };
    // The same cases are asked before and after the win. A case that is true later is thus shown
    // to depend on the win.
    for (const auto& kase : kCases) {
        EXPECT_FALSE(Holds(kase.json)) << kase.json;
    }
    Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
    for (const auto& kase : kCases) {
        // Places count from one: 1 is C1_FirstLight, which is complete, and 2 is C1_Cutpurse,
        // which is not. 0 and 3 lie outside the list of two and give false without failing.
        EXPECT_EQ(Holds(kase.json), kase.afterFirstWin) << kase.json;
    }

    Deref(MissionManager::GetInstance()).ForceStartMission("C1_Cutpurse");
    // The flow is loaded after the mission is started and disposed of after the questions, so
    // InMission is asked while the battle is up.
    BattleFlow flow;
    flow.Load();
    // C1_Cutpurse is second in the chapter, so place 2 matches; place 1 and the first mission both
    // mean C1_FirstLight.
    EXPECT_TRUE(Holds(R"({"Type": "InMission", "FTUEChapterMission": 2})"));
    EXPECT_FALSE(Holds(R"({"Type": "InMission", "FTUEChapterMission": 1})"));
    EXPECT_FALSE(Holds(R"({"Type": "InMission", "FirstFTUEMission": true})"));
    flow.Dispose();
}

TEST_F(MissionConditions, TheOlderTutorialIsCompleteOnlyOnceTheRecordSaysSo) {
    EXPECT_TRUE(Holds(R"({"Type": "FTUEComplete"})")) << "under the newer tutorial the older one counts as done";
    // The type is switched before the record is changed, because under the newer tutorial the
    // answer is true whatever the record says.
    tutorial.FTUEType = FTUEType::Version2014;
    EXPECT_FALSE(Holds(R"({"Type": "FTUEComplete"})"));
    CurrentPlayer().SetOldFTUEFinished(true);
    EXPECT_TRUE(Holds(R"({"Type": "FTUEComplete"})"));
}

// Counts what its comparator lets through.
struct CountingOwner final : IEventComparatorOwner {
    // Adds the reported count instead of one per call, so an event worth several is counted in
    // full.
    void EventTriggered(EventComparator&, int count) override { total += count; }
    int total = 0;
};

TEST_F(MissionConditions, AButtonComparatorCountsOnlyTheButtonItNames) {
    CountingOwner play, any;
    const auto named = FromJsonText<std::shared_ptr<EventComparator>>(
        R"({"Type": "ButtonClicked", "Button": {"Movie": "MainMenu", "Path": ["Panel", "Play"]}})",
        {.refuseUnknownKeys = true});
    const auto unnamed = FromJsonText<std::shared_ptr<EventComparator>>(R"({"Type": "ButtonClicked"})");
    // The comparators are given the addresses of the local owners, which is why both are
    // unregistered before the test ends.
    EventComparatorManager::CreateEventComparator(*named, &play).RegisterForEvents();
    EventComparatorManager::CreateEventComparator(*unnamed, &any).RegisterForEvents();
    SceneObject& quit = SceneObject::Create("Quit");
    SceneObject& start = SceneObject::Create("Play");
    // The comparator without a button counts this click and the next, which makes 2. The named one
    // skips Quit and counts Play, although that object stands alone with no Panel above it.
    ButtonEvents::OnPointerUp(&quit);
    EXPECT_EQ(play.total, 0);
    ButtonEvents::OnPointerUp(&start);
    EXPECT_EQ(play.total, 1);
    EXPECT_EQ(any.total, 2);
    named->UnregisterForEvents();
    unnamed->UnregisterForEvents();
}

TEST_F(MissionConditions, TheFirstBattleIsCountedAsStartedAndWonByTheComparatorsThatNameIt) {
    // A key left out puts no condition on the event. The battle below is a first win of
    // C1_FirstLight outside PVP, so a row counts 0 as soon as one of its keys disagrees.
    const struct {
        const char* json;
        int count;
    } kCases[] = {
        {R"({"Type": "MissionStarted", "Missions": ["C1_FirstLight"], "PVPMission": false})", 1},
        {R"({"Type": "MissionStarted", "Missions": ["C1_Cutpurse"]})", 0},
        {R"({"Type": "MissionStarted", "PVPMission": true})", 0},
        {R"({"Type": "MissionCompleted", "Missions": ["C1_FirstLight"], "PlayerWon": true, "Replay": false})", 1},
        {R"({"Type": "MissionCompleted", "PlayerWon": false})", 0},
        {R"({"Type": "MissionCompleted", "Replay": true})", 0},
        {R"({"Type": "MissionCompleted", "Missions": ["C1_Cutpurse"]})", 0},
    };
    // Sized in full at once, because the comparators are given the addresses of the elements and a
    // growing vector would move them.
    std::vector<CountingOwner> counted(std::size(kCases));
    std::vector<std::shared_ptr<EventComparator>> comparators;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        comparators.push_back(
            FromJsonText<std::shared_ptr<EventComparator>>(kCases[i].json, {.refuseUnknownKeys = true}));
        // Registration comes before the battle, or the mission's start would go by uncounted.
        EventComparatorManager::CreateEventComparator(*comparators.back(), &counted[i]).RegisterForEvents();
    }
    const AutoBattleOutcome outcome = PlayHintedSwaps(game, "C1_FirstLight");
    // The counts above hold for a battle that ended in a win, so any other outcome stops the test
    // here.
    ASSERT_TRUE(outcome.ended && outcome.won);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(counted[i].total, kCases[i].count) << kCases[i].json;
        comparators[i]->UnregisterForEvents();
    }
}

}  // namespace
}  // namespace tsr
