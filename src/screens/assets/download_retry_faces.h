#pragma once

#include "assets/retry_overlay.h"
#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class FilledGraphic;
}

namespace tsr {

class LocalizeTextBeforeInit;
class TSRButton;

// The face of the retry overlay that slides in, counts down, and then answers Submit by itself.
class DownloadRetryNotificationUI : public OssaBehaviour {
public:
    void Initialize(Delegate<void(PopupResult)> onResult, const RetryPrompt& prompt, int currentRetryAmount,
                    int maxRetryAmount);
    // Leaves without an answer.
    void ForceHideAndIgnore();
    void ClearOnResultPressed() { onResultPressed = nullptr; }

private:
    TSR_REFLECTED(DownloadRetryNotificationUI);

    void AnimateNotification(bool animateIn, Action onComplete = {});
    Routine Slide(bool animateIn, Action onComplete);
    Routine AnimateTimeRemaining(float timeRemaining);
    void ReturnSubmit();

    Ref<Transform> AnimationObject;
    Ref<LocalizeTextBeforeInit> HeadingLocalization, ErrorCodeLocalization, RetryHeadingLocalization,
        RetryAmountLocalization;
    Ref<FilledGraphic> TimeRemainingImage;

    Delegate<void(PopupResult)> onResultPressed;
    RoutineHandle animateNotificationHandle, animateTimeRemainingHandle;
    bool isAnimatingIn = false;
    bool isAnimatedIn = false;
    float currentAnimatePercent = -1;  // What is left of the slide; -1 between slides.
    float hiddenShare = 1;             // Of the way from its place to just off the screen.
};

// The face of the retry overlay that waits for the player.
class DownloadRetryPopupUI : public OssaBehaviour {
public:
    void Initialize(Delegate<void(PopupResult)> onResult, const RetryPrompt& prompt, bool canIgnore);
    bool CanShowIgnoreButton() const { return canShowIgnoreButton; }

    void OnSubmitButtonPressed() { Close(PopupResult::Submit); }
    void OnIngoreButtonPressed() { Close(PopupResult::Ignore); }
    void OnCopyToClipboardPressed();

private:
    TSR_REFLECTED(DownloadRetryPopupUI);

    void OnDestroy() override;
    void ShowError(const RetryPrompt& prompt);
    void SetButtonsWhitelisted(bool listed) const;
    void Close(PopupResult result);

    Ref<LocalizeTextBeforeInit> HeadingLocalization, BodyLocalization, ErrorCodeLocalization;
    Ref<TSRButton> SubmitButton, IgnoreButton, CopyErrorTextButton;

    Delegate<void(PopupResult)> onResultPressed;
    bool canShowIgnoreButton = true;
};

}  // namespace tsr
