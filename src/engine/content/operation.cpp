/*
 * Takes each content operation from its plan to its callbacks and owns it meanwhile. Start
 * registers the operation and runs the plan, then finishes it on the spot or adds it to `running`,
 * which FinishReady walks from a frame hook. Finish makes the result, reports a failure, runs the
 * callbacks and lastly drops the operation if nobody holds it. AddAsset pairs each asset with a
 * hold in the AssetStore, which is given back when the operation fails or is destroyed.
 */
#include "engine/content/operation.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/content/asset_store.h"
#include "engine/content/download.h"
#include "engine/scene/engine.h"

namespace tsr::engine {
namespace {

constexpr float kRequestTimeout = 30;

struct Operations {
    static Operations& Get() {
        static Operations& operations = *new Operations;  // Handles in other statics may be released at exit.
        return operations;
    }

    uint64_t lastId = 0;
    // Owns the operations. Ids only rise, so walking the map meets the earliest started first.
    std::map<uint64_t, std::unique_ptr<ContentOperation>> all;
    // References without ownership: one turns null when its operation is dropped.
    std::vector<Ref<ContentOperation>> running;
    std::map<std::string, std::deque<std::string>, std::less<>> injectedFailures;
    Delegate<void(const ContentHandle&)> errorHandler;
};

void ThrowInjectedFailure(const std::string& name) {
    auto& failures = Operations::Get().injectedFailures;
    if (const auto found = failures.find(name); found != failures.end() && !found->second.empty()) {
        // The error copies the text before pop_front destroys it. Each throw uses up one entry:
        // after InjectFailure with `times` 2, two operations of that name fail and the third runs
        // normally.
        const std::runtime_error error(found->second.front());
        found->second.pop_front();
        throw error;
    }
}

void ReportFailure(const ContentHandle& handle) {
    if (const auto& handler = Operations::Get().errorHandler) {
        Guarded("the content error handler", [&] { handler(handle); });
    } else {
        Log::Error("Content operation '{}' failed: {}", handle.DebugName(), handle.Error());
    }
}

// Once a frame and not at every poll, so that the frame in which a load ends does not depend on the machine's speed.
const FrameHook finishOperations(Phase::Input, &ContentOperation::FinishReady, -100);

// The map is emptied before the operations are destroyed, so nothing their destructors reach can
// find the map half cleared.
const FrameHook dropOperations(Phase::Quit, [] { const auto dropped = std::exchange(Operations::Get().all, {}); });

}  // namespace

ContentOperation::ContentOperation(std::string name) : id(++Operations::Get().lastId), name(std::move(name)) {}

ContentOperation::~ContentOperation() {
    Expire();
    // Empty after a failure, because MakeResult has already given those holds back.
    for (const std::string& key : heldKeys) {
        AssetStore::Get().Release(key);
    }
}

ContentHandle ContentOperation::Start(std::string name, const Step& plan) {
    auto owned = std::make_unique<ContentOperation>(std::move(name));
    ContentOperation& operation = *owned;
    const ContentHandle handle(operation);
    Operations::Get().all[operation.id] = std::move(owned);
    try {
        ThrowInjectedFailure(operation.name);
        plan(operation);
    } catch (...) {
        // Kept for MakeResult, which turns it into the Failed status. The operation still goes
        // through Finish, so the failure is reported like any other.
        operation.exception = std::current_exception();
    }
    // Finishing here can call the error handler before the caller has its handle. A callback the
    // caller adds afterwards is called at once by OnCompleted.
    if (operation.finishesAtOnce && operation.IsReady()) {
        operation.Finish();
    } else {
        Operations::Get().running.emplace_back(&operation);
    }
    return handle;
}

void ContentOperation::SetErrorHandler(Delegate<void(const ContentHandle&)> handler) {
    Operations::Get().errorHandler = std::move(handler);
}

void ContentOperation::InjectFailure(std::string_view name, std::string_view error, int times) {
    std::fill_n(std::back_inserter(Operations::Get().injectedFailures[std::string(name)]), times, std::string(error));
}

ContentHandle ContentOperation::FindFinished(const std::function<bool(const ContentResult&)>& matches) {
    for (const auto& [id, operation] : Operations::Get().all) {
        // An operation without holds can still be in the map while its callbacks run. It is
        // skipped, so that it is not released again.
        if (operation->IsDone() && operation->holds > 0 && matches(operation->result)) {
            return ContentHandle(*operation);
        }
    }
    return {};
}

void ContentOperation::FinishReady() {
    auto& running = Operations::Get().running;
    // What a callback starts is added behind these, and waits for the next frame.
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        // Walked by index because a callback may start an operation and so move the vector's
        // storage. A dropped operation is null here, and Finish returns at once for one that Wait
        // has already finished.
        if (ContentOperation* operation = running[i]; operation && operation->IsReady()) {
            operation->Finish();
        }
    }
    // Done after the loop, since erasing inside it would shift the operations still to be visited.
    std::erase_if(running, [](const Ref<ContentOperation>& operation) { return !operation || operation->IsDone(); });
}

void ContentOperation::DownloadDependenciesOf(const std::vector<CatalogEntry>& assets) {
    for (const CatalogEntry& file : Catalog::Get().MissingDependencies(assets)) {
        downloads.push_back(Download::Of(file));
    }
}

void ContentOperation::Request(const std::string& url) {
    request = std::make_unique<HttpExchange>("GET", url);
    request->timeoutSeconds = kRequestTimeout;
    request->Send();
}

std::string ContentOperation::Reply() const {
    if (const std::string failure = DescribeFailure(Deref(request)); !failure.empty()) {
        throw std::runtime_error(failure);
    }
    return request->Text();
}

void ContentOperation::AddAsset(const std::string& key, Instance asset) {
    // The result and `heldKeys` grow together. A key added twice takes two holds, and both are
    // given back.
    result.assets.push_back(asset);
    heldKeys.push_back(key);
    AssetStore::Get().Hold(key);
}

bool ContentOperation::IsReady() const {
    // With no request and no downloads this is true at once, as all_of holds for an empty list.
    return (!request || request->IsDone()) && std::ranges::all_of(downloads, &Download::IsDone);
}

DownloadStatus ContentOperation::GetDownloadStatus() const {
    DownloadStatus progress{.isDone = IsDone()};
    for (const auto& download : downloads) {
        progress.totalBytes += download->Size();
        progress.downloadedBytes += download->Received();
    }
    return progress;
}

void ContentOperation::Wait() {
    if (request) {
        request->Wait();
    }
    for (const auto& download : downloads) {
        download->Wait();
    }
    // The callbacks run inside this call, before Wait returns, and not in a later frame.
    Finish();
}

void ContentOperation::MakeResult() {
    try {
        for (const auto& download : downloads) {
            // Checked before `finish`, which can then count on the files. A failed download throws
            // here and replaces an exception kept from the plan.
            download->RequireSuccess();
        }
        if (finish && !exception) {
            finish(*this);
        }
    } catch (...) {
        exception = std::current_exception();
        // A failed operation shows no partial result. If the third of four assets throws, the two
        // already added are removed and their holds released.
        result = {};
        for (const std::string& key : std::exchange(heldKeys, {})) {
            AssetStore::Get().Release(key);
        }
    }
    // Frees the entries the step had captured, as the operation may be held long after it is done.
    finish = nullptr;
    status = exception ? ContentStatus::Failed : ContentStatus::Succeeded;
}

void ContentOperation::Finish() {
    // A callback or the error handler may come back here, and the result must be made only once.
    if (IsDone() || isFinishing) {
        return;
    }
    // Every callback finds the handle valid, even after an earlier one has released it.
    isFinishing = true;
    MakeResult();
    const ContentHandle handle(*this);
    if (exception) {
        ReportFailure(handle);
    }
    // The list is moved out first, so nothing a callback does to the operation can change the list
    // being walked.
    for (const auto& callback : std::exchange(callbacks, {})) {
        Guarded("a content callback", [&] { callback(handle); });
    }
    isFinishing = false;
    // Must be the last step, because it may destroy this operation.
    DropIfUnheld();
}

void ContentOperation::DropIfUnheld() {
    if (holds == 0 && IsDone() && !isFinishing) {
        // Extracting takes the operation out of the map before it is destroyed at the end of this
        // scope, so its destructor runs while the map is in order.
        const auto dropped = Operations::Get().all.extract(id);
    }
}

}  // namespace tsr::engine
