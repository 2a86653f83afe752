/*
 * Replaces the save file with a storage in memory and turns the callbacks of SaveGame into results
 * that a test can wait for. SaveNow and LoadNow start a request with KeepIn, and AwaitOutcome then
 * runs the engine until the outcome changes.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/routines/wait.h"
#include "save/file/platform_engine.h"
#include "save/file/save_game.h"
#include "support/engine/test_engine.h"

namespace tsr {

// A file in memory. Each transfer takes three frames.
class MemoryStorage final : public SaveGameAsyncSaveLoad {
public:
    MemoryStorage() : SaveGameAsyncSaveLoad("memory") {}

    Task<SaveLoadOutcome> StartAsyncSave() override {
        // Counted before the wait, so a test can catch a write under way. The buffer is copied
        // after it: until then file keeps its old content.
        ++writesBegun;
        co_await WaitFrames(3);
        file = buffer;
        co_return SaveLoadOutcome{SaveLoadResult::success};
    }

    Task<SaveLoadOutcome> StartAsyncLoad() override {
        co_await WaitFrames(3);
        // Throws when no file was stored, which tests use as a failing storage.
        buffer = file.value();
        co_return SaveLoadOutcome{SaveLoadResult::success};
    }

    Task<std::vector<KeptCopy>> LoadKeptCopies() override { co_return kept; }
    Task<SaveLoadOutcome> StoreKeptCopy(KeptCopy copy) override {
        kept.push_back(std::move(copy));
        co_return SaveLoadOutcome{SaveLoadResult::success};
    }
    Task<SaveLoadOutcome> RemoveKeptCopy(std::string name) override {
        std::erase_if(kept, [&name](const KeptCopy& copy) { return copy.name == name; });
        co_return SaveLoadOutcome{SaveLoadResult::success};
    }

    std::optional<Bytes> file;
    std::vector<KeptCopy> kept;
    int writesBegun = 0;
};

// Holds a reference, so the outcome must live until the callback has run.
inline SaveGame::Callback KeepIn(SaveLoadOutcome& outcome) {
    return [&outcome](SaveGame&, SaveLoadResult result, int64_t errorData, int64_t) { outcome = {result, errorData}; };
}

inline SaveLoadResult AwaitOutcome(TestEngine& engine, const SaveLoadOutcome& outcome) {
    // Waits for a change from the default outcome, so a fresh one must be passed. If the engine
    // gives up first, the result is still initializing.
    static_cast<void>(engine.RunUntil([&] { return outcome != SaveLoadOutcome(); }));
    return outcome.result;
}

template <class Record>
SaveLoadResult SaveNow(TestEngine& engine, SaveGame& saves, std::shared_ptr<Record> record) {
    SaveLoadOutcome outcome;
    saves.StartSaveAsync(std::move(record), KeepIn(outcome));
    return AwaitOutcome(engine, outcome);
}

inline SaveLoadResult LoadNow(TestEngine& engine, SaveGame& saves) {
    SaveLoadOutcome outcome;
    saves.StartLoadAsync(KeepIn(outcome));
    return AwaitOutcome(engine, outcome);
}

}  // namespace tsr
