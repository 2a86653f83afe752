#pragma once

#include <string>

#include "assets/downloads/asset_pre_downloader.h"
#include "assets/downloads/download_texts.h"
#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class FilledGraphic;
class Label;
}  // namespace tsr::engine

namespace tsr {

// Tells the player, once on each device, that everything can be downloaded ahead of need.
class AssetDownloadPopupUI : public OssaBehaviour {
public:
    void UpdateUI(AssetPreDownloader::State state);
    void Close() { Destroy(&Object()); }

private:
    TSR_REFLECTED(AssetDownloadPopupUI);

    void OnEnable() override;
    void OnDisable() override;

    Ref<SceneObject> startFromOptionsText, checkDownloadFromOptionsText;
};

// Asks before a large download over mobile data.
class MobileDownloadConfirmationUI : public OssaBehaviour {
public:
    void OnConfirmButtonPressed();
    void OnCancelButtonPressed() { Destroy(&Object()); }

private:
    TSR_REFLECTED(MobileDownloadConfirmationUI);

    void OnStart() override;

    Ref<Label> messageText;
};

// Shows the download of everything over whatever screen is up, and goes when that ends.
class AssetDownloadProgressOverlay : public SingletonBehaviour<AssetDownloadProgressOverlay> {
public:
    void UpdateUI(AssetPreDownloader::State state);

private:
    TSR_REFLECTED(AssetDownloadProgressOverlay);

    void OnEnable() override;
    void OnDisable() override;
    Routine UpdateProgress();

    Ref<FilledGraphic> progressBar;
    Ref<Label> progressText;
    float progressUpdateInterval = 0.1f;
    std::string startingDownloadLocKey = DownloadTexts::kStarting;
    std::string downloadProgressLocKey = DownloadTexts::kProgress;
    RoutineHandle progressUpdateRoutine;
};

}  // namespace tsr
