#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/engine/temp_folder.h"

namespace tsr {

// Content files that a test writes for itself, laid over the game's own.
//
//     TestContent content({{"heroes/vex.json", R"({"level": 3})"}});
class TestContent {
public:
    explicit TestContent(const std::vector<std::pair<std::string, std::string>>& namesAndTexts);
    // Takes over the files, which stay laid over the game's.
    TestContent(TestContent&& other) noexcept = default;

    const std::filesystem::path& Root() const { return folder.Path(); }

private:
    TempFolder folder;
};

}  // namespace tsr
