/*
 * Moves a save and the copies kept beside it between memory and the platform's storage container.
 * Each transfer hands a request to the container, waits through Completion until the request is
 * over, and only then reads its failure flag or result. Failures come back as an outcome, or as a
 * shorter or empty list where copies are loaded. The platform's own message is logged for writes
 * and removals alone.
 */
#include "save/file/platform_engine.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/routines/wait.h"
#include "platform/sdk/platform.h"
#include "platform/storage/storage_container.h"

namespace tsr {
namespace {

std::shared_ptr<sdk::IStorageContainer> Container() {
    return Deref(sdk::Platform::SDK()).Storage(sdk::ContainerID(PlatformEngine::kContainerName));
}

// The back end steps its own requests. One that it refused outright is complete already.
Wait Completion(sdk::RequestPtr request) {
    return WaitUntil([request] { return request->IsCompleted(); });
}

// Name and bytes are taken by value: the coroutine's frame then owns them across the wait, and the
// caller's `buffer` may change meanwhile.
Task<SaveLoadOutcome> Write(std::string fileName, Bytes bytes) {
    const sdk::RequestPtr write = Container()->SaveBytes(fileName, std::move(bytes));
    co_await Completion(write);
    if (write->Failed()) {
        Log::Error("{}", write->ErrorMessage());
        co_return SaveLoadOutcome{SaveLoadResult::errorFileWriteUnknown};
    }
    co_return SaveLoadOutcome{SaveLoadResult::success};
}

}  // namespace

Task<SaveLoadOutcome> PlatformEngine::StartAsyncSave() {
    return Write(relativeFilename, buffer);
}

Task<SaveLoadOutcome> PlatformEngine::StartAsyncLoad() {
    const sdk::RequestPtrOf<bool> check = Container()->FileExists(relativeFilename);
    co_await Completion(check);
    // Only a check that worked and said no counts as not found. When the check itself fails, the
    // read is still tried and decides the outcome.
    if (!check->Failed() && !check->Result()) {
        co_return SaveLoadOutcome{SaveLoadResult::errorFileNotFound};
    }

    const sdk::LoadRequestPtr read = Container()->LoadBytes(relativeFilename);
    co_await Completion(read);
    if (read->Failed()) {
        co_return SaveLoadOutcome{SaveLoadResult::errorFileOp};
    }
    buffer = read->Result();
    co_return SaveLoadOutcome{SaveLoadResult::success};
}

Task<std::vector<KeptCopy>> PlatformEngine::LoadKeptCopies() {
    const sdk::RequestPtrOf<sdk::FileNames> listing = Container()->ListFiles();
    co_await Completion(listing);
    std::vector<KeptCopy> copies;
    if (listing->Failed()) {
        co_return copies;
    }
    for (const std::string& name : listing->Result()) {
        // The dot keeps out the save itself and neighbours with longer names: for "slot",
        // "slot.x.1" passes, but "slot" and "slot2" do not.
        if (!name.starts_with(relativeFilename + ".")) {
            continue;
        }
        const sdk::LoadRequestPtr read = Container()->LoadBytes(name);
        co_await Completion(read);
        if (!read->Failed()) {
            copies.push_back({name, read->Result()});
        }
    }
    co_return copies;
}

Task<SaveLoadOutcome> PlatformEngine::StoreKeptCopy(KeptCopy copy) {
    return Write(std::move(copy.name), std::move(copy.bytes));
}

Task<SaveLoadOutcome> PlatformEngine::RemoveKeptCopy(std::string name) {
    const sdk::RequestPtr removal = Container()->Delete(name);
    co_await Completion(removal);
    if (removal->Failed()) {
        Log::Warning("{}", removal->ErrorMessage());
        co_return SaveLoadOutcome{SaveLoadResult::errorFileOp};
    }
    co_return SaveLoadOutcome{SaveLoadResult::success};
}

}  // namespace tsr
