#include "screens/startup/start_watch.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tsr::start_watch {
namespace {

// Any thread may catch an exception; the frame's end tells it on the main thread.
struct Watch {
    std::mutex mutex;
    std::optional<std::string> caught;
    int caughtHook = 0;
    std::unique_ptr<FrameHook> refusal;
};

Watch& TheWatch() {
    static Watch& watch = *new Watch;
    return watch;
}

std::optional<std::string> TakeCaught() {
    const std::scoped_lock lock(TheWatch().mutex);
    return std::exchange(TheWatch().caught, std::nullopt);
}

void RefuseIfCaught() {
    if (const std::optional<std::string> caught = TakeCaught()) {
        Engine::RefuseStart(caught->empty() ? "The game cannot start: an unknown fault stopped its loading."
                                            : "The game cannot start: " + *caught);
        End();
    }
}

}  // namespace

void Begin() {
    Watch& watch = TheWatch();
    if (watch.caughtHook) {
        return;
    }
    watch.caughtHook = Log::AddCaughtHook([](std::string_view what) {
        const std::scoped_lock lock(TheWatch().mutex);
        if (!TheWatch().caught) {
            TheWatch().caught = std::string(what);
        }
    });
    watch.refusal = std::make_unique<FrameHook>(Phase::Finish, RefuseIfCaught);
}

void End() {
    Watch& watch = TheWatch();
    if (watch.caughtHook) {
        Log::RemoveCaughtHook(std::exchange(watch.caughtHook, 0));
    }
    TakeCaught();
    // The engine keeps a hook that is running alive until it returns, so that this may run inside it.
    watch.refusal.reset();
}

}  // namespace tsr::start_watch
