#pragma once

#include "assets/retry_overlay.h"
#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr {

class DownloadRetryNotificationUI;
class DownloadRetryPopupUI;

// Tells the player that a download, a request or the catalogue has failed: at first with a notification that retries by
// itself, and then with a popup. There is at most one of each type, and its answer goes to all who wait on that type.
// It has a canvas of its own, and needs no UI manager.
class DownloadRetryOverlay : public OssaBehaviour {
public:
    using Callback = Delegate<void(PopupResult)>;

    // From now on loaders and requests put their failures to the player.
    static void Install();

    // `onComplete` is called once, a frame after the answer. While the player is ignoring failures of this type, the
    // answer is Ignore and nothing shows.
    static void DisplayFailedOverlayPopup(const Callback& onComplete, RetryPrompt prompt);

    static DownloadRetryOverlay* GetDownloadRetryOverlayInstForType(PopupTemplateType type);
    // Looks from that type on, and round to the first.
    static DownloadRetryOverlay* GetFirstDisplayedOverlay(PopupTemplateType start = PopupTemplateType::Download);
    static bool HasAnyOverlaysDisplayed() { return GetFirstDisplayedOverlay() != nullptr; }
    static int GetCurrentRetryValue(PopupTemplateType type);
    static bool GetCurrentHasIgnoredValue(PopupTemplateType type);

    bool IsShowingPopupUI() const;
    bool IsShowingNotificationUI() const;
    bool CanPopupUIIgnore() const;

    Ref<DownloadRetryPopupUI> downloadFailedPopupUI;

private:
    TSR_REFLECTED(DownloadRetryOverlay);

    static Routine InitDownloadFailedOverlay(RetryPrompt prompt);
    void UpdateDisplay(const RetryPrompt& prompt);
    void SendResult(PopupResult result);

    Ref<DownloadRetryNotificationUI> downloadFailedNotificationUI;
    PopupTemplateType popupType = PopupTemplateType::Download;
    bool isShowingPopupErrorDisplay = false;
};

}  // namespace tsr
