/*
 * Checks the dispatcher through its free functions: listeners subscribe under an event name,
 * Invoke calls them, and each leaves a mark in a string that the test reads at the end. That
 * string shows which listeners ran, in what order and with which argument. The cases cover order,
 * removal, listeners that have been destroyed, event ids made in advance, changes made during a
 * dispatch and a listener that throws.
 */
#include "core/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include "engine/base/checked.h"

namespace tsr {
namespace {

using namespace EventDispatcher;

struct TrackedListener : Trackable {
    explicit TrackedListener(std::string& heard) : heard(heard) {}
    void A(EventArgs) { heard += "a"; }
    // Reading the first argument throws Misuse when the event was invoked with none, which the
    // failure test relies on.
    void B(EventArgs args) { heard += At(args, 0).Get<std::string>(); }

    // The string lives outside the listener, so what was heard can still be read after the
    // listener is destroyed.
    std::string& heard;
};

TEST(EventDispatcher, CallsInOrderUnsubscribesTheEarliestAndSkipsTheDead) {
    std::string heard;
    {
        TrackedListener listener(heard);
        Subscribe("Won", {&listener, &TrackedListener::A});
        Subscribe("Won", {&listener, &TrackedListener::B});
        Subscribe("Won", {&listener, &TrackedListener::A});
        Invoke("Won", {"1"});
        Invoke("won");
        // Only the earlier of the two A subscriptions goes. The first Invoke gave "a1a", "won"
        // differs in case and reached nobody, and the next Invoke runs B and the remaining A for
        // "2a".
        UnSubscribe("Won", {&listener, &TrackedListener::A});
        Invoke("Won", {"2"});
    }
    Invoke("Won", {"3"});
    EXPECT_EQ(heard, "a1a2a");
}

TEST(EventDispatcher, HasSubscribersOnlyWhileSomeoneWouldBeCalled) {
    std::string heard;
    EXPECT_FALSE(HasSubscribers("Won"));
    {
        TrackedListener listener(heard);
        Subscribe("Won", {&listener, &TrackedListener::A});
        EXPECT_TRUE(HasSubscribers("Won"));
        EXPECT_FALSE(HasSubscribers("won"));
        Subscribe("Lost", {&listener, &TrackedListener::A});
        UnSubscribe("Lost", {&listener, &TrackedListener::A});
        EXPECT_FALSE(HasSubscribers("Lost")) << "unsubscribed";
    }
    EXPECT_FALSE(HasSubscribers("Won")) << "its listener is gone";
}

// An id hashed before anyone subscribed, and before many other events were named, still finds its event.
TEST(EventDispatcher, AnIdHashedOnceReachesWhatItsTextReaches) {
    const EventId won("Won");
    const EventId lowerCase("won");
    std::string heard;
    TrackedListener listener(heard);
    EXPECT_FALSE(HasSubscribers(won));
    // Nobody is subscribed yet, so "0" is dropped and not kept for later subscribers.
    Invoke(won, {"0"});
    for (int id = 0; id < 100; ++id) {
        Subscribe(std::to_string(id), {&listener, &TrackedListener::A});
    }
    Subscribe("Won", {&listener, &TrackedListener::B});
    EXPECT_TRUE(HasSubscribers(won));
    EXPECT_FALSE(HasSubscribers(lowerCase));
    Invoke(won, {"1"});
    Invoke(lowerCase, {"2"});
    Invoke(EventId("7"));
    EXPECT_EQ(heard, "1a");
}

TEST(EventDispatcher, ChangesDuringADispatchOnlyReachLaterOnes) {
    std::string heard;
    TrackedListener listener(heard);
    // In the first dispatch A still runs although it was just removed, and the new B has to wait.
    // In the second, B hears "2", while the B added during that dispatch stays silent, which gives
    // "a2".
    Subscribe("Won", [&](EventArgs) {
        UnSubscribe("Won", {&listener, &TrackedListener::A});
        Subscribe("Won", {&listener, &TrackedListener::B});
        for (int id = 0; id < 100; ++id) {
            Subscribe(std::to_string(id), {&listener, &TrackedListener::A});
        }
    });
    Subscribe("Won", {&listener, &TrackedListener::A});
    Invoke("Won", {"1"});
    Invoke("Won", {"2"});
    EXPECT_EQ(heard, "a2");
}

TEST(EventDispatcher, AFailureReachesThePublisherAndSkipsTheRest) {
    std::string heard;
    TrackedListener listener(heard);
    Subscribe("Won", {&listener, &TrackedListener::B});
    Subscribe("Won", {&listener, &TrackedListener::A});
    // B comes first and finds no argument. Its exception leaves Invoke, so A is never reached and
    // nothing is heard.
    EXPECT_THROW(Invoke("Won"), Misuse);
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace tsr
