/*
 * Checks the observable values: a variable, a set, an event without a value and a tracked value. A
 * listener is added, the value is written, and the recorded calls show which writes were
 * announced. What counts as a change, and what listeners may do while they are being called, are
 * the rules under test.
 */
#include "core/events/reactive.h"

#include <gtest/gtest.h>

#include "core/events/tracked_value.h"

namespace tsr {
namespace {

using Ints = std::vector<int>;

struct Recorder : Trackable {
    void OnValue(int value) { seen.push_back(value); }
    void OnSet(const OrderedSet<int>& set) { seen.push_back(set.Count()); }

    Ints seen;
};

TEST(ReactiveVar, NotifiesEachListenerOnceAndOnlyOfChangesUnlessItRepeats) {
    for (const bool repeats : {false, true}) {
        ReactiveVar<int> var(1, repeats);
        Recorder recorder;
        // The second argument asks for a call at once with the current value. The repeated add
        // makes that call again, hence 1 and 1, but registers no second listener, so later writes
        // arrive once and one RemoveListener is enough.
        var.AddListener({&recorder, &Recorder::OnValue}, true);
        var.AddListener({&recorder, &Recorder::OnValue}, true);
        var.SetValue(2);
        var.SetValue(2);
        var.RemoveListener({&recorder, &Recorder::OnValue});
        var.SetValue(3);
        EXPECT_EQ(recorder.seen, repeats ? (Ints{1, 1, 2, 2}) : (Ints{1, 1, 2}));
    }
}

TEST(ReactiveVar, LaterListenersGetTheValueOfANestedWrite) {
    ReactiveVar<int> var;
    Recorder recorder;
    // The write of 9 calls this listener, which writes 5 from inside. The nested walk gives the
    // recorder 5, and the outer walk then passes on the current 5, not the 9 it began with.
    // Writing 5 again is no change, which ends the recursion.
    var.AddListener([&](int value) { var.SetValue(std::min(value, 5)); });
    var.AddListener({&recorder, &Recorder::OnValue});
    var.SetValue(9);
    EXPECT_EQ(recorder.seen, (Ints{5, 5}));
}

TEST(ReactiveVar, AFailingListenerEndsTheWalkButNotTheChange) {
    ReactiveVar<int> var;
    var.AddListener([](int) { throw std::runtime_error("refused"); });
    var.AddListener([](int) { ADD_FAILURE(); });
    // The value is stored before the listeners are called, so it stays 1 after the exception.
    EXPECT_THROW(var.SetValue(1), std::runtime_error);
    EXPECT_EQ(var.Value(), 1);
}

TEST(ReactiveHashSet, NotifiesOnlyOfRealChanges) {
    ReactiveHashSet<int> set({1, 2});
    Recorder recorder;
    set.AddListener({&recorder, &Recorder::OnSet});
    // The first pass gives the counts 3 and 2. The second adds a member already there and removes
    // one already gone, so it adds no call, just like the second Clear.
    for (int pass = 0; pass < 2; ++pass) {
        set.Add(3);
        set.Remove(1);
    }
    set.Clear();
    set.Clear();
    EXPECT_EQ(recorder.seen, (Ints{3, 2, 0}));
}

TEST(ReactiveEvent, RemembersFiringAndLetsAListenerLeaveFromInside) {
    ReactiveEvent event;
    std::string calls;
    // Declared before it is assigned, because the lambda has to name itself to be removed.
    Action once;
    once = [&] {
        calls += 'a';
        event.RemoveListener(once);
    };
    event.AddListener(once);
    // The listener is called at once, which gives the first "b" but does not count as an
    // invocation. The first Invoke then adds "ab", and the second adds "b" alone.
    event.AddListener([&] { calls += 'b'; }, true);
    EXPECT_FALSE(event.HasInvoked());
    event.Invoke();
    event.Invoke();
    EXPECT_TRUE(event.HasInvoked());
    EXPECT_EQ(calls, "babb");
}

TEST(TrackedValue, StaysQuietForRepeatsAndSilentWrites) {
    TrackedValue<int> tracked;
    Recorder recorder;
    tracked.Subscribe({&recorder, &Recorder::OnValue});
    tracked.SetValue(1);
    // The silent write still stores 2, so the next SetValue(2) is a repeat and calls nobody.
    tracked.SetValueWithoutNotify(2);
    tracked.SetValue(2);
    tracked.Unsubscribe({&recorder, &Recorder::OnValue});
    tracked.SetValue(3);
    EXPECT_EQ(recorder.seen, (Ints{1}));
}

}  // namespace
}  // namespace tsr
