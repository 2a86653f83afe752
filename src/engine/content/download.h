#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/catalog.h"
#include "engine/net/http.h"

namespace tsr::engine {

// One remote file on its way into the cache. Everyone who asks for a file meanwhile shares the one download, and a
// few run at a time. It stops when nobody holds it.
class Download : public std::enable_shared_from_this<Download> {
public:
    static std::shared_ptr<Download> Of(const CatalogEntry& file);

    explicit Download(const CatalogEntry& file);

    bool IsDone() const { return stage == Stage::Done || (stage == Stage::Storing && !stored.IsRunning()); }
    int64_t Size() const { return file.size; }
    int64_t Received() const;

    void Wait();

    // For a download that is done: throws the reason unless the file is in the cache.
    void RequireSuccess() const;

private:
    enum class Stage { Queued, Receiving, Storing, Done };

    static void StartQueued();
    void Start();
    void OnReceived();

    CatalogEntry file;
    HttpExchange exchange;
    Future<> stored;
    Stage stage = Stage::Queued;
    std::string error;
};

// Blocks until the asset's file, if it is remote, is in the cache with all that it needs. Throws when it cannot be had,
// and when the cached copy is damaged; that copy is dropped, so the next try downloads it again.
void MakeAvailable(const CatalogEntry& asset);

// Why a request to the content server failed, or nothing when it did not.
std::string DescribeFailure(const HttpExchange& exchange);

}  // namespace tsr::engine
