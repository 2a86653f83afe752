#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/retry_overlay.h"
#include "core/components/singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/time/date_time.h"

namespace tsr {

class ParsedContentBuildReport;

// A key or label whose dependencies make one unit of download.
struct DownloadKeyInfo {
    std::string keyAssetGUID;
};

// All that the player can download ahead of need.
struct AssetPreDownloadKeySet {
    std::vector<DownloadKeyInfo> keys;
};

// Downloads the remote content ahead of need, knows how much of each asset is still missing, and keeps the templates of
// the download screens and the retry overlays.
class AssetPreDownloader : public SingletonBehaviour<AssetPreDownloader> {
public:
    enum class State { Uninitialised, Initialising, Ready, Downloading, Verifying, AllCached, Unavailable };
    enum class DownloadSizeMethod { AllAtOnce, AddIndividualKeys };
    enum class DownloadMethod { AllAtOnce, KeyByKey };
    using SizeTable = OrderedMap<std::string, int64_t>;

    static inline Event<State> onStateChange;

    // Asking starts the first size query.
    State GetState();
    void Initialise();
    // Asks for the sizes again, unless that is under way or nothing is missing.
    void Reinitialise();
    void VerifyDownload();
    void StartDownload();
    // Takes effect between two groups of keys. False when there is nothing that can be stopped.
    bool StopDownload();
    void ClearAssetCache();

    float InitProgress() const;
    int64_t DownloadedBytes() const;
    // Only while one download of everything runs.
    std::optional<DownloadStatus> GetDownloadStatus() const;
    bool CanCancelDownloads() const { return downloadMethod == DownloadMethod::KeyByKey; }
    bool CanCancelCurrentDownload();
    float LastInitialisationTime() const { return lastInitialisationTime; }
    static std::optional<DateTime> LastDownloadCompletionTime();
    static std::string SizeString(int64_t bytes);

    // False also for an asset that nobody has asked about.
    bool IsAssetDownloaded(const std::string& assetGUID, int64_t* downloadSize = nullptr) const;
    void SetAssetDownloaded(const std::string& assetGUID, int64_t remainingBytes);
    // The callback gets the bytes that are missing, or -1 when that cannot be told.
    void GetAssetDownloadSize(const std::string& assetGUID, const Delegate<void(int64_t)>& callback);

    // These two are false while their template has not arrived.
    bool ShowOneTimePopup();
    bool ShowMobileDownloadConfirmation(Transform* parent);
    static bool ShowingOneTimePopup();
    static bool ShownOneTimePopup();
    static void SetShownOneTimePopup(bool shown);

    const SceneObject* GetDownloadRetryOverlayTemplateForPopupType(PopupTemplateType type) const;
    bool HasGenericProgressOverlayReference() const { return genericProgressOverlayTemplateReference.IsSet(); }
    ContentHandle LoadGenericProgressOverlayReference();
    const SceneObject* GenericDownloadProgressOverlayTemplate() const;

    // The next slot from `next` on that is empty or finished, which is then released; -1 when all are busy.
    static int FindFreeHandleSlot(std::span<ContentHandle> handles, int& next);

    // For developers: tables that explain the sizes, on the clipboard, and the sizes themselves, in the log.
    void CopyNonZeroSizeKeysTable() const;
    void CopyZeroSizeKeysTable() const;
    void OutputNonDownloadedFiles() const;
    static std::string GetAddressFromGuid(const std::string& guid);

    DownloadSizeMethod downloadSizeMethod = DownloadSizeMethod::AllAtOnce;
    DownloadMethod downloadMethod = DownloadMethod::KeyByKey;
    int maxKeysPerDownloadRequest = 7;
    bool initialiseInMainMenu = false;
    bool oneTimePopupEnabled = false;
    AssetPreDownloadKeySet* keySetAsset = nullptr;
    ParsedContentBuildReport* parsedBuildReport = nullptr;
    std::vector<std::string> filesToExcludeInKeyGeneration;

    // Absent until known.
    std::optional<int64_t> totalDownloadSizeInBytes, downloadableKeyCount, downloadedKeyCount;

private:
    TSR_REFLECTED(AssetPreDownloader);

    using TemplateReference = AssetReferenceOf<SceneObject>;
    enum class GroupResult { Downloaded, Failed, ConnectionLost };

    static constexpr char kShownOneTimePopupKey[] = "AssetPreDownloads_ShownOneTimePopup";
    static constexpr char kLastDownloadCompletionTimeKey[] = "AssetPreDownloads_LastDownloadCompletionTime";

    void OnDestroy() override;

    void SetState(State value);
    void StartSizeRoutine();
    // Logs an error when there are none.
    std::vector<std::string> RequireKeys() const;
    Routine UpdateDownloadSizeSingleQuery();
    Routine UpdateDownloadSizeByIndividualKeys();
    void FinishSizeQuery(std::optional<int64_t> missingBytes);
    Routine DownloadSingleRequest();
    Routine DownloadKeyByKey();
    Task<GroupResult> DownloadGroup(std::vector<std::string> keys, int64_t knownSize);

    TemplateReference oneTimePopupTemplateReference;
    TemplateReference mobileDownloadConfirmationTemplateReference;
    TemplateReference progressOverlayTemplateReference;
    TemplateReference genericProgressOverlayTemplateReference;
    // These must be at hand when nothing can be loaded.
    Ref<SceneObject> downloadFailedOverlayTemplate;
    Ref<SceneObject> awsRequestFailedOverlayTemplate;
    Ref<SceneObject> contentInitFailedOverlayTemplate;
    Ref<SceneObject> oneTimePopupInstance, mobileDownloadConfirmationInstance, progressOverlayInstance;

    State state = State::Uninitialised;
    SizeTable downloadSizesPerKey, verifySizesPerKey;
    bool abortDownload = false;
    ContentHandle downloadHandle;
    RoutineHandle getDownloadSizeRoutine, downloadRoutine;
    int numKeySizesComplete = 0;
    float lastInitialisationTime = 0;
    int64_t cumulativeDownloadedBytes = 0;
};

}  // namespace tsr
