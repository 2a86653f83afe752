/*
 * Remembers the wanted state of the device's bars and passes each change on from a routine, a
 * moment later. Static calls go through `Instance`, which creates and initializes the component. A
 * request made before `Init` comes back to the same method after a delay. Gaining focus asks for
 * visible bars.
 */
#include "core/system/status_bar_manager.h"

#include <cmath>

#include "core/routines/routine_util.h"
#include "engine/device/device.h"

namespace tsr {

StatusBarManager& StatusBarManager::Instance() {
    static Ref<StatusBarManager> instance;
    if (!instance) {
        instance = &SceneObject::Create("StatusBarManager").AddComponent<StatusBarManager>();
        instance->DontDestroyOnLoad();
        instance->Init();
    }
    return *instance;
}

void StatusBarManager::DisplayNavigationBar(bool showStatusBar) {
    Instance().SetShowing(showStatusBar);
}

void StatusBarManager::SetStatusBarStyle(StatusBarStyle style) {
    if (!HasInitialized) {
        RetryLater([this, style] { SetStatusBarStyle(style); });
    }
}

void StatusBarManager::OnFocus(bool focused) {
    if (focused) {
        HideNavigationBar();
    }
}

void StatusBarManager::SetShowing(bool showing) {
    if (!HasInitialized) {
        RetryLater([this, showing] { SetShowing(showing); });
    } else if (IsShowingStatusBar != showing) {
        StartRoutine(ShowHideAndroidNavigationBar(showing, showing));
        // Set at once, before the device is told, so that a repeated request starts no second
        // routine.
        IsShowingStatusBar = showing;
    }
}

void StatusBarManager::RetryLater(Action call) {
    // The count rises before it is used: the waits are 10, 20, then 40 real seconds. All kinds of
    // request share it.
    RoutineUtil::UnscaledDelayAction(*this, std::ldexp(kRetryTime, ++NumTimesFailed), std::move(call));
}

Routine StatusBarManager::ShowHideAndroidNavigationBar(bool hideStatusBar, bool hideNavigationBar) {
    co_await WaitRealSeconds(0.2f);
    co_await NextFrame();
    Device::Get().statusBarHidden = hideStatusBar;
    Device::Get().navigationBarHidden = hideNavigationBar;
}

}  // namespace tsr
