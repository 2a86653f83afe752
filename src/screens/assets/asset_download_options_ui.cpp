/*
 * Drives the panel for downloading assets ahead of need, with AssetPreDownloader holding the
 * state. While enabled, the panel listens to onStateChange, and UpdateUI redraws every part for
 * the new state and starts the progress routine that fits it. The buttons only send requests to
 * the downloader; the panel changes when the state does, apart from the label that reports a stop
 * under way.
 */
#include "screens/assets/asset_download_options_ui.h"

#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AssetDownloadOptionsUI, Component) {
    TSR_FIELD(canvasGroup);
    TSR_FIELD(waitingUI);
    TSR_FIELD(initProgressBar);
    TSR_FIELD(initProgressText);
    TSR_FIELD(startDownloadUI);
    TSR_FIELD(downloadAssetsButton);
    TSR_FIELD(totalDownloadSizeText);
    TSR_FIELD(downloadSizeLocKey);
    TSR_FIELD(startDownloadCanvasGroup);
    TSR_FIELD(waitingOpacity);
    TSR_FIELD(connectionAvailableDownloadUI);
    TSR_FIELD(noConnectionDownloadUI);
    TSR_FIELD(progressUI);
    TSR_FIELD(progressBar);
    TSR_FIELD(progressText);
    TSR_FIELD(stopDownloadUI);
    TSR_FIELD(stopDownloadButton);
    TSR_FIELD(progressUpdateInterval);
    TSR_FIELD(startingDownloadLocKey);
    TSR_FIELD(downloadProgressLocKey);
    TSR_FIELD(stopDownloadLocKey);
    TSR_FIELD(stoppingDownloadLocKey);
    TSR_FIELD(stopDownloadLabel);
    TSR_FIELD(completedUI);
    TSR_FIELD(unavailableUI);
    TSR_FIELD(forceDebugOn);
    TSR_FIELD(debugUI);
    TSR_FIELD(clearCacheButton);
    TSR_FIELD(stateText);
    TSR_FIELD(testMobileDownloadUI);
    TSR_FIELD(downloadedLabelCountText);
    TSR_METHOD(OnStartDownloadButtonPressed);
    TSR_METHOD(OnStartDownloadButtonPressed_TestMobile);
    TSR_METHOD(OnStopDownloadButtonPressed);
    TSR_METHOD(ClearAssetCache);
}

TSR_TYPE(LoginButtonOptions, Component) {
    TSR_FIELD(Login);
    TSR_FIELD(Logout);
}

namespace {

constexpr float kSecondsUntilSizesAreStale = 300;
// Ten mebibytes, 10485760 bytes; a download of exactly this size already counts as large.
constexpr int64_t kLargeDownloadBytes = 10 * 1024 * 1024;
// Beyond this share the total has plainly been wrong.
constexpr float kMaxPlausibleFraction = 1.01f;

// Dereferences the singleton without a check, so it must exist before the panel is enabled.
AssetPreDownloader& PreDownloader() {
    return *AssetPreDownloader::Inst();
}

// An unknown count becomes empty text rather than 0.
std::string CountText(std::optional<int64_t> count) {
    return count ? std::to_string(*count) : std::string();
}

}  // namespace

void AssetDownloadOptionsUI::OnEnable() {
    // Sizes measured more than five minutes ago are fetched again. This comes before UpdateUI, so
    // the first drawing shows the state that Reinitialise leaves; changes after that arrive
    // through the subscription.
    if (Clock::Time() - PreDownloader().LastInitialisationTime() > kSecondsUntilSizesAreStale) {
        PreDownloader().Reinitialise();
    }
    UpdateUI(PreDownloader().GetState());
    AssetPreDownloader::onStateChange += {this, &AssetDownloadOptionsUI::UpdateUI};
}

// Undoes OnEnable: a handler left behind would redraw a disabled panel, and a second enabling
// would add it twice.
void AssetDownloadOptionsUI::OnDisable() {
    AssetPreDownloader::onStateChange -= {this, &AssetDownloadOptionsUI::UpdateUI};
    progressUpdateRoutine.Stop();
}

void AssetDownloadOptionsUI::UpdateUI(State state) {
    using enum AssetPreDownloader::State;
    // Stopped on every change of state, so two routines never write to the bars at once.
    progressUpdateRoutine.Stop();
    const bool isWaiting = state == Uninitialised || state == Initialising || state == Verifying;

    // The start part stays visible while the downloader is still preparing, dimmed to
    // waitingOpacity and with its button off, and becomes usable at Ready.
    startDownloadUI->SetActive(isWaiting || state == Ready);
    progressUI->SetActive(state == Downloading);
    completedUI->SetActive(state == AllCached);
    waitingUI->SetActive(isWaiting);
    stopDownloadUI->SetActive(PreDownloader().CanCancelDownloads());
    unavailableUI->SetActive(state == Unavailable);
    connectionAvailableDownloadUI->SetActive(Device::Get().IsOnline());
    noConnectionDownloadUI->SetActive(!Device::Get().IsOnline());
    canvasGroup->SetInteractable(!isWaiting && state != Unavailable);
    downloadAssetsButton->SetInteractable(state == Ready);
    startDownloadCanvasGroup->alpha = isWaiting ? waitingOpacity : 1;
    // Puts the normal text back after OnStopDownloadButtonPressed has replaced it.
    stopDownloadLabel->SetText(LocalizationManager::Localize(stopDownloadLocKey));
    UpdateDeveloperPart(state);
    UpdateSizeText();

    if (state == Initialising || state == Verifying) {
        progressUpdateRoutine = StartRoutine(UpdateInitProgress());
    } else if (state == Downloading) {
        progressUpdateRoutine = StartRoutine(UpdateDownloadProgress());
    }
}

// Shows the state name and debug controls only when both the build and the switch allow it. The
// clear button's lock does not depend on that: it is off during a download and when downloads are
// unavailable.
void AssetDownloadOptionsUI::UpdateDeveloperPart(State state) const {
    const bool isShown = kDeveloperBuild && forceDebugOn;
    stateText->SetText(isShown ? std::string(EnumName(state)) : "");
    debugUI->SetActive(isShown);
    testMobileDownloadUI->SetActive(isShown);
    clearCacheButton->SetInteractable(state != State::Downloading && state != State::Unavailable);
}

// While the total is unknown the text is emptied, so no size from an earlier state lingers.
void AssetDownloadOptionsUI::UpdateSizeText() const {
    const std::optional<int64_t> total = PreDownloader().totalDownloadSizeInBytes;
    totalDownloadSizeText->SetText(
        total ? LocalizationManager::Localize(downloadSizeLocKey) + "\n" + AssetPreDownloader::SizeString(*total) : "");
}

Routine AssetDownloadOptionsUI::UpdateInitProgress() {
    initProgressText->SetText("");
    initProgressBar->SetFillAmount(0);
    // Polls only during Initialising. In Verifying the condition fails at once, so the routine
    // just clears the text and the bar.
    while (PreDownloader().GetState() == State::Initialising) {
        co_await WaitSeconds(progressUpdateInterval);
        initProgressText->SetText(ToText(PreDownloader().InitProgress(), "P1"));
        initProgressBar->SetFillAmount(PreDownloader().InitProgress());
    }
}

Routine AssetDownloadOptionsUI::UpdateDownloadProgress() {
    progressText->SetText(LocalizationManager::Localize(startingDownloadLocKey));
    progressBar->SetFillAmount(0);
    while (PreDownloader().GetState() == State::Downloading) {
        // Checked again on each pass, since whether the current download can be cancelled may
        // change without a change of state.
        stopDownloadButton->SetInteractable(PreDownloader().CanCancelCurrentDownload());
        co_await WaitSeconds(progressUpdateInterval);
        const AssetPreDownloader& downloader = PreDownloader();
        const int64_t total = downloader.totalDownloadSizeInBytes.value_or(0);
        // Avoids dividing by zero; until a total is known the starting text and empty bar stay.
        // The wait at the top of the loop still runs, so this does not spin.
        if (total <= 0) {
            continue;
        }
        const float fraction = static_cast<float>(downloader.DownloadedBytes()) / static_cast<float>(total);
        // A share of 1.005 is still shown as it is, allowing for small differences in size. At
        // 1.05 the percentage and the total turn into question marks, while the bytes downloaded
        // so far are still given.
        const bool isPlausible = fraction <= kMaxPlausibleFraction;
        progressText->SetText(DownloadTexts::Progress(downloadProgressLocKey,
                                                      isPlausible ? ToText(fraction, "P1") : "?? %",
                                                      AssetPreDownloader::SizeString(downloader.DownloadedBytes()),
                                                      isPlausible ? AssetPreDownloader::SizeString(total) : "??"));
        progressBar->SetFillAmount(fraction);
        downloadedLabelCountText->SetText(fmt::format("{} labels of {}", CountText(downloader.downloadedKeyCount),
                                                      CountText(downloader.downloadableKeyCount)));
    }
}

void AssetDownloadOptionsUI::OnStartDownloadButtonPressed() {
    // An unknown size falls back to the limit itself and so counts as large: on mobile data the
    // player is asked rather than surprised. A known 4 MiB starts at once on any connection.
    const bool isLarge = PreDownloader().totalDownloadSizeInBytes.value_or(kLargeDownloadBytes) >= kLargeDownloadBytes;
    if (isLarge && Device::Get().reachability == Reachability::CarrierData) {
        OnStartDownloadButtonPressed_TestMobile();
    } else {
        PreDownloader().StartDownload();
    }
}

// Asks whatever the size or connection, which lets the debug control try the question without
// mobile data. It also serves the normal button once that has found a large download on carrier
// data.
void AssetDownloadOptionsUI::OnStartDownloadButtonPressed_TestMobile() {
    Canvas* canvas = GetComponentInParent<Canvas>();
    // False means that no confirmation was shown, so the download starts directly. When one is
    // shown, nothing is started here. The root canvas is passed instead of the panel's own, or
    // null when there is no canvas above.
    if (!PreDownloader().ShowMobileDownloadConfirmation(canvas ? &canvas->RootCanvas().GetTransform() : nullptr)) {
        PreDownloader().StartDownload();
    }
}

void AssetDownloadOptionsUI::OnStopDownloadButtonPressed() {
    PreDownloader().StopDownload();
    // Tells the player that the stop is under way; the text stays until the next UpdateUI.
    stopDownloadLabel->SetText(LocalizationManager::Localize(stoppingDownloadLocKey));
}

void AssetDownloadOptionsUI::ClearAssetCache() {
    PreDownloader().ClearAssetCache();
}

}  // namespace tsr
