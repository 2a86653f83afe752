#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/reflect/instance.h"
#include "engine/routines/future.h"

namespace tsr::engine {

class ContentOperation;
class SceneObject;

enum class ContentStatus { None, Succeeded, Failed };

std::string_view ToString(ContentStatus status);

struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;

    // From 0 to 1. With nothing to download it is 0 until the operation is done.
    float Percent() const;
};

// What an operation gave. Each kind of operation fills its own part, and a failed one none.
struct ContentResult {
    std::vector<Instance> assets;
    Ref<SceneObject> instance;
    int64_t bytes = 0;
    std::vector<std::string> names;
};

// A hold on one operation of the content system. Copies share the hold: once one of them is released and the
// operation is done, all are invalid. A handle is not released by going out of scope.
class ContentHandle {
public:
    ContentHandle() = default;
    explicit ContentHandle(ContentOperation& operation);

    bool IsValid() const;
    bool IsDone() const;  // Also when invalid.

    // These answer neutrally for an invalid handle.
    ContentStatus Status() const;
    bool Succeeded() const { return Status() == ContentStatus::Succeeded; }
    std::string Error() const;
    std::exception_ptr Exception() const;
    std::string DebugName() const;
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    Instance ResultAsset() const;
    const ContentResult& RawResult() const;

    // Called on success and on failure, in the order added; at once when the operation is already done.
    // An invalid handle throws.
    void OnCompleted(Delegate<void(const ContentHandle&)> callback) const;

    // Blocks the main thread, through a download if need be.
    void Wait() const;

    // One more hold, which needs its own release.
    void Acquire() const;

    // An operation that is still running goes on, calls back, and is dropped then. Harmless on an invalid handle.
    void Release() const;

    // Ends when the operation does, however it went. `co_await handle` is short for this.
    Future<> WhenDone() const;
    Future<> operator co_await() const { return WhenDone(); }

    bool operator==(const ContentHandle&) const = default;

private:
    Ref<ContentOperation> operation;
};

// A handle that knows what its result is: an asset `T*`, a list `std::vector<T*>`, an instance `Ref<SceneObject>`,
// a size `int64_t` or names `std::vector<std::string>`. The result is empty until the operation has succeeded.
template <class T>
class Handle : public ContentHandle {
public:
    Handle() = default;
    explicit Handle(const ContentHandle& untyped) : ContentHandle(untyped) {}

    T Result() const {
        if constexpr (std::is_pointer_v<T>) {
            return ResultAsset().template As<std::remove_pointer_t<T>>();
        } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
            return RawResult().instance;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return RawResult().bytes;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            return RawResult().names;
        } else {
            T list;
            for (const Instance& asset : RawResult().assets) {
                list.push_back(asset.As<std::remove_pointer_t<typename T::value_type>>());
            }
            return list;
        }
    }

    void OnCompleted(Delegate<void(const Handle&)> callback) const {
        ContentHandle::OnCompleted([callback](const ContentHandle& done) { callback(Handle(done)); });
    }

    T WaitForResult() const {
        Wait();
        return Result();
    }

    // Awaiting gives the result, which is empty after a failure.
    auto operator co_await() const {
        struct Awaiter : Future<> {
            Handle handle;
            T await_resume() const { return handle.Result(); }
        };
        return Awaiter{WhenDone(), *this};
    }
};

template <class T>
using AssetHandle = Handle<T*>;
using InstanceHandle = Handle<Ref<SceneObject>>;

}  // namespace tsr::engine
