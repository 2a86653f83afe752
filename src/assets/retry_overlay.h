#pragma once

#include <string>

#include "engine/base/delegate.h"

namespace tsr {

// The player's answer to a failure. Callers use Count for no answer yet.
enum class PopupResult { Submit, Ignore, Count };
enum class PopupTemplateType { Download, WebRequest, AddressablesInitFailed, Count };

// A failure to tell the player about.
struct RetryPrompt {
    std::string errorCode = {};
    bool showPopupUI = false;  // The popup at once, in place of the notification that retries by itself.
    int retryAmount = 0;       // Retries made so far.
    float retryDelay = -1;     // Seconds.
    int maxAutoRetries = -1;   // Outside 1 to 99, the setting holds.
    PopupTemplateType popupType = PopupTemplateType::Download;
    bool blockIgnoring = false;
    bool forceShowCopyTextButton = false;
    // Those that are not empty replace the template's own.
    std::string headingText = {};
    std::string bodyText = {};
    std::string leftButtonText = {};
    std::string rightButtonText = {};
};

// How loaders and requests reach the overlay that offers to retry what has failed.
class IRetryOverlay {
public:
    // Null in a run without screens, where nobody can be asked.
    static IRetryOverlay* Get() { return installed; }
    static void Install(IRetryOverlay* overlay) { installed = overlay; }

    // `onComplete` is called once, with the answer.
    virtual void DisplayFailedOverlayPopup(Delegate<void(PopupResult)> onComplete, const RetryPrompt& prompt) = 0;

protected:
    ~IRetryOverlay() = default;

private:
    static inline IRetryOverlay* installed = nullptr;
};

}  // namespace tsr
