/*
 * Drives three pieces of UI from the state and figures of AssetPreDownloader. The popup and the
 * progress overlay listen to its onStateChange from OnEnable to OnDisable, so each subscription
 * has to be undone with the same object and method. The mobile data prompt only reads the total
 * size once and, if the player confirms, starts the download. The overlay also polls the byte
 * counts in a routine of its own, because the event tells of states and not of progress.
 */
#include "screens/assets/asset_download_popups.h"

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

using State = AssetPreDownloader::State;

TSR_TYPE(AssetDownloadPopupUI, OssaBehaviour) {
    TSR_FIELD(startFromOptionsText);
    TSR_FIELD(checkDownloadFromOptionsText);
    TSR_METHOD(Close);
}

TSR_TYPE(MobileDownloadConfirmationUI, OssaBehaviour) {
    TSR_FIELD(messageText);
    TSR_METHOD(OnConfirmButtonPressed);
    TSR_METHOD(OnCancelButtonPressed);
}

TSR_TYPE(AssetDownloadProgressOverlay, Component) {
    TSR_FIELD(progressBar);
    TSR_FIELD(progressText);
    TSR_FIELD(progressUpdateInterval);
    TSR_FIELD(startingDownloadLocKey);
    TSR_FIELD(downloadProgressLocKey);
}

void AssetDownloadPopupUI::OnEnable() {
    // The event reports only changes, so the present state has to be read once or the texts would
    // stay as they were until the next one.
    UpdateUI(AssetPreDownloader::Inst()->GetState());
    AssetPreDownloader::onStateChange += {this, &AssetDownloadPopupUI::UpdateUI};
}

void AssetDownloadPopupUI::OnDisable() {
    AssetPreDownloader::onStateChange -= {this, &AssetDownloadPopupUI::UpdateUI};
}

void AssetDownloadPopupUI::UpdateUI(State state) {
    // The two texts never show together, and a state named in neither condition hides both.
    startFromOptionsText->SetActive(state == State::Uninitialised || state == State::Initialising ||
                                    state == State::Ready);
    checkDownloadFromOptionsText->SetActive(state == State::Downloading);
}

void MobileDownloadConfirmationUI::OnStart() {
    // The size may not be known yet. The message is then worded without one, and it is not updated
    // later.
    if (const std::optional<int64_t> total = AssetPreDownloader::Inst()->totalDownloadSizeInBytes) {
        messageText->SetText(
            LocalizationManager::LocalizeAndReplace("UI_DownloadAssets_MobileDownloadCheck", "${Size}",
                                                    fmt::format("<b>{}</b>", AssetPreDownloader::SizeString(*total))));
    } else {
        messageText->SetText(LocalizationManager::Localize("UI_DownloadAssets_MobileDownloadCheck_NoSize"));
    }
}

void MobileDownloadConfirmationUI::OnConfirmButtonPressed() {
    AssetPreDownloader::Inst()->StartDownload();
    Destroy(&Object());
}

void AssetDownloadProgressOverlay::OnEnable() {
    // The overlay has to be enabled with the download already running, since UpdateProgress leaves
    // its loop at once in any other state.
    AssetPreDownloader::onStateChange += {this, &AssetDownloadProgressOverlay::UpdateUI};
    progressUpdateRoutine = StartRoutine(UpdateProgress());
}

void AssetDownloadProgressOverlay::OnDisable() {
    AssetPreDownloader::onStateChange -= {this, &AssetDownloadProgressOverlay::UpdateUI};
    progressUpdateRoutine.Stop();
}

void AssetDownloadProgressOverlay::UpdateUI(State state) {
    // Every change to a state other than Downloading takes the overlay away, whatever ended the
    // download.
    if (state != State::Downloading) {
        Destroy(&Object());
    }
}

Routine AssetDownloadProgressOverlay::UpdateProgress() {
    const Ref<AssetPreDownloader> downloader = AssetPreDownloader::Inst();
    progressText->SetText(LocalizationManager::Localize(startingDownloadLocKey));
    progressBar->SetFillAmount(0);
    while (downloader->GetState() == State::Downloading) {
        co_await WaitSeconds(progressUpdateInterval);
        // An unknown total counts as 0 and skips the update, which keeps the starting text up and
        // avoids a division by zero.
        if (const int64_t total = downloader->totalDownloadSizeInBytes.value_or(0); total > 0) {
            // Both counts are cast before the division, as whole numbers would give 0 until the
            // end. With 50 of 200 bytes the fraction is 0.25 and a quarter of the bar is filled.
            const float fraction = static_cast<float>(downloader->DownloadedBytes()) / static_cast<float>(total);
            progressText->SetText(DownloadTexts::Progress(downloadProgressLocKey, ToText(fraction, "P1"),
                                                          AssetPreDownloader::SizeString(downloader->DownloadedBytes()),
                                                          AssetPreDownloader::SizeString(total)));
            progressBar->SetFillAmount(fraction);
        }
    }
}

}  // namespace tsr
