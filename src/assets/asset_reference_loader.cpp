/*
 * Turns an asset reference into a loaded asset and deals with failed loads. Attempt starts one
 * load and OnDataLoaded ends it: success goes to the caller, failure goes to DownloadFailure::Ask,
 * whose answer leads to another Attempt or to a null result. The Request travels through this
 * circle by value and carries the retry count. Await stands apart and blocks on a single load with
 * no retry.
 */
#include "assets/asset_reference_loader.h"

#include <algorithm>
#include <utility>

#include "assets/download_failure.h"
#include "assets/sprites/sprite_loader.h"
#include "content/asset_loading.h"
#include "core/routines/mec_utility.h"
#include "engine/base/log.h"
#include "engine/content/remote_content.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

// Clearing may take a while, so `next` waits until it is done; a retry begun earlier could still
// meet the bad bundle. The handle is released whatever the outcome.
void PurgeCacheThen(const std::string& key, const Action& next) {
    const ContentHandle clearing = RemoteContent::ClearDependencyCache(key);
    MecUtility::DoActionWhenTrue([clearing] { return clearing.IsDone(); },
                                 [clearing, next] {
                                     clearing.Release();
                                     next();
                                 });
}

}  // namespace

// The value itself tells nothing: the initialiser runs for its side effect, and as a member's it
// may use the private Attempt and Request.
const bool AssetReferenceLoader::answersTheContent = [] {
    asset_loading::SetAnswer(
        [](const AssetReference& reference, asset_loading::Starter start, Delegate<void(Instance)> onCompleted) {
            Attempt(reference, {start, std::move(onCompleted), true, 0});
        });
    return true;
}();

ContentHandle AssetReferenceLoader::Attempt(const AssetReference& reference, const Request& request) {
    // Lets go of what the reference held, so that a retry begins a new load and not on the failed
    // operation.
    reference.ReleaseAsset();
    const ContentHandle operation = request.start(reference);
    operation.OnCompleted([reference, request](const ContentHandle& done) { OnDataLoaded(reference, done, request); });
    return operation;
}

void AssetReferenceLoader::OnDataLoaded(const AssetReference& reference, const ContentHandle& operation,
                                        const Request& request) {
    if (operation.Succeeded()) {
        request.onCompleted(operation.ResultAsset());
        return;
    }
    const std::string name = operation.DebugName();
    const std::string error = operation.Error().empty() ? "Unidentified content load error" : operation.Error();
    Log::Warning("Unable to download '{}' due to error '{}' - '{}'", name, ToString(operation.Status()), error);

    bool mustPurge = false;
    if (IsCorruptedBundleError(error)) {
        const int limit = DownloadFailure::PopupAmount();
        Log::Warning("The cached bundle of '{}' is corrupted (attempt {}/{}).", name, request.retryAmount, limit);
        // Counts from 0: with a limit of 5 and a first attempt at 0, the failures numbered 0 to 4
        // only ask, and the sixth, at 5, purges. Other errors do not purge, however often they
        // recur.
        mustPurge = request.retryAmount >= limit;
    }
    if (mustPurge) {
        Log::Warning("Purging the corrupted cache of '{}'.", name);
    }

    Request next = request;
    ++next.retryAmount;
    const Action retry = [reference, next] { Attempt(reference, next); };
    // A due purge outranks the answer: whatever the player chose, the cache is cleared and the
    // load tried again. Otherwise anything but Submit gives up, and the caller gets null.
    const auto onAnswer = [key = reference.Key(), onCompleted = request.onCompleted, retry,
                           mustPurge](PopupResult answer) {
        if (mustPurge) {
            PurgeCacheThen(key, retry);
        } else if (answer == PopupResult::Submit) {
            retry();
        } else {
            onCompleted({});
        }
    };
    DownloadFailure::Ask(onAnswer, {.errorCode = DownloadFailure::ErrorCode(operation),
                                    .showPopupUI = request.showErrorPopup,
                                    .retryAmount = request.retryAmount,
                                    .blockIgnoring = mustPurge});
}

Instance AssetReferenceLoader::Await(const AssetReference& reference, Starter start) {
    Log::Error("Loading on spot called try to avoid this!");
    if (IsNull(reference)) {
        Log::Error("No sprite assigned for asset reference on sprite {}", reference.Key());
        return {};
    }
    // A load already under way is joined rather than started a second time.
    const ContentHandle operation = reference.IsValid() ? reference.Operation() : start(reference);
    operation.Wait();
    return operation.ResultAsset();
}

void AssetReferenceLoader::SetSprite(Image& image, const AssetReference& spriteRef,
                                     bool setTransparentWhileLoadingOnFirstLoad) {
    ImageSpriteLoader* loader = image.GetComponent<ImageSpriteLoader>();
    if (!loader) {
        loader = &image.Object().AddComponent<ImageSpriteLoader>();
        loader->setTransaprentWhileLoading = setTransparentWhileLoadingOnFirstLoad;
    }
    loader->SetSpriteReference(spriteRef, false);
}

void AssetReferenceLoader::SetSprite(Image* image, const AssetReference& spriteRef,
                                     bool setTransparentWhileLoadingOnFirstLoad) {
    if (image) {
        SetSprite(*image, spriteRef, setTransparentWhileLoadingOnFirstLoad);
    }
}

bool AssetReferenceLoader::IsCorruptedBundleError(std::string_view error) {
    // The signs are written in lower case, so the error must be too: "CRC Mismatch" becomes "crc
    // mismatch" and matches "crc".
    const std::string text = ToLowerAscii(error);
    return std::ranges::any_of(std::array{"crc", "decompress", "unable to read"},
                               [&](const char* sign) { return Contains(text, sign); });
}

}  // namespace tsr
