/*
 * Answers for a handle by asking the operation it refers to, and passes waits and holds on to it.
 * The reference turns null once the operation is dropped, which makes all copies of the handle
 * invalid together, so the queries test it first. The count of holds is kept in the operation and
 * not in the handle.
 */
#include "engine/content/handle.h"

#include "engine/content/operation.h"

namespace tsr::engine {

std::string_view ToString(ContentStatus status) {
    // Indexed by the enum's value, so the names must stand in its order: Succeeded is 1 and picks
    // the second.
    static constexpr std::string_view kNames[] = {"None", "Succeeded", "Failed"};
    return At(kNames, static_cast<int>(status));
}

float DownloadStatus::Percent() const {
    // Keeps the division below from a zero total. Otherwise 50 of 200 bytes give 0.25.
    if (totalBytes == 0) {
        return isDone ? 1 : 0;
    }
    return static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes);
}

ContentHandle::ContentHandle(ContentOperation& operation) : operation(&operation) {}

bool ContentHandle::IsValid() const {
    return operation != nullptr;
}

bool ContentHandle::IsDone() const {
    return !operation || operation->IsDone();
}

ContentStatus ContentHandle::Status() const {
    return operation ? operation->status : ContentStatus::None;
}

std::exception_ptr ContentHandle::Exception() const {
    // A Failed status implies a valid operation, so the pointer needs no test of its own.
    return Status() == ContentStatus::Failed ? operation->exception : nullptr;
}

std::string ContentHandle::Error() const {
    if (!Exception()) {
        return {};
    }
    try {
        std::rethrow_exception(Exception());
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::string ContentHandle::DebugName() const {
    return operation ? operation->name : std::string();
}

float ContentHandle::PercentComplete() const {
    // A finished operation counts as complete even if it failed, when its downloads may report no
    // bytes.
    return operation && operation->IsDone() ? 1 : GetDownloadStatus().Percent();
}

DownloadStatus ContentHandle::GetDownloadStatus() const {
    return operation ? operation->GetDownloadStatus() : DownloadStatus();
}

const ContentResult& ContentHandle::RawResult() const {
    // Static, so that the reference returned for an invalid or unfinished handle stays good.
    static const ContentResult kNone;
    return Succeeded() ? operation->result : kNone;
}

Instance ContentHandle::ResultAsset() const {
    return RawResult().assets.empty() ? Instance() : RawResult().assets.front();
}

void ContentHandle::OnCompleted(Delegate<void(const ContentHandle&)> callback) const {
    if (operation->IsDone()) {
        callback(ContentHandle(*this));
    } else {
        operation->callbacks.push_back(std::move(callback));
    }
}

void ContentHandle::Wait() const {
    if (!IsDone()) {
        operation->Wait();
    }
}

void ContentHandle::Acquire() const {
    ++operation->holds;
}

void ContentHandle::Release() const {
    // The count never falls below zero, so releasing an unheld operation that is still running
    // does nothing. The drop may destroy the operation, so it comes last.
    if (ContentOperation* held = operation; held && held->holds > 0) {
        --held->holds;
        held->DropIfUnheld();
    }
}

Future<> ContentHandle::WhenDone() const {
    const Promise<void> done;
    // An invalid handle counts as done and ends here, as it has no operation for OnCompleted to
    // use.
    if (IsDone()) {
        done.SetResult();
    } else {
        OnCompleted([done](const ContentHandle&) { done.SetResult(); });
    }
    return done.GetFuture();
}

}  // namespace tsr::engine
