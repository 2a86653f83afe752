#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/scene/fwd.h"

namespace tsr::engine {

// Something that a routine can `co_await`; made by the functions below. It can be kept and awaited again.
struct [[nodiscard]] Wait {
    enum class Kind { Frames, Seconds, RealSeconds, FixedStep, EndOfFrame, Condition };

    Kind kind = Kind::Frames;
    double amount = 1;
    std::function<bool()> condition = {};

    bool await_ready() const { return kind == Kind::Condition && (!condition || condition()); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const {}
};

Wait NextFrame();
// At least one.
Wait WaitFrames(int count);
// After this frame has been drawn.
Wait EndOfFrame();
Wait NextFixedStep();
// Game time. Even a wait of 0 lasts until the next frame or, in the late segment, until its next pass.
Wait WaitSeconds(float seconds);
Wait WaitRealSeconds(float seconds);
// The condition is tested at once, and then once a frame.
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

}  // namespace tsr::engine
