#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tsr::engine {

// One event of a bank.
struct SoundEvent {
    std::string path;
    std::string bus = "bus:/";
    // Played when no label chooses another; may be empty.
    std::string clip;
    bool loop = false;
    float volume = 1;
    // Seconds that a stop with a fade takes.
    float fadeOut = 0.5f;
    // The name of the labelled parameter, and the clip that each of its labels plays.
    std::string parameter;
    std::map<std::string, std::string, std::less<>> labels;

    const std::string& ClipFor(std::string_view label) const;
};

// Throws JsonError for a malformed bank.
std::vector<SoundEvent> ParseBank(std::string_view json);

}  // namespace tsr::engine
