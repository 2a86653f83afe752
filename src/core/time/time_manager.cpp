/*
 * Keeps the factors of the game's speed and writes their product to the engine's clock. Every
 * setter stores its value and ends in RefreshTimeScale, so the clock follows each change at once.
 */
#include "core/time/time_manager.h"

#include <optional>

#include "engine/scene/clock.h"

namespace tsr::TimeManager {
namespace {

float timeScale = 1;
std::optional<float> fixedDeltaTime;
float debugTimeScale = 1;
float effectTimeScale = 1;
bool applyTimeScale = true;

}  // namespace

float TimeScale() {
    return timeScale;
}

void SetTimeScale(float value) {
    timeScale = value;
    RefreshTimeScale();
}

float FixedDeltaTime() {
    // Read before RefreshTimeScale first writes the clock's step; a later reading would take an
    // already scaled step for the base.
    if (!fixedDeltaTime) {
        fixedDeltaTime = Clock::FixedDeltaTime();
    }
    return *fixedDeltaTime;
}

void SetFixedDeltaTime(float value) {
    fixedDeltaTime = value;
    RefreshTimeScale();
}

float DebugTimeScale() {
    return debugTimeScale;
}

void SetDebugTimeScale(float value) {
    debugTimeScale = value;
    RefreshTimeScale();
}

float EffectTimeScale() {
    return effectTimeScale;
}

void SetEffectTimeScale(float value) {
    effectTimeScale = value;
    RefreshTimeScale();
}

bool ApplyTimeScale() {
    return applyTimeScale;
}

void SetApplyTimeScale(bool value) {
    applyTimeScale = value;
    RefreshTimeScale();
}

void RefreshTimeScale() {
    const float scale = applyTimeScale ? timeScale * effectTimeScale : 1;
    // With a base scale of 2, an effect of 0.5, a developer's factor of 0.5 and a step of 0.02,
    // the clock gets a step of 0.01 and a scale of 0.5.
    Clock::SetFixedDeltaTime(scale * FixedDeltaTime() * debugTimeScale);
    Clock::SetTimeScale(scale * debugTimeScale);
}

void ResetTimeScale() {
    SetTimeScale(1);
    SetEffectTimeScale(1);
}

}  // namespace tsr::TimeManager
