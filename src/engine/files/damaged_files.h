#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsr::engine {

// The player's files that could not be read and were replaced, each by the name of its kind ("preferences"), so that
// the game can tell the player once it shows anything. Main thread only.
class DamagedFiles {
public:
    // Once for each kind, until taken.
    static void Note(std::string_view kind);
    // The kinds noted since the last call, in the order noted.
    static std::vector<std::string> Take();
};

}  // namespace tsr::engine
