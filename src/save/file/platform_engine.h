#pragma once

#include <string>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/routines/task.h"
#include "save/file/save_load_result.h"

namespace tsr {

// Where a SaveGame keeps its file. One transfer runs at a time.
class SaveGameAsyncSaveLoad {
public:
    explicit SaveGameAsyncSaveLoad(std::string relativeFilename) : relativeFilename(std::move(relativeFilename)) {}
    virtual ~SaveGameAsyncSaveLoad() = default;

    // Stores `buffer`.
    virtual Task<SaveLoadOutcome> StartAsyncSave() = 0;
    // Replaces `buffer`, unless it fails.
    virtual Task<SaveLoadOutcome> StartAsyncLoad() = 0;
    // Copies the file to where no save will replace it.
    virtual Task<SaveLoadOutcome> KeepAside() = 0;

    std::string relativeFilename;
    Bytes buffer;
};

// Keeps the file in the game's storage container on the platform.
class PlatformEngine final : public SaveGameAsyncSaveLoad {
public:
    static constexpr char kContainerName[] = "TSR";
    static constexpr char kKeptAsideSuffix[] = ".unreadable";

    using SaveGameAsyncSaveLoad::SaveGameAsyncSaveLoad;

    Task<SaveLoadOutcome> StartAsyncSave() override;
    Task<SaveLoadOutcome> StartAsyncLoad() override;
    Task<SaveLoadOutcome> KeepAside() override;
};

}  // namespace tsr
