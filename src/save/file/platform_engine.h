#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/routines/task.h"
#include "save/file/save_load_result.h"

namespace tsr {

// A file kept beside a save, under the save's name followed by a dot and more.
struct KeptCopy {
    std::string name;
    Bytes bytes;
};

// Where a SaveGame keeps its file. One transfer runs at a time.
class SaveGameAsyncSaveLoad {
public:
    explicit SaveGameAsyncSaveLoad(std::string relativeFilename) : relativeFilename(std::move(relativeFilename)) {}
    virtual ~SaveGameAsyncSaveLoad() = default;

    // Stores `buffer`.
    virtual Task<SaveLoadOutcome> StartAsyncSave() = 0;
    // Replaces `buffer`, unless it fails.
    virtual Task<SaveLoadOutcome> StartAsyncLoad() = 0;
    // Every file beside this one whose name is this one's followed by a dot; those that cannot be read are left out.
    virtual Task<std::vector<KeptCopy>> LoadKeptCopies() = 0;
    virtual Task<SaveLoadOutcome> StoreKeptCopy(KeptCopy copy) = 0;
    virtual Task<SaveLoadOutcome> RemoveKeptCopy(std::string name) = 0;

    std::string relativeFilename;
    Bytes buffer;
};

// Keeps the file in the game's storage container on the platform.
class PlatformEngine final : public SaveGameAsyncSaveLoad {
public:
    static constexpr char kContainerName[] = "TSR";

    using SaveGameAsyncSaveLoad::SaveGameAsyncSaveLoad;

    Task<SaveLoadOutcome> StartAsyncSave() override;
    Task<SaveLoadOutcome> StartAsyncLoad() override;
    Task<std::vector<KeptCopy>> LoadKeptCopies() override;
    Task<SaveLoadOutcome> StoreKeptCopy(KeptCopy copy) override;
    Task<SaveLoadOutcome> RemoveKeptCopy(std::string name) override;
};

}  // namespace tsr
