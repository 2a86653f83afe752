/*
 * Covers references that notice the death of their target, delegates that can be compared and
 * copied, and events whose handlers change the event while it runs. A handler is a target together
 * with a method or lambda; the target gives it its identity and lets a call be skipped once the
 * target has died. The capture tests watch when shared captures are destroyed and whether reused
 * blocks keep their bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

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
    // Listener is not Trackable itself, so this reference has to learn of the death of the whole
    // Counter through an interface pointer.
    const Ref<Listener> listener = static_cast<Listener*>(counter.get());
    EXPECT_EQ(listener->Add(2), 2);
    EXPECT_TRUE(ref == listener);

    counter.reset();
    Counter next;
    // The new counter may have been given the slot that the dead one left, and the old reference
    // must not take it for its own target.
    EXPECT_FALSE(ref == Ref(&next));
    EXPECT_FALSE(ref || listener);
    EXPECT_THROW(ref->Add(1), Misuse);

    // Expire makes references read as empty while the object itself is still there.
    next.Expire();
    EXPECT_FALSE(Ref(&next));
}

TEST(Delegate, ComparesByTargetAndMethod) {
    using Handler = Delegate<int(int)>;
    Counter a, b;
    // Both calls go through the same lambda expression, so the closures share one type; the target
    // passed beside it is what tells a from b.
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
    // The lambda holds just a raw pointer. The shared pointer beside it is watched, not kept
    // alive, which guards that raw pointer.
    const Delegate<int()> read = {target, [value = target.get()] { return *value; }};
    EXPECT_EQ(read(), 7);
    target.reset();
    // A skipped call returns the default value of its type, 0 for an int, without reading the
    // freed number.
    EXPECT_EQ(read(), 0);
}

// The captures live in one block that all copies share, from the pool or, past its sizes, from the heap. A block that
// goes back to the pool is handed to the next delegate whole.
TEST(Delegate, CopiesShareOneCaptureThatLastsUntilTheLastCopyGoes) {
    struct Capture {
        int* destroyed;
        int calls = 0;
        explicit Capture(int* destroyed) : destroyed(destroyed) {}
        // The source gives up its counter, so moving a capture into its block is not counted as a
        // destruction. Declaring the move also removes the copy, so copies of the delegate can
        // only share the capture.
        Capture(Capture&& other) noexcept : destroyed(std::exchange(other.destroyed, nullptr)), calls(other.calls) {}
        ~Capture() {
            if (destroyed) {
                ++*destroyed;
            }
        }
    };
    // The padding sets the size of the capture. It is all zero, so padding.back() adds nothing to
    // the count but makes the lambda use it.
    const auto check = [](auto padding) {
        int destroyed = 0;
        Delegate<int()> copy;
        {
            const Delegate<int()> counting = [capture = Capture(&destroyed), padding]() mutable {
                return ++capture.calls + padding.back();
            };
            copy = counting;
            EXPECT_EQ(counting(), 1);
            EXPECT_EQ(copy(), 2) << "a copy counts on from the original's calls";
            EXPECT_TRUE(copy == counting);
        }
        EXPECT_EQ(destroyed, 0) << "the copy still holds the capture";
        EXPECT_EQ(copy(), 3);
        copy = nullptr;
        EXPECT_EQ(destroyed, 1);
    };
    check(std::array<char, 8>{});
    // Larger captures must behave exactly as the small one does.
    check(std::array<char, 200>{});
    check(std::array<char, 4000>{});
}

// Each size of capture has a list of blocks of its own: a block handed back is taken again whole, and only by a
// delegate that fits in it.
TEST(Delegate, CapturesOfMixedSizesKeepTheirOwnBytesAsBlocksAreReused) {
    // The marks run up to 359 and the bytes wrap at 256: mark 300 fills them with 44. The whole
    // mark is captured beside them and returned if all bytes still match, otherwise -1.
    const auto filled = []<size_t size>(std::array<unsigned char, size> bytes, int mark) {
        bytes.fill(static_cast<unsigned char>(mark));
        return Delegate<int()>([bytes, mark] {
            const auto isMark = [&](unsigned char b) { return b == static_cast<unsigned char>(mark); };
            return std::ranges::all_of(bytes, isMark) ? mark : -1;
        });
    };
    std::vector<std::pair<int, Delegate<int()>>> made;
    int mark = 0;
    for (int round = 0; round < 4; ++round) {
        for (int n = 0; n < 30; ++n) {
            made.emplace_back(mark, filled(std::array<unsigned char, 16>{}, mark));
            made.emplace_back(mark + 1, filled(std::array<unsigned char, 80>{}, mark + 1));
            made.emplace_back(mark + 2, filled(std::array<unsigned char, 144>{}, mark + 2));
            mark += 3;
        }
        // Every other one goes back to the pool, for the next round to take.
        for (size_t i = round % 2; i < made.size(); i += 2) {
            made[i].second = nullptr;
        }
        // An emptied delegate tests false. Erasing also moves the survivors along the vector,
        // which must not disturb their captures.
        std::erase_if(made, [](const auto& entry) { return !entry.second; });
    }
    ASSERT_FALSE(made.empty());
    for (const auto& [expected, delegate] : made) {
        EXPECT_EQ(delegate(), expected);
    }
}

TEST(Event, ACallReachesTheLivingHandlersThatItBeganWith) {
    Counter leaving, joining;
    auto dying = std::make_unique<Counter>();
    // Held by pointer so that a handler can destroy the event in the middle of its own call.
    auto event = std::make_unique<Event<int>>();
    *event += [&](int) {
        *event -= {&leaving, &Counter::Add};
        *event += {&joining, &Counter::Add};
        dying.reset();
        // The lambda and joining: leaving has been removed, and the dead counter no longer counts.
        EXPECT_EQ(event->Count(), 2);
        // The call still has to reach the remaining handlers after this, so it cannot depend on
        // the event being alive.
        event.reset();
        throw Misuse("broken handler");
    };
    *event += {dying.get(), &Counter::Add};
    *event += {&leaving, &Counter::Add};

    ExpectError error("broken handler");
    (*event)(5);
    // Leaving was there when the call began, so it still gets its 5, even after another handler
    // has thrown; the exception is logged. Joining came too late for this call.
    EXPECT_EQ(leaving.total, 5);
    EXPECT_EQ(joining.total, 0);
}

}  // namespace
}  // namespace tsr
