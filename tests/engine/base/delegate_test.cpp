#include <gtest/gtest.h>

#include "engine/base/event.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

struct Listener {
    virtual ~Listener() = default;
    virtual int Add(int amount) = 0;
};

struct Counter : Trackable, Listener {
    using Trackable::Expire;
    int Add(int amount) override { return total += amount; }
    int Subtract(int amount) { return total -= amount; }
    int total = 0;
};

TEST(Ref, NoticesDeathAlsoThroughAnInterfaceAndAfterTheSlotIsReused) {
    auto counter = std::make_unique<Counter>();
    const Ref<Counter> ref = counter.get();
    const Ref<Listener> listener = static_cast<Listener*>(counter.get());
    EXPECT_EQ(listener->Add(2), 2);
    EXPECT_TRUE(ref == listener);

    counter.reset();
    Counter next;
    EXPECT_FALSE(ref == Ref(&next));
    EXPECT_FALSE(ref || listener);
    EXPECT_THROW(ref->Add(1), Misuse);

    next.Expire();
    EXPECT_FALSE(Ref(&next));
}

TEST(Delegate, ComparesByTargetAndMethod) {
    using Handler = Delegate<int(int)>;
    Counter a, b;
    const auto lambdaOn = [](Counter& c) { return Handler(&c, [&c](int n) { return c.Add(n); }); };
    EXPECT_EQ(Handler(&a, &Counter::Add), Handler(&a, &Counter::Add));
    EXPECT_NE(Handler(&a, &Counter::Add), Handler(&b, &Counter::Add));
    EXPECT_NE(Handler(&a, &Counter::Add), Handler(&a, &Counter::Subtract));
    EXPECT_EQ(lambdaOn(a), lambdaOn(a));
    EXPECT_NE(lambdaOn(a), lambdaOn(b));
    EXPECT_TRUE(lambdaOn(a).SameMethod(lambdaOn(b)));
    EXPECT_FALSE(lambdaOn(a).SameMethod(Handler(&a, &Counter::Add)));
}

TEST(Delegate, IsSkippedOnceItsSharedTargetIsGone) {
    auto target = std::make_shared<int>(7);
    const Delegate<int()> read = {target, [value = target.get()] { return *value; }};
    EXPECT_EQ(read(), 7);
    target.reset();
    EXPECT_EQ(read(), 0);
}

TEST(Event, ACallReachesTheLivingHandlersThatItBeganWith) {
    Counter leaving, joining;
    auto dying = std::make_unique<Counter>();
    auto event = std::make_unique<Event<int>>();
    *event += [&](int) {
        *event -= {&leaving, &Counter::Add};
        *event += {&joining, &Counter::Add};
        dying.reset();
        EXPECT_EQ(event->Count(), 2);
        event.reset();
        throw Misuse("broken handler");
    };
    *event += {dying.get(), &Counter::Add};
    *event += {&leaving, &Counter::Add};

    ExpectError error("broken handler");
    (*event)(5);
    EXPECT_EQ(leaving.total, 5);
    EXPECT_EQ(joining.total, 0);
}

}  // namespace
}  // namespace tsr
