/*
 * Takes the assets of a key set from not yet measured to downloaded and cached, as a machine of
 * states. Initialise and VerifyDownload start the size routine, StartDownload the download
 * routine, and each start replaces a run of the same kind still going. GetState initialises on
 * demand, so merely asking can begin the work. SetState tells the listeners, while Reinitialise
 * and ClearAssetCache reset the state directly, so listeners do not hear of Uninitialised. The
 * popups come from templates loaded ahead, and showing one returns false until its template has
 * arrived.
 */
#include "assets/downloads/asset_pre_downloader.h"

#include "assets/downloads/build_report.h"
#include "content/ui_requests.h"
#include "engine/content/remote_content.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/format.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {

TSR_ENUM(AssetPreDownloader::State, Uninitialised, Initialising, Ready, Downloading, Verifying, AllCached, Unavailable);
TSR_ENUM(AssetPreDownloader::DownloadSizeMethod, AllAtOnce, AddIndividualKeys);
TSR_ENUM(AssetPreDownloader::DownloadMethod, AllAtOnce, KeyByKey);

TSR_TYPE(DownloadKeyInfo) {
    TSR_FIELD(keyAssetGUID);
}

TSR_TYPE(AssetPreDownloadKeySet) {
    TSR_FIELD(keys);
}

TSR_TYPE(AssetPreDownloader, Component) {
    TSR_FIELD(oneTimePopupTemplateReference);
    TSR_FIELD(mobileDownloadConfirmationTemplateReference);
    TSR_FIELD(progressOverlayTemplateReference);
    TSR_FIELD(genericProgressOverlayTemplateReference);
    TSR_FIELD(downloadFailedOverlayTemplate);
    TSR_FIELD(awsRequestFailedOverlayTemplate);
    TSR_FIELD(contentInitFailedOverlayTemplate);
    TSR_FIELD(downloadSizeMethod);
    TSR_FIELD(downloadMethod);
    TSR_FIELD(maxKeysPerDownloadRequest);
    TSR_FIELD(filesToExcludeInKeyGeneration);
    TSR_FIELD(initialiseInMainMenu);
    TSR_FIELD(oneTimePopupEnabled);
    TSR_FIELD(keySetAsset);
    TSR_FIELD(parsedBuildReport).Optional();
}

namespace {

// Null until it has arrived.
const SceneObject* LoadedTemplate(const AssetReference& reference) {
    return reference.LoadedAsset().As<SceneObject>();
}

// A failed operation is released first, so that the reference is no longer valid and loads again.
// One that is loading or loaded keeps its operation, and an unset reference starts nothing.
ContentHandle BeginLoadAssetReference(const AssetReferenceOf<SceneObject>& reference) {
    if (reference.Operation().Status() == ContentStatus::Failed) {
        reference.ReleaseAsset();
    }
    if (reference.IsSet() && !reference.IsValid()) {
        reference.Load();
    }
    return reference.Operation();
}

}  // namespace

AssetPreDownloader::State AssetPreDownloader::GetState() {
    Initialise();
    return state;
}

void AssetPreDownloader::SetState(State value) {
    // Setting the same state again does nothing. A real change drops a pending abort, so it cannot
    // carry over, and is stored before the listeners run, so they read the new state.
    if (std::exchange(state, value) != value) {
        abortDownload = false;
        onStateChange(value);
    }
}

void AssetPreDownloader::Initialise() {
    if (state != State::Uninitialised) {
        return;
    }
    BeginLoadAssetReference(oneTimePopupTemplateReference);
    BeginLoadAssetReference(mobileDownloadConfirmationTemplateReference);
    BeginLoadAssetReference(progressOverlayTemplateReference);
    lastInitialisationTime = Clock::Time();
    // A download still running is taken up as it is, without measuring sizes first.
    if (!downloadHandle.IsDone()) {
        SetState(State::Downloading);
        return;
    }
    SetState(State::Initialising);
    StartSizeRoutine();
}

void AssetPreDownloader::Reinitialise() {
    // While Initialising, the measurement under way is left to finish, and in AllCached the state
    // stays; in both cases Initialise returns at once.
    if (state != State::Initialising && state != State::AllCached) {
        state = State::Uninitialised;
    }
    Initialise();
}

void AssetPreDownloader::VerifyDownload() {
    SetState(State::Verifying);
    StartSizeRoutine();
}

void AssetPreDownloader::StartSizeRoutine() {
    const bool byKey = downloadSizeMethod == DownloadSizeMethod::AddIndividualKeys;
    getDownloadSizeRoutine =
        Routines::RunSingleton(byKey ? UpdateDownloadSizeByIndividualKeys() : UpdateDownloadSizeSingleQuery(),
                               getDownloadSizeRoutine, SingletonPolicy::Overwrite);
}

void AssetPreDownloader::StartDownload() {
    // SetState clears this only on a change of state, so a restart while already Downloading would
    // otherwise keep the old abort.
    abortDownload = false;
    SetState(State::Downloading);
    if (const SceneObject* overlay = LoadedTemplate(progressOverlayTemplateReference);
        overlay && !progressOverlayInstance) {
        progressOverlayInstance = &Instantiate(*overlay);
    }
    downloadRoutine = Routines::RunSingleton(CanCancelDownloads() ? DownloadKeyByKey() : DownloadSingleRequest(),
                                             downloadRoutine, SingletonPolicy::Overwrite);
}

bool AssetPreDownloader::StopDownload() {
    if (GetState() != State::Downloading || !CanCancelDownloads()) {
        return false;
    }
    // Only a request: the state stays Downloading here, and true means that the request was noted.
    abortDownload = true;
    return true;
}

void AssetPreDownloader::ClearAssetCache() {
    RemoteContent::ClearCache();
    // The sizes describe the cache just cleared, and would have IsAssetDownloaded report assets
    // that are gone. Setting the state by hand also gets past AllCached, which Reinitialise would
    // not.
    downloadSizesPerKey.Clear();
    verifySizesPerKey.Clear();
    state = State::Uninitialised;
    Initialise();
}

float AssetPreDownloader::InitProgress() const {
    const int keyCount = keySetAsset ? Count(keySetAsset->keys) : 0;
    return keyCount > 0 ? static_cast<float>(numKeySizesComplete) / keyCount : 0;
}

int64_t AssetPreDownloader::DownloadedBytes() const {
    return CanCancelDownloads() ? cumulativeDownloadedBytes
                                : GetDownloadStatus().value_or(DownloadStatus()).downloadedBytes;
}

std::optional<DownloadStatus> AssetPreDownloader::GetDownloadStatus() const {
    if (downloadMethod != DownloadMethod::AllAtOnce || downloadHandle.IsDone()) {
        return std::nullopt;
    }
    return downloadHandle.GetDownloadStatus();
}

bool AssetPreDownloader::CanCancelCurrentDownload() {
    return CanCancelDownloads() && GetState() == State::Downloading && !abortDownload;
}

std::optional<DateTime> AssetPreDownloader::LastDownloadCompletionTime() {
    return DateTime::Parse(Preferences::GetString(kLastDownloadCompletionTimeKey));
}

// The upper limits of KB and MB are inclusive: 1023 bytes stay in B, 1024 become 1 KB, and exactly
// 1 MB is still shown as 1024 in KB.
std::string AssetPreDownloader::SizeString(int64_t bytes) {
    constexpr int64_t kKB = 1024, kMB = kKB * kKB, kGB = kMB * kKB;
    const auto in = [bytes](int64_t unit) { return static_cast<float>(bytes) / static_cast<float>(unit); };
    if (bytes < kKB) {
        return Format("{0} B", bytes);
    }
    if (bytes <= kMB) {
        return Format("{0:N0} KB", in(kKB));
    }
    if (bytes <= kGB) {
        // Fewer decimals as the number grows: 5.25 MB, 52.5 MB, 525 MB.
        return Format(bytes <= 10 * kMB ? "{0:N2} MB" : bytes <= 100 * kMB ? "{0:N1} MB" : "{0:N0} MB", in(kMB));
    }
    return Format("{0:N2} GB", in(kGB));
}

bool AssetPreDownloader::IsAssetDownloaded(const std::string& assetGUID, int64_t* downloadSize) const {
    const SizeTable& sizes = downloadSizesPerKey.Contains(assetGUID) ? downloadSizesPerKey : verifySizesPerKey;
    const int64_t size = sizes.GetOr(assetGUID);
    if (downloadSize) {
        *downloadSize = size;
    }
    // A GUID in neither table is unknown, not downloaded, so the size by itself does not decide. A
    // known one with nothing left to fetch counts as downloaded.
    return sizes.Contains(assetGUID) && size <= 0;
}

void AssetPreDownloader::SetAssetDownloaded(const std::string& assetGUID, int64_t remainingBytes) {
    if (!assetGUID.empty()) {
        // Both tables are written so that they agree; 0 remaining bytes marks the asset as
        // downloaded.
        downloadSizesPerKey[assetGUID] = remainingBytes;
        verifySizesPerKey[assetGUID] = remainingBytes;
    }
}

bool AssetPreDownloader::ShowOneTimePopup() {
    const SceneObject* popup = LoadedTemplate(oneTimePopupTemplateReference);
    Canvas* canvas = ui_requests::UICanvas();
    if (oneTimePopupInstance || !popup || !canvas) {
        return false;
    }
    oneTimePopupInstance = &Instantiate(*popup, &canvas->GetTransform());
    // Stored only once the popup has been created, so a call that came too early can be repeated.
    SetShownOneTimePopup(true);
    return true;
}

bool AssetPreDownloader::ShowMobileDownloadConfirmation(Transform* parent) {
    const SceneObject* confirmation = LoadedTemplate(mobileDownloadConfirmationTemplateReference);
    if (!confirmation || !parent) {
        return false;
    }
    mobileDownloadConfirmationInstance = &Instantiate(*confirmation, parent);
    return true;
}

bool AssetPreDownloader::ShowingOneTimePopup() {
    return Inst() && Inst()->oneTimePopupInstance;
}

bool AssetPreDownloader::ShownOneTimePopup() {
    return Preferences::GetInt(kShownOneTimePopupKey) > 0;
}

void AssetPreDownloader::SetShownOneTimePopup(bool shown) {
    Preferences::SetInt(kShownOneTimePopupKey, shown ? 1 : 0);
}

// These templates are returned as they are, without a load that might fail for the same reason as
// the download. Other types give null.
const SceneObject* AssetPreDownloader::GetDownloadRetryOverlayTemplateForPopupType(PopupTemplateType type) const {
    switch (type) {
        case PopupTemplateType::Download: return downloadFailedOverlayTemplate;
        case PopupTemplateType::WebRequest: return awsRequestFailedOverlayTemplate;
        case PopupTemplateType::AddressablesInitFailed: return contentInitFailedOverlayTemplate;
        default: return nullptr;
    }
}

// Initialise does not load this template, so the caller starts it here and waits on the handle;
// until it has arrived GenericDownloadProgressOverlayTemplate is null.
ContentHandle AssetPreDownloader::LoadGenericProgressOverlayReference() {
    return BeginLoadAssetReference(genericProgressOverlayTemplateReference);
}

const SceneObject* AssetPreDownloader::GenericDownloadProgressOverlayTemplate() const {
    return LoadedTemplate(genericProgressOverlayTemplateReference);
}

void AssetPreDownloader::OnDestroy() {
    oneTimePopupTemplateReference.ReleaseAsset();
    mobileDownloadConfirmationTemplateReference.ReleaseAsset();
    progressOverlayTemplateReference.ReleaseAsset();
    genericProgressOverlayTemplateReference.ReleaseAsset();
}

}  // namespace tsr
