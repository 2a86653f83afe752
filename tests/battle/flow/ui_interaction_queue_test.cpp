#include "battle/flow/queue/ui_interaction_queue.h"

#include <gtest/gtest.h>

#include "battle/flow/queue/commands.h"
#include "engine/base/checked.h"
#include "support/engine/expect_log.h"
#include "support/recording_battle_view.h"

namespace tsr {
namespace {

using Phase = UIInteractionPhase;
using Type = UIInteractionType;
using WaitType = UIInteractionWaitType;

class CommandQueueTest : public testing::Test {
protected:
    void Step(char name, Phase phase, int resolve = 0, int cascade = 0, Action then = {}) {
        const auto run = [=, this] {
            ran += name;
            then();
        };
        queue.Append(phase, resolve, cascade, std::make_unique<UIIActivateDelegate>(run, Type::UIIBeginAIPhase));
    }
    void Pause(float seconds, Phase phase = Phase::TileSwap) {
        queue.Append(phase, 0, 0, std::make_unique<UIIWaitForTime>(seconds));
    }
    void Track(WaitType type, char name) {
        UIInteractionTrackingInfo info;
        info.waitType = type;
        info.intValue = name;
        info.completedDelegateInt = [this](int value) { ran += static_cast<char>(value); };
        queue.StartTrackingUITasks(info);
    }
    void Frame() { queue.RunCommands(0.25f, drawn ? &view : nullptr); }
    int FramesToEmpty() {
        int frames = 0;
        for (; !queue.IsQueueEmpty() && frames < 100; ++frames) {
            Frame();
        }
        return frames;
    }

    RecordingBattleView view;
    bool drawn = true;
    UIInteractionQueue queue;
    std::string ran;
};

TEST_F(CommandQueueTest, RunsByResolveThenCascadeThenPhaseThenCreation) {
    Step('e', Phase::PreTeamSwap, 1, 0);
    Step('d', Phase::PreTeamSwap, 0, 1);
    Step('b', Phase::TileSettle);
    Step('c', Phase::None);
    Step('a', Phase::TileSwap);
    Frame();
    EXPECT_EQ(ran, "abcde");
}

// The commands that came in order stay in place, and those queued after the first out of order are put among them.
TEST_F(CommandQueueTest, CommandsQueuedOutOfOrderRunAmongThoseInOrder) {
    const struct {
        const char* why;
        std::vector<std::pair<char, int>> steps;  // Each name, and its resolve order.
        const char* order;
    } cases[] = {
        {"among them", {{'a', 0}, {'c', 2}, {'e', 4}, {'g', 6}, {'f', 5}, {'b', 1}, {'d', 3}}, "abcdefg"},
        {"before all", {{'d', 3}, {'e', 4}, {'f', 5}, {'a', 0}, {'b', 1}, {'c', 2}}, "abcdef"},
        {"after all", {{'a', 0}, {'b', 1}, {'e', 5}, {'d', 4}, {'c', 3}}, "abcde"},
        {"by creation among equals", {{'x', 1}, {'y', 0}, {'z', 1}, {'w', 0}}, "ywxz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ran.clear();
        for (const auto& [name, resolve] : c.steps) {
            Step(name, Phase::TileSwap, resolve);
        }
        Frame();
        EXPECT_EQ(ran, c.order);
    }
}

TEST_F(CommandQueueTest, WhatARunningCommandQueuesIsSortedOnlyInTheNextFrame) {
    for (const bool pauseBetween : {false, true}) {
        ran.clear();
        Step('a', Phase::TeamSwap, 0, 0, [this] { Step('x', Phase::PreTeamSwap); });
        Pause(pauseBetween ? 0.5f : 0);
        Step('b', Phase::TileSettle);
        FramesToEmpty();
        EXPECT_EQ(ran, pauseBetween ? "axb" : "abx");
    }
}

// Undrawn, a pause that outlasts its first frame holds the queue for one frame more, whatever its length: what was
// queued meanwhile is sorted at the same point, so the steps run in the same order.
TEST_F(CommandQueueTest, WithNoViewAPauseHoldsTheQueueForOneFrameAtMostAndKeepsTheOrder) {
    const struct {
        float pause;
        const char* order;
        int drawnFrames;
        int undrawnFrames;
    } cases[] = {{0.1f, "abx", 1, 1}, {0.5f, "axb", 2, 2}, {2, "axb", 8, 2}};
    for (const auto& c : cases) {
        for (const bool isDrawn : {true, false}) {
            drawn = isDrawn;
            ran.clear();
            Step('a', Phase::TeamSwap, 0, 0, [this] { Step('x', Phase::PreTeamSwap); });
            Pause(c.pause);
            Step('b', Phase::TileSettle);
            EXPECT_EQ(FramesToEmpty(), isDrawn ? c.drawnFrames : c.undrawnFrames) << c.pause << " drawn " << isDrawn;
            EXPECT_EQ(ran, c.order) << c.pause << " drawn " << isDrawn;
        }
    }
}

// Placeholders in a row of the same orders share an entry, which a record that is collecting waits for, unless one is a
// draw that the battle looks for by its type.
TEST_F(CommandQueueTest, PlaceholdersInARowShareOneEntryThatARecordWaitsFor) {
    const auto placeholder = [this](Type type, Phase phase, int cascade = 0) {
        queue.AppendPlaceholder(phase, 0, cascade, type);
    };
    placeholder(Type::UIISetAbilityCost, Phase::TileSettle);
    Track(WaitType::None, '1');
    placeholder(Type::UIISetAbilityCost, Phase::None);
    placeholder(Type::UIISetAbilityColor, Phase::None);
    queue.StopTrackingUITasks();
    EXPECT_EQ(queue.GetQueue().size(), 1u);
    EXPECT_TRUE(queue.IsWaitingForTrackedUITasks(WaitType::None));
    Track(WaitType::FinishUIFromClearingTeamMembers, '2');

    placeholder(Type::UIISelectTile, Phase::None);                     // Looked for by its type.
    placeholder(Type::UIISetAbilityActive, Phase::PostTileSettle);     // Another phase.
    placeholder(Type::UIISetAbilityActive, Phase::PostTileSettle, 1);  // Another cascade.
    placeholder(Type::UIIAbilityActivatedMessage, Phase::PostTileSettle, 1);
    placeholder(Type::UIIAbilityActivatedMessage, Phase::PostTileSettle, 1);  // Counted one by one.
    Step('a', Phase::PostTileSettle, 0, 1);
    placeholder(Type::UIIAbilityActivatedMessage, Phase::PostTileSettle, 1);  // Behind a command of another kind.
    EXPECT_EQ(queue.GetQueue().size(), 8u);
    queue.StopTrackingUITasks();

    Step('b', Phase::TileSwap);
    Frame();
    EXPECT_EQ(ran, "b1a2");
    EXPECT_TRUE(queue.IsQueueEmpty());
}

// A placeholder also joins the last one of its phase and orders among those queued since the last sort and the last
// command of another kind, unless a record began collecting since: sorted, the two would stand side by side.
TEST_F(CommandQueueTest, APlaceholderJoinsTheLastOfItsOrdersAmongPlaceholders) {
    const auto placeholder = [this](Type type, Phase phase) { queue.AppendPlaceholder(phase, 0, 0, type); };
    const auto listUpdate = [&] {
        for (int character = 0; character < 3; ++character) {
            placeholder(Type::UIISetUIAbilityValue, Phase::CharacterUpdate);
            placeholder(Type::UIISetAbilityCost, Phase::PostTileSettle);
        }
    };
    const auto queued = [this] { return queue.GetQueue().size(); };
    listUpdate();
    listUpdate();
    EXPECT_EQ(queued(), 2u);
    Step('a', Phase::CharacterUpdate);
    listUpdate();
    EXPECT_EQ(queued(), 5u);
    placeholder(Type::UIIAbilityActivatedMessage, Phase::CharacterUpdate);
    placeholder(Type::UIISetAbilityCost, Phase::PostTileSettle);
    placeholder(Type::UIISetAbilityCost, Phase::CharacterUpdate);  // Not past the banner.
    EXPECT_EQ(queued(), 7u);

    Pause(0.5f, Phase::PreTeamSwap);
    placeholder(Type::UIISetUIAbilityValue, Phase::CharacterUpdate);
    placeholder(Type::UIISetAbilityCost, Phase::PostTileSettle);
    Frame();
    EXPECT_EQ(ran, "");
    placeholder(Type::UIISetUIAbilityValue, Phase::CharacterUpdate);  // Not past the sort.
    EXPECT_EQ(queued(), 11u);

    Track(WaitType::None, '1');
    listUpdate();  // Only what it has collected joins.
    EXPECT_EQ(queued(), 13u);
    queue.StopTrackingUITasks();
    FramesToEmpty();
    EXPECT_EQ(ran, "a1");

    // Sorted behind a later command, the last placeholder queued no longer stands last.
    Pause(0.5f, Phase::PreTeamSwap);
    Step('b', Phase::TileSwap, 1);
    placeholder(Type::UIISetAbilityCost, Phase::TileSwap);
    Frame();
    placeholder(Type::UIISetAbilityCost, Phase::TileSwap);
    EXPECT_EQ(queued(), 4u);
}

// The placeholders at the front finish together, the last one queued among them too: one queued after it stands alone.
TEST_F(CommandQueueTest, APlaceholderJoinsNoneThatHasFinished) {
    for (const bool isTracked : {false, true}) {
        if (isTracked) {
            Track(WaitType::None, '1');
            queue.StopTrackingUITasks();
        }
        queue.AppendPlaceholder(Phase::TileSwap, 0, 0, Type::UIISetAbilityCost);
        queue.AppendPlaceholder(Phase::TileSwap, 0, 0, Type::UIISetAbilityCost);
        Frame();
        EXPECT_TRUE(queue.IsQueueEmpty());
        queue.AppendPlaceholder(Phase::TileSwap, 0, 0, Type::UIISetAbilityCost);
        EXPECT_EQ(queue.GetQueue().size(), 1u) << isTracked;
        Frame();
        EXPECT_TRUE(queue.IsQueueEmpty());
    }
    EXPECT_EQ(ran, "1");
}

TEST_F(CommandQueueTest, PausesOfOnePhaseMergeIntoTheLongest) {
    const struct {
        float first, second;
        Phase secondPhase;
        int frames;
    } cases[] = {{0.5f, 1, Phase::TileSwap, 4},
                 {1, 0.5f, Phase::TileSwap, 4},
                 {1, 0.5f, Phase::TileSettle, 5},
                 {0, -1, Phase::TileSettle, 0}};
    for (const auto& c : cases) {
        Pause(c.first);
        Pause(c.second, c.secondPhase);
        EXPECT_EQ(FramesToEmpty(), c.frames) << c.first << " then " << c.second;
    }
}

// The rival stands among commands of other orders: before them, among them, or queued out of order since.
TEST_F(CommandQueueTest, APauseFindsItsRivalWhereverItStandsInTheQueue) {
    const auto pause = [this](int resolve, float seconds) {
        queue.Append(Phase::TileSwap, resolve, 0, std::make_unique<UIIWaitForTime>(seconds));
    };
    const auto pauses = [this] {
        std::vector<float> seconds;
        for (const QueuedCommand& entry : queue.GetQueue()) {
            if (entry.type == Type::UIIWaitForTime) {
                seconds.push_back(static_cast<const UIIWaitForTime&>(*entry.command).GetSecondsLeft());
            }
        }
        return seconds;
    };
    // A digit: a step of that resolve order; a, b, c: a pause of resolve order 1 of 1, 2 and 0.5 s.
    const struct {
        const char* layout;
        std::vector<float> left;
    } cases[] = {{"0a123b", {2}}, {"0a123c", {1}}, {"0123a0b", {2}}, {"0123a0c", {1}},
                 {"01a12b", {2}}, {"a0123b", {2}}, {"23ab01", {2}},  {"0123", {}}};
    for (const auto& c : cases) {
        for (const char* at = c.layout; *at != 0; ++at) {
            if (*at >= '0' && *at <= '9') {
                Step('s', Phase::TileSwap, *at - '0');
            } else {
                pause(1, *at == 'a' ? 1.f : *at == 'b' ? 2.f : 0.5f);
            }
        }
        EXPECT_EQ(pauses(), c.left) << c.layout;
        queue.ClearQueue();
    }
}

TEST_F(CommandQueueTest, AStoppedRecordKeepsCollectingUntilTheNextStart) {
    Track(WaitType::FinishUIFromFillingTeamMembers, '1');
    Step('a', Phase::TileSwap);
    queue.StopTrackingUITasks();
    Step('b', Phase::TileSwap);
    Track(WaitType::FinishUIFromClearingTeamMembers, '2');
    Step('c', Phase::TileSwap);
    queue.StopTrackingUITasks();

    std::vector<int64_t> ids;
    EXPECT_TRUE(queue.IsWaitingForTrackedUITasks({WaitType::FinishUIFromFillingTeamMembers}, ids));
    EXPECT_EQ(ids.size(), 2u);
    Frame();
    EXPECT_EQ(ran, "ab1c2");
    EXPECT_FALSE(queue.IsWaitingForTrackedUITasks(WaitType::FinishUIFromFillingTeamMembers));
}

// Its callback runs once. Were it to go on collecting, a later stop would hand it back waiting for a command that has
// already run, for ever.
TEST_F(CommandQueueTest, AFinishedRecordCollectsNoMore) {
    Track(WaitType::None, '1');
    Step('a', Phase::TileSwap);
    queue.StopTrackingUITasks();
    Frame();
    EXPECT_EQ(ran, "a1");
    Step('b', Phase::TileSwap);
    Frame();
    queue.StopTrackingUITasks();
    Step('c', Phase::TileSwap);
    Frame();
    EXPECT_EQ(ran, "a1bc");
    EXPECT_FALSE(queue.IsWaitingForTrackedUITasks(WaitType::None));
}

TEST_F(CommandQueueTest, APurgedOrMergedCommandCountsAsFinishedInTheRunStep) {
    Track(WaitType::None, '1');
    queue.Append(Phase::TileSwap, 0, 0, std::make_unique<UIISelectTile>(TileLocation{0, 0}, true));
    queue.StopTrackingUITasks();
    queue.PurgeSelectTileInteractions();
    EXPECT_EQ(ran, "");
    FramesToEmpty();
    EXPECT_EQ(ran, "1");

    Track(WaitType::None, '2');
    Pause(0.5f);
    queue.StopTrackingUITasks();
    Pause(1);
    FramesToEmpty();
    EXPECT_EQ(ran, "12");
}

TEST_F(CommandQueueTest, ACommandMayClearTheQueueOrThrow) {
    ExpectError logged("broken step");
    Step('a', Phase::TileSwap, 0, 0, [] { ThrowMisuse("broken step"); });
    Step('b', Phase::TileSwap, 0, 0, [this] {
        EXPECT_TRUE(queue.HasInQueue(Type::UIIBeginAIPhase));
        queue.ClearQueue();
        Step('d', Phase::TileSwap);
    });
    Step('c', Phase::TileSwap);
    FramesToEmpty();
    EXPECT_EQ(ran, "abd");
}

TEST_F(CommandQueueTest, EachReportOfATileReleasesOneWait) {
    for (const char name : {'a', 'b'}) {
        queue.Append(Phase::TileSwap, 0, 0,
                     std::make_unique<UIIWait>(Type::UIIWaitForFinishedMoveTile, TileLocation{1, 2}));
        Step(name, Phase::None);
    }
    queue.FinishedMoveTile(2, 1);
    queue.FinishedDropTile(1, 2);
    Frame();
    EXPECT_EQ(ran, "");
    for (const char* expected : {"a", "ab"}) {
        queue.FinishedMoveTile(1, 2);
        Frame();
        EXPECT_EQ(ran, expected);
    }
}

TEST_F(CommandQueueTest, WithNoViewATileWaitTakesInTheWaitsBehindItOneOrManyAtATime) {
    drawn = false;
    const auto framesHeld = [&](std::initializer_list<int> extensions) {
        queue.ClearQueue();
        ran.clear();
        queue.Append(Phase::PostTileModify, 0, 0,
                     std::make_unique<UIIWait>(Type::UIIWaitForFinishedClearTile, TileLocation{1, 2}));
        for (const int waits : extensions) {
            EXPECT_TRUE(queue.ExtendLastTileWait(Phase::PostTileModify, 0, 0, waits));
        }
        EXPECT_FALSE(queue.ExtendLastTileWait(Phase::PostTileModify, 1, 0, 2));
        Step('a', Phase::None);
        int frames = 0;
        for (; ran.empty() && frames < 20; ++frames) {
            Frame();
        }
        return frames;
    };
    const int oneByOne = framesHeld({1, 1, 1});
    EXPECT_EQ(oneByOne, 5);
    EXPECT_EQ(framesHeld({3}), oneByOne);
    EXPECT_EQ(framesHeld({2, 1}), oneByOne);
}

TEST_F(CommandQueueTest, AHighlightFollowsItsFallingTile) {
    queue.Append(Phase::PostTileSettle, 0, 0, std::make_unique<UIIPlayHighlightTileSubtypeEffect>(TileLocation{3, 2}));
    queue.Append(Phase::TileSettle, 0, 0,
                 std::make_unique<UIISettleTiles>(queue, std::vector<TileLocation>{{3, 3}, {3, 2}},
                                                  std::vector<TileLocation>{{3, 5}, {3, 3}}));
    Frame();
    EXPECT_EQ(view.tiles.calls.back(), "PlayHighlightTileSubtypeEffect 3,3");
}

}  // namespace
}  // namespace tsr
