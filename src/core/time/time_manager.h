#pragma once

// Owns the engine's time scale and fixed step, and composes them from a base, an effect factor and a developer's
// factor. The fixed step follows the scale, so there are as many steps in a real second at any speed.
namespace tsr::TimeManager {

float TimeScale();
void SetTimeScale(float value);
// The base step: the engine's own, as it was when first asked for.
float FixedDeltaTime();
void SetFixedDeltaTime(float value);
float DebugTimeScale();
void SetDebugTimeScale(float value);
float EffectTimeScale();
void SetEffectTimeScale(float value);
// While false, only the developer's factor counts.
bool ApplyTimeScale();
void SetApplyTimeScale(bool value);

void RefreshTimeScale();
// Leaves the developer's factor alone.
void ResetTimeScale();

}  // namespace tsr::TimeManager
