/*
 * Gives a fuzz program a fresh temporary player folder and sets whether the log prints.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"

namespace tsr::fuzz {
namespace {

engine::Path& Folder() {
    static engine::Path folder;
    return folder;
}

}  // namespace

void SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessoran-fuzz-XXXXXX").string();
    // mkdtemp writes the folder's name over the X's, so it needs a buffer it can change. Without a
    // folder the program stops.
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    Folder() = pattern;
    engine::Folders::SetPlayerData(Folder());
    const char* logged = std::getenv("TSR_FUZZ_LOG");
    engine::Log::SetPrinting(logged && std::string_view(logged) == "1");
}

const engine::Path& PlayerFolder() {
    return Folder();
}

}  // namespace tsr::fuzz
