#pragma once

#include <string>
#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

// A chapter as the main menu's lists show it.
struct MainMenuListChapterData {
    std::string chapterId;
    std::vector<HString> tags;
    std::string leaderboardGuid;  // Empty while no event is bound to the chapter.
    bool expired = false;
};

}  // namespace tsr
