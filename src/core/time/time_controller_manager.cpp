/*
 * Turns key presses and direct calls into one pending request, and applies it to the developer's
 * factor in TimeManager. Update reads the keys unless CheckInput was already called since the last
 * update, then applies the request. Only one request is kept, so a later one replaces an earlier
 * one that has not been applied.
 */
#include "core/time/time_controller_manager.h"

#include <algorithm>

#include "core/time/time_manager.h"
#include "engine/reflect/describe.h"
#include "engine/ui/input/input.h"

namespace tsr {
namespace {

constexpr float kMinTimeThreshold = 0.125f;

Ref<TimeControllerManager> registered;

}  // namespace

TSR_TYPE(TimeControllerManager, OssaBehaviour) {
    TSR_FIELD(autoCheckInput);
    TSR_FIELD(m_MaxTimeScale);
}

TimeControllerManager* TimeControllerManager::Instance() {
    return registered;
}

void TimeControllerManager::OnStart() {
    if (!registered) {
        registered = this;
        DontDestroyOnLoad();
    }
}

void TimeControllerManager::Update() {
    if (autoCheckInput && !m_ManuallyCheckedInput) {
        CheckInput();
    }
    // Cleared after the check, because CheckInput sets the flag even when Update itself calls it.
    m_ManuallyCheckedInput = false;
    ApplyControlFlags();
}

bool TimeControllerManager::CheckInput() {
    return CheckInput(false, false, false);
}

bool TimeControllerManager::CheckInput(bool shift, bool ctrl, bool alt) {
    m_ManuallyCheckedInput = true;
    const KeyModifiers held = Input::Modifiers();
    if ((shift && !held.shift) || (ctrl && !held.control) || (alt && !held.alt)) {
        return false;
    }
    // Asking for any modifier switches from the moment of the press to the held state, so a held
    // Page Up doubles the speed at every check.
    return ReadKeys(shift || ctrl || alt);
}

bool TimeControllerManager::ReadKeys(bool held) {
    static constexpr std::pair<KeyCode, ControlFlags> kKeys[] = {
        {KeyCode::Home, ControlFlags::Reset},        {KeyCode::End, ControlFlags::Stop},
        {KeyCode::PageDown, ControlFlags::Decrease}, {KeyCode::PageUp, ControlFlags::Increase},
        {KeyCode::Insert, ControlFlags::MaxSpeed},
    };
    // The order is the priority: with Home and End pressed in the same frame, Home wins. When no
    // key matches, a request made by a direct call stays pending.
    for (const auto& [key, request] : kKeys) {
        if (held ? Input::KeyHeld(key) : Input::KeyWentDown(key)) {
            m_ControlFlags = request;
            return true;
        }
    }
    return false;
}

void TimeControllerManager::ApplyControlFlags() {
    using TimeManager::SetDebugTimeScale;
    const float scale = TimeManager::DebugTimeScale();
    // The exchange empties the request as it is read, so each one is applied once.
    switch (std::exchange(m_ControlFlags, ControlFlags::None)) {
        case ControlFlags::None: break;
        case ControlFlags::Stop: SetDebugTimeScale(0); break;
        case ControlFlags::Reset: SetDebugTimeScale(1); break;
        // Halving from 1 gives 0.5, 0.25 and 0.125, and then 0, since 0.0625 is below the
        // threshold.
        case ControlFlags::Decrease: SetDebugTimeScale(scale / 2 < kMinTimeThreshold ? 0 : scale / 2); break;
        case ControlFlags::Increase:
            // Doubling cannot leave 0, so a stopped game restarts at 0.125. With a limit of 8, 4
            // becomes 8 and then stays there.
            SetDebugTimeScale(std::min(scale > 0 ? scale * 2 : kMinTimeThreshold, m_MaxTimeScale));
            break;
        case ControlFlags::MaxSpeed: SetDebugTimeScale(m_MaxTimeScale); break;
    }
}

}  // namespace tsr
