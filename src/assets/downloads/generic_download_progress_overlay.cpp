/*
 * Shows one progress screen for downloads that are started elsewhere. AddDownloadableAssetToList
 * queues an operation and starts CreateAndShow, which makes the overlay from the pre-downloader's
 * template if there is none and runs ShowDownloads. That follows one operation after another until
 * the queue is empty, fades out and sets a timer that destroys the overlay. The queue, the
 * callbacks and the handles of the show and the timer live outside the object, because they are
 * needed before it exists and after it is gone.
 */
#include "assets/downloads/generic_download_progress_overlay.h"

#include <algorithm>

#include "assets/downloads/asset_pre_downloader.h"
#include "content/localization/localization_manager.h"
#include "core/routines/mec_utility.h"
#include "core/text/string_cache.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(GenericDownloadProgressOverlay, Component) {
    TSR_FIELD(progressBar);
    TSR_FIELD(progressText);
    TSR_FIELD(canvasGroup);
    TSR_FIELD(progressUpdateInterval);
    TSR_FIELD(startingDownloadLocKey);
    TSR_FIELD(finishedDownloadLocKey);
    TSR_FIELD(downloadSingluarProgressLocKey);
    TSR_FIELD(downloadProgressLocKey);
}

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeOutDelay = 0.25f;
// A download that starts within these five minutes finds the overlay still there and spares
// loading the template.
constexpr float kIdleSecondsUntilDestroyed = 300;
// As a start value this means to begin at what is shown now. Alpha and fill run from 0 to 1, so a
// negative number is free for it.
constexpr float kFromPresent = -1;

std::vector<ContentHandle> currentLoadQueue;
std::vector<Delegate<int()>> pendingDownloadCountCallbacks;
RoutineHandle downloadProgressUpdateHandle;
RoutineHandle destroyAfterNoLongerRequiredRoutine;

bool IsQueued(const ContentHandle& operation) {
    return std::ranges::count(currentLoadQueue, operation) > 0;
}

// One that has begun counts for a fifth of what it has left.
int64_t DisplayScore(const ContentHandle& operation) {
    const DownloadStatus status = operation.GetDownloadStatus();
    // An untouched download of 100 bytes scores 100, and one with 600 of 1000 bytes done scores
    // 400 / 5 = 80, so the untouched one is shown first.
    return (status.totalBytes - status.downloadedBytes) / (status.downloadedBytes > 0 ? 5 : 1);
}

}  // namespace

void GenericDownloadProgressOverlay::AddDownloadableAssetToList(const ContentHandle& operation) {
    if (!operation.IsDone() && !IsQueued(operation) && operation.GetDownloadStatus().totalBytes > 0) {
        // The operation is queued before the routine starts, because ShowDownloads ends as soon as
        // it finds the queue empty. A show that is already running is kept and picks it up.
        currentLoadQueue.push_back(operation);
        StartDownloadProgressHandle(false);
    }
}

RoutineHandle GenericDownloadProgressOverlay::StartDownloadProgressHandle(bool shouldOverwrite) {
    const SingletonPolicy policy = shouldOverwrite ? SingletonPolicy::Overwrite : SingletonPolicy::AbortAndUnpause;
    return downloadProgressUpdateHandle = Routines::RunSingleton(
               CreateAndShow(kFadeOutDelay), downloadProgressUpdateHandle, policy, {.segment = Segment::LateUpdate});
}

// The downloads go on and just their display ends. Follow sees after its current wait that its
// item has left the queue, and ShowDownloads then fades out as usual.
void GenericDownloadProgressOverlay::StopProgressUpdateRoutine() {
    currentLoadQueue.clear();
}

void GenericDownloadProgressOverlay::AddPendingDownloadCountCallback(const Delegate<int()>& callback) {
    // A callback that is added again moves to the end, where GetCurrentPendingDownloadCount gives
    // it the last word.
    RemovePendingDownloadCountCallback(callback);
    pendingDownloadCountCallbacks.push_back(callback);
}

void GenericDownloadProgressOverlay::RemovePendingDownloadCountCallback(const Delegate<int()>& callback) {
    std::erase(pendingDownloadCountCallbacks, callback);
}

int GenericDownloadProgressOverlay::GetCurrentPendingDownloadCount() {
    int count = Count(currentLoadQueue);
    // Works on a copy, so that a callback may remove itself. The last positive report replaces the
    // count: a queue of 2 and reports of 5, 0 and 3 give 3.
    for (const Delegate<int()>& callback : std::vector(pendingDownloadCountCallbacks)) {
        if (const int reported = callback(); reported > 0) {
            count = reported;
        }
    }
    return count;
}

std::optional<ContentHandle> GenericDownloadProgressOverlay::GetNextDownloadDisplayItem(
    std::vector<ContentHandle>& operations) {
    std::erase_if(operations, [](const ContentHandle& operation) { return operation.IsDone(); });
    if (operations.empty()) {
        return std::nullopt;
    }
    return *std::ranges::max_element(operations, {}, DisplayScore);
}

Routine GenericDownloadProgressOverlay::CreateAndShow(float fadeOutDelay) {
    // Must come first, or the timer of an earlier show could destroy the overlay during this one.
    StopDestroyAfterNoLongerRequiredRoutine();
    Ref<AssetPreDownloader> preDownloader;
    // Tries at once and then after waits of 1, 2, 3 seconds and so on, which is at about 0, 1, 3
    // and 6 seconds.
    for (float wait = 1;
         !(preDownloader = AssetPreDownloader::Inst()) || !preDownloader->HasGenericProgressOverlayReference();
         ++wait) {
        co_await WaitSeconds(wait);
    }
    if (!InstExists()) {
        const ContentHandle load = preDownloader->LoadGenericProgressOverlayReference();
        co_await WaitUntil([load] { return load.IsDone(); });
        const SceneObject* prototype =
            preDownloader ? preDownloader->GenericDownloadProgressOverlayTemplate() : nullptr;
        if (!prototype) {
            co_return;
        }
        _inst = Instantiate(*prototype).GetComponent<GenericDownloadProgressOverlay>();
        if (!_inst) {
            Log::Error("For some reason, our Inst didn't get initialized... why did this happen?");
            co_return;
        }
        _inst->canvasGroup->alpha = 0;
    }
    co_await _inst->ShowDownloads(fadeOutDelay);
}

Routine GenericDownloadProgressOverlay::ShowDownloads(float fadeOutDelay) {
    AnimateCanvasGroup(1, kFromPresent, kFadeSeconds, 0, TweenEaseType::easeOutCubic);
    progressText->SetText(LocalizationManager::Localize(startingDownloadLocKey));
    progressBar->SetFillAmount(0);
    // The queue is looked at afresh after each item, so downloads added meanwhile are shown too.
    while (const std::optional<ContentHandle> item = GetNextDownloadDisplayItem(currentLoadQueue)) {
        co_await Follow(*item);
    }
    AnimateProgressBar(1, kFromPresent, progressUpdateInterval, 0, TweenEaseType::easeOutCirc);
    progressText->SetText(LocalizationManager::Localize(finishedDownloadLocKey));
    AnimateCanvasGroup(0, kFromPresent, kFadeSeconds, fadeOutDelay, TweenEaseType::easeInCubic);
    DestroyAfterNoLongerRequired(kIdleSecondsUntilDestroyed);
}

// Taken by value, since the entry in the queue is erased while the routine still uses the handle.
Routine GenericDownloadProgressOverlay::Follow(ContentHandle item) {
    const std::string total = AssetPreDownloader::SizeString(item.GetDownloadStatus().totalBytes);
    int pendingCount = 0;
    // The first movement takes 0 seconds, so for a new item the bar jumps to its fraction; later
    // ones glide over one interval.
    for (float barSeconds = 0; IsQueued(item) && !item.IsDone(); barSeconds = progressUpdateInterval) {
        const DownloadStatus status = item.GetDownloadStatus();
        const float fraction = Clamp01(status.Percent());
        pendingCount = GetCurrentPendingDownloadCount();
        ShowProgress(ToText(fraction, "P1"), AssetPreDownloader::SizeString(status.downloadedBytes), total,
                     pendingCount);
        AnimateProgressBar(fraction, kFromPresent, barSeconds, 0, TweenEaseType::easeOutCirc);
        co_await WaitSeconds(progressUpdateInterval);
    }
    // Full progress is shown just between two items. After the last one ShowDownloads writes the
    // finished text, and after StopProgressUpdateRoutine there is nothing left to erase.
    if (std::erase(currentLoadQueue, item) > 0 && !currentLoadQueue.empty()) {
        AnimateProgressBar(1, kFromPresent, progressUpdateInterval, 0, TweenEaseType::easeOutCirc);
        ShowProgress("100%", total, total, pendingCount);
        co_await WaitSeconds(progressUpdateInterval);
    }
}

void GenericDownloadProgressOverlay::ShowProgress(std::string_view percent, std::string_view downloaded,
                                                  std::string_view total, int pendingCount) {
    const std::string& token = pendingCount < 2 ? downloadSingluarProgressLocKey : downloadProgressLocKey;
    progressText->SetText(ReplaceAll(DownloadTexts::Progress(token, percent, downloaded, total), "${Remaining}",
                                     StringCache::GetIntFormatted(pendingCount)));
}

RoutineHandle GenericDownloadProgressOverlay::AnimateCanvasGroup(float targetAlpha, float startAlpha, float duration,
                                                                 float delay, TweenEaseType easeType) {
    const auto apply = [this](float alpha) { canvasGroup->alpha = alpha; };
    const float from = startAlpha < 0 ? canvasGroup->alpha : startAlpha;
    // Otherwise two animations would write the alpha in the same frames.
    animateCanvasGroupRoutine.Stop();
    return animateCanvasGroupRoutine = Routines::Run(Animate(apply, from, targetAlpha, duration, delay, easeType));
}

RoutineHandle GenericDownloadProgressOverlay::AnimateProgressBar(float targetPercent, float startPercent,
                                                                 float duration, float delay, TweenEaseType easeType) {
    const auto apply = [this](float fill) { progressBar->SetFillAmount(fill); };
    const float from = startPercent < 0 ? progressBar->FillAmount() : startPercent;
    animateProgressBarRoutine.Stop();
    return animateProgressBarRoutine = Routines::Run(Animate(apply, from, targetPercent, duration, delay, easeType));
}

Routine GenericDownloadProgressOverlay::Animate(Delegate<void(float)> apply, float from, float to, float duration,
                                                float delay, TweenEaseType easeType) {
    apply(from);
    if (delay > 0) {
        co_await WaitSeconds(delay);
    }
    // A duration of 0 skips the loop, and with it the division, and lands on `to` at once. The
    // call after the loop is needed in the other cases too, because the loop can end short of the
    // final value.
    for (float elapsed = 0; elapsed < duration; elapsed += Clock::DeltaTime()) {
        apply(Lerp(from, to, Clamp01(EaseFunctions::AsDelegate(easeType)(elapsed / duration))));
        co_await NextFrame();
    }
    apply(to);
}

RoutineHandle GenericDownloadProgressOverlay::DestroyAfterNoLongerRequired(float destroyAfterSeconds) {
    StopDestroyAfterNoLongerRequiredRoutine();
    return destroyAfterNoLongerRequiredRoutine = MecUtility::DoActionAfterDelay(destroyAfterSeconds, &CleanUp);
}

void GenericDownloadProgressOverlay::StopDestroyAfterNoLongerRequiredRoutine() {
    destroyAfterNoLongerRequiredRoutine.Stop();
}

void GenericDownloadProgressOverlay::CleanUp() {
    // The instance is cleared before the destruction, so that a show that starts next does not
    // take up an overlay that is on its way out.
    if (const Ref<GenericDownloadProgressOverlay> overlay = std::exchange(_inst, nullptr)) {
        Destroy(&overlay->Object());
    }
}

}  // namespace tsr
