/*
 * Checks feature unlocks, persisted counts and quests, which react to script events and keep their
 * results in one player record. Settings are laid in as JSON before the engine exists, managers
 * are added as components, and the tests then raise events and compare the record with what the
 * managers report. Counts are loaded before the quests that refer to them, since such a quest
 * takes its progress from the count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "engine/json/serializer.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/feature.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/global_event_static_subscriber.h"
#include "triggers/persisted_count.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_kinds.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// "BoardShuffled" becomes "SCRIPT_OnBoardShuffled", sent without arguments; events that carry
// values are broadcast directly instead.
void RaiseTrigger(std::string_view type) {
    UIManager::BroadcastEvent("SCRIPT_On" + std::string(type));
}

// A loaded record, and the game's settings with the given files laid over them.
struct Unlocks : testing::Test {
    // The member order below gives the files to the content before the engine is built. The
    // subscription is made before a test adds its managers, so that unlock announcements are
    // caught from the start.
    explicit Unlocks(std::vector<std::pair<std::string, std::string>> files = {}) : content(std::move(files)) {
        GlobalEventStaticSubscriber::Init();
        player->isLoaded = true;
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        SceneObject::Create("state").AddComponent<GameStateData>();
        EventDispatcher::Subscribe(
            ScriptEventComparatorConstants::kOnFeatureUnlockedScriptEvent,
            [this](EventArgs arguments) { announced.push_back(At(arguments, 0).Get<KelmFeature>()); });
    }

    TestContent content;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::vector<KelmFeature> announced;
};

// Hero has a replacement and is filled in for both header and body. PlayerLevel has none here, so
// its placeholder is left as written, and a replacement that no text uses is ignored.
TEST_F(Unlocks, ALockedMessageFillsInItsPlaceholdersInOrder) {
    Feature feature = FromJsonText<Feature>(R"({
        "LockMessageHeaderToken": "${Hero} waits",
        "LockMessageBodyToken": "Free ${Hero} at level ${PlayerLevel}",
        "LockMessageReplacements": {"Hero": "Ysolde", "Unused": "x"}
    })");
    const auto [header, body] = feature.GenerateLockedMessageHeaderAndBody();
    EXPECT_EQ(header, "Ysolde waits");
    EXPECT_EQ(body, "Free Ysolde at level ${PlayerLevel}") << "no condition names a level";
    EXPECT_FALSE(feature.GetMinimumLevelToUnlock());
    const auto [plainHeader, plainBody] = Feature().GenerateLockedMessageHeaderAndBody();
    EXPECT_EQ(plainHeader, "Locked") << "the default words, from the language table";
    EXPECT_EQ(plainBody, "Keep playing the story to open this.");
}

// A condition that changes when the test says, and names the event after which to ask it again twice.
struct Switch : GameConditionOf<Switch, GameConditionType::NewPlayerEventHideConditions> {
    bool Evaluate() override { return on; }
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return events; }

    // The repeated name checks that an event listed twice does not announce the feature twice.
    RecheckEventSet events = {"SCRIPT_OnBoardShuffled", "SCRIPT_OnBoardShuffled"};
    bool on = false;
};

struct UnlocksFromContent : Unlocks {
    UnlocksFromContent() : Unlocks({{"settings/feature_unlocks.json", R"({"data": {"Shop": {}, "Roster": {}}})"}}) {}
};

TEST_F(UnlocksFromContent, AFeatureOpensOnceItsConditionsHoldAfterQuestsAndRecordAreReady) {
    const auto shopOpens = std::make_shared<Switch>();
    // The condition goes in before the manager is added, because Shop's entry in the file is empty
    // and would otherwise open at once, as Roster's does.
    Deref(FeatureUnlockManager::features().data[KelmFeature::Shop]).Conditions = {RefPointer<GameCondition>(shopOpens)};
    FeatureUnlockManager& unlocks = SceneObject::Create("unlocks").AddComponent<FeatureUnlockManager>();
    // Frames alone open nothing, even for a feature without conditions. NotifyQuestsReady brings
    // on the first unlock, and it is done before that call returns.
    engine.Step(3);
    EXPECT_FALSE(player->IsFeatureUnlocked(KelmFeature::Roster)) << "the quests are not ready yet";

    unlocks.NotifyQuestsReady();
    EXPECT_TRUE(player->IsFeatureUnlocked(KelmFeature::Roster)) << "it has no conditions";
    EXPECT_FALSE(player->IsFeatureUnlocked(KelmFeature::Shop));
    // Changing the condition has no effect by itself. It is asked again when an event from its
    // recheck set arrives, so PlayerEndedTurn leaves Shop locked and BoardShuffled opens it.
    shopOpens->on = true;
    RaiseTrigger("PlayerEndedTurn");
    EXPECT_FALSE(player->IsFeatureUnlocked(KelmFeature::Shop)) << "not an event that its condition names";
    RaiseTrigger("BoardShuffled");
    EXPECT_TRUE(player->IsFeatureUnlocked(KelmFeature::Shop));
    RaiseTrigger("BoardShuffled");
    EXPECT_EQ(announced, (std::vector{KelmFeature::Roster, KelmFeature::Shop})) << "each is announced once";
    EXPECT_FALSE(unlocks.GenerateLockedMessageHeaderAndBody(KelmFeature::Alliance)) << "no entry, no message";
    // A message can be made even for a feature that is already open; Shop's entry has no texts, so
    // the default header is used.
    EXPECT_EQ(unlocks.GenerateLockedMessageHeaderAndBody(KelmFeature::Shop)->first, "Locked");
}

struct Counts : Unlocks {
    // A comparator's position in its list matters: sieges has MissionCompleted at index 1, and its
    // unique keys are stored under that number.
    Counts()
        : Unlocks({{"settings/persisted_counts.json", R"({"Data": {
              "shuffles": {"EventComparators": [{"Type": "BoardShuffled"}, {"Type": "TeamupsGiven"}]},
              "sieges": {"EventComparators": [{"Type": "BoardShuffled"}, {"Type": "MissionCompleted", "UniqueLeaderboard": true}]},
              "champions": {"RetroactiveCountInitializer": {"Func": "NoSuchFunction", "Rarity": 3}}}})"}}) {}

    // Loading may finish on a later step, so the engine runs until the manager reports it. A
    // record entry meant to be dropped has to exist before this call.
    PersistedCountManager& Load() {
        PersistedCountManager& counts = SceneObject::Create("counts").AddComponent<PersistedCountManager>();
        counts.StartLoading();
        EXPECT_TRUE(engine.RunUntil([&] { return counts.IsLoaded(); }));
        return counts;
    }
};

TEST_F(Counts, CountsAddUpTheirMatchesAndTheRecordForgetsRemovedOnes) {
    player->IncrementPersistedCount("retired", 4);
    Load();
    EXPECT_FALSE(player->IsPersistedCountInitialized("retired"));
    EXPECT_TRUE(player->IsPersistedCountInitialized("champions")) << "an unknown initialiser starts it at 0";
    EXPECT_EQ(player->GetPersistedCount("champions"), 0);
    // A count without an initialiser has no entry in the record after loading, unlike champions,
    // which has one at 0.
    EXPECT_FALSE(player->IsPersistedCountInitialized("shuffles"));

    RaiseTrigger("BoardShuffled");
    UIManager::BroadcastEvent("SCRIPT_OnTeamupsGiven", {3});
    // A shuffle carries no amount and adds 1, while TeamupsGiven adds its argument: 1 + 3 = 4.
    EXPECT_EQ(PersistedCountManager::GetCountById("shuffles"), 4);
    EXPECT_EQ(Deref(PersistedCountManager::GetPersistedCountById("shuffles")).GetRelevantScriptEvents(),
              (RecheckEventSet{"SCRIPT_OnBoardShuffled", "SCRIPT_OnTeamupsGiven"}));
    EXPECT_EQ(PersistedCountManager::GetPersistedCountById("nothing"), nullptr);
}

TEST_F(Counts, AComparatorThatCountsEachKeyOnceKeepsItsKeysInTheRecord) {
    Load();
    using Texts = std::vector<std::string>;
    // The day differs, but the key is the second text, "siege", so the second event adds nothing
    // and the count stays at 1.
    for (const char* day : {"day1", "day2"}) {
        UIManager::BroadcastEvent("SCRIPT_OnMissionCompleted",
                                  {"m", true, false, Texts{day, "siege"}, Texts{}, Texts{}, false, false});
    }
    EXPECT_EQ(PersistedCountManager::GetCountById("sieges"), 1);
    const auto keys = player->GetPersistedCountUniqueKeyTable("sieges");
    EXPECT_EQ(keys.Keys().ToList(), std::vector<int>{1}) << "by the comparator's place in the count";
    EXPECT_TRUE(keys[1]["siege"]);
}

TEST_F(Counts, AQuestOnACountCompletesAsTheCountReachesItsTarget) {
    Load();
    RaiseTrigger("BoardShuffled");  // Counted before the quest exists.
    for (const KelmFeature feature : {KelmFeature::MilestoneQuests}) {
        player->UnlockFeature(feature);
    }
    // The count already stands at 1, so Shuffle1 is complete once loaded, while Shuffle3 has 1 of
    // 3 and needs two more shuffles.
    QuestDataHolder holder = FromJsonText<QuestDataHolder>(R"({"PermanentQuestData": {
        "Shuffle3": {"Type": "ReferencePersistedCount", "ReferencePersistedCountId": "shuffles", "TargetCount": 3},
        "Shuffle1": {"Type": "ReferencePersistedCount", "ReferencePersistedCountId": "shuffles", "TargetCount": 1}},
        "questSettings": {"EnabledQuestTypes": ["Permanent"]}})");
    // This entry goes into the record before LoadQuestData, so that loading finds progress with no
    // matching template and removes it.
    player->InitAndReturnQuestProgress(QuestType::Permanent, "Retired", false);
    QuestManager& quests = SceneObject::Create("quests").AddComponent<QuestManager>();
    quests.LoadQuestData(&holder);
    ASSERT_TRUE(engine.RunUntil([&] { return quests.IsLoaded(); }));
    EXPECT_FALSE(player->permanentQuests.ContainsKey("Retired")) << "its template is gone";

    const auto three = QuestManager::GetQuest(QuestType::Permanent, "Shuffle3");
    const auto one = QuestManager::GetQuest(QuestType::Permanent, "Shuffle1");
    EXPECT_TRUE(one->IsComplete()) << "at its first check";
    EXPECT_FALSE(one->IsActive());
    ASSERT_TRUE(three->IsActive());
    RaiseTrigger("BoardShuffled");
    EXPECT_FALSE(three->IsComplete());
    RaiseTrigger("BoardShuffled");
    EXPECT_TRUE(three->IsComplete());
    EXPECT_EQ(three->GetCurrentProgress(), 3);
    // Progress is read from the shared count (1, then 2, then 3), so the quest's own field stays 0
    // and can't be used to tell whether the quest is complete.
    EXPECT_EQ(player->permanentQuests["Shuffle3"]->Progress, 0) << "the count keeps the progress";
    // Shuffle1 and Shuffle3 are both complete, and completing a quest does not claim it.
    EXPECT_EQ(quests.GetUnclaimedQuestCount(), 2);
}

}  // namespace

}  // namespace tsr
