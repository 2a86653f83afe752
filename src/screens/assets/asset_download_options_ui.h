#pragma once

#include <string>

#include "assets/downloads/asset_pre_downloader.h"
#include "assets/downloads/download_texts.h"

namespace tsr::engine {
class CanvasGroup;
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

class TSRButton;

// The panel of the options screen from which the player downloads everything ahead of need.
class AssetDownloadOptionsUI : public Component {
public:
    using State = AssetPreDownloader::State;

    void UpdateUI(State state);

    // Asks first when a large download would go over mobile data.
    void OnStartDownloadButtonPressed();
    void OnStartDownloadButtonPressed_TestMobile();
    void OnStopDownloadButtonPressed();
    void ClearAssetCache();

private:
    TSR_REFLECTED(AssetDownloadOptionsUI);

    void OnEnable() override;
    void OnDisable() override;

    void UpdateDeveloperPart(State state) const;
    void UpdateSizeText() const;
    Routine UpdateInitProgress();
    Routine UpdateDownloadProgress();

    Ref<CanvasGroup> canvasGroup;

    Ref<SceneObject> waitingUI;
    Ref<FilledGraphic> initProgressBar;
    Ref<Label> initProgressText;

    Ref<SceneObject> startDownloadUI;
    Ref<TSRButton> downloadAssetsButton;
    Ref<Label> totalDownloadSizeText;
    std::string downloadSizeLocKey = "UI_DownloadAssets_DownloadSize";
    Ref<CanvasGroup> startDownloadCanvasGroup;
    float waitingOpacity = 0.2f;
    Ref<SceneObject> connectionAvailableDownloadUI, noConnectionDownloadUI;

    Ref<SceneObject> progressUI;
    Ref<FilledGraphic> progressBar;
    Ref<Label> progressText;
    Ref<SceneObject> stopDownloadUI;
    Ref<TSRButton> stopDownloadButton;
    float progressUpdateInterval = 0.1f;
    std::string startingDownloadLocKey = DownloadTexts::kStarting;
    std::string downloadProgressLocKey = DownloadTexts::kProgress;
    std::string stopDownloadLocKey = "UI_DownloadAssets_StopDownloadButton";
    std::string stoppingDownloadLocKey = "UI_DownloadAssets_StoppingDownload";
    Ref<Label> stopDownloadLabel;

    Ref<SceneObject> completedUI, unavailableUI;

    bool forceDebugOn = false;  // Counts only in a developer build.
    Ref<SceneObject> debugUI, testMobileDownloadUI;
    Ref<TSRButton> clearCacheButton;
    Ref<Label> stateText, downloadedLabelCountText;

    RoutineHandle progressUpdateRoutine;
};

// The two buttons of the platform's games service, of which the options screen shows one.
struct LoginButtonOptions : Component {
    Ref<SceneObject> Login, Logout;
};

}  // namespace tsr
