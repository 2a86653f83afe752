/*
 * Keeps one remote catalogue in use and wraps nearly every action on it in a `ContentOperation`,
 * so that callers get a handle whether or not the network is involved. `Initialize` settles the
 * address and may take up a copy from disk; `CheckForCatalogUpdates` notes the hash that the
 * server announces, and `UpdateCatalogs` fetches the text, compares it with that hash and stores
 * it. The calls for size, download and clearing ask `Catalog` which files are concerned.
 */
#include "engine/content/remote_content.h"

#include <optional>
#include <set>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/content/catalog.h"
#include "engine/content/operation.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/settings.h"
#include "engine/routines/future.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

namespace fs = std::filesystem;

// The server's catalogue as far as it is known.
struct RemoteCatalog {
    std::string address;  // Empty when there is none.
    std::string hash;     // Of the copy in use.
    std::string announcedHash;

    // "catalog_latest.json" becomes "catalog_latest.hash". An empty address gives a bare ".hash",
    // which `StartRequest` never asks for.
    std::string HashAddress() const { return address.substr(0, address.rfind('.')) + ".hash"; }

    // Named after the last part of the address only: the local server's port differs from launch to launch.
    Path StoredCopy() const {
        return Folders::PlayerData() / "content/catalogs" / ContentHash(address.substr(address.rfind('/') + 1));
    }

    // The hash is set last: when `SetRemote` throws, `hash` still has its former value.
    void TakeUp(const std::string& text) {
        Catalog::Get().SetRemote(text, address.substr(0, address.rfind('/')));
        hash = ContentHash(text);
    }
};

// Unset means that the setting "contentCatalog" decides; a chosen empty string means no catalogue
// and does not fall back to the setting.
std::optional<std::string> chosenAddress;
RemoteCatalog current;

Delegate<std::string(const std::string&)>& AddressRewrite() {
    static Delegate<std::string(const std::string&)> rewrite;
    return rewrite;
}

// The copy only spares the next start a download: one that cannot be written leaves the catalogue in use as it is.
Routine StoreCopy(Path path, std::string text) {
    // Both parameters are taken by value, since the coroutine may still need them after its caller
    // has returned.
    try {
        co_await Files::WriteAsync(std::move(path), ToBytes(text));
    } catch (const Cancelled&) {
        // The game is quitting.
    } catch (const std::exception& error) {
        Log::Warning("The content catalogue is not stored for the next start: {}", error.what());
    }
}

void TakeUpStoredCopy() {
    // `StoreCopy` writes asynchronously, so the flush has to come before the look at the disk.
    Files::Flush();
    if (!Files::Exists(current.StoredCopy())) {
        return;
    }
    // A throw ends here, so `Initialize` still succeeds. `current.hash` stays empty, and the next
    // check therefore lists the catalogue as out of date.
    try {
        current.TakeUp(*Files::ReadText(current.StoredCopy()));
    } catch (const std::exception& error) {
        DamagedFiles::Note("content");
        Log::Warning("The stored content catalogue is unusable and will be fetched again: {}", error.what());
    }
}

// An operation that needs nothing from the network.
ContentHandle StartLocal(std::string name, ContentOperation::Step work) {
    // `finishesAtOnce` stays false, so `work` does not run inside `Start` but when the operation
    // is finished. A caller must let `Initialize` finish before it starts a request, which reads
    // the address at the call.
    return ContentOperation::Start(std::move(name), [&](ContentOperation& operation) { operation.finish = work; });
}

// An operation that hands the server's reply to `work`; with no catalogue address it has nothing to do.
ContentHandle StartRequest(std::string name, const std::string& url, ContentOperation::Step work) {
    return ContentOperation::Start(std::move(name), [&](ContentOperation& operation) {
        if (current.address.empty()) {
            return;
        }
        operation.Request(url);
        // The address is captured when the request starts, so a reply that arrives after a change
        // of catalogue fails instead of altering the new state. After a reset and an `Initialize`
        // with the same address, the reply is still accepted.
        operation.finish = [work, askedFor = current.address](ContentOperation& answered) {
            if (askedFor != current.address) {
                throw std::runtime_error("The content system was reset while the request was under way");
            }
            work(answered);
        };
    });
}

}  // namespace

void RemoteContent::SetCatalogAddress(std::string address) {
    chosenAddress = std::move(address);
}

void RemoteContent::SetAddressRewrite(Delegate<std::string(const std::string&)> rewrite) {
    AddressRewrite() = std::move(rewrite);
}

ContentHandle RemoteContent::Initialize() {
    return StartLocal("Initialize", [](ContentOperation&) {
        Reset();
        const std::string address = chosenAddress ? *chosenAddress : Settings::GetString("contentCatalog");
        if (!address.empty()) {
            current.address = AddressRewrite() ? AddressRewrite()(address) : address;
            TakeUpStoredCopy();
        }
    });
}

void RemoteContent::Reset() {
    current = {};
    Catalog::Get().ClearRemote();
}

Handle<std::vector<std::string>> RemoteContent::CheckForCatalogUpdates() {
    return Handle<std::vector<std::string>>(
        StartRequest("CheckForCatalogUpdates", current.HashAddress(), [](ContentOperation& check) {
            current.announcedHash = Trim(check.Reply());
            // With no catalogue in use the hash is empty, and the address is reported whatever the
            // server announces.
            if (current.hash.empty() || current.announcedHash != current.hash) {
                check.result.names.push_back(current.address);
            }
        }));
}

ContentHandle RemoteContent::UpdateCatalogs() {
    return StartRequest("UpdateCatalogs", current.address, [](ContentOperation& update) {
        const std::string text = update.Reply();
        // Only a check since the last reset provides a hash to compare with. If the server
        // publishes between check and update, this throws, and a new check picks up the new hash.
        if (!current.announcedHash.empty() && ContentHash(text) != current.announcedHash) {
            throw std::runtime_error("Unable to read the catalogue: the download does not match its hash");
        }
        // Taking up the text comes before storing it, so a text that `SetRemote` rejects never
        // reaches the disk.
        current.TakeUp(text);
        Routines::Run(StoreCopy(current.StoredCopy(), text));
    });
}

Handle<int64_t> RemoteContent::GetDownloadSize(std::vector<std::string> keysOrLabels) {
    return Handle<int64_t>(StartLocal("GetDownloadSize", [keys = std::move(keysOrLabels)](ContentOperation& query) {
        for (const CatalogEntry& file : Catalog::Get().MissingDependencies(Catalog::Get().Select(keys))) {
            query.result.bytes += file.size;
        }
    }));
}

ContentHandle RemoteContent::DownloadDependencies(std::vector<std::string> keysOrLabels) {
    return ContentOperation::Start("DownloadDependencies", [&](ContentOperation& operation) {
        // Selecting inside the plan makes an unknown key fail the operation, not the caller.
        operation.DownloadDependenciesOf(Catalog::Get().Select(keysOrLabels));
    });
}

ContentHandle RemoteContent::ClearDependencyCache(std::string_view keyOrLabel) {
    // The key is copied because the work runs after this call returns, when the caller's view may
    // no longer be valid.
    return StartLocal("ClearDependencyCache", [key = std::string(keyOrLabel)](ContentOperation&) {
        const Catalog& catalog = Catalog::Get();
        Files::Flush();
        for (const CatalogEntry& file : catalog.Dependencies(catalog.Select(catalog.Keys(key)))) {
            // A file that was never downloaded is no error: `fs::remove` just returns false.
            fs::remove(file.path);
        }
    });
}

ContentHandle RemoteContent::CleanCache() {
    return StartLocal("CleanCache", [](ContentOperation&) {
        Files::Flush();
        // The directory iterator below would throw on a missing folder.
        if (!fs::exists(Catalog::CacheFolder())) {
            return;
        }
        // Starts from every entry in the cache and strikes out the parent folder of each listed
        // file; the rest goes. With A, B and C on disk and only B listed, A and C are removed. The
        // paths are compared as written, so both sides must be built from `CacheFolder()`.
        std::set<Path> unused(fs::directory_iterator(Catalog::CacheFolder()), {});
        for (const auto& [key, file] : Catalog::Get().Remote()) {
            unused.erase(file.path.parent_path());
        }
        for (const Path& folder : unused) {
            fs::remove_all(folder);
        }
    });
}

// Works at once, without a handle. The `error_code` overload turns a failure into false, and a
// folder that does not exist counts as success.
bool RemoteContent::ClearCache() {
    Files::Flush();
    std::error_code error;
    fs::remove_all(Catalog::CacheFolder(), error);
    return !error;
}

}  // namespace tsr::engine
