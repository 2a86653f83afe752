/*
 * Checks the event comparators without a battle, by raising script events by hand with chosen
 * arguments. The fixture is itself the owner that the comparators report to: Listen builds one
 * from JSON and registers it, Raise notifies the active ones and returns by how much the fixture's
 * total grew. A comparator listens for as long as a test holds it, so each test keeps the returned
 * pointer while it raises events.
 */
#include <gtest/gtest.h>
#include "assets/loading_stage.h"
#include "battle/board/tile_type_struct.h"
#include "core/ids/hstring.h"
#include "engine/json/serializer.h"
#include "heroes/status_type.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_catalogue.h"
#include "triggers/event_comparator_manager.h"

namespace tsr {

namespace {

using Texts = std::vector<std::string>;

struct ScriptComparator : testing::Test, IEventComparatorOwner {
    // The count is added first, then the pending action runs. The action is taken out of its
    // member before the call, so it runs once even when it raises events that lead back here.
    void EventTriggered(EventComparator&, int count) override {
        total += count;
        if (onTriggered) {
            std::exchange(onTriggered, {})();
        }
    }

    // Doubled braces are literal ones for fmt, and the comma appears only when there are members:
    // "BoostUsed" alone gives {"Type": "BoostUsed"}. Unknown keys are refused, so a misspelt
    // filter cannot pass as no filter.
    std::shared_ptr<EventComparator> Listen(const std::string& type, const std::string& members = {}) {
        const auto comparator = FromJsonText<std::shared_ptr<EventComparator>>(
            fmt::format(R"({{"Type": "{}"{}{}}})", type, members.empty() ? "" : ", ", members),
            {.refuseUnknownKeys = true});
        // The two lambdas let the comparator read and store its unique keys in the fixture, in
        // place of a save.
        EventComparatorManager::CreateEventComparator(
            *comparator, this, [this] { return keys; }, [this](const UniqueKeys& saved) { keys = saved; })
            .RegisterForEvents();
        return comparator;
    }

    // What the event counted for.
    int Raise(const std::string& type, const std::vector<Arg>& arguments = {}) {
        // The difference also takes in whatever an action run from EventTriggered raises in
        // between.
        const int before = total;
        EventComparatorManager::NotifyActiveEventComparators("SCRIPT_On" + type, arguments);
        return total - before;
    }

    TestCatalogue content;
    TestEngine engine;
    int total = 0;
    // Shared by all comparators of one test and empty at its start.
    UniqueKeys keys;
    std::function<void()> onTriggered;
};

// Each row raises one event that passes the filters and one that fails them, mostly by a single
// argument.
TEST_F(ScriptComparator, EachKindCountsWhatPassesItsFilters) {
    const std::vector plain = {TileSubType::None};
    const auto unfrozen = TileFrozenType::None;
    // The count is not always one: CharacterDamaged counts the 40 health lost, CharacterLeveledUp
    // the 4 levels and ComicPulled the 10 pulled. Where a list of characters is given, one of the
    // right category is enough: "sage" with "knight" passes for Warden, "sage" alone does not.
    const struct {
        const char* type;
        const char* members;
        std::vector<Arg> passing;
        int count;
        std::vector<Arg> failing;
    } cases[] = {
        {"AbilityFired",
         R"("PlayerFire": true, "Color": "Red")",
         {true, "a", ColorType::Red},
         1,
         {true, "a", ColorType::Blue}},
        {"AbilityTrained", R"("AbilityTrainedContexts": ["UsingCover"])", {3, 2}, 1, {5, 2}},
        {"CharacterChampioned", R"("Rarity": 3)", {3}, 1, {4}},
        {"CharacterDamaged", R"("CharacterCategories": ["Warden"])", {0, 40, "knight"}, 40, {1, 40, "knight"}},
        {"CharacterLeveledUp", R"("Champion": false)", {4, false, 1}, 4, {4, true, 1}},
        {"CharacterSwappedToFront", R"("Team": "Enemy")", {true, false, false}, 1, {true, false, true}},
        {"CharacterUnlocked", R"("Rarity": 3, "OrMore": true)", {5}, 1, {2}},
        {"ComicPulled",
         R"("SourceIds": ["gold"])",
         {ComicPullMethod::Vault, true, "gold", 10},
         10,
         {ComicPullMethod::Vault, true, "tin", 10}},
        {"EventStarted", R"("Leaderboards": ["b"])", {Texts{"a", "b"}, false}, 1, {Texts{"a"}, false}},
        {"MissionCompleted",
         R"("PlayerWon": true, "CharacterCategories": ["Warden"])",
         {"m", true, false, Texts{}, Texts{"sage", "knight"}, Texts{}, false, false},
         1,
         {"m", true, false, Texts{}, Texts{"sage"}, Texts{}, false, false}},
        {"MissionStarted",
         R"("PVPMission": false, "MissionQuestTags": ["cave"])",
         {"m", false, Texts{}, std::vector{HString("cave")}},
         1,
         {"m", false, Texts{}, std::vector{HString("sea")}}},
        {"StatusApplied",
         R"("Status": "Invisible", "AttackerCategories": ["Warden"])",
         {StatusType::InvisibleNoTile, 1, "imp", "m", Texts{}, Texts{"knight"}},
         1,
         {StatusType::Invisible, 1, "imp", "m", Texts{}, Texts{}}},
        {"StorefrontItemPurchased", R"("StorefrontId": "inn")", {"inn"}, 1, {"forge"}},
        {"TileCreated",
         R"("TileTypes": ["Red"], "NewOwner": "Friendly")",
         {true, false, TileType::Red, plain, unfrozen, 0, Texts{}},
         1,
         {true, false, TileType::Red, plain, unfrozen, 1, Texts{}}},
        {"TileRemoved",
         R"("OwnerGroup": "Unowned")",
         {true, TileType::Red, plain, unfrozen, -1, false, "", Texts{}},
         1,
         {true, TileType::Red, plain, unfrozen, -1, true, "", Texts{}}},
        {"TilesMatched",
         R"("Colors": ["Red"], "MinimumMatchSize": 4)",
         {ColorType::Red, true, false, 4, Texts{}},
         1,
         {ColorType::Red, true, false, 3, Texts{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Dropped at the end of each round, so it adds nothing to the rounds after it.
        const auto comparator = Listen(c.type, c.members);
        EXPECT_EQ(Raise(c.type, c.passing), c.count);
        EXPECT_EQ(Raise(c.type, c.failing), 0);
    }
    // These kinds count one for an event without arguments, and nothing for an event of another
    // kind.
    for (const char* type :
         {"BoardShuffled", "BoostEquipped", "ButtonClicked", "DailyRewardClaimed", "FTUEFullScreenButtonClicked",
          "HealthPackUsed", "IllegalMatchAttempted", "PlayerEndedTurn", "ShieldPurchased", "TeamupUsed"}) {
        const auto comparator = Listen(type);
        EXPECT_EQ(Raise(type), 1) << type;
        EXPECT_EQ(Raise("BoostUsed", {1}), 0) << type;
    }
    // These count by their argument, so 7 raised is 7 counted.
    for (const char* type : {"BoostUsed", "LevelUpOrixSpent", "RosterSlotsPurchased", "TeamupsGiven"}) {
        const auto comparator = Listen(type);
        EXPECT_EQ(Raise(type, {7}), 7) << type;
    }
    // The event names no button here, so a comparator that asks for one stays at zero, although an
    // unfiltered one counted the same event above.
    const auto named = Listen("ButtonClicked", R"("Button": {"Path": ["menu", "play"]})");
    EXPECT_EQ(Raise("ButtonClicked"), 0);
    EXPECT_EQ(Listen("CharacterUnlocked", R"("Rarity": 3)")->ReplaceTokens("${UnlockRarity} stars"), "3 stars");
}

// A chain of one event has no parent and counts nothing. "siege" counts when it first appears
// behind "day1"; behind "day2" it is already among the keys, so the new day adds nothing.
TEST_F(ScriptComparator, AParentEventCountsOnce) {
    const auto comparator = Listen("MissionCompleted", R"("UniqueLeaderboard": true)");
    const auto complete = [&](Texts chain) {
        return Raise("MissionCompleted", {"m", true, false, chain, Texts{}, Texts{}, false, false});
    };
    EXPECT_EQ(complete({"day1"}), 0);
    EXPECT_EQ(complete({"day1", "siege"}), 1);
    EXPECT_EQ(complete({"day2", "siege"}), 0);
}

TEST_F(ScriptComparator, ChangesDuringAnEventWaitForItsEndAndKeepTheirOrder) {
    const auto first = Listen("BoardShuffled");
    auto doomed = Listen("BoardShuffled");
    std::shared_ptr<EventComparator> late;
    // Runs while the first comparator is being told of the event. Of the three others involved,
    // the re-registered one must not count twice, the dropped one must not be called, and the late
    // one must not join yet.
    onTriggered = [&] {
        first->UnregisterForEvents();
        first->RegisterForEvents();
        doomed.reset();
        late = Listen("BoardShuffled");
        // An inner event ends while the outer one still runs, and must not bring the waiting
        // changes into force early.
        Raise("ShieldPurchased");
    };
    EXPECT_EQ(Raise("BoardShuffled"), 1);
    // Now the first and the late one count. Had the unregistering been applied after the
    // registering, the first would be gone and the total one.
    EXPECT_EQ(Raise("BoardShuffled"), 2);
    // Lets go of the registered comparators, though the test still holds both.
    EventComparatorManager::ResetEventComparator();
    EXPECT_EQ(Raise("BoardShuffled"), 0);
}

TEST_F(ScriptComparator, ThePatcherLoadingTheGameAnewLetsThemGo) {
    const auto comparator = Listen("BoardShuffled");
    EXPECT_EQ(Raise("BoardShuffled"), 1);
    // The first call gets the loading step, the second runs it. The comparator is still held here,
    // so the zero below comes from the loading.
    loading_stage::Loading()();
    EXPECT_EQ(Raise("BoardShuffled"), 0);
}

TEST_F(ScriptComparator, WrongArgumentsAreLogged) {
    const auto comparator = Listen("BoostUsed");
    // Both expectations are in place before the event is raised with no argument, where BoostUsed
    // takes one. The mistake is logged and counts nothing.
    ExpectError which("fix the error bellow \nSCRIPT_OnBoostUsed");
    ExpectError why("wrong number of arguments");
    EXPECT_EQ(Raise("BoostUsed"), 0);
}

}  // namespace

}  // namespace tsr
