/*
 * Brings remote files into the cache, a few at a time. Download::Of joins a download already under
 * way for the same path or queues a new one, and StartQueued fills the free places. A received
 * body is checked against its hash and handed to an asynchronous write, and its place goes to the
 * next in the queue. The common list has weak pointers only, so it keeps no download alive.
 */
#include "engine/content/download.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/files/files.h"

namespace tsr::engine {
namespace {

constexpr int kMaxAtOnce = 3;
constexpr float kBaseTimeout = 30;
constexpr float kSlowestBytesPerSecond = 10'000;
constexpr size_t kRoomForAnErrorPage = 64 * 1024;

// In the order asked for.
std::vector<std::weak_ptr<Download>> downloads;

std::vector<std::shared_ptr<Download>> Unfinished() {
    // Expired entries must go first: making a shared pointer from an expired weak one throws. The
    // shared pointers returned keep the downloads alive while the caller walks them.
    std::erase_if(downloads, [](const auto& download) { return download.expired() || download.lock()->IsDone(); });
    return {downloads.begin(), downloads.end()};
}

}  // namespace

void MakeAvailable(const CatalogEntry& asset) {
    if (!asset.IsRemote()) {
        return;
    }
    std::vector<std::shared_ptr<Download>> missing;
    // All are asked for before the first wait, so that they can run side by side.
    std::ranges::transform(Catalog::Get().MissingDependencies({asset}), std::back_inserter(missing), &Download::Of);
    for (const auto& download : missing) {
        download->Wait();
    }
    for (const auto& download : missing) {
        download->RequireSuccess();
    }
    // Checked even when nothing had to be downloaded, so a file damaged in the cache since its
    // download is caught too.
    if (const auto content = Files::ReadText(asset.path); !content || ContentHash(*content) != asset.hash) {
        const Result<> removed = Files::Remove(asset.path);
        throw std::runtime_error(
            fmt::format("Unable to read '{}': the cached copy is damaged. {}", asset.name, removed.Error()));
    }
}

std::string DescribeFailure(const HttpExchange& exchange) {
    if (exchange.Result() == HttpResult::Success) {
        return {};
    }
    return fmt::format("Could not download {}: {}", exchange.url, exchange.Error());
}

std::shared_ptr<Download> Download::Of(const CatalogEntry& file) {
    for (const auto& running : Unfinished()) {
        if (running->file.path == file.path) {
            return running;
        }
    }
    auto download = std::make_shared<Download>(file);
    downloads.push_back(download);
    StartQueued();
    return download;
}

Download::Download(const CatalogEntry& file) : file(file), exchange("GET", file.url) {
    // A file of 3,000,000 bytes gets 30 + 300 = 330 seconds, and a reply of at most 3,065,536
    // bytes.
    exchange.timeoutSeconds = kBaseTimeout + static_cast<float>(file.size) / kSlowestBytesPerSecond;
    exchange.maxReplyBytes = static_cast<size_t>(file.size) + kRoomForAnErrorPage;
}

int64_t Download::Received() const {
    if (stage == Stage::Receiving) {
        // An error page may be longer than the file, so the count is capped to keep progress
        // within the total.
        return std::min(static_cast<int64_t>(exchange.BytesReceived()), file.size);
    }
    return stage == Stage::Queued || !error.empty() ? 0 : file.size;
}

void Download::StartQueued() {
    const auto all = Unfinished();
    auto receiving = std::ranges::count(all, Stage::Receiving, &Download::stage);
    for (const auto& download : all) {
        // The count goes up only for queued downloads. With two receiving and two queued, the
        // first finds 2 and starts, the second finds 3 and stays queued.
        if (download->stage == Stage::Queued && receiving++ < kMaxAtOnce) {
            download->Start();
        }
    }
}

void Download::Start() {
    stage = Stage::Receiving;
    exchange.Send({shared_from_this(), &Download::OnReceived});
}

void Download::OnReceived() {
    error = DescribeFailure(exchange);
    if (error.empty() && ContentHash(AsText(exchange.Body())) != file.hash) {
        error = fmt::format("Unable to read '{}': the download does not match its hash", file.name);
    }
    if (error.empty()) {
        // Taking the body comes after the hash check, which still needs it.
        stored = Files::WriteAsync(file.path, exchange.TakeBody());
    }
    stage = error.empty() ? Stage::Storing : Stage::Done;
    // The stage has left Receiving by now, so this download no longer takes up a place.
    StartQueued();
}

void Download::Wait() {
    // Starts at once, even beyond kMaxAtOnce, as a queued download has no exchange under way to
    // wait for.
    if (stage == Stage::Queued) {
        Start();
    }
    exchange.Wait();
    Files::Flush();
    stage = Stage::Done;
}

void Download::RequireSuccess() const {
    if (!error.empty()) {
        throw std::runtime_error(error);
    }
    if (!stored.IsRunning()) {
        stored.Result();
    }
    if (!Files::Exists(file.path)) {
        throw std::runtime_error(fmt::format("'{}' could not be kept in the cache", file.name));
    }
}

}  // namespace tsr::engine
