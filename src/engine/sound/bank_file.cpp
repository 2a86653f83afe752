/*
 * Turns the JSON text of a bank into its events. ParseBank reads each item of the top-level list
 * with ReadEvent, which sends paths and clip names through a check of their own. The first fault
 * throws, so a caller gets the whole list or nothing.
 */
#include "engine/sound/bank_file.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/math.h"
#include "engine/json/json.h"

namespace tsr::engine {
namespace {

std::string ReadPath(const Json& json, std::string_view scheme) {
    if (!json.Text().starts_with(scheme)) {
        json.FailExpecting("a path that starts with " + std::string(scheme));
    }
    return json.Text();
}

// Banks are downloaded, so they may not reach outside the clip folder.
std::string ReadClip(const Json& json) {
    const std::filesystem::path clip = json.Text();
    // Compares whole steps of the path, so "a/../b" is refused even though it stays inside, and
    // "..b" is let through.
    if (clip.is_absolute() || std::ranges::count(clip, std::filesystem::path("..")) > 0) {
        json.FailExpecting("a file inside the clip folder");
    }
    return json.Text();
}

SoundEvent ReadEvent(const Json& json) {
    SoundEvent event;
    event.path = ReadPath(json.At("path"), "event:/");
    for (const auto& [key, value] : json.Members()) {
        if (key == "bus") {
            event.bus = ReadPath(value, "bus:/");
        } else if (key == "clip") {
            event.clip = ReadClip(value);
        } else if (key == "loop") {
            event.loop = value.AsBool();
        } else if (key == "volume") {
            event.volume = Clamp01(value.AsFloat());
        } else if (key == "fadeOut") {
            // Not clamped as the volume is; with zero or less, a fading stop ends the sound at
            // once.
            event.fadeOut = value.AsFloat();
        } else if (key == "parameter") {
            event.parameter = value.Text();
        } else if (key == "labels") {
            for (const auto& [label, clip] : value.Members()) {
                event.labels[label] = ReadClip(clip);
            }
        } else if (key != "path") {
            // `path` was read before the loop; any other key ends up here, so a misspelt one
            // cannot be overlooked.
            value.Fail("An event has no member \"" + key + "\".");
        }
    }
    return event;
}

}  // namespace

const std::string& SoundEvent::ClipFor(std::string_view label) const {
    // The result refers into the event and must not outlive it.
    const auto found = labels.find(label);
    return found != labels.end() ? found->second : clip;
}

std::vector<SoundEvent> ParseBank(std::string_view json) {
    const Json list = Json::Parse(json);
    std::vector<SoundEvent> events;
    for (const Json& item : list.Items()) {
        events.push_back(ReadEvent(item));
    }
    return events;
}

}  // namespace tsr::engine
