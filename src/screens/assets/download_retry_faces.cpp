/*
 * Fills in and runs the two faces of the retry overlay: a notification that answers Submit when
 * its countdown ends, and a popup that waits for a button. Each gets its answer delegate in
 * Initialize, and gives it up as it calls it, so one prompt is answered at most once. The
 * notification runs two routines, one for its slide and one for its countdown, and the countdown's
 * end starts the slide out that delivers the answer. The popup also has its buttons whitelisted
 * for input from Initialize until it closes or is destroyed.
 */
#include "screens/assets/download_retry_faces.h"

#include "assets/download_failure.h"
#include "content/game_settings/game_settings_data.h"
#include "content/localization/localize_text.h"
#include "content/ui_requests.h"
#include "core/controls/tsr_button.h"
#include "core/math/ease_functions.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DownloadRetryNotificationUI, OssaBehaviour) {
    TSR_FIELD(AnimationObject);
    TSR_FIELD(HeadingLocalization);
    TSR_FIELD(ErrorCodeLocalization);
    TSR_FIELD(RetryHeadingLocalization);
    TSR_FIELD(RetryAmountLocalization);
    // May be left unset, which is why AnimateTimeRemaining checks it before each use.
    TSR_FIELD(TimeRemainingImage).Optional();
}

TSR_TYPE(DownloadRetryPopupUI, OssaBehaviour) {
    TSR_FIELD(HeadingLocalization);
    TSR_FIELD(BodyLocalization);
    TSR_FIELD(ErrorCodeLocalization);
    TSR_FIELD(SubmitButton);
    TSR_FIELD(IgnoreButton);
    TSR_FIELD(CopyErrorTextButton);
    TSR_METHOD(OnSubmitButtonPressed);
    TSR_METHOD(OnIngoreButtonPressed);
    TSR_METHOD(OnCopyToClipboardPressed);
}

namespace {

constexpr float kSlideSeconds = 0.5f;
// Stands in when the chosen countdown is zero or less.
constexpr float kDefaultCountdownSeconds = 5;
constexpr int kMaxErrorLines = 15;

void SetIfGiven(LocalizeTextBeforeInit* label, const std::string& text) {
    // An empty text leaves the label with the wording it already has, so a prompt need only carry
    // what differs.
    if (label && !text.empty()) {
        label->SetText(text, true);
    }
}

// An error's text is partly the server's, so it goes into the label as it is, past any conversion of markup.
void SetLiteral(LocalizeTextBeforeInit& label, std::string_view text) {
    label.FullText.clear();
    Deref(label.GetTextObject()).SetText(text);
}

}  // namespace

void DownloadRetryNotificationUI::Initialize(Delegate<void(PopupResult)> onResult, const RetryPrompt& prompt,
                                             int currentRetryAmount, int maxRetryAmount) {
    // ForceHideAndIgnore leaves the object inactive after its slide, so a notification that is
    // used again must be switched on first.
    Object().SetActive(true);
    onResultPressed = std::move(onResult);
    SetIfGiven(HeadingLocalization, prompt.headingText);
    // The amount counts the retries from 0 and the label from 1: an amount of 2 with a maximum of
    // 5 reads 3/5.
    RetryAmountLocalization->SetText(fmt::format("{}/{}", currentRetryAmount + 1, maxRetryAmount), true);
    SetLiteral(*ErrorCodeLocalization, ErrorCodeLocalization->GetFullText() + prompt.errorCode);
    AnimateNotification(true);

    const GameSettingsData* settings = DownloadFailure::LoadedSettings();
    // Loaded settings win over the prompt's own delay, even when their value is zero or less; the
    // default then applies.
    const float countdown = settings ? settings->downloadFailedNotificationDisplayDuration : prompt.retryDelay;
    // A second prompt can reach a notification that is still counting. Without this stop two
    // countdowns would fill the same image and each try to end it.
    animateTimeRemainingHandle.Stop();
    animateTimeRemainingHandle =
        StartRoutine(AnimateTimeRemaining(countdown > 0 ? countdown : kDefaultCountdownSeconds));
}

void DownloadRetryNotificationUI::ForceHideAndIgnore() {
    // The delegate goes first and the countdown next, so that nothing can answer while the
    // notification slides away. This slide ends by hiding the object instead of calling
    // ReturnSubmit.
    ClearOnResultPressed();
    animateTimeRemainingHandle.Stop();
    AnimateNotification(false, {this, [this] { Object().SetActive(false); }});
}

void DownloadRetryNotificationUI::AnimateNotification(bool animateIn, Action onComplete) {
    // A request for the direction in which a slide is already running is dropped, and its
    // onComplete with it. A request for the other direction replaces the running slide, whose own
    // onComplete is then never called.
    if (animateIn != isAnimatingIn || animateNotificationHandle.IsDone()) {
        animateNotificationHandle.Stop();
        animateNotificationHandle = StartRoutine(Slide(animateIn, std::move(onComplete)));
    }
}

Routine DownloadRetryNotificationUI::Slide(bool animateIn, Action onComplete) {
    isAnimatingIn = animateIn;
    // With nothing to travel the duration is 0: the loop below is skipped, and onComplete runs
    // without waiting for a frame.
    float duration = isAnimatedIn == animateIn ? 0 : kSlideSeconds;
    if (currentAnimatePercent > 0) {
        // Turning back takes as long as the slide has run.
        duration = (1 - Clamp01(currentAnimatePercent)) * kSlideSeconds;
    }
    const EaseCurveDelegate curve = animateIn ? &EaseFunctions::EaseOutQuart : &EaseFunctions::EaseInQuart;
    // Starting from the present place, and not from either end, keeps a slide that turns back from
    // jumping.
    const float start = hiddenShare;
    const float target = animateIn ? 0 : 1;
    const auto place = [this](float share) {
        hiddenShare = share;
        // A share of 0 is the resting place and 1 is a full width to the left: 0.25 of a width of
        // 400 gives a nudge of -100.
        AnimationObject->SetNudge({-share * AnimationObject->Size().x, 0});
    };
    for (float left = duration; left > 0; left -= Clock::DeltaTime()) {
        currentAnimatePercent = left / duration;
        // The curve is fed what is left, from 1 down to 0, so the arguments of Lerp run from
        // target to start.
        place(Lerp(target, start, Clamp01(curve(currentAnimatePercent))));
        co_await NextFrame();
    }
    // The last frame of the loop stops short of the end, so the target is set exactly here.
    place(target);
    currentAnimatePercent = -1;
    isAnimatedIn = animateIn;
    onComplete();
}

Routine DownloadRetryNotificationUI::AnimateTimeRemaining(float timeRemaining) {
    const auto show = [this](float share) {
        if (TimeRemainingImage) {
            TimeRemainingImage->SetFillAmount(share);
        }
    };
    for (float left = timeRemaining; left > 0; left -= Clock::DeltaTime()) {
        // The image fills up as time runs out: with 2 of 5 seconds left it shows 0.6.
        show(1 - left / timeRemaining);
        co_await NextFrame();
    }
    show(1);
    AnimateNotification(false, {this, &DownloadRetryNotificationUI::ReturnSubmit});
}

void DownloadRetryNotificationUI::ReturnSubmit() {
    std::exchange(onResultPressed, nullptr)(PopupResult::Submit);
}

void DownloadRetryPopupUI::Initialize(Delegate<void(PopupResult)> onResult, const RetryPrompt& prompt, bool canIgnore) {
    Object().SetActive(true);
    // The flag feeds back into itself. Once a prompt has forbidden ignoring, the button stays
    // hidden for later prompts on this popup, unless one brings its own text for the left button.
    canShowIgnoreButton = (canShowIgnoreButton && canIgnore) || !IsBlank(prompt.leftButtonText);
    onResultPressed = std::move(onResult);
    SetIfGiven(HeadingLocalization, prompt.headingText);
    SetIfGiven(BodyLocalization, prompt.bodyText);
    // The search includes inactive objects because an earlier prompt may have switched the button
    // off.
    SetIfGiven(IgnoreButton->GetComponentInChildren<LocalizeTextBeforeInit>(Inactive::Include), prompt.leftButtonText);
    SetIfGiven(SubmitButton->GetComponentInChildren<LocalizeTextBeforeInit>(Inactive::Include), prompt.rightButtonText);
    IgnoreButton->Object().SetActive(canShowIgnoreButton);
    ShowError(prompt);
    SetButtonsWhitelisted(true);
}

void DownloadRetryPopupUI::ShowError(const RetryPrompt& prompt) {
    std::string text = ErrorCodeLocalization->GetFullText();
    if (prompt.forceShowCopyTextButton) {
        // The caption is cut out only where the label holds these exact words; other wording stays
        // in front of the code.
        text = std::string(Trim(ReplaceAll(text, "Error Code:", "")));
    }
    SetLiteral(*ErrorCodeLocalization, text + prompt.errorCode);
    // Truncation has to follow the new text and come before the check below, which offers the copy
    // button when the error did not fit.
    ErrorCodeLocalization->TruncateToMaxLines(kMaxErrorLines);
    CopyErrorTextButton->Object().SetActive(prompt.forceShowCopyTextButton ||
                                            ErrorCodeLocalization->HasTruncatedText());
}

// A tutorial may have limited input to its own controls.
void DownloadRetryPopupUI::SetButtonsWhitelisted(bool listed) const {
    for (const Ref<TSRButton>& button : {SubmitButton, IgnoreButton, CopyErrorTextButton}) {
        if (button) {
            ui_requests::SetInputWhitelisted(&button->Object(), listed);
        }
    }
}

void DownloadRetryPopupUI::OnCopyToClipboardPressed() {
    Device::Get().SetClipboard(ErrorCodeLocalization->GetFullText());
}

void DownloadRetryPopupUI::Close(PopupResult result) {
    // The whitelisting is undone before the answer goes out, because the overlay destroys itself
    // on receiving it.
    SetButtonsWhitelisted(false);
    std::exchange(onResultPressed, nullptr)(result);
}

void DownloadRetryPopupUI::OnDestroy() {
    // Covers a popup that is destroyed without an answer, whose buttons would otherwise stay
    // whitelisted.
    SetButtonsWhitelisted(false);
    OssaBehaviour::OnDestroy();
}

}  // namespace tsr
