/*
 * Drives the quest manager through set clock times and broadcast script events, and checks daily,
 * permanent and timed event quests, the player's saved statuses, and the conditions that read
 * them. A test prepares the player and the timed groups first, then loads quest data from JSON,
 * then moves the clock or broadcasts, because loading already deals quests and sorts out saved
 * groups. Results are read through the quest manager's static functions and from the shared player
 * object, so live quests and saved statuses are checked against each other. The last test takes
 * its events from a real battle instead of broadcasting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/quest_records.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "support/test_battle.h"
#include "triggers/conditions/combinator_conditions.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"
#include "triggers/global_event_static_subscriber.h"
#include "triggers/quest_manager.h"

namespace tsr {

namespace {

// Year and month are fixed, so On(28, 9) is 09:00:00 UTC on 28 December 2026. A time past the end
// of the month needs a DateTime of its own.
DateTime On(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2026, 12, day, hour, minute, second, DateTimeKind::Utc);
}

// A quest that counts one kind of script event.
std::string Counting(const char* event, int target, const char* more = "") {
    // Doubled braces are fmt's escape for literal ones. The extra text lands straight after the
    // comparator array, so it has to begin with a comma: with target 1 and more = `,
    // "HideOnClaim": true`, the object ends in `}], "HideOnClaim": true}`.
    return fmt::format(
        R"({{"Type": "CountEventsWhileRunning", "TargetCount": {}, "EventComparators": [{{"Type": "{}"}}]{}}})", target,
        event, more);
}

// Groups with the same identifier count as runs of one series, and a new run can take the place of
// an earlier one. Tests that want unrelated groups must pass different identifiers.
std::shared_ptr<TimedQuestGroup> Group(const char* guid, DateTime starts, DateTime ends,
                                       std::vector<std::string> quests, const char* identifier = "siege") {
    auto group = std::make_shared<TimedQuestGroup>();
    group->guid = guid;
    group->groupIdentifier = identifier;
    group->startsAt = starts;
    group->endsAt = ends;
    group->quests = std::move(quests);
    return group;
}

// A loaded player with every kind of quest open to them, and the quest manager over the given content. The server's
// clock is the device's, from 09:00 on 28 December.
class QuestWorld {
public:
    explicit QuestWorld(std::vector<std::pair<std::string, std::string>> files = {}) : content(files) {}

    // Kept apart from the constructor because it creates scene objects. As a base class,
    // QuestWorld is built before the fixture's engine member, so this can run only from the
    // fixture's constructor body, or by hand once a battle exists.
    void Open() {
        GlobalEventStaticSubscriber::Init();
        // 09:00 is one hour before the 10:00 refresh in the daily test data, so those tests start
        // at the tail of a quest day and cross into the next by moving a little over an hour.
        Clock::SetUtcNow(On(28, 9));
        // Quests save as they change.
        SceneObject::Create("platform").AddComponent<PlatformManager>();
        // The player is built in memory, so its loaded flag is set by hand before the loader
        // component is given it.
        player->isLoaded = true;
        SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
        state = &SceneObject::Create("state").AddComponent<GameStateData>();
        for (const KelmFeature feature :
             {KelmFeature::DailyQuests, KelmFeature::SpecialQuests, KelmFeature::MilestoneQuests}) {
            player->UnlockFeature(feature);
        }
    }

    // Call it after Open, once the timed groups and any saved progress are in place, and once per
    // world: a second call would replace the holder whose raw pointer the first manager was given.
    QuestManager& Load(const std::string& holderJson) {
        // Refusing unknown keys makes a misspelt key in a test's JSON an error, where it would
        // otherwise leave a default in place and let the test check something else.
        holder =
            std::make_unique<QuestDataHolder>(FromJsonText<QuestDataHolder>(holderJson, {.refuseUnknownKeys = true}));
        manager = &SceneObject::Create("quests").AddComponent<QuestManager>();
        manager->LoadQuestData(holder.get());
        // Loading may take some frames, so the engine is stepped until the manager reports it is
        // done. The limit of ten turns a load that never finishes into a failed expectation
        // instead of a hang.
        for (int frame = 0; frame < 10 && !manager->IsLoaded(); ++frame) {
            engine::Engine::Step();
        }
        EXPECT_TRUE(manager->IsLoaded());
        return *manager;
    }

    // Moves both clocks, and lets the manager look.
    void MoveTo(DateTime time) {
        // The clock has to move before the step, since it is the step that lets the manager
        // notice. Time jumps: moments in between are not seen, which is why tests land a second
        // either side of a boundary.
        Clock::SetUtcNow(time);
        engine::Engine::Step();
    }

    TestContent content;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    // Borrowed, like the manager below: the components belong to their scene objects. This one is
    // null until Open has run, the manager until the quest data is loaded.
    GameStateData* state = nullptr;
    std::unique_ptr<QuestDataHolder> holder;
    QuestManager* manager = nullptr;
};

// The engine is declared in the derived class, so it is built after QuestWorld's members and
// destroyed before them. The quest holder and the player therefore outlive the engine.
struct Quests : testing::Test, QuestWorld {
    Quests() { Open(); }

    TestEngine engine;
};

// One guaranteed slot alternates between A and B, and a count of two leaves one place for the
// random pool. R is alone in that pool, so the deal is predictable: A and R, or B and R.
constexpr char kDailyRotation[] = R"({
    "DailyQuestData": {"A": %A, "B": %B, "R": %R},
    "dailyQuestConfig": {"DailyQuestCount": 2, "GuaranteedDailyQuestIds": [["A", "B"]], "RandomDailyQuestIds": {"R": 10},
                         "RefreshHoursUTC": 10}
})";

// Replaces the first occurrence of each marker, in the order given. A marker that is absent makes
// find return npos and replace throw std::out_of_range, and an inserted value must not contain a
// marker that is still to be filled.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [from, to] : values) {
        text.replace(text.find(from), from.size(), to);
    }
    return text;
}

TEST_F(Quests, TheDayChangesAtTheConfiguredHourAndTheGuaranteedSlotMovesOn) {
    const std::string quest = Counting("BoardShuffled", 1);
    Load(Fill(kDailyRotation, {{"%A", quest}, {"%B", quest}, {"%R", quest}}));
    // At 09:00 the quest day that began at 10:00 on the 27th is still running, so the next reset
    // is later the same morning.
    EXPECT_EQ(player->dailyQuests.Keys().ToList(), (std::vector<std::string>{"A", "R"}));
    EXPECT_EQ(QuestManager::GetNextDailyQuestResetTime(), On(28, 10));
    EXPECT_EQ(QuestManager::GetQuest(QuestType::Daily, "A")->GetDailySlot(), 0);
    // A quest from the random pool has no guaranteed slot and reports -1, while A sits in slot 0.
    EXPECT_EQ(QuestManager::GetQuest(QuestType::Daily, "R")->GetDailySlot(), -1);

    MoveTo(On(28, 9, 59, 59));
    EXPECT_TRUE(QuestManager::GetQuest(QuestType::Daily, "A"));
    MoveTo(On(28, 10, 0, 1));
    EXPECT_EQ(player->dailyQuests.Keys().ToList(), (std::vector<std::string>{"B", "R"}));
    EXPECT_FALSE(QuestManager::GetQuest(QuestType::Daily, "A"));
    EXPECT_EQ(QuestManager::GetNextDailyQuestResetTime(), On(29, 10));
    // The history outlasts the day: R was handed out twice, A once.
    EXPECT_EQ(player->dailyQuestRecords["R"].CreatedCount, 2);
    EXPECT_EQ(player->dailyQuestRecords["A"].CreatedCount, 1);

    // Three days away: one refresh, and the slot wraps round to its first quest.
    MoveTo(On(31, 18));
    EXPECT_EQ(player->dailyQuests.Keys().ToList(), (std::vector<std::string>{"A", "R"}));
    // At 18:00 on the 31st that day's 10:00 has passed, so the next reset falls in the new year.
    EXPECT_EQ(QuestManager::GetNextDailyQuestResetTime(), DateTime(2027, 1, 1, 10, 0, 0, DateTimeKind::Utc));
}

TEST_F(Quests, ADailyQuestWhoseConditionsAreNullIsPassedOverButOneWithNoneIsNot) {
    // Three spellings are compared. A has an explicit null and is skipped, so the slot goes on to
    // B, whose empty list leaves it open. R leaves the key out altogether and is dealt as usual,
    // so a missing key is not the same as null.
    Load(Fill(kDailyRotation, {{"%A", Counting("BoardShuffled", 1, R"(, "UnlockConditions": null)")},
                               {"%B", Counting("BoardShuffled", 1, R"(, "UnlockConditions": [])")},
                               {"%R", Counting("BoardShuffled", 1)}}));
    EXPECT_EQ(player->dailyQuests.Keys().ToList(), (std::vector<std::string>{"B", "R"}));
}

TEST_F(Quests, APermanentQuestOpensAfterAnEventThatItsConditionsName) {
    // Content's Not, over a condition that changes when the test says and is asked again after a shuffle.
    struct Shut : GameConditionOf<Shut, GameConditionType::NewPlayerEventHideConditions> {
        bool Evaluate() override { return shut; }
        const RecheckEventSet& GetRecheckConditionEventSet() const override { return events; }
        RecheckEventSet events = {"SCRIPT_OnBoardShuffled"};
        bool shut = true;
    };
    const auto gate = std::make_shared<Shut>();
    const auto opens = std::make_shared<NotGameCondition>();
    opens->condition = RefPointer<GameCondition>(gate);
    // Load is not used here because the hand-made condition has to be put into the holder before
    // the manager reads it.
    holder = std::make_unique<QuestDataHolder>(FromJsonText<QuestDataHolder>(
        R"({"PermanentQuestData": {"P": )" + Counting("ShieldPurchased", 1, R"(, "HideOnClaim": true)") + "}}"));
    Deref(holder->PermanentQuestData[HString("P")]).unlockConditions =
        GameConditionList{RefPointer<GameCondition>(opens)};
    manager = &SceneObject::Create("quests").AddComponent<QuestManager>();
    manager->LoadQuestData(holder.get());
    ASSERT_TRUE(manager->IsLoaded());
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "P");
    EXPECT_FALSE(quest->IsActive());
    EXPECT_FALSE(quest->IsVisible());
    // The target is 1, so a single purchase counted while the quest is shut would complete it at
    // once.
    UIManager::BroadcastEvent("SCRIPT_OnShieldPurchased");
    EXPECT_FALSE(quest->IsComplete()) << "it does not count while it is shut";

    // Changing the flag does not open the quest by itself. The conditions are asked again only
    // when a named event arrives, so an ended turn leaves the quest inactive and the shuffle opens
    // it.
    gate->shut = false;
    UIManager::BroadcastEvent("SCRIPT_OnPlayerEndedTurn");
    EXPECT_FALSE(quest->IsActive()) << "not an event that its condition names";
    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    EXPECT_TRUE(quest->IsActive());
    UIManager::BroadcastEvent("SCRIPT_OnShieldPurchased");
    EXPECT_TRUE(quest->IsComplete());
    quest->Claim();
    EXPECT_FALSE(quest->IsVisible()) << "hidden once claimed";
}

TEST_F(Quests, AClaimTakesTheChosenRewardOnceAndRefusesAChoiceThatNoListHas) {
    // The choice is an index applied to each reward list. Gold has entries 0 and 1, gems only 0:
    // choice 1 yields gold's second reward and nothing from gems, and choice 2 fits neither list.
    const std::string quest = Counting("BoardShuffled", 1,
                                       R"(, "IsChoice": true, "Rewards": {"gold": [{"type": "Orix", "Amount": 5},
                                           {"type": "Orix", "Amount": 9}], "gems": [{"type": "HeroPoints", "Amount": 1}]})");
    Load(Fill(kDailyRotation, {{"%A", quest}, {"%B", quest}, {"%R", quest}}));
    const std::shared_ptr<QuestData> daily = QuestManager::GetQuest(QuestType::Daily, "A");
    EXPECT_TRUE(daily->Claim().empty()) << "not complete yet";

    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    ASSERT_TRUE(daily->IsComplete());
    EXPECT_FALSE(daily->IsActive());
    // An empty result alone does not show that a claim was refused, since a quest without rewards
    // also returns one. The claimed flag has to be checked as well.
    EXPECT_TRUE(daily->Claim(2).empty());
    EXPECT_FALSE(daily->IsClaimed()) << "a choice that no list has changes nothing";
    EXPECT_EQ(daily->Claim(1).size(), 1u) << "the second of the list that has one";
    EXPECT_TRUE(daily->IsClaimed());
    EXPECT_TRUE(daily->Claim(1).empty());
    EXPECT_TRUE(daily->Claim().empty());
    // Three more calls surround the successful claim once the quest is complete, yet the history
    // counts one: refused and repeated claims leave it untouched.
    EXPECT_EQ(player->dailyQuestRecords["A"].ClaimedCount, 1);
}

TEST_F(Quests, TheQuestConditionsFollowCompletionAndClaims) {
    const std::string quest = Counting("BoardShuffled", 1);
    const std::string other = Counting("ShieldPurchased", 1);
    // A alone listens for shuffles, so one shuffle completes A and leaves the other dealt quest,
    // R, unfinished. B is not dealt on this day.
    Load(Fill(kDailyRotation, {{"%A", quest}, {"%B", other}, {"%R", other}}));
    const auto condition = [](const char* json) {
        return GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
    };
    // With no bounds given, the condition fails at zero claimable quests and holds at one, so it
    // acts as a minimum of one. The next condition sets both bounds to 0 and is its exact opposite
    // here.
    const auto claimable = condition(R"({"Type": "ClaimableQuestCount"})");
    const auto atMostNone = condition(R"({"Type": "ClaimableQuestCount", "MinQuests": 0, "MaxQuests": 0})");
    const auto completeOrClaimable = condition(R"({"Type": "QuestsCompletedOrClaimable", "QuestIds": ["A"]})");
    const auto bothComplete = condition(R"({"Type": "QuestsCompletedOrClaimable", "QuestIds": ["A", "B"]})");
    // This type wants the reward claimed, whereas QuestsCompletedOrClaimable is already satisfied
    // by completion. The stretch between the shuffle and the claim is where the two differ.
    const auto claimed = condition(R"({"Type": "QuestsComplete", "QuestIds": ["A"]})");
    const auto noneNamed = condition(R"({"Type": "QuestsComplete"})");
    const auto anyClaimed = condition(R"({"Type": "AnyQuestComplete"})");
    ASSERT_TRUE(claimable && atMostNone && completeOrClaimable && bothComplete && claimed && noneNamed && anyClaimed);
    EXPECT_FALSE(claimable->Evaluate());
    EXPECT_TRUE(atMostNone->Evaluate());
    EXPECT_FALSE(completeOrClaimable->Evaluate());
    EXPECT_TRUE(noneNamed->Evaluate()) << "true for an empty list";

    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    EXPECT_TRUE(claimable->Evaluate());
    EXPECT_FALSE(atMostNone->Evaluate());
    EXPECT_TRUE(completeOrClaimable->Evaluate());
    EXPECT_FALSE(bothComplete->Evaluate());
    EXPECT_FALSE(claimed->Evaluate()) << "complete, not yet claimed";
    EXPECT_FALSE(anyClaimed->Evaluate());

    QuestManager::GetQuest(QuestType::Daily, "A")->Claim();
    EXPECT_TRUE(claimed->Evaluate());
    EXPECT_TRUE(anyClaimed->Evaluate());
    EXPECT_FALSE(claimable->Evaluate());
    std::vector<QuestData*> observed;
    // The observation set holds the quests a condition depends on. R is in the daily list as well
    // but is not named by the condition, so only A may come back.
    claimed->GenerateObservationSet(Deref(QuestManager::GetAllQuests(QuestType::Daily)), observed);
    EXPECT_EQ(observed, std::vector{QuestManager::GetQuest(QuestType::Daily, "A").get()});
}

// With one hour of grace, a group that ends at 12:00 can still have its finished quests claimed
// until 13:00.
constexpr char kEventQuests[] = R"({
    "EventQuestData": {"Win": %W, "Other": %O},
    "questSettings": {"EventQuestClaimGracePeriodHours": 1}
})";

TEST_F(Quests, ATimedGroupRunsThenStaysClaimableForItsGracePeriodThenGoes) {
    state->timedQuestGroups = {{Group("g1", On(28, 10), On(28, 12), {"Win", "Other"})}};
    Load(Fill(kEventQuests, {{"%W", Counting("BoardShuffled", 1)}, {"%O", Counting("ShieldPurchased", 1)}}));
    EXPECT_EQ(QuestManager::GetEventQuestClaimGracePeriod(), TimeSpan::FromHours(1));
    EXPECT_TRUE(QuestManager::GetAllEventQuests().IsEmpty()) << "not started";
    // Before a group starts, the next change is its start time.
    EXPECT_EQ(QuestManager::GetNextEventQuestChange(), On(28, 10));

    MoveTo(On(28, 10, 0, 1));
    EXPECT_EQ(QuestManager::GetTimedQuestGroupState("g1"), TimedQuestGroupState::Running);
    ASSERT_EQ(QuestManager::GetActiveTimedQuestGroups().size(), 1u);
    const std::shared_ptr<QuestData> win = QuestManager::GetQuest(QuestType::Event, "Win");
    ASSERT_TRUE(win && win->IsActive());
    EXPECT_TRUE(win->IsVisible());
    // The saved status carries the guid of its group, which is how the statuses of different runs
    // of one quest are told apart.
    EXPECT_EQ(player->eventQuests["Win"]->TimedQuestGroupGuid, "g1");
    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    EXPECT_TRUE(win->IsComplete());
    EXPECT_TRUE(player->GetSavedTimedQuestGroups().ContainsKey("g1")) << "kept for its grace period";

    // One second past the end the group leaves the active list, but its quests can still be looked
    // up. Win is complete and stays visible for its claim, while Other can no longer be finished
    // and is hidden.
    MoveTo(On(28, 12, 0, 1));
    EXPECT_EQ(QuestManager::GetTimedQuestGroupState("g1"), TimedQuestGroupState::GracePeriod);
    EXPECT_TRUE(QuestManager::GetActiveTimedQuestGroups().empty());
    ASSERT_TRUE(QuestManager::GetQuest(QuestType::Event, "Win"));
    EXPECT_TRUE(win->IsVisible());
    EXPECT_FALSE(QuestManager::GetQuest(QuestType::Event, "Other")->IsVisible()) << "incomplete in the grace period";
    EXPECT_FALSE(QuestManager::GetQuest(QuestType::Event, "Other")->IsActive());
    // The quest has no rewards, so a successful claim returns an empty list too. The claimed flag
    // on the next line is what proves it went through.
    EXPECT_EQ(win->Claim().size(), 0u);
    EXPECT_TRUE(win->IsClaimed());

    MoveTo(On(28, 13, 0, 1));
    // At 13:00:01 the live side is gone, both group state and quest objects, while the saved group
    // and the claimed status remain.
    EXPECT_FALSE(QuestManager::GetTimedQuestGroupState("g1"));
    EXPECT_TRUE(QuestManager::GetAllEventQuests().IsEmpty()) << "nothing observes the ended quests";
    EXPECT_TRUE(player->GetSavedTimedQuestGroups().ContainsKey("g1")) << "the ended run is kept";
    EXPECT_TRUE(player->eventQuests["Win"]->RewardsClaimed) << "with its statuses";
}

// A run's quest won and left unclaimed, with the next run of its series taking its id: each keeps its own status, the
// won one claimable to its grace end, and gone a second after it.
TEST_F(Quests, AnEndedRunsQuestToClaimLivesBesideTheNextRunsQuestOfItsIdUntilItsGraceEnds) {
    state->timedQuestGroups = {{Group("g1", On(28, 10), On(28, 12), {"Win", "Other"}, "raid")}};
    QuestManager& quests =
        Load(Fill(kEventQuests, {{"%W", Counting("BoardShuffled", 1)}, {"%O", Counting("ShieldPurchased", 1)}}));
    MoveTo(On(28, 10, 0, 1));
    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    ASSERT_TRUE(QuestManager::GetQuest(QuestType::Event, "Win")->IsComplete());

    // The order matters: g1 first passes its end under the old list and enters its grace period,
    // and only then does a list arrive that names g2 alone. The further frame lets the manager set
    // up g2's quests.
    MoveTo(On(28, 12, 0, 1));
    state->timedQuestGroups = {{Group("g2", On(28, 12), On(28, 16), {"Win", "Other"}, "raid")}};
    quests.OnTimedQuestDataReceived();
    MoveTo(On(28, 12, 0, 2));
    // The plain id belongs to the running run, so an unclaimed quest of an ended run is kept under
    // an id made from its quest id and its group's guid.
    const std::string kept = QuestManager::EndedRunQuestId("Win", "g1");
    const std::shared_ptr<QuestData> won = QuestManager::GetQuest(QuestType::Event, kept);
    const std::shared_ptr<QuestData> next = QuestManager::GetQuest(QuestType::Event, "Win");
    ASSERT_TRUE(won && next);
    EXPECT_TRUE(won->IsVisible() && won->IsComplete() && !won->IsClaimed());
    EXPECT_EQ(won->GetTimedQuestGroup()->guid, "g1");
    EXPECT_EQ(next->GetTimedQuestGroup()->guid, "g2");
    EXPECT_TRUE(next->IsActive());
    EXPECT_FALSE(next->IsComplete());
    EXPECT_FALSE(QuestManager::GetQuest(QuestType::Event, QuestManager::EndedRunQuestId("Other", "g1")))
        << "nothing else of the run to claim";
    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    EXPECT_TRUE(next->IsComplete()) << "the next run's quest counts on its own";
    EXPECT_EQ(player->eventQuests[kept]->TimedQuestGroupGuid, "g1");
    EXPECT_EQ(player->eventQuests["Win"]->TimedQuestGroupGuid, "g2");
    EXPECT_TRUE(won->IsComplete()) << "and the ended run's on its own";

    // Another reception keeps the ended run until its grace end.
    quests.OnTimedQuestDataReceived();
    EXPECT_TRUE(player->GetSavedTimedQuestGroups().ContainsKey("g1"));
    MoveTo(On(28, 12, 59, 59));
    EXPECT_TRUE(QuestManager::GetQuest(QuestType::Event, kept)) << "a second before its grace end";
    MoveTo(On(28, 13, 0, 1));
    EXPECT_FALSE(QuestManager::GetQuest(QuestType::Event, kept));
    EXPECT_TRUE(player->eventQuests[kept]->Complete) << "its status stays with its run, for a clock set back";
    // Compares pointers: g1's removal must leave the same quest object in place, not a rebuilt one
    // with equal contents.
    ASSERT_EQ(QuestManager::GetQuest(QuestType::Event, "Win"), next) << "the next run's quest stays";
    next->Claim();
    EXPECT_TRUE(next->IsClaimed());
    EXPECT_TRUE(next->IsComplete());
    EXPECT_EQ(player->eventQuests["Win"]->TimedQuestGroupGuid, "g2");
}

TEST_F(Quests, AQuestThatTwoGroupsShareAndARepeatedGuidAreTakenInTheirStride) {
    // Win belongs to both g1 and g2, and g2 is listed twice with different ends. The second g2
    // replaces the first, which leaves two groups, the latter ending at 16:00.
    state->timedQuestGroups = {{Group("g1", On(28, 8), On(28, 10), {"Win"}),
                                Group("g2", On(28, 8), On(28, 14), {"Win", "Other"}, "raid"),
                                Group("g2", On(28, 8), On(28, 16), {"Win", "Other"}, "raid")}};
    Load(Fill(kEventQuests, {{"%W", Counting("BoardShuffled", 1)}, {"%O", Counting("ShieldPurchased", 1)}}));
    ASSERT_EQ(QuestManager::GetActiveTimedQuestGroups().size(), 2u);
    EXPECT_EQ(QuestManager::GetActiveTimedQuestGroups().back()->endsAt, On(28, 16)) << "the later listing";
    // The first step takes g1 past its end while g2 still runs Win. The second checks that the
    // following frame leaves things as they are: Win must be neither lost with g1 nor listed
    // twice.
    MoveTo(On(28, 10, 0, 1));
    MoveTo(On(28, 10, 0, 2));
    EXPECT_EQ(QuestManager::GetTimedQuestGroupState("g1"), TimedQuestGroupState::GracePeriod);
    EXPECT_EQ(QuestManager::GetAllEventQuests().Count(), 2);
}

TEST_F(Quests, TheServersListDecidesWhichSavedGroupsStay) {
    // The clock stands at 09:00:00, so these two ends fall either side of five minutes. A group
    // about to end is left to run out although the server no longer lists it, while one with
    // longer to go is dropped. Exactly 300 seconds is not tried.
    const auto save = [&](std::shared_ptr<TimedQuestGroup> group) { player->SaveTimedQuestGroup(std::move(group)); };
    save(Group("soon", On(28, 8), On(28, 9, 4, 59), {"Other"}, "patrol"));  // 299 s away, no longer listed: stays.
    save(Group("later", On(28, 8), On(28, 9, 5, 1), {}, "watch"));          // 301 s away: withdrawn.
    // By the clock this run has two hours left, but the server lists another run of the same
    // series, which displaces it.
    save(Group("old", On(28, 8), On(28, 11), {"Win"}, "raid"));
    // Planted before loading, so that the zero found afterwards shows the new run did not inherit
    // the old run's progress under the shared quest id.
    player->InitAndReturnQuestProgress(QuestType::Event, "Win", false)->Progress = 7;
    state->timedQuestGroups = {{Group("new", On(28, 8), On(28, 12), {"Win"}, "raid")}};
    Load(Fill(kEventQuests, {{"%W", Counting("BoardShuffled", 1)}, {"%O", Counting("ShieldPurchased", 1)}}));

    EXPECT_EQ(player->GetSavedTimedQuestGroups().Keys().ToList(), (std::vector<std::string>{"soon", "new"}))
        << "the new run, whose quests the player now has, is kept in the old one's place";
    std::vector<std::string> running;
    for (const auto& group : QuestManager::GetActiveTimedQuestGroups()) {
        running.push_back(group->guid);
    }
    EXPECT_EQ(running, (std::vector<std::string>{"soon", "new"}));
    EXPECT_EQ(player->eventQuests["Win"]->Progress, 0) << "the old instance's progress went with it";
    EXPECT_EQ(player->eventQuests["Win"]->TimedQuestGroupGuid, "new");

    EXPECT_TRUE(QuestManager::HasUnseenTimedQuestGroups());
    QuestManager::MarkAllTimedQuestGroupsSeen();
    EXPECT_FALSE(QuestManager::HasUnseenTimedQuestGroups());
}

// Ended runs stay in the save with their statuses, for a clock that comes back into them: the newest four of each
// series, the older ones pruned with theirs.
TEST_F(Quests, TheSaveKeepsTheNewestEndedRunsOfEachSeriesWithTheirStatuses) {
    std::vector<std::string> raids;
    // Makes six ended runs, 21 to 26 December, all long past their hour of grace. Keeping four
    // drops raid-21 and raid-22, indexes 0 and 1, hence the i >= 2 below.
    for (int day = 21; day <= 26; ++day) {
        const std::string guid = "raid-" + std::to_string(day);
        raids.push_back(guid);
        player->SaveTimedQuestGroup(Group(guid.c_str(), On(day, 8), On(day, 10), {"Win"}, "raid"));
        // Each ended run's status needs a key of its own, because the plain id Win goes to
        // raid-28. The patrol status below can keep its plain id, as no newer run claims Other.
        const std::string id = QuestManager::EndedRunQuestId("Win", guid);
        player->InitAndReturnQuestProgress(QuestType::Event, id, true)->TimedQuestGroupGuid = guid;
    }
    player->SaveTimedQuestGroup(Group("patrol-21", On(21, 8), On(21, 10), {"Other"}, "patrol"));
    player->InitAndReturnQuestProgress(QuestType::Event, "Other", true)->TimedQuestGroupGuid = "patrol-21";
    state->timedQuestGroups = {{Group("raid-28", On(28, 8), On(28, 20), {"Win"}, "raid")}};
    Load(Fill(kEventQuests, {{"%W", Counting("BoardShuffled", 1)}, {"%O", Counting("ShieldPurchased", 1)}}));
    MoveTo(On(28, 10));

    const auto saved = [&](const std::string& guid) { return player->GetSavedTimedQuestGroups().ContainsKey(guid); };
    for (size_t i = 0; i < raids.size(); ++i) {
        SCOPED_TRACE(raids[i]);
        const bool kept = i >= 2;
        EXPECT_EQ(saved(raids[i]), kept);
        EXPECT_EQ(player->eventQuests.ContainsKey(QuestManager::EndedRunQuestId("Win", raids[i])), kept);
    }
    // Older than the four raids kept, so it would have been pruned if the limit applied to all
    // series together.
    EXPECT_TRUE(saved("patrol-21")) << "each series keeps its own";
    EXPECT_TRUE(player->eventQuests.ContainsKey("Other"));
    ASSERT_TRUE(saved("raid-28"));
    EXPECT_EQ(player->eventQuests["Win"]->TimedQuestGroupGuid, "raid-28") << "the running run holds the id";
}

TEST_F(Quests, AnEndedQuestStaysWhileALiveQuestCountsIt) {
    // Win's group ends at 10:00 with no grace period, while Counter's runs on until 20:00 and
    // still needs Win's claim: that claim is the 1 in its progress of 1 out of 2.
    state->timedQuestGroups = {
        {Group("g1", On(28, 8), On(28, 10), {"Win"}), Group("g2", On(28, 8), On(28, 20), {"Counter"}, "series")}};
    Load(R"({"EventQuestData": {"Win": )" + Counting("BoardShuffled", 1) + R"(,
        "Counter": {"Type": "CompleteAndClaimQuests", "TargetAmount": 2, "RequiredQuestTypes": ["Event"]}},
        "questSettings": {"EventQuestClaimGracePeriodHours": 0}})");
    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    QuestManager::GetQuest(QuestType::Event, "Win")->Claim();
    const std::shared_ptr<QuestData> counter = QuestManager::GetQuest(QuestType::Event, "Counter");
    EXPECT_EQ(counter->GetCurrentProgress(), 1);

    MoveTo(On(28, 10, 0, 1));
    EXPECT_FALSE(QuestManager::GetTimedQuestGroupState("g1")) << "no grace period";
    ASSERT_TRUE(player->eventQuests.ContainsKey("Win")) << "observed by the counter";
    // The quest object also stays available, though its group has no state any more. It is
    // inactive, and it serves only as something for the counter to count.
    const std::shared_ptr<QuestData> kept = QuestManager::GetQuest(QuestType::Event, "Win");
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->IsActive());
    EXPECT_EQ(counter->GetCurrentProgress(), 1);
}

TEST_F(Quests, TheQuestScreenPutsClaimableQuestsFirstAndEventQuestsLast) {
    state->timedQuestGroups = {{Group("g1", On(28, 8), On(28, 20), {"E"})}};
    // Two guaranteed slots with one quest each deal both A and B, and the random pool is empty. P
    // and Q differ in what they count: P names two quests, Q gives an empty list of types.
    Load(R"({
        "DailyQuestData": {"A": )" +
         Counting("ShieldPurchased", 1) + R"(, "B": )" + Counting("BoardShuffled", 1) + R"(},
        "PermanentQuestData": {"P": {"Type": "CompleteAndClaimQuests", "TargetAmount": 2, "RequiredQuestIds": ["A", "B"]},
                               "Q": {"Type": "CompleteAndClaimQuests", "TargetAmount": 2, "RequiredQuestTypes": []}},
        "EventQuestData": {"E": )" +
         Counting("PlayerEndedTurn", 1) + R"(},
        "dailyQuestConfig": {"DailyQuestCount": 2, "GuaranteedDailyQuestIds": [["A"], ["B"]], "RandomDailyQuestIds": {}}
    })");
    const auto quest = [](QuestType type, const char* id) { return QuestManager::GetQuest(type, id); };
    const auto a = quest(QuestType::Daily, "A"), b = quest(QuestType::Daily, "B");
    const auto p = quest(QuestType::Permanent, "P"), e = quest(QuestType::Event, "E");
    // A negative result puts the first quest before the second. E sorts after A as an event quest,
    // while A and P, both unfinished, fall back to their ids.
    EXPECT_GT(QuestManager::CompareQuestsForSorting(*e, *a), 0);
    EXPECT_LT(QuestManager::CompareQuestsForSorting(*a, *p), 0) << "then by id";

    UIManager::BroadcastEvent("SCRIPT_OnBoardShuffled");
    // B moves ahead of A on being claimable, although its id sorts later. Claiming then sends it
    // behind the unfinished A.
    EXPECT_LT(QuestManager::CompareQuestsForSorting(*b, *a), 0) << "claimable";
    b->Claim();
    EXPECT_GT(QuestManager::CompareQuestsForSorting(*b, *a), 0) << "claimed";
    EXPECT_EQ(p->GetCurrentProgress(), 1) << "A is not claimed";
    // B has been claimed by now, so an empty list that meant every type would give at least 1
    // here.
    EXPECT_EQ(quest(QuestType::Permanent, "Q")->GetCurrentProgress(), 0) << "an empty list of types searches nothing";
}

TEST(QuestsInBattle, MatchesAdvanceADailyQuestThatIsThenClaimedOnce) {
    // The battle is created but not started, so that the quest is loaded and active before the
    // first match is made.
    TestBattle battle({.heroes = {{"hero", 5000}}, .foes = {{"foe", 5000}}, .start = false});
    QuestWorld world;
    world.Open();
    world.Load(R"({
        "DailyQuestData": {"Matches": )" +
               Counting("TilesMatched", 3) + R"(},
        "dailyQuestConfig": {"DailyQuestCount": 1, "GuaranteedDailyQuestIds": [["Matches"]], "RandomDailyQuestIds": {}}
    })");
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Daily, "Matches");
    ASSERT_TRUE(quest && quest->IsActive());
    battle.Start();
    int progress = 0;
    // Stops as soon as the quest completes, and ten moves at the most keep a quest that never
    // advances from looping for ever. Progress may stand still over a move but must not fall.
    for (int move = 0; move < 10 && !quest->IsComplete(); ++move) {
        battle.MakeBestMove();
        battle.RunUntilIdle();
        EXPECT_GE(quest->GetCurrentProgress(), progress);
        progress = quest->GetCurrentProgress();
    }
    ASSERT_TRUE(quest->IsComplete());
    // Progress has to end on exactly the target, even if the last move brings more matches than
    // were needed.
    EXPECT_EQ(quest->GetCurrentProgress(), 3);
    EXPECT_FALSE(quest->IsActive());
    EXPECT_EQ(world.player->dailyQuests["Matches"]->Progress, 3);
    quest->Claim();
    EXPECT_TRUE(quest->IsClaimed());
    EXPECT_TRUE(quest->Claim().empty());
    EXPECT_EQ(world.player->dailyQuestRecords["Matches"].ClaimedCount, 1);
}

}  // namespace

}  // namespace tsr
