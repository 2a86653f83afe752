#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/catalog.h"
#include "engine/content/handle.h"

namespace tsr::engine {

class Download;
class HttpExchange;

// What a handle refers to. An operation is planned when it starts; once what it asked the network for has come, its
// `finish` step makes the result. Either step fails it by throwing. It owns itself until its last hold is released.
class ContentOperation : public Trackable {
public:
    using Step = std::function<void(ContentOperation&)>;

    static ContentHandle Start(std::string name, const Step& plan);
    static void SetErrorHandler(Delegate<void(const ContentHandle&)> handler);
    static void InjectFailure(std::string_view name, std::string_view error, int times);

    // The oldest finished operation that `matches`; an invalid handle when there is none.
    static ContentHandle FindFinished(const std::function<bool(const ContentResult&)>& matches);

    // Finishes the operations that are ready. Runs once a frame.
    static void FinishReady();

    explicit ContentOperation(std::string name);
    ~ContentOperation();

    // For the plan. With nothing asked for and `finishesAtOnce`, the operation is done when `Start` returns.
    void DownloadDependenciesOf(const std::vector<CatalogEntry>& assets);
    void Request(const std::string& url);
    Step finish;
    bool finishesAtOnce = false;

    // For the finishing step.
    std::string Reply() const;
    void AddAsset(const std::string& key, Instance asset);
    ContentResult result;

private:
    friend class ContentHandle;

    bool IsDone() const { return status != ContentStatus::None; }
    bool IsReady() const;
    DownloadStatus GetDownloadStatus() const;
    void Wait();
    void Finish();
    void MakeResult();
    void DropIfUnheld();

    uint64_t id = 0;
    std::string name;
    int holds = 1;
    bool isFinishing = false;
    ContentStatus status = ContentStatus::None;
    std::exception_ptr exception;
    std::vector<std::shared_ptr<Download>> downloads;
    std::unique_ptr<HttpExchange> request;
    std::vector<std::string> heldKeys;
    std::vector<Delegate<void(const ContentHandle&)>> callbacks;
};

}  // namespace tsr::engine
