#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/json/serializer.h"
#include "engine/routines/task.h"
#include "save/file/save_game_configuration.h"
#include "save/file/save_load_result.h"

namespace tsr {

class SaveGameAsyncSaveLoad;
struct KeptCopy;

// Saves one record to its file and loads it again, without holding up a frame. One save or load runs at a time. One of
// each may wait; a newer request replaces it, and the replaced callback is never called.
//
// The record owns its engine. Work that was asked for keeps both alive until it is done, even when the loader has
// replaced the record meanwhile.
class SaveGame : public std::enable_shared_from_this<SaveGame> {
public:
    // Gets the result, its detail (or -1) and the ticks that the work took.
    using Callback = Delegate<void(SaveGame&, SaveLoadResult, int64_t errorData, int64_t elapsedTicks)>;
    // Gets the compressed JSON of a save, with the two numbers of its request, before the file is stored.
    using CompressedDataCallback =
        Delegate<void(const Bytes& zlibCompressedData, int64_t saveCounter, float secondsUntilCloudSave)>;

    // The JSON settings of every save and of its cloud copy.
    static constexpr WriteOptions kWriteOptions = {.omitNulls = true, .omitDefaults = true};
    static constexpr ReadOptions kReadOptions = {.skipNulls = true};

    // An engine whose file holds a `Record`. Without `content` the file is in the platform's storage.
    template <class Record>
    static std::shared_ptr<SaveGame> For(SaveGameConfiguration configuration,
                                         std::shared_ptr<SaveGameAsyncSaveLoad> content = nullptr) {
        const RecordKind kind{TypeOf<Record>(), []() -> std::shared_ptr<void> { return std::make_shared<Record>(); }};
        return std::shared_ptr<SaveGame>(new SaveGame(kind, std::move(configuration), std::move(content)));
    }

    // The record is written as it is when its turn comes, and kept alive until then; `beforeWriting` runs just before,
    // so that what others hold for the record is taken in as it stands then. With `stopPrevious`, a running save that
    // has not reached the storage yet is given up, and no running save reports.
    template <class Record>
    void StartSaveAsync(std::shared_ptr<Record> record, Callback callback, int saveCounter = 0,
                        int secondsUntilCloudSave = 0, CompressedDataCallback compressedDataDelegate = {},
                        bool stopPrevious = false, Delegate<void()> beforeWriting = {}) {
        RequireKind(TypeOf<Record>());
        QueueSave({std::move(record), std::move(callback), saveCounter, secondsUntilCloudSave,
                   std::move(compressedDataDelegate), std::move(beforeWriting)},
                  stopPrevious);
    }

    // True from a request to save until the last one has ended.
    bool HasSavesToFinish() const { return saveRoutineRuns; }
    // No more frames will come: hands the newest unfinished save to the storage before it returns. Nothing reports.
    void FinishAtQuit();

    // Reads the file into a new record, which the callback finds in DataStore. A file that makes no record is kept
    // aside first, as "unreadable"; errorFileOp says that it is there, but could be neither read nor copied.
    void StartLoadAsync(Callback callback);
    static constexpr char kUnreadable[] = "unreadable";
    // Copies the file as it is on disk to a name of its own beside it, `<name>.<why>.<N>`, which no save replaces,
    // unless such a copy of it is there already. Of more than kMaxKeptCopies the oldest go, except one that the
    // configuration's `isOnlyCopyOfProgress` keeps, and, with that, any copy that cannot be read. It takes its turn
    // with the saves and loads; the callback gets no record.
    void StartKeepAside(std::string why, Callback callback);
    static constexpr size_t kMaxKeptCopies = 5;
    // Reads the copies kept aside as `why` that make a record now, such as those that another key had made unreadable,
    // newest first. It takes its turn with the saves and loads; none when the storage fails.
    template <class Record>
    void StartLoadKeptRecords(std::string why, std::function<void(std::vector<std::shared_ptr<Record>>)> callback) {
        RequireKind(TypeOf<Record>());
        LoadKeptRecords(std::move(why), [callback = std::move(callback)](std::vector<std::shared_ptr<void>> all) {
            std::vector<std::shared_ptr<Record>> records;
            for (std::shared_ptr<void>& record : all) {
                records.push_back(std::static_pointer_cast<Record>(record));
            }
            callback(std::move(records));
        });
    }
    // The record of the last successful load; null once cleared.
    template <class Record>
    std::shared_ptr<Record> DataStore() const {
        RequireKind(TypeOf<Record>());
        return std::static_pointer_cast<Record>(dataStore);
    }
    void Clear() { dataStore.reset(); }

    // A disabled engine fails every request with errorUnknown.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    // Still true in a save's callback, and no longer in a load's.
    bool IsSavingOrLoading() const { return savingOrLoading; }

    // The compressed size that the last load read from the file, or -1. The next save's buffer is made to fit it.
    int LoadBytesLength() const { return loadBytesLength; }

    int GetVersion() const { return configuration.currentVersion; }
    int GetMinVersion() const { return configuration.minimumVersion; }
    int GetSubtype() const { return configuration.subType; }

    // The localisation token of the error dialog.
    static std::string GetErrorToken(SaveLoadResult result);

private:
    struct RecordKind {
        const ValueType& type;
        std::shared_ptr<void> (*create)();
    };

    struct SaveRequest {
        std::shared_ptr<const void> dataStore;
        Callback callback;
        int saveCounter = 0;
        int secondsUntilCloudSave = 0;
        CompressedDataCallback compressedDataDelegate;
        Delegate<void()> beforeWriting;
    };

    SaveGame(RecordKind kind, SaveGameConfiguration configuration, std::shared_ptr<SaveGameAsyncSaveLoad> content);

    void RequireKind(const ValueType& type) const;
    void QueueSave(SaveRequest request, bool stopPrevious);
    // Both take a pointer to this engine, to keep it alive.
    Routine SaveRoutine(std::shared_ptr<SaveGame> self);
    Routine LoadRoutine(std::shared_ptr<SaveGame> self);
    // `holding`: the engine was idle, and is held for it already.
    Routine KeepAsideRoutine(std::shared_ptr<SaveGame> self, std::string why, Callback callback, bool holding);
    using KeptRecordsCallback = std::function<void(std::vector<std::shared_ptr<void>>)>;
    void LoadKeptRecords(std::string why, KeptRecordsCallback callback);
    Routine LoadKeptRecordsRoutine(std::shared_ptr<SaveGame> self, std::string why, KeptRecordsCallback callback);
    Task<SaveLoadOutcome> Save(SaveRequest request);
    Task<SaveLoadOutcome> Load();
    Task<SaveLoadOutcome> KeepAside(std::string why);
    Task<> PruneKeptCopies(std::vector<KeptCopy> copies, Bytes file);
    // Empty when every attempt failed.
    Task<std::string> Serialize(SaveRequest request) const;
    void Report(const Callback& callback, SaveLoadOutcome outcome, int64_t elapsedTicks);

    RecordKind kind;
    SaveGameConfiguration configuration;
    std::shared_ptr<SaveGameAsyncSaveLoad> content;
    std::shared_ptr<void> dataStore;

    std::optional<SaveRequest> queuedSaveRequest;
    std::weak_ptr<const void> recordBeingSaved;
    std::optional<Callback> queuedLoadRequest;
    bool saveRoutineRuns = false;
    bool loadRoutineRuns = false;
    bool savingOrLoading = false;
    bool saveIsStopped = false;
    bool enabled = true;
    int loadBytesLength = -1;
};

}  // namespace tsr
