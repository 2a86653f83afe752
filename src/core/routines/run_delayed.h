#pragma once

#include "engine/base/delegate.h"

// Runs an action in one phase of the frame, after letting `delayFrames` passes of that phase go by. Nothing takes an
// action back, so give it a target that can die: `RunDelayed::OnLateUpdate({this, &Menu::Refresh})`. Actions that are
// due together do not keep the order in which they came.
namespace tsr::RunDelayed {

void OnUpdate(Action action, int delayFrames = 0);
void OnFixedUpdate(Action action, int delayFrames = 0);
void OnLateUpdate(Action action, int delayFrames = 0);
void OnEndOfFrame(Action action, int delayFrames = 0);

}  // namespace tsr::RunDelayed
