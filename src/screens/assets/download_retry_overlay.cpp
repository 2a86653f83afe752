/*
 * Collects failures by type, shows one overlay for each type and passes its answer to all who
 * wait. DisplayFailedOverlayPopup records the retry count and the callback, then starts a routine
 * that waits for the end of the frame, creates the overlay if there is none and hands it the
 * prompt. UpdateDisplay then picks the notification, the popup or a silent Ignore, and SendResult
 * clears the waiting state, schedules the callbacks and destroys the overlay. The state of each
 * type is kept apart from the overlay, so an earlier Ignore is remembered after the overlay has
 * gone.
 */
#include "screens/assets/download_retry_overlay.h"

#include <algorithm>
#include <array>

#include "assets/download_failure.h"
#include "assets/downloads/asset_pre_downloader.h"
#include "content/game_settings/game_settings_data.h"
#include "core/routines/mec_utility.h"
#include "engine/base/event.h"
#include "engine/reflect/describe.h"
#include "screens/assets/download_retry_faces.h"

namespace tsr {

// Count is no type of failure: it gives the size of the state array and the bound in StateOf, so
// it has to stay last.
TSR_ENUM(PopupTemplateType, Download, WebRequest, AddressablesInitFailed, Count);

TSR_TYPE(DownloadRetryOverlay, OssaBehaviour) {
    TSR_FIELD(downloadFailedPopupUI);
    TSR_FIELD(downloadFailedNotificationUI);
    // Nothing in this class assigns it, so it has to come with the template and match the type the
    // template is fetched for. The overlay is stored under the prompt's type, but UpdateDisplay
    // and SendResult look up the state by this field.
    TSR_FIELD(popupType);
}

namespace {

constexpr int kTypeCount = static_cast<int>(PopupTemplateType::Count);
// A retry amount from here up means "as it is".
constexpr int kKeepRetryAmount = 100;
constexpr float kMissingTemplateWaitSeconds = 5;

// What is known of one type of failure.
struct TypeState {
    // Set while an overlay of this type exists; SendResult clears it.
    Ref<DownloadRetryOverlay> overlay;
    // The highest retry count reported since the last answer.
    int currentMaxRetryValue = 0;
    Event<PopupResult> onPopupResult;
    // Holds only for a time: resetIgnore sets it back to false.
    bool hasEverIgnored = false;
    RoutineHandle resetIgnore;
    RoutineHandle display;
};

// These two values are shared by all types. Each call of DisplayFailedOverlayPopup that finds the
// settings loaded rewrites both, and until then these defaults apply.
int maxRetriesUntilForceShowMessage = 5;
int waitTimeUntilResetIgnore = 600;

// Null for a value that is no type.
TypeState* StateOf(PopupTemplateType type) {
    // The array lives until the program ends, so references into it stay valid across waits and in
    // delayed actions.
    static std::array<TypeState, kTypeCount> states;
    const int index = static_cast<int>(type);
    return index >= 0 && index < kTypeCount ? &states[index] : nullptr;
}

// The overlay as the layers below the screens know it.
class RetryOverlayService final : public IRetryOverlay {
    void DisplayFailedOverlayPopup(Delegate<void(PopupResult)> onComplete, const RetryPrompt& prompt) override {
        DownloadRetryOverlay::DisplayFailedOverlayPopup(onComplete, prompt);
    }
};

}  // namespace

void DownloadRetryOverlay::Install() {
    // The interface is given a plain pointer, so the service has to be static to outlive this
    // call.
    static RetryOverlayService service;
    IRetryOverlay::Install(&service);
}

void DownloadRetryOverlay::DisplayFailedOverlayPopup(const Callback& onComplete, RetryPrompt prompt) {
    if (const GameSettingsData* settings = DownloadFailure::LoadedSettings()) {
        // Only 1 to 99 counts as the prompt's own limit; 0 or 100 falls back to the settings.
        const bool hasOwnLimit = prompt.maxAutoRetries >= 1 && prompt.maxAutoRetries < kKeepRetryAmount;
        maxRetriesUntilForceShowMessage = hasOwnLimit ? prompt.maxAutoRetries : settings->downloadFailedPopupAmount;
        waitTimeUntilResetIgnore = settings->waitTimeUntilDownloadFailedIgnoredGetsReset;
    }
    TypeState& state = Deref(StateOf(prompt.popupType));
    if (prompt.retryAmount >= kKeepRetryAmount) {
        // A prompt with 100 while the highest count is 3 goes on with 3, instead of pushing the
        // count past every limit.
        prompt.retryAmount = state.currentMaxRetryValue;
    }
    // Several waiters share one count, and the one furthest along decides: reports of 1, 3 and 2
    // leave it at 3.
    state.currentMaxRetryValue = std::max(state.currentMaxRetryValue, prompt.retryAmount);
    // Removing the callback first keeps a caller that reports twice before the answer from being
    // called twice.
    state.onPopupResult -= onComplete;
    state.onPopupResult += onComplete;
    state.display = Routines::RunSingleton(InitDownloadFailedOverlay(prompt), state.display, SingletonPolicy::Abort,
                                           {.segment = Segment::LateUpdate});
}

Routine DownloadRetryOverlay::InitDownloadFailedOverlay(RetryPrompt prompt) {
    // The failures of one frame share one display.
    co_await MecUtility::WaitUntilEndOfFrame();
    TypeState& state = *StateOf(prompt.popupType);
    for (float wait = 1; !state.overlay;) {
        // Looked up again in each round, as it may come into being during a wait.
        const AssetPreDownloader* preDownloader = AssetPreDownloader::Inst();
        if (!preDownloader) {
            // The waits grow by a second each time: 1, 2, 3 and so on.
            co_await WaitSeconds(wait++);
        } else if (const SceneObject* prototype =
                       preDownloader->GetDownloadRetryOverlayTemplateForPopupType(prompt.popupType)) {
            state.overlay = Instantiate(*prototype).GetComponent<DownloadRetryOverlay>();
            if (!state.overlay) {
                Log::Error("For some reason, our Inst didn't get initialized... why did this happen?");
                co_return;
            }
            state.overlay->DontDestroyOnLoad();
        } else {
            co_await WaitSeconds(kMissingTemplateWaitSeconds * ++prompt.retryAmount);
            state.currentMaxRetryValue = std::max(state.currentMaxRetryValue, ++prompt.retryAmount);
        }
    }
    state.overlay->GetTransform().SetAsLastSibling();
    state.overlay->UpdateDisplay(prompt);
}

void DownloadRetryOverlay::UpdateDisplay(const RetryPrompt& prompt) {
    const TypeState& state = Deref(StateOf(popupType));
    // With a limit of 5, counts of 0 to 4 still get the notification and 5 brings the popup.
    const bool isOutOfRetries = state.currentMaxRetryValue >= maxRetriesUntilForceShowMessage;
    // Once the popup has shown, later prompts for this overlay go to it too and never back to the
    // notification.
    const bool wantsPopup = prompt.showPopupUI || isShowingPopupErrorDisplay;
    const Callback answer{this, &DownloadRetryOverlay::SendResult};

    // An earlier Ignore answers for the player only when the retries have run out and no popup is
    // called for; before that the notification still shows.
    if (isOutOfRetries && !wantsPopup && state.hasEverIgnored) {
        SendResult(PopupResult::Ignore);
    } else if (isOutOfRetries || wantsPopup) {
        // The notification is silenced before the popup takes over, so that its countdown cannot
        // answer in the player's place.
        if (IsShowingNotificationUI()) {
            downloadFailedNotificationUI->ForceHideAndIgnore();
        }
        downloadFailedNotificationUI->ClearOnResultPressed();
        // Ignoring is offered when the popup came up because the retries ran out, and not when the
        // prompt itself demands the popup or blocks ignoring.
        downloadFailedPopupUI->Initialize(answer, prompt, !prompt.showPopupUI && !prompt.blockIgnoring);
        isShowingPopupErrorDisplay = true;
    } else {
        const int retries = std::max(state.currentMaxRetryValue, prompt.retryAmount);
        downloadFailedNotificationUI->Initialize(answer, prompt, retries,
                                                 std::max(maxRetriesUntilForceShowMessage, retries));
    }
}

void DownloadRetryOverlay::SendResult(PopupResult result) {
    TypeState& state = Deref(StateOf(popupType));
    state.currentMaxRetryValue = 0;
    if (result == PopupResult::Ignore) {
        state.hasEverIgnored = true;
        // A reset that is already running is left alone, so ignoring again does not lengthen the
        // time.
        if (state.resetIgnore.IsDone()) {
            state.resetIgnore = MecUtility::DoActionAfterDelay(static_cast<float>(waitTimeUntilResetIgnore),
                                                               [&state] { state.hasEverIgnored = false; });
        }
    }
    // The list is emptied now and called a frame later. A callback that reports a new failure thus
    // joins the next answer, and the copies held here do not depend on the overlay destroyed
    // below.
    MecUtility::DoActionAfterCertainAmountOfFrames(
        1, [callbacks = std::exchange(state.onPopupResult, {}), result] { callbacks(result); });
    // Whoever asked in this very frame has just been answered.
    state.display.Stop();
    // Cleared by hand so that the lookups stop finding this overlay and the next failure creates a
    // new one.
    state.overlay = nullptr;
    Destroy(&Object());
}

DownloadRetryOverlay* DownloadRetryOverlay::GetDownloadRetryOverlayInstForType(PopupTemplateType type) {
    return StateOf(type) ? StateOf(type)->overlay.Get() : nullptr;
}

DownloadRetryOverlay* DownloadRetryOverlay::GetFirstDisplayedOverlay(PopupTemplateType start) {
    for (int step = 0; step < kTypeCount; ++step) {
        // The remainder wraps the search round: with three types and a start of 2, it looks at 2,
        // 0 and 1.
        const auto type = static_cast<PopupTemplateType>((static_cast<int>(start) + step) % kTypeCount);
        if (DownloadRetryOverlay* overlay = GetDownloadRetryOverlayInstForType(type)) {
            return overlay;
        }
    }
    return nullptr;
}

int DownloadRetryOverlay::GetCurrentRetryValue(PopupTemplateType type) {
    // A value that is no type reads as no retries, where the display functions require a valid
    // one.
    return StateOf(type) ? StateOf(type)->currentMaxRetryValue : 0;
}

bool DownloadRetryOverlay::GetCurrentHasIgnoredValue(PopupTemplateType type) {
    return StateOf(type) && StateOf(type)->hasEverIgnored;
}

bool DownloadRetryOverlay::IsShowingPopupUI() const {
    return downloadFailedPopupUI && downloadFailedPopupUI->Object().ActiveSelf();
}

bool DownloadRetryOverlay::IsShowingNotificationUI() const {
    return downloadFailedNotificationUI && downloadFailedNotificationUI->Object().ActiveSelf();
}

bool DownloadRetryOverlay::CanPopupUIIgnore() const {
    // The popup's flag is true even before Initialize has run, so it counts only while the popup
    // shows.
    return IsShowingPopupUI() && downloadFailedPopupUI->CanShowIgnoreButton();
}

}  // namespace tsr
