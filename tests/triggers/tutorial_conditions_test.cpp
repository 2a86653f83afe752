/*
 * Checks the conditions that read the player's record, the running tutorial sequence and the
 * window mode, with no screen involved. Each is parsed from JSON, then asked before and after a
 * small change to the game. The loader and the fixture share one record, so a change made through
 * the fixture is what the condition reads. The table test takes a new record for each case, while
 * the second test covers comparison values that give no answer and level bounds that are absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "core/values/current_window_mode.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/conditions/state_conditions.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"

namespace tsr {

namespace {

// A loaded record and no screen: what the conditions on the player's state read.
struct StateConditions : testing::Test {
    // The engine member is built before this body runs, so scene objects can be created here. The
    // loader has to be set before FreshPlayer, which writes through it.
    StateConditions() : content({}) {
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        loader = &SceneObject::Create("record").AddComponent<PlayerDataLoader>();
        FreshPlayer();
        SceneObject::Create("state").AddComponent<GameStateData>();
        CurrentWindowMode().SetValue(WindowMode::Portrait);
    }
    // The sequence pointer is static and would outlive the test, while the sequence it is given is
    // a local of the test body.
    ~StateConditions() override { FTUESettingsManager::activeSequence = nullptr; }

    // Replaces the record in both places at once; changing only player would leave the conditions
    // reading the old one.
    void FreshPlayer() {
        player = std::make_shared<PlayerData>();
        player->isLoaded = true;
        loader->selectedPlayerData = player;
    }

    TestContent content;
    TestEngine engine;
    PlayerDataLoader* loader = nullptr;
    std::shared_ptr<PlayerData> player;
};

TEST_F(StateConditions, EachBasicKindLoadsAndIsFalseThenTrue) {
    // Declared before the table because a lambda there captures it by reference; only its address
    // matters.
    Sequence running;
    // The values sit on the edges. A level range of 5 to 5 rejects 6 and accepts 5, and a token
    // range of 1 to 2 rejects 3 and accepts 2, so upper bounds are inclusive. An age of 23.5 hours
    // fails a minimum of 24. CompareType 0 with Count 0 turns true at one reward, and CompareType
    // 4 with Value 2 is false at 2 and true at 2 - 3 = -1. A support entry counts even when its
    // value is null.
    const struct {
        const char* json;
        // Moves the game from the state where the condition is false to one where it is true.
        std::function<void(PlayerData&)> makeTrue;
        // Where the empty record already makes it true, this makes it false first.
        std::function<void(PlayerData&)> makeFalse = {};
    } kCases[] = {
        {R"({"Type": "APBarShowing"})", [](PlayerData& p) { p.SetShowAPBar(true); }},
        {R"({"Type": "FeatureUnlocked", "FeatureName": 3})",
         [](PlayerData& p) { p.UnlockFeature(static_cast<KelmFeature>(3)); }},
        {R"({"Type": "HasCommandPoints"})",
         [](PlayerData& p) { p.currencies.GetOrAdd(CurrencyType::CommandPoints) = 1; }},
        {R"({"Type": "OldCommandPointPopupSeen"})", [](PlayerData& p) { p.SetHasSeenCommandPointsTutorial(true); }},
        {R"({"Type": "PlayerLevel", "MinPlayerLevel": 5, "MaxPlayerLevel": 5})",
         [](PlayerData& p) { p.playerXPState.playerLevel = 5; },
         [](PlayerData& p) { p.playerXPState.playerLevel = 6; }},
#if TSR_DEVELOPER
        {R"({"Type": "PlayerAge", "MinPlayerAgeHours": 24})",
         [](PlayerData& p) { p.CheatSetDayZeroTime(Clock::UtcNow() - TimeSpan::FromHours(24)); },
         [](PlayerData& p) { p.CheatSetDayZeroTime(Clock::UtcNow() - TimeSpan::FromHours(23.5)); }},
#endif
        {R"({"Type": "RewardsCacheCount", "CompareType": 0, "Count": 0})",
         [](PlayerData& p) { p.pendingRewards.push_back(std::make_shared<PendingReward>()); }},
        {R"({"Type": "TokenCount", "MinTokenCount": 1, "MaxTokenCount": 2, "TokenType": "Gold"})",
         [](PlayerData& p) { p.comicPackTokens.GetOrAdd("Gold") = 2; },
         [](PlayerData& p) { p.comicPackTokens.GetOrAdd("Gold") = 3; }},
        {R"({"Type": "InNewPlayerEvent"})", [](PlayerData& p) { p.newPlayerEventGuid = "first-week"; }},
        {R"({"Type": "CompletedNewPlayerEvent"})", [](PlayerData& p) { p.newPlayerEventComplete = true; }},
        {R"({"Type": "HasPendingDeeplinkRewards"})", [](PlayerData& p) { p.pendingCampaigns.Add("spring"); }},
        {R"({"Type": "HasAnySupport"})", [](PlayerData& p) { p.supportProgressData.GetOrAdd("Lantern") = nullptr; }},
        {R"({"Type": "FTUESequenceCompleted", "SequenceID": "Intro", "MinimumCompletionCount": 2})",
         [](PlayerData& p) { p.IncrementSequenceCompletionCount("Intro"); },
         [](PlayerData& p) { p.IncrementSequenceCompletionCount("Intro"); }},
        {R"({"Type": "NotInFTUESequence"})", [](PlayerData&) { FTUESettingsManager::activeSequence = nullptr; },
         [&running](PlayerData&) { FTUESettingsManager::activeSequence = &running; }},
        {R"({"Type": "IsAspectRatio", "Mobile": true})",
         [](PlayerData&) { CurrentWindowMode().SetValue(WindowMode::Portrait); },
         [](PlayerData&) { CurrentWindowMode().SetValue(WindowMode::Landscape); }},
        {R"({"Type": "PersistedCountIs", "ID": "Wins", "CompareType": 4, "Value": 2})",
         [](PlayerData& p) { p.IncrementPersistedCount("Wins", -3); },
         [](PlayerData& p) { p.IncrementPersistedCount("Wins", 2); }},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.json);
        // Gives each case an empty record, so nothing that a case writes to the record has to be
        // undone.
        FreshPlayer();
        const std::shared_ptr<GameCondition> condition =
            GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(kase.json));
        ASSERT_TRUE(condition);
        // Runs before the state is changed, so the answers below must follow changes made after
        // setup.
        condition->Setup();
        if (kase.makeFalse) {
            kase.makeFalse(*player);
        }
        EXPECT_FALSE(condition->Evaluate());
        // Builds on makeFalse: for the sequence that needs two completions, the first call brings
        // the count to 1 and this one to 2.
        kase.makeTrue(*player);
        EXPECT_TRUE(condition->Evaluate());
    }
}

TEST_F(StateConditions, OnlyAboveAndBelowAreAnsweredForCountsAndBoundsNarrowTheLevel) {
    // One reward against a Count of 1 makes the two sides equal, yet each comparison value in the
    // loop must still answer false.
    player->pendingRewards.push_back(std::make_shared<PendingReward>());
    for (const int compare : {1, 2, 3, 5}) {
        SCOPED_TRACE(compare);
        // CompareType comes last so that the number and the closing brace can be appended, giving
        // for example "CompareType": 3}. These conditions are evaluated as parsed, without the
        // manager or Setup.
        const auto condition = FromJsonText<std::shared_ptr<GameCondition>>(
            R"({"Type": "RewardsCacheCount", "Count": 1, "CompareType": )" + std::to_string(compare) + "}");
        EXPECT_FALSE(condition->Evaluate());
    }
    // Only the minimum is given, so the maximum must come back as nullopt and not as some default
    // number.
    const auto level = FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "PlayerLevel", "MinPlayerLevel": 3})");
    EXPECT_EQ(level->GetMinLevel(), 3);
    EXPECT_EQ(level->GetMaxLevel(), std::nullopt);
    // With neither bound it always holds.
    EXPECT_TRUE(FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "PlayerLevel"})")->Evaluate());
}

}  // namespace

}  // namespace tsr
