#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tsr {

// Most of a test program's tests start from one of a few kinds of loaded game, and loading it is most of their time.
// The runner (tests/main.cpp) may load a kind once, in a process of its own, and run each test of that kind in a copy
// of that process (fork), where the test takes the game as it was loaded: statics are still the test's own, since each
// copy is new. A test that starts from anything else is declined there and runs in a copy of a fresh process, as ever.
class LoadedCopy {
public:
    struct Preparation {
        // Loads a game of the kind that a test named to `Take`, in the process that the copies are made from, and
        // stops there what a copy cannot carry: its threads and sockets. False when it could not; no copy is made.
        std::function<bool(std::string_view kind)> load;
        // Puts the files back as the load left them, before each copy.
        std::function<void()> beforeEachCopy;
        // Removes what the load left on disk, when no more copies are to be made.
        std::function<void()> cleanUp;
    };

    // What a copy that runs one test tells the process that made it, once it has ended: in memory they share.
    struct Report {
        static constexpr size_t kMostKindBytes = size_t{1} << 20;

        bool taken;        // The test took the loaded game.
        size_t kindBytes;  // Of the kind that the test started from, when it was one that can be loaded once.
        char kind[kMostKindBytes];
    };

    // The test support offers what it can load, at the program's start.
    static void Offer(Preparation preparation);
    static const Preparation* Offered();

    // In a copy that runs one test, from the runner: made from a process that loaded a game of that kind, or, with
    // none, from a fresh one. Copies that the test makes in turn are fresh ones as far as this goes.
    static void BeginCopy(Report& report, std::string_view loadedKind = {});
    // In a copy of a loaded game whose test has not yet taken it.
    static bool Waiting();
    // The test starts from a game of that kind: true, in a copy of a game loaded so, when it is the test's to take.
    // Otherwise it reports the kind, and declines a copy of another kind.
    static bool Take(std::string_view kind);
    // In a copy of a loaded game, the test starts from something else: ends the copy at once, and the runner runs the
    // test again in a fresh copy.
    static void DeclineIfWaiting();
};

}  // namespace tsr
