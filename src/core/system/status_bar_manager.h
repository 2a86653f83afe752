#pragma once

#include "core/components/ossa_behaviour.h"

namespace tsr {

enum class StatusBarStyle { Automatic, Light, Dark };

// Asks the device to hide or keep its status and navigation bars. "Show" is said of the game, which then has the whole
// screen: it hides the bars, and "Hide" leaves them be. A call before `Init` is tried again, ever more rarely.
class StatusBarManager : public OssaBehaviour {
public:
    static constexpr float kRetryTime = 5;

    // Made on first use, for the life of the process.
    static StatusBarManager& Instance();
    static void DisplayNavigationBar(bool showStatusBar);
    static void ShowNavigationBarStatic() { Instance().ShowNavigationBar(); }
    static void HideNavigationBarStatic() { Instance().HideNavigationBar(); }
    static void SetStatusBarStyleStatic(StatusBarStyle style) { Instance().SetStatusBarStyle(style); }

    void Init() { HasInitialized = true; }
    void ShowNavigationBar() { SetShowing(true); }
    void HideNavigationBar() { SetShowing(false); }
    // No device has a use for the style.
    void SetStatusBarStyle(StatusBarStyle style);

    bool HasInitialized = false;
    int NumTimesFailed = 0;
    bool IsShowingStatusBar = true;

protected:
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override { OnFocus(!paused); }

private:
    void SetShowing(bool showing);
    void RetryLater(Action call);
    Routine ShowHideAndroidNavigationBar(bool hideStatusBar, bool hideNavigationBar);
};

}  // namespace tsr
