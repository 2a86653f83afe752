/*
 * Measures how many bytes of content are missing and fetches them, in routines that give way to
 * the next frame while they wait. A size routine hands its total to FinishSizeQuery, which chooses
 * between AllCached and Ready. A download routine passes on to VerifyDownload once it has gone
 * through its keys; one that is cut short between groups goes to Reinitialise, and a failed single
 * request returns to Ready. They share the size tables, the progress counters and downloadHandle,
 * and give up at once when there are no keys.
 */
#include <algorithm>
#include <array>

#include "assets/downloads/asset_pre_downloader.h"
#include "engine/content/remote_content.h"
#include "engine/device/device.h"
#include "engine/files/preferences.h"
#include "engine/scene/clock.h"

namespace tsr {
namespace {

constexpr int kMaxConcurrentSizeQueries = 10;
constexpr double kSizeQuerySliceSeconds = 0.006;
// Tested after a key has been added, so a group can exceed it: with two keys of 6,000,000 bytes
// the first leaves room, the second brings the group to 12,000,000, and only then is it closed.
constexpr int64_t kMaxGroupBytes = 10'048'575;

// Releases the finished query. A failed one has no answer, rather than the answer 0.
std::optional<int64_t> TakeSize(const Handle<int64_t>& query) {
    const std::optional<int64_t> size = query.Succeeded() ? std::optional(query.Result()) : std::nullopt;
    query.Release();
    return size;
}

}  // namespace

std::vector<std::string> AssetPreDownloader::RequireKeys() const {
    std::vector<std::string> keys;
    if (keySetAsset) {
        std::ranges::transform(keySetAsset->keys, std::back_inserter(keys), &DownloadKeyInfo::keyAssetGUID);
    }
    if (keys.empty()) {
        Log::Error("No addressable keys saved; aborting");
    }
    return keys;
}

Routine AssetPreDownloader::UpdateDownloadSizeSingleQuery() {
    const std::vector<std::string> keys = RequireKeys();
    if (keys.empty()) {
        co_return;
    }
    const Handle<int64_t> query = RemoteContent::GetDownloadSize(keys);
    while (!query.IsDone()) {
        numKeySizesComplete = RoundHalfEvenToInt(Count(keys) * Clamp01(query.PercentComplete()));
        co_await NextFrame();
    }
    numKeySizesComplete = Count(keys);
    FinishSizeQuery(TakeSize(query));
}

Routine AssetPreDownloader::UpdateDownloadSizeByIndividualKeys() {
    const bool isVerifying = state == State::Verifying;
    SizeTable& target = isVerifying ? verifySizesPerKey : downloadSizesPerKey;
    target.Clear();
    const std::vector<std::string> keys = RequireKeys();
    if (keys.empty()) {
        co_return;
    }

    // The answers go here first, so that those to a run which has been replaced reach nobody.
    const auto answers = std::make_shared<std::vector<std::pair<std::string, std::optional<int64_t>>>>();
    std::array<ContentHandle, kMaxConcurrentSizeQueries> running;
    int nextCheckIndex = 0;
    double cycleStartTime = Clock::PreciseRealTime();
    for (const std::string& key : keys) {
        int slot = 0;
        while ((slot = FindFreeHandleSlot(running, nextCheckIndex)) < 0) {
            co_await NextFrame();
        }
        // Starting queries takes time from the frame, so after 6 ms the rest waits for the next
        // one.
        if (Clock::PreciseRealTime() - cycleStartTime > kSizeQuerySliceSeconds) {
            co_await NextFrame();
            cycleStartTime = Clock::PreciseRealTime();
        }
        const Handle<int64_t> query = RemoteContent::GetDownloadSize({key});
        running[slot] = query;
        query.OnCompleted([answers, key](const Handle<int64_t>& done) { answers->emplace_back(key, TakeSize(done)); });
        numKeySizesComplete = Count(*answers);
    }
    // A failed query adds an answer too, without a size; otherwise this loop would wait for it
    // forever.
    while ((numKeySizesComplete = Count(*answers)) < Count(keys)) {
        co_await NextFrame();
    }

    int64_t totalBytes = 0;
    bool anyFailed = false;
    downloadableKeyCount = 0;
    for (const auto& [key, size] : *answers) {
        if (size) {
            target[key] = *size;
            totalBytes += *size;
            *downloadableKeyCount += *size > 0 ? 1 : 0;
        }
        anyFailed |= !size;
    }
    if (isVerifying) {
        downloadSizesPerKey = verifySizesPerKey;
    }
    // Sizes of 0 and 300 and a failure give 300, which is enough to offer a download. With 0, 0
    // and a failure the total would claim that nothing is missing, so it is left unknown.
    FinishSizeQuery(anyFailed && totalBytes == 0 ? std::nullopt : std::optional(totalBytes));
}

// With the size unknown the download stays on offer.
void AssetPreDownloader::FinishSizeQuery(std::optional<int64_t> missingBytes) {
    totalDownloadSizeInBytes = missingBytes;
    // A size that arrives during a download corrects the total but must not end the Downloading
    // state.
    if (state != State::Downloading) {
        SetState(missingBytes && *missingBytes < 1 ? State::AllCached : State::Ready);
    }
}

// Searches in a circle from `next`: with ten slots and `next` at 8 it tries 8, 9, 0 and so on. If
// it takes 9, `next` becomes 0; when it returns -1, `next` stays as it was.
int AssetPreDownloader::FindFreeHandleSlot(std::span<ContentHandle> handles, int& next) {
    const int count = Count(handles);
    for (int step = 0; step < count; ++step) {
        const int slot = (next + step) % count;
        if (handles[slot].IsDone()) {
            std::exchange(handles[slot], {}).Release();
            next = (slot + 1) % count;
            return slot;
        }
    }
    return -1;
}

void AssetPreDownloader::GetAssetDownloadSize(const std::string& assetGUID, const Delegate<void(int64_t)>& callback) {
    if (int64_t known = 0; IsAssetDownloaded(assetGUID, &known)) {
        callback(known);
        return;
    }
    RemoteContent::GetDownloadSize({assetGUID})
        .OnCompleted([self = Ref(this), assetGUID, callback](const Handle<int64_t>& done) {
            const std::optional<int64_t> size = TakeSize(done);
            // The downloader may be gone by now; the callback is still called, and a failed query
            // leaves the table as it was.
            if (self && size) {
                self->downloadSizesPerKey[assetGUID] = *size;
            }
            callback(size.value_or(-1));
        });
}

Routine AssetPreDownloader::DownloadSingleRequest() {
    const std::vector<std::string> keys = RequireKeys();
    if (keys.empty()) {
        co_return;
    }
    const ContentHandle download = downloadHandle = RemoteContent::DownloadDependencies(keys);
    co_await download;
    if (download.Succeeded()) {
        VerifyDownload();
    } else {
        SetState(State::Ready);
        Log::Error("Failed to pre-download assets; exception in next log");
        Log::Error("{}", download.Error());
    }
    download.Release();
}

Routine AssetPreDownloader::DownloadKeyByKey() {
    std::vector<std::string> keys = RequireKeys();
    if (keys.empty()) {
        co_return;
    }
    const bool knowsSizes = downloadSizeMethod == DownloadSizeMethod::AddIndividualKeys;
    if (knowsSizes) {
        std::erase_if(keys, [this](const std::string& key) { return downloadSizesPerKey.GetOr(key) <= 0; });
    }
    downloadedKeyCount = 0;
    cumulativeDownloadedBytes = 0;

    bool connectionLost = false;
    int next = 0;
    while (next < Count(keys) && !abortDownload && !connectionLost) {
        std::vector<std::string> group;
        int64_t groupSize = 0;
        // Each pass takes at least one key, so the outer loop moves on whatever the limits are.
        // With sizes unknown, groupSize stays 0 and the number of keys alone closes a group: 20
        // keys at 7 per request make 7, 7 and 6.
        do {
            const std::string& key = keys[next++];
            // Streaming may have fetched it meanwhile.
            if (const int64_t size = knowsSizes ? downloadSizesPerKey.GetOr(key) : 0; !knowsSizes || size > 0) {
                group.push_back(key);
                groupSize += size;
            }
        } while (next < Count(keys) && groupSize <= kMaxGroupBytes && Count(group) < maxKeysPerDownloadRequest);
        if (!group.empty()) {
            // A failed group does not end the loop; the next group is still tried.
            connectionLost = co_await DownloadGroup(group, groupSize) == GroupResult::ConnectionLost;
        }
    }

    // The counter is emptied as it is subtracted, so the same bytes are not taken off twice: 500
    // missing and 200 fetched leave 300 and a counter of 0.
    totalDownloadSizeInBytes = totalDownloadSizeInBytes.value_or(0) - std::exchange(cumulativeDownloadedBytes, 0);
    if (connectionLost || next < Count(keys)) {
        Reinitialise();
    } else {
        VerifyDownload();
        Preferences::SetString(kLastDownloadCompletionTimeKey,
                               Clock::LocalNow().ToString("yyyy-MM-ddTHH:mm:ss.fffffffK"));
    }
}

Task<AssetPreDownloader::GroupResult> AssetPreDownloader::DownloadGroup(std::vector<std::string> keys,
                                                                        int64_t knownSize) {
    const ContentHandle download = downloadHandle = RemoteContent::DownloadDependencies(keys);
    const int64_t size = download.GetDownloadStatus().totalBytes;
    // The sizes of single keys can count a shared dependency twice, so the total is corrected by
    // the real size of the group: 900 expected and 700 found take 200 off.
    if (knownSize > 0 && totalDownloadSizeInBytes) {
        *totalDownloadSizeInBytes += size - knownSize;
    }

    const int64_t bytesBefore = cumulativeDownloadedBytes;
    while (!download.IsDone()) {
        cumulativeDownloadedBytes = bytesBefore + download.GetDownloadStatus().downloadedBytes;
        if (!Device::Get().IsOnline()) {
            break;
        }
        co_await NextFrame();
    }

    // A handle that is still not done here means that the loop was left because the device went
    // offline, hence the order of these tests.
    GroupResult result = GroupResult::Downloaded;
    if (download.Succeeded()) {
        *downloadedKeyCount += Count(keys);
        SetAssetDownloaded(keys.back(), 0);
        cumulativeDownloadedBytes = bytesBefore + size;
    } else if (download.IsDone()) {
        Log::Error("{}", download.Error());
        // Part of a failed group does not count: with 400 bytes before it and 150 during it, the
        // counter goes back to 400.
        cumulativeDownloadedBytes = bytesBefore;
        result = GroupResult::Failed;
    } else {
        SetState(State::Ready);
        result = GroupResult::ConnectionLost;
    }
    std::exchange(downloadHandle, {}).Release();
    co_return result;
}

}  // namespace tsr
