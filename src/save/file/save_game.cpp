/*
 * Runs the saves, loads and copies of one save file, one at a time over the shared `content`.
 * QueueSave and StartLoadAsync each leave a request in a slot and start a routine if none is
 * running. A routine waits until `savingOrLoading` is false, sets it, does its steps and reports
 * to the callback. Encoding, decoding and parsing go to workers, while records are read and
 * written in the routine itself. FinishAtQuit waits for nothing and encodes where it is called. A
 * file that loads but makes no record is copied aside under a numbered name, and surplus copies
 * are pruned.
 */
#include "save/file/save_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/routines/routine_util.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/routines/wait.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/time/date_time.h"
#include "save/file/platform_engine.h"
#include "save/file/save_file_format.h"

namespace tsr {
namespace {

using enum SaveLoadResult;

constexpr int kSerializeAttempts = 4;
constexpr float kSerializeRetrySeconds = 0.1f;

// A file's content as far as a worker can take it.
struct ParsedFile {
    SaveLoadOutcome outcome;
    Json json = {};
    int majorVersion = -1;
    // Filled in after a failure too, once the sizes have been read; Load keeps it as a hint for
    // the next save.
    int compressedSize = -1;
};

SaveLoadOutcome Unreadable(const std::exception& error) {
    Log::Error("The saved record cannot be read: {}", error.what());
    return {errorSerialization};
}

ParsedFile Parse(Bytes file, const SaveGameConfiguration& configuration) {
    const SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(std::move(file), configuration);
    if (!decoded.outcome.Succeeded()) {
        return {.outcome = decoded.outcome, .compressedSize = decoded.compressedSize};
    }
    try {
        Json json = Json::Parse(AsText(decoded.json));
        // A version 1 file may hold the text null, meaning no record. In a later version null
        // fails the object test below and ends as errorSerialization.
        if (json.IsNull() && decoded.majorVersion == 1) {
            return {{errorFileWriteNoEntity}};
        }
        if (!json.IsObject()) {
            throw std::runtime_error("It is not a JSON object.");
        }
        return {{success}, std::move(json), decoded.majorVersion, decoded.compressedSize};
    } catch (const std::exception& error) {
        return {.outcome = Unreadable(error), .compressedSize = decoded.compressedSize};
    }
}

// A request ends with an outcome whatever its steps throw.
Task<SaveLoadOutcome> Guarded(Task<SaveLoadOutcome> work) {
    try {
        co_return co_await std::move(work);
    } catch (const Cancelled&) {
        // The game is quitting.
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    co_return SaveLoadOutcome{errorUnknown};
}

// The number at the end of a copy's name; 0 for one that has none.
int NumberOf(const KeptCopy& copy) {
    const std::string_view name = copy.name;
    // "slot.why.12" gives 12. A name without a dot is parsed from its start, since npos + 1 is 0.
    const std::optional<uint64_t> number = ParseUInt64(name.substr(name.rfind('.') + 1));
    return number ? static_cast<int>(std::min<uint64_t>(*number, std::numeric_limits<int>::max())) : 0;
}

int64_t TicksSince(DateTime start) {
    return (Clock::UtcNow() - start).Ticks();
}

}  // namespace

SaveGame::SaveGame(RecordKind kind, SaveGameConfiguration configuration, std::shared_ptr<SaveGameAsyncSaveLoad> content)
    : kind(kind), configuration(std::move(configuration)), content(std::move(content)) {
    // `this->` is needed here: the parameters have the same names as the members and were moved
    // from above.
    if (!this->content) {
        this->content = std::make_shared<PlatformEngine>(this->configuration.relativeFilename);
    }
}

void SaveGame::RequireKind(const ValueType& type) const {
    // Types are compared by address, so two equal descriptions in different objects count as
    // different kinds.
    if (&type != &kind.type) {
        throw std::logic_error("The save file " + configuration.relativeFilename + " holds another kind of record");
    }
}

void SaveGame::QueueSave(SaveRequest request, bool stopPrevious) {
    if (!request.dataStore) {
        throw std::invalid_argument("There is no record to save");
    }
    // There is one slot, so a request still waiting is replaced and its callback never runs.
    queuedSaveRequest = std::move(request);
    // Joined with |= so that a later request without the flag does not lift a stop already asked
    // for. SaveRoutine lifts it when it takes its next request.
    saveIsStopped |= stopPrevious;
    if (!std::exchange(saveRoutineRuns, true)) {
        Routines::Run(SaveRoutine(shared_from_this()));
    }
}

void SaveGame::FinishAtQuit() {
    // A waiting request is newer than the record being saved, so it is preferred. The weak pointer
    // gives null when that record is gone.
    const std::shared_ptr<const void> record =
        queuedSaveRequest ? queuedSaveRequest->dataStore : recordBeingSaved.lock();
    queuedSaveRequest.reset();
    // Keeps a save that is still being encoded from writing older data after this one.
    saveIsStopped = true;
    if (!record || !enabled) {
        return;
    }
    SaveFileFormat::Encoded encoded =
        SaveFileFormat::Encode(WriteText(kind.type, record.get(), kWriteOptions), configuration, loadBytesLength);
    if (encoded.outcome.Succeeded()) {
        content->buffer = std::move(encoded.file);
        Routines::Run([content = content]() -> Routine { co_await content->StartAsyncSave(); });
    }
}

void SaveGame::StartLoadAsync(Callback callback) {
    queuedLoadRequest = std::move(callback);
    if (!std::exchange(loadRoutineRuns, true)) {
        Routines::Run(LoadRoutine(shared_from_this()));
    }
}

void SaveGame::StartKeepAside(std::string why, Callback callback) {
    // Taken at once when the engine is idle, so that no save asked for after this can go first.
    const bool holding = !std::exchange(savingOrLoading, true);
    Routines::Run(KeepAsideRoutine(shared_from_this(), std::move(why), std::move(callback), holding));
}

// `self` is not used by name, but the coroutine's frame holds it, so the engine lives until the
// routine ends.
Routine SaveGame::KeepAsideRoutine([[maybe_unused]] std::shared_ptr<SaveGame> self, std::string why, Callback callback,
                                   bool holding) {
    if (!holding) {
        co_await WaitWhile([this] { return savingOrLoading; });
        // No co_await may come between the wait and this claim, or another routine could claim the
        // engine too.
        savingOrLoading = true;
    }
    const DateTime start = Clock::UtcNow();
    const SaveLoadOutcome outcome = co_await Guarded(KeepAside(std::move(why)));
    // Cleared before the report, so that a callback can start another keep-aside that claims the
    // engine at once.
    savingOrLoading = false;
    Report(callback, outcome, TicksSince(start));
}

void SaveGame::LoadKeptRecords(std::string why, KeptRecordsCallback callback) {
    Routines::Run(LoadKeptRecordsRoutine(shared_from_this(), std::move(why), std::move(callback)));
}

Routine SaveGame::LoadKeptRecordsRoutine([[maybe_unused]] std::shared_ptr<SaveGame> self, std::string why,
                                         KeptRecordsCallback callback) {
    co_await WaitWhile([this] { return savingOrLoading; });
    savingOrLoading = true;
    std::vector<KeptCopy> copies;
    try {
        copies = co_await content->LoadKeptCopies();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    // LoadKeptCopies returns the copies of every reason. The dot after `why` keeps a longer reason
    // with the same start from matching.
    std::erase_if(copies, [&](const KeptCopy& copy) {
        return !copy.name.starts_with(fmt::format("{}.{}.", configuration.relativeFilename, why));
    });
    // Negated to put the highest number, which is the latest copy, first: 2, 10 and 9 become 10, 9
    // and 2.
    StableSortBy(copies, [](const KeptCopy& copy) { return -NumberOf(copy); });
    std::vector<Bytes> files;
    for (KeptCopy& copy : copies) {
        files.push_back(std::move(copy.bytes));
    }
    const auto parsing = RunOnWorker(
        [files = std::move(files), configuration = configuration]() mutable {
            // Copies that stay unreadable were reported when they were kept aside.
            std::vector<ParsedFile> parsed;
            for (Bytes& bytes : files) {
                const SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(std::move(bytes), configuration);
                try {
                    if (decoded.outcome.Succeeded()) {
                        parsed.push_back({{success}, Json::Parse(AsText(decoded.json)), decoded.majorVersion});
                    }
                } catch (const std::exception&) {
                    // Text that is no JSON: the copy stays as it is.
                }
            }
            return parsed;
        },
        RoutineUtil::ExitCancellationToken());
    co_await static_cast<RoutineHandle>(parsing);
    std::vector<std::shared_ptr<void>> records;
    for (const ParsedFile& parsed : parsing.Result()) {
        try {
            if (!parsed.json.IsObject()) {
                continue;
            }
            std::shared_ptr<void> record = kind.create();
            ReadValue(parsed.json, kind.type, record.get(), parsed.majorVersion == 1 ? ReadOptions() : kReadOptions);
            records.push_back(std::move(record));
        } catch (const std::exception& error) {
            Log::Warning("A copy of the save makes no record: {}", error.what());
        }
    }
    savingOrLoading = false;
    try {
        callback(std::move(records));
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

Routine SaveGame::SaveRoutine([[maybe_unused]] std::shared_ptr<SaveGame> self) {
    // A request left waiting at quit would keep its record, and with it this engine, for ever.
    struct DropAtEnd {
        ~DropAtEnd() { request.reset(); }
        std::optional<SaveRequest>& request;
    } const dropAtEnd{queuedSaveRequest};

    // Requests made during this frame share the slot, so only the last of them is saved.
    co_await NextFrame();
    while (queuedSaveRequest) {
        // Emptied before the save begins, so that a request made during it waits for the next
        // round instead of being lost.
        const SaveRequest request = *std::exchange(queuedSaveRequest, std::nullopt);
        recordBeingSaved = request.dataStore;
        // Lifted before the wait, not after: a stop that arrives during the wait is meant for this
        // request and must last.
        saveIsStopped = false;
        co_await WaitWhile([this] { return savingOrLoading; });
        if (!enabled) {
            Report(request.callback, {errorUnknown}, 0);
        } else {
            savingOrLoading = true;
            const DateTime start = Clock::UtcNow();
            const SaveLoadOutcome outcome = co_await Guarded(Save(request));
            if (!saveIsStopped) {
                Report(request.callback, outcome, TicksSince(start));
            }
            savingOrLoading = false;
        }
        recordBeingSaved.reset();
        // Also after a refusal, or a callback that asks again would never let the frame end.
        co_await NextFrame();
    }
    // Nothing is awaited between finding the slot empty and this line. A later QueueSave therefore
    // finds the flag false and starts a new routine.
    saveRoutineRuns = false;
}

Routine SaveGame::LoadRoutine([[maybe_unused]] std::shared_ptr<SaveGame> self) {
    co_await NextFrame();
    while (queuedLoadRequest) {
        const Callback callback = *std::exchange(queuedLoadRequest, std::nullopt);
        co_await WaitWhile([this] { return savingOrLoading; });
        if (!enabled) {
            Report(callback, {errorUnknown}, 0);
        } else {
            savingOrLoading = true;
            const DateTime start = Clock::UtcNow();
            SaveLoadOutcome outcome = co_await Guarded(Load());
            // When the file is missing or cannot be read there is nothing to copy. Other failures
            // copy the file before the engine is released, so that no save can overwrite it first.
            // A failed checksum is reported as itself if the copy succeeds, and as errorFileOp if
            // not.
            if (!outcome.Succeeded() && outcome.result != errorFileNotFound && outcome.result != errorFileOp &&
                !(co_await Guarded(KeepAside(kUnreadable))).Succeeded()) {
                outcome = {errorFileOp};
            }
            savingOrLoading = false;
            Report(callback, outcome, TicksSince(start));
        }
        co_await NextFrame();
    }
    loadRoutineRuns = false;
}

Task<SaveLoadOutcome> SaveGame::Save(SaveRequest request) {
    std::string json = co_await Serialize(request);
    const auto encoding =
        RunOnWorker([json = std::move(json), configuration = configuration,
                     expected = loadBytesLength] { return SaveFileFormat::Encode(json, configuration, expected); },
                    RoutineUtil::ExitCancellationToken());
    co_await static_cast<RoutineHandle>(encoding);
    SaveFileFormat::Encoded& encoded = encoding.Result();
    content->buffer = std::move(encoded.file);
    // The last point at which a stop prevents the write. The outcome returned then may say
    // success, but SaveRoutine does not report it.
    if (!encoded.outcome.Succeeded() || saveIsStopped) {
        co_return encoded.outcome;
    }
    // The compressed text is handed over before the write starts, so the delegate gets it even if
    // the write then fails.
    if (request.compressedDataDelegate) {
        request.compressedDataDelegate(encoded.compressedJson, request.saveCounter,
                                       static_cast<float>(request.secondsUntilCloudSave));
    }
    co_return co_await content->StartAsyncSave();
}

Task<std::string> SaveGame::Serialize(SaveRequest request) const {
    for (int attempt = 1; attempt <= kSerializeAttempts; ++attempt) {
        try {
            // Runs again on each attempt, so it must bear being repeated.
            if (request.beforeWriting) {
                request.beforeWriting();
            }
            co_return WriteText(kind.type, request.dataStore.get(), kWriteOptions);
        } catch (const std::exception& error) {
            Log::Warning("SaveData serialization failed: {}, retrying ({}/{})...", error.what(), attempt,
                         kSerializeAttempts);
            Log::Warning("Retrying ({}/{})...", attempt, kSerializeAttempts);
            if (attempt == kSerializeAttempts) {
                Log::Error("{}", error.what());
            }
        }
        // Outside the handler, because co_await is not allowed in a catch block. The pauses grow:
        // 0.1 seconds after the first failure, 0.2 after the second.
        co_await WaitRealSeconds(kSerializeRetrySeconds * static_cast<float>(attempt));
    }
    co_return std::string();
}

Task<SaveLoadOutcome> SaveGame::Load() {
    if (const SaveLoadOutcome read = co_await content->StartAsyncLoad(); !read.Succeeded()) {
        co_return read;
    }
    const auto parsing =
        RunOnWorker([file = std::move(content->buffer),
                     configuration = configuration]() mutable { return Parse(std::move(file), configuration); },
                    RoutineUtil::ExitCancellationToken());
    co_await static_cast<RoutineHandle>(parsing);
    const ParsedFile& parsed = parsing.Result();
    if (parsed.compressedSize >= 0) {
        loadBytesLength = parsed.compressedSize;
    }
    if (!parsed.outcome.Succeeded()) {
        co_return parsed.outcome;
    }
    try {
        // The first format wrote its nulls, and meant them.
        std::shared_ptr<void> record = kind.create();
        ReadValue(parsed.json, kind.type, record.get(), parsed.majorVersion == 1 ? ReadOptions() : kReadOptions);
        // Set only once the record is complete, so a failed load leaves the earlier record in
        // place.
        dataStore = std::move(record);
        co_return SaveLoadOutcome{success};
    } catch (const std::exception& error) {
        co_return Unreadable(error);
    }
}

Task<SaveLoadOutcome> SaveGame::KeepAside(std::string why) {
    // After a load the bytes are no longer in `buffer`, so the file is read again.
    if (const SaveLoadOutcome read = co_await content->StartAsyncLoad(); !read.Succeeded()) {
        co_return read;
    }
    Bytes file = std::move(content->buffer);
    std::vector<KeptCopy> copies = co_await content->LoadKeptCopies();
    // A file that was kept before, under whatever reason, is not kept twice, so loading the same
    // damaged file again adds nothing.
    if (std::ranges::any_of(copies, [&file](const KeptCopy& copy) { return copy.bytes == file; })) {
        co_return SaveLoadOutcome{success};
    }
    StableSortBy(copies, NumberOf);
    // Numbers run on across all reasons: after copies 1 and 4 comes 5, and gaps are not filled.
    const int number = copies.empty() ? 1 : NumberOf(copies.back()) + 1;
    KeptCopy copy{fmt::format("{}.{}.{}", configuration.relativeFilename, why, number), file};
    Log::Warning("The save file {} is kept as {}.", configuration.relativeFilename, copy.name);
    if (const SaveLoadOutcome stored = co_await content->StoreKeptCopy(copy); !stored.Succeeded()) {
        co_return stored;
    }
    copies.push_back(std::move(copy));
    // A removal that fails does not change the outcome: the new copy is already stored.
    co_await PruneKeptCopies(std::move(copies), std::move(file));
    co_return SaveLoadOutcome{success};
}

Task<> SaveGame::PruneKeptCopies(std::vector<KeptCopy> copies, Bytes file) {
    if (copies.size() <= kMaxKeptCopies) {
        co_return;
    }
    // The file last, where no removal reaches it.
    std::vector<Bytes> files;
    for (KeptCopy& copy : copies) {
        files.push_back(copy.bytes);
    }
    files.push_back(std::move(file));
    const auto parsing = RunOnWorker(
        [files = std::move(files), configuration = configuration]() mutable {
            std::vector<Json> records;
            for (Bytes& bytes : files) {
                records.push_back(Parse(std::move(bytes), configuration).json);
            }
            return records;
        },
        RoutineUtil::ExitCancellationToken());
    co_await static_cast<RoutineHandle>(parsing);
    // With 6 copies there are 7 records: 0 to 5 match the copies, and 6 is the file itself.
    std::vector<Json> records = std::move(parsing.Result());

    const auto mustStay = [&](size_t index) {
        // Without this test configured, the oldest copies simply go.
        if (!configuration.isOnlyCopyOfProgress) {
            return false;
        }
        // It may be a save of another key, which reads again once that key is back.
        if (records[index].IsNull()) {
            return true;
        }
        std::vector<Json> others;
        for (size_t other = 0; other < records.size(); ++other) {
            if (other != index && !records[other].IsNull()) {
                others.push_back(records[other]);
            }
        }
        return configuration.isOnlyCopyOfProgress(records[index], others);
    };
    while (copies.size() > kMaxKeptCopies) {
        // Starts again from the oldest each round, because a removal shrinks the set that a copy
        // is compared with, and a copy that could go before may now have to stay.
        size_t goes = 0;
        while (goes < copies.size() && mustStay(goes)) {
            ++goes;
        }
        // If every copy must stay, more than the limit remain. A failed removal ends the pruning
        // too, or the same copy would be tried for ever.
        if (goes == copies.size() || !(co_await content->RemoveKeptCopy(copies[goes].name)).Succeeded()) {
            co_return;
        }
        // Both lists lose the same index, which keeps copies and records matched.
        copies.erase(copies.begin() + static_cast<ptrdiff_t>(goes));
        records.erase(records.begin() + static_cast<ptrdiff_t>(goes));
    }
}

void SaveGame::Report(const Callback& callback, SaveLoadOutcome outcome, int64_t elapsedTicks) {
    try {
        if (callback) {
            callback(*this, outcome.result, outcome.errorData, elapsedTicks);
        }
    } catch (const std::exception& error) {
        // A callback that throws must not leave the engine busy for ever.
        Log::Error("{}", error.what());
    }
}

std::string SaveGame::GetErrorToken(SaveLoadResult result) {
    switch (result) {
        case success: return "save_success";
        case errorCompression: return "save_file_compression_failed";
        case errorChecksumCheck: return "save_file_corrupt_checksum_test";
        case errorChecksumData: return "save_file_corrupt_checksum_read";
        case errorFileWriteExist: return "save_file_not_found";
        case errorFileWriteNoSpace: return "save_out_of_space";
        case errorSerialization: return "save_file_serialize_fail";
        case errorUnknown: return "save_file_unknown";
        case errorVersionCheck: return "save_file_wrong_version";
        // Results without a token of their own, such as errorTooBig, give what EnumName returns.
        default: return EnumName(result);
    }
}

}  // namespace tsr
