/*
 * Loads game conditions from JSON text, sets them up through the factory, and checks what they
 * answer as events are broadcast and engine time passes. The usual path is fixed: read, create,
 * register for events, raise events or run the clock, then evaluate. Listener registrations sit in
 * the manager, outside any one object, so whatever a test subscribes has to be taken off again
 * before it is destroyed. The fixture does that for conditions it watches; tests that subscribe
 * objects by hand do it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/json/serializer.h"
#include "engine/reflect/enum.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "triggers/conditions/combinator_conditions.h"
#include "triggers/event_instance_game_condition.h"
#include "triggers/game_condition_manager.h"
#include "triggers/global_event_static_subscriber.h"

namespace tsr {

namespace {

// Script events that carry no arguments, and the latches that wait for them.
constexpr char kShuffle[] = R"({"Type": "EventLatch", "TriggerEventComparator": {"Type": "BoardShuffled"}})";
constexpr char kShield[] = R"({"Type": "EventLatch", "TriggerEventComparator": {"Type": "ShieldPurchased"}})";

// Takes the bare name, as the comparators in the JSON spell it, and adds the prefix used on the
// wire: "BoardShuffled" goes out as "SCRIPT_OnBoardShuffled". Calls that subscribe directly with
// the manager need the full form.
void Raise(std::string_view type) {
    UIManager::BroadcastEvent("SCRIPT_On" + std::string(type));
}

// Hears an event as the conditions do, in the middle of its delivery, and notes what a condition says then.
struct Probe : GameConditionOf<Probe, GameConditionType::NewPlayerEventHideConditions> {
    bool Evaluate() override { return false; }
    const RecheckEventSet& GetRecheckConditionEventSet() const override { return events; }
    // Adds one entry per delivery, so the size of the list also counts deliveries. The watched
    // pointer is followed without a check and must be set before the first event arrives.
    void OnReceivedUIEvent(std::string_view) override { heard.push_back(watched->Evaluate()); }

    // Stays empty: probes are subscribed by hand under an event name, not through this set.
    RecheckEventSet events;
    GameCondition* watched = nullptr;
    std::vector<bool> heard;
};

struct GameConditions : testing::Test {
    GameConditions() { GlobalEventStaticSubscriber::Init(); }

    // Read as content reads it, made live and watched by its owner.
    std::shared_ptr<GameCondition> Watch(const std::string& json) {
        auto condition = GameConditionManager::Create(
            FromJsonText<std::shared_ptr<GameCondition>>(json, {.refuseUnknownKeys = true}));
        // Conditions start to hear events here, so anything raised before this call is lost on
        // them. Keeping the pointer lets the destructor undo the registration.
        condition->RegisterEventComparator();
        watched.push_back(condition);
        return condition;
    }

    // Runs before the members are destroyed, so the conditions are unregistered while the engine
    // and the content still exist.
    ~GameConditions() override {
        for (const auto& condition : watched) {
            condition->UnregisterEventComparator();
        }
    }

    TestContent content{{}};
    TestEngine engine;
    std::vector<std::shared_ptr<GameCondition>> watched;
};

// Each case gets a new condition, but those of earlier cases stay registered until the fixture
// ends and go on hearing events. That does no harm, since a case evaluates just its own.
TEST_F(GameConditions, EachCombinatorLoadsAndIsFalseThenTrue) {
    const std::string shuffle = kShuffle, shield = kShield;
    const struct {
        const char* name;
        std::string json;
        std::vector<const char*> untilFalse;  // Events after which it is still false,
        std::vector<const char*> untilTrue;   // and then those that make it true.
        float seconds = 0;                    // Or the time that does.
    } cases[] = {
        {"And",
         R"({"Type": "And", "Conditions": [)" + shuffle + "," + shield + "]}",
         {"BoardShuffled"},
         {"ShieldPurchased"}},
        {"Or",
         R"({"Type": "Or", "Conditions": [)" + shuffle + "," + shield + "]}",
         {"PlayerEndedTurn"},
         {"ShieldPurchased"}},
        {"And of none", R"({"Type": "And"})", {}, {}},
        // Only the current step listens: the second step's event before the first counts for nothing.
        {"Ordered",
         R"({"Type": "Ordered", "Steps": [)" + shuffle + "," + shield + "]}",
         {"ShieldPurchased", "BoardShuffled"},
         {"ShieldPurchased"}},
        // A break of the while-condition starts the count again.
        {"CountWhile",
         R"({"Type": "CountWhile", "TargetCount": 2, "TriggerEventComparator": {"Type": "BoardShuffled"},
             "WhileConditions": [{"Type": "Not", "Condition": )" +
             shield + "}]}",
         {"BoardShuffled", "ShieldPurchased", "BoardShuffled"},
         {"BoardShuffled"}},
        {"EventLatch", shuffle, {"ShieldPurchased"}, {"BoardShuffled"}},
        {"TimerWhile", R"({"Type": "TimerWhile", "Seconds": 2.5})", {}, {}, 2},
    };
    // CountWhile traced with a target of 2: a shuffle counts 1, the shield event breaks the Not
    // and clears the count, the next shuffle counts 1 again and the result is still false. One
    // more shuffle reaches 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto condition = Watch(c.json);
        for (const char* event : c.untilFalse) {
            Raise(event);
        }
        // A case with no events and no time, such as the empty And, is true from the start, so
        // there is no false state to check.
        if (!c.untilTrue.empty() || c.seconds > 0) {
            EXPECT_FALSE(condition->Evaluate());
        }
        for (const char* event : c.untilTrue) {
            Raise(event);
        }
        // Zero seconds for the cases driven by events. The timer of 2.5 s is already true after 2,
        // while the 3.5 s one in a later test needs 4: halves go to the even number.
        engine.RunFor(c.seconds);
        EXPECT_TRUE(condition->Evaluate());
    }
    const auto negated = Watch(R"({"Type": "Not", "Condition": )" + shuffle + "}");
    EXPECT_TRUE(negated->Evaluate());
    Raise("BoardShuffled");
    EXPECT_FALSE(negated->Evaluate());
    // With no members nothing can hold, so an empty Or is false where an empty And is true.
    EXPECT_FALSE(Watch(R"({"Type": "Or"})")->Evaluate());
}

TEST_F(GameConditions, SetUpAgainAndListsTheirEventsAsOwnersNeedThem) {
    const auto both = R"({"Conditions": [)" + std::string(kShuffle) + "," + kShield + "]}";
    // Dropping the first character removes the opening brace, so the type can be put in front of
    // the shared list of conditions.
    auto any = FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "Or", )" + both.substr(1));
    auto all = FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "And", )" + both.substr(1));
    // Sets up the same two objects twice, to show what a repeated setup does to their event lists.
    for (int i = 0; i < 2; ++i) {
        GameConditionManager::Create(any);
        GameConditionManager::Create(all);
    }
    const RecheckEventSet once = {"SCRIPT_OnBoardShuffled", "SCRIPT_OnShieldPurchased"};
    EXPECT_EQ(all->GetRecheckConditionEventSet(), once);
    // Duplicates are kept here: two setups of two events leave 4 entries, while the And above
    // still lists its two.
    EXPECT_EQ(any->GetRecheckConditionEventSet().size(), 4u);

    const auto negated = std::static_pointer_cast<NotGameCondition>(
        GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "Not", "Condition": )" +
                                                                                  std::string(kShuffle) + "}")));
    // Compares addresses, not contents: Not hands out the set of its inner condition by reference,
    // so the two cannot drift apart.
    EXPECT_EQ(&negated->GetRecheckConditionEventSet(), &negated->condition->GetRecheckConditionEventSet());

    const auto timer = GameConditionManager::Create(
        FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": "TimerWhile", "Seconds": 1})"));
    EXPECT_EQ(timer->GetRecheckConditionEventSet(), RecheckEventSet{"SCRIPT_OnConditionTimerFired"});
    // A timer rules out setup on a background thread, and the And below takes over that answer
    // from its member.
    EXPECT_FALSE(timer->CanInitOnBackgroundThread());
    EXPECT_FALSE(GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(
                                                  R"({"Type": "And", "Conditions": [{"Type": "TimerWhile"}]})"))
                     ->CanInitOnBackgroundThread());
}

TEST_F(GameConditions, AnEventInstanceHoldsOnlyWhileItsOwnEventIsDelivered) {
    const auto instance = Watch(R"({"Type": "EventInstance", "TriggerEventComparator": {"Type": "BoardShuffled"}})");
    Probe probe;
    probe.watched = instance.get();
    for (const char* event : {"SCRIPT_OnBoardShuffled", "SCRIPT_OnShieldPurchased"}) {
        GameConditionManager::AddNotificationsForEventToCondition(event, &probe);
    }
    // The probe hears both events. The instance holds during the first and not during the second,
    // and once delivery is over it is false again.
    Raise("BoardShuffled");
    Raise("ShieldPurchased");
    EXPECT_EQ(probe.heard, (std::vector{true, false}));
    EXPECT_FALSE(instance->Evaluate());

    // An event raised inside the delivery has a frame of its own only for its own conditions.
    probe.heard.clear();
    // Leaves the probe on the shuffle event alone, so the nested shield event below does not add
    // to what it heard.
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnShieldPurchased", &probe);
    struct Nester : GameConditionOf<Nester, GameConditionType::NewPlayerEventHideConditions> {
        bool Evaluate() override { return false; }
        const RecheckEventSet& GetRecheckConditionEventSet() const override { return events; }
        void OnReceivedUIEvent(std::string_view) override {
            Raise("ShieldPurchased");
            // Asked after the inner event has finished but while the outer shuffle is still being
            // delivered. The inner one must not have ended or replaced the outer, so the instance
            // still holds.
            seen = watched->Evaluate();
        }
        RecheckEventSet events;
        GameCondition* watched = nullptr;
        bool seen = false;
    } nester;
    nester.watched = instance.get();
    GameConditionManager::AddNotificationsForEventToCondition("SCRIPT_OnBoardShuffled", &nester);
    Raise("BoardShuffled");
    EXPECT_TRUE(nester.seen);
    // Both listeners live on the stack and the manager was given plain pointers, so they have to
    // be removed before the test returns.
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnBoardShuffled", &nester);
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnBoardShuffled", &probe);
}

TEST_F(GameConditions, ATimerWhoseConditionsFailAsItEndsStaysFalseUntilTheyHoldAgain) {
    // A condition that changes with no event to say so.
    struct Switch : Probe {
        // Flipping the flag raises no event, so the timer can learn of it just by evaluating the
        // condition itself.
        bool Evaluate() override { return on; }
        bool on = true;
    };
    const auto held = std::make_shared<Switch>();
    const auto timer = std::make_shared<TimerWhileGameCondition>();
    timer->Seconds = 3.5;
    timer->whileConditions = {RefPointer<GameCondition>(held)};
    GameConditionManager::Create(std::shared_ptr<GameCondition>(timer));
    // Registered without the fixture's helper, so the test has to unregister the timer itself at
    // the end.
    timer->RegisterEventComparator();
    engine.RunFor(3.9f);
    EXPECT_FALSE(timer->Evaluate()) << "3.5 s round to 4";
    // Switched off at 3.9 s, just before the end at 4. The timer then runs out, finds its
    // condition false, and stops without becoming true.
    held->on = false;
    engine.RunFor(10);
    EXPECT_FALSE(timer->Evaluate());
    EXPECT_FALSE(timer->IsTiming());
    held->on = true;
    // Turning the condition back on does not restart the count by itself here; the reset does,
    // from zero. After 3.9 s it is still false, and 0.2 s more passes 4.
    timer->ResetState();
    engine.RunFor(3.9f);
    EXPECT_FALSE(timer->Evaluate());
    engine.RunFor(0.2f);
    EXPECT_TRUE(timer->Evaluate());
    timer->UnregisterEventComparator();
}

TEST_F(GameConditions, TheFactoryHandsBackTheSameObjectForEveryKindThatHasAClass) {
    // The probes in these tests carry this kind, which has no factory delegate.
    EXPECT_EQ(GameConditionManager::GetFactoryDelegate(GameConditionType::NewPlayerEventHideConditions), nullptr);
    EXPECT_NE(GameConditionManager::GetFactoryDelegate(GameConditionType::HasPendingDeeplinkRewards), nullptr);
    EXPECT_NE(GameConditionManager::GetFactoryDelegate(GameConditionType::PlayerLevel), nullptr);
    const auto latch = FromJsonText<std::shared_ptr<GameCondition>>(kShuffle);
    // Creation sets up the object it is given and returns that same pointer, also when called
    // again.
    EXPECT_EQ(GameConditionManager::Create(latch), latch);
    EXPECT_EQ(GameConditionManager::Create(latch), latch);
    // A condition whose class content does not know is refused.
    EXPECT_EQ(GameConditionManager::Create(std::shared_ptr<GameCondition>(std::make_shared<Probe>())), nullptr);
}

TEST_F(GameConditions, EveryKindButTheOneWithNoClassLoadsByItsNameAndIsMadeLive) {
    using enum GameConditionType;
    // A new kind that cannot be created from its bare type name belongs in this list, or the last
    // check of the loop will expect it back unchanged.
    constexpr std::array kSetUpKinds = {And, CountWhile, EventInstance,    EventLatch, Not,
                                        Or,  Ordered,    PersistedCountIs, TimerWhile};
    // Relies on the values running from 0 without gaps and on the named kind being the last. A
    // kind added after it is not covered until this bound moves.
    for (int value = 0; value <= static_cast<int>(GameConditionType::HasPendingDeeplinkRewards); ++value) {
        const auto type = static_cast<GameConditionType>(value);
        if (type == GameConditionType::NewPlayerEventHideConditions) {
            continue;
        }
        SCOPED_TRACE(EnumName(type));
        const auto loaded = FromJsonText<std::shared_ptr<GameCondition>>(R"({"Type": ")" + EnumName(type) + R"("})");
        // Stops the whole test on null, because the next line dereferences the pointer.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Type(), type);
        EXPECT_NE(GameConditionManager::GetFactoryDelegate(type), nullptr);
        // The kinds that are set up need their configuration; the others are handed back as they are.
        if (std::ranges::find(kSetUpKinds, type) == kSetUpKinds.end()) {
            EXPECT_EQ(GameConditionManager::Create(loaded), loaded);
        }
    }
}

TEST_F(GameConditions, ANotificationReachesEachListenerOnceAndNotOneThatLeftMeanwhile) {
    Probe first, second;
    const auto latch = Watch(kShuffle);
    first.watched = second.watched = latch.get();
    struct Leaver : Probe {
        void OnReceivedUIEvent(std::string_view event) override {
            // Unsubscribes another listener in the middle of the delivery of the same event, while
            // the manager is still going through its listeners.
            GameConditionManager::RemoveNotificationsForEventToCondition(event, other);
        }
        Probe* other = nullptr;
    } leaver;
    leaver.other = &second;
    // The first probe is added twice on purpose and must still hear the event once. The leaver has
    // to come before the second probe, or that one would hear the event before being removed. The
    // casts give the list a single element type.
    for (GameCondition* listener : {static_cast<GameCondition*>(&first), static_cast<GameCondition*>(&first),
                                    static_cast<GameCondition*>(&leaver), static_cast<GameCondition*>(&second)}) {
        GameConditionManager::AddNotificationsForEventToCondition("SCRIPT_OnPlayerEndedTurn", listener);
    }
    // Removing a listener from an event it never joined must have no effect on its other
    // subscription.
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnTileCreated", &first);
    Raise("PlayerEndedTurn");
    Raise("TileCreated");
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_TRUE(second.heard.empty());
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnPlayerEndedTurn", &first);
    // The second probe needs no removal, as the leaver already took it off.
    GameConditionManager::RemoveNotificationsForEventToCondition("SCRIPT_OnPlayerEndedTurn", &leaver);
}

TEST_F(GameConditions, NewContentOfAnotherKindTakesTheOldOnesPlace) {
    GameConditionList live = {RefPointer<GameCondition>(FromJsonText<std::shared_ptr<GameCondition>>(
        R"({"Type": "CountWhile", "TargetCount": 2, "TriggerEventComparator": {"Type": "BoardShuffled"}})"))};
    const GameConditionList updated = {RefPointer<GameCondition>(FromJsonText<std::shared_ptr<GameCondition>>(
        R"({"Type": "CountWhile", "TargetCount": 5, "TriggerEventComparator": {"Type": "BoardShuffled"}})"))};
    const GameCondition* kept = live[0].GetValue();
    // Same kind on both sides, so the values are copied into the existing object: its address
    // stays and its target goes from 2 to 5. Holders of the old pointer see the new content.
    ICopyableExtensions::PolymorphicCopyFrom(live, updated);
    EXPECT_EQ(live[0].GetValue(), kept);
    EXPECT_EQ(static_cast<const CountWhileGameCondition&>(*kept).targetCount, 5);

    const GameConditionList other = {RefPointer<GameCondition>(FromJsonText<std::shared_ptr<GameCondition>>(kShield))};
    {
        // Between different kinds the object itself refuses the copy, returns false and logs both
        // names. The braces end the log expectation before the list is copied below.
        ExpectLog refused(LogLevel::Info, "Detected Update in Polymorphic class: CountWhile != EventLatch");
        EXPECT_FALSE(live[0]->PolymorphicCopyFrom(*other[0]));
    }
    // The list copy handles the same mismatch by taking the other list's pointer. The old object
    // may be released here, so the raw pointer kept above must not be used afterwards.
    ICopyableExtensions::PolymorphicCopyFrom(live, other);
    EXPECT_EQ(live[0], other[0]);
}

}  // namespace

}  // namespace tsr
