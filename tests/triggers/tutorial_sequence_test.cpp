/*
 * Builds tutorial sequences from inline JSON and drives them by hand through activation,
 * advancing, forced completion and start-up checks. A sequence writes its completion count and
 * saving flag to the player record and its active step to the state component, so the tests read
 * those two back along with the return values. No test steps the engine, so the results must be in
 * place when the call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "battle/board/ftue_active_step_native_state.h"
#include "core/values/current_window_mode.h"
#include "engine/json/serializer.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr {

namespace {

// A loaded record and no screen: sequences whose steps need no overlay run to their end here.
struct TutorialSequences : testing::Test {
    // Members are built before this body runs, so the engine exists by the time scene objects are
    // created. Portrait matters because SkipInMobile is judged against the window mode.
    TutorialSequences() : content({}) {
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        player->isLoaded = true;
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        state = &SceneObject::Create("state").AddComponent<GameStateData>();
        CurrentWindowMode().SetValue(WindowMode::Portrait);
    }

    // The id is not in the JSON, so it is assigned after parsing and before Setup. Completion
    // counts are looked up under it.
    static std::shared_ptr<Sequence> Make(std::string_view id, std::string_view json) {
        auto sequence = FromJsonText<std::shared_ptr<Sequence>>(json);
        sequence->ID = HString::Create(id);
        sequence->Setup();
        return sequence;
    }

    TestContent content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    GameStateData* state = nullptr;
};

// Priority is compared first, then SecondaryPriority, then id, stopping at the first difference. Y
// beats A by 3 to 0 although its id sorts later.
TEST_F(TutorialSequences, TheHigherPriorityThenTheHigherSecondThenTheFirstIdWins) {
    const auto a = Make("A", R"({"Priority": 1, "SecondaryPriority": 0})");
    const auto b = Make("B", R"({"Priority": 1, "SecondaryPriority": 0})");
    const auto high = Make("Z", R"({"Priority": 2})");
    const auto second = Make("Y", R"({"Priority": 1, "SecondaryPriority": 3})");
    EXPECT_TRUE(a->HigherPriorityThan(*b));
    EXPECT_FALSE(b->HigherPriorityThan(*a));
    EXPECT_TRUE(high->HigherPriorityThan(*a));
    EXPECT_TRUE(second->HigherPriorityThan(*a));
    // Two of one id: neither wins.
    const auto twin = Make("A", R"({"Priority": 1})");
    // The twin leaves out SecondaryPriority and still ties with A's 0, so a missing value ranks as
    // 0.
    EXPECT_FALSE(a->HigherPriorityThan(*twin));
    EXPECT_FALSE(twin->HigherPriorityThan(*a));
}

TEST_F(TutorialSequences, StepsSkippedInTheModeFinishAtOnceAndCountTheRun) {
    const auto sequence = Make("Skipped", R"({"Steps": [
        {"ID": "One", "SkipInMobile": true, "Dialogue": {"DialogueToken": "X"}},
        {"ID": "Two", "SkipInMobile": true, "Input": {"FullScreenButton": true}}
    ]})");
    // Both steps are skipped in portrait, so the run starts and ends inside this one call, with
    // neither the dialogue nor the input waited for.
    EXPECT_EQ(sequence->Activate({}), FTUEActivationResult::Completed);
    EXPECT_EQ(player->GetSequenceCompletionCount("Skipped"), 1);
    EXPECT_EQ(sequence->GetCurrentStep(), nullptr);
    EXPECT_FALSE(state->hasActiveFTUESequence.has_value());
    EXPECT_FALSE(player->savingDisabledByFTUE);
    // No MaxRepeats is given, and one completed run is enough to rule out another.
    EXPECT_FALSE(sequence->CouldActivateAgain(FTUEPlayerDataManager()));
    // In the mode Both no step is skipped.
    EXPECT_FALSE(sequence->steps[0]->IsSkipped(WindowMode::Both));
}

// Two cells make a swap, so [3, 3] and [3, 4] are published; three cells do not, so the second
// step's list is emptied. Both steps wait on an EventLatch, which keeps the sequence active
// between calls.
TEST_F(TutorialSequences, AForcedSwapIsPublishedWhileItsStepWaitsAndMalformedCellsForceNothing) {
    const auto sequence = Make("Swap", R"({"Steps": [
        {"ID": "Swap", "ScreenSpecific": {"ForcedMatchLocs": [[3, 3], [3, 4]]},
         "AdvanceConditions": [{"Type": "EventLatch", "TriggerEventComparator": {"Type": "TilesMatched"}}]},
        {"ID": "Three", "ScreenSpecific": {"ForcedMatchLocs": [[1, 1], [1, 2], [1, 3]]},
         "AdvanceConditions": [{"Type": "EventLatch", "TriggerEventComparator": {"Type": "TilesMatched"}}]}
    ]})");
    ASSERT_EQ(sequence->Activate({}), FTUEActivationResult::Succeeded);
    EXPECT_TRUE(player->savingDisabledByFTUE);
    EXPECT_EQ(state->hasActiveFTUESequence, true);
    // Borrowed from the state and used for the first step only; after AdvanceStep the state is
    // read afresh.
    const FTUEActiveStepNativeState* published = state->ftueActiveStepNativeState.get();
    ASSERT_TRUE(published);
    EXPECT_TRUE(published->ValidMatchLocIsSet());
    EXPECT_TRUE(published->IsValidMatchLoc(TileLocation(3, 4)));
    EXPECT_FALSE(published->IsValidMatchLoc(TileLocation(4, 4)));
    EXPECT_TRUE(published->disableTileInfoPanel);

    // Only the step's own event is worth a look, and it holds once the latch has fired.
    EXPECT_FALSE(sequence->ShouldAdvanceStep("SCRIPT_OnButtonClicked"));
    // No TilesMatched event has been raised, so a direct call moves on even though the latch has
    // not fired.
    ASSERT_EQ(sequence->AdvanceStep(), FTUEActivationResult::Succeeded);
    ASSERT_TRUE(state->ftueActiveStepNativeState);
    EXPECT_FALSE(state->ftueActiveStepNativeState->ValidMatchLocIsSet());
    EXPECT_TRUE(sequence->steps[1]->screenSpecific->forcedMatchLocs->empty());

    // A forced completion still counts the run, and lets the record save again.
    sequence->ForceComplete();
    EXPECT_EQ(player->GetSequenceCompletionCount("Swap"), 1);
    EXPECT_FALSE(state->ftueActiveStepNativeState);
    EXPECT_FALSE(player->savingDisabledByFTUE);
}

// NotInFTUESequence holds because no sequence is activated. Both goes from 1 to 0, so the
// incomplete conditions win when the two sets hold together; Done goes from 0 to its MaxRepeats of
// 2; Unlimited, at -1, stays at 0.
TEST_F(TutorialSequences, StartUpChecksMarkDoneOrUndoneAndLeaveUnlimitedOnesAlone) {
    constexpr char kHolds[] = R"([{"Type": "NotInFTUESequence"}])";
    const auto both = Make("Both", std::string(R"({"MaxRepeats": 2, "StartupMarkCompleteConditions": )") + kHolds +
                                       R"(, "StartupMarkIncompleteConditions": )" + kHolds + "}");
    const auto done =
        Make("Done", std::string(R"({"MaxRepeats": 2, "StartupMarkCompleteConditions": )") + kHolds + "}");
    const auto unlimited =
        Make("Unlimited", std::string(R"({"MaxRepeats": -1, "StartupMarkCompleteConditions": )") + kHolds + "}");
    // Starting at 1 makes the later 0 proof of a reset; from 0 it would look like no change.
    player->IncrementSequenceCompletionCount("Both");
    for (const auto& sequence : {both, done, unlimited}) {
        sequence->PerformStartupCompletionChecks(*player);
    }
    EXPECT_EQ(player->GetSequenceCompletionCount("Both"), 0);
    EXPECT_EQ(player->GetSequenceCompletionCount("Done"), 2);
    EXPECT_EQ(player->GetSequenceCompletionCount("Unlimited"), 0);
}

}  // namespace

}  // namespace tsr
