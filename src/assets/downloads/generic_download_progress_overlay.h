#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/downloads/download_texts.h"
#include "core/components/singleton_behaviour.h"
#include "core/math/ease_functions.h"
#include "engine/content/handle.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class CanvasGroup;
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

// Shows content that is downloaded on demand: one download at a time, and how many are left. It makes itself when
// there is something to show.
class GenericDownloadProgressOverlay : public SingletonBehaviour<GenericDownloadProgressOverlay> {
public:
    // Passes over a load that has ended, or that has nothing to download.
    static void AddDownloadableAssetToList(const ContentHandle& operation);
    static RoutineHandle StartDownloadProgressHandle(bool shouldOverwrite);
    static void StopProgressUpdateRoutine();

    // The last callback that counts any download overrides the length of the overlay's own list.
    static void AddPendingDownloadCountCallback(const Delegate<int()>& callback);
    static void RemovePendingDownloadCountCallback(const Delegate<int()>& callback);
    static int GetCurrentPendingDownloadCount();
    // Drops those that have ended, and picks the one that will take longest.
    static std::optional<ContentHandle> GetNextDownloadDisplayItem(std::vector<ContentHandle>& operations);

    static RoutineHandle DestroyAfterNoLongerRequired(float destroyAfterSeconds);
    static void StopDestroyAfterNoLongerRequiredRoutine();
    static void CleanUp();

    // A negative start means the present value.
    RoutineHandle AnimateCanvasGroup(float targetAlpha, float startAlpha, float duration, float delay,
                                     TweenEaseType easeType);
    RoutineHandle AnimateProgressBar(float targetPercent, float startPercent, float duration, float delay,
                                     TweenEaseType easeType);

private:
    TSR_REFLECTED(GenericDownloadProgressOverlay);

    static Routine CreateAndShow(float fadeOutDelay);
    Routine ShowDownloads(float fadeOutDelay);
    Routine Follow(ContentHandle item);
    void ShowProgress(std::string_view percent, std::string_view downloaded, std::string_view total, int pendingCount);
    Routine Animate(Delegate<void(float)> apply, float from, float to, float duration, float delay,
                    TweenEaseType easeType);

    Ref<FilledGraphic> progressBar;
    Ref<Label> progressText;
    Ref<CanvasGroup> canvasGroup;
    float progressUpdateInterval = 0.25f;
    std::string startingDownloadLocKey = DownloadTexts::kStarting;
    std::string finishedDownloadLocKey = "Manual_Android_notification_download_complete";
    std::string downloadSingluarProgressLocKey = DownloadTexts::kProgress;
    std::string downloadProgressLocKey = "UI_DownloadAssets_ProgressWithRemainingFiles";
    RoutineHandle animateCanvasGroupRoutine, animateProgressBarRoutine;
};

}  // namespace tsr
