/*
 * Getters and setters work on one map in memory, and a flag tells whether it differs from what was
 * last handed over for writing. Taking a snapshot lowers the flag. Save gives the snapshot to the
 * background queue, the pause hook goes through Save, and the quit hook writes directly. Nothing
 * here locks the map, so the calls belong on one thread.
 */
#include "engine/files/preferences.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <variant>

#include "engine/base/log.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/preferences_file.h"
#include "engine/json/json.h"
#include "engine/scene/engine.h"

namespace tsr::engine {
namespace {

using Value = PreferenceValue;

// The file keeps each kind apart, in the order of the variant, so that 2.0 does not come back as an integer.
constexpr const char* kSections[] = {"ints", "floats", "texts"};

Path PreferencesPath() {
    return Folders::PlayerData() / "preferences.json";
}

Value ReadValue(std::string_view section, const Json& json) {
    if (section == kSections[0]) {
        return json.AsInt();
    }
    return section == kSections[1] ? Value(json.AsFloat()) : Value(json.AsText());
}

}  // namespace

PreferenceValues ReadPreferencesFile(std::string_view text, std::string_view file) {
    PreferenceValues values;
    const Json json = Json::Parse(text, file);
    for (const JsonMember& section : json.Members()) {
        for (const JsonMember& member : section.value.Members()) {
            // A key that stands in two sections keeps the value read last, since the map has one
            // entry for each key.
            values[member.key] = ReadValue(section.key, member.value);
        }
    }
    return values;
}

namespace {

// The preferences in memory, read from their file on first use.
struct Store {
    static Store& Get() {
        static Store store;
        return store;
    }

    Store() {
        // This comes before the check for a missing file, because Exists is false for a pipe or a
        // folder too. When the constructor throws, the static stays unmade and the next Get tries
        // again.
        if (Files::IsSomethingElse(PreferencesPath())) {
            throw std::runtime_error(
                fmt::format("'{}' is not a file. The game keeps its preferences there, and writes "
                            "nothing while something else is in its place.",
                            PreferencesPath().string()));
        }
        if (!Files::Exists(PreferencesPath())) {
            return;
        }
        try {
            values = ReadPreferencesFile(*Files::ReadText(PreferencesPath()), PreferencesPath().string());
        } catch (const std::exception& error) {
            // The flag stays down, so the damaged file is left as it is until a later change is
            // saved over it.
            values.clear();
            DamagedFiles::Note("preferences");
            Log::Warning("The preferences could not be read from '{}', and go back to their defaults: {}",
                         PreferencesPath().string(), error.what());
        }
    }

    template <class T>
    T Find(std::string_view key, T fallback) const {
        const auto found = values.find(key);
        // get_if gives null for another kind, so a key stored as the integer 2 and read as a float
        // returns the fallback.
        const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void Set(std::string_view key, Value value) {
        // A new entry starts as the integer 0. Without isNew, setting a new key to 0 would look
        // like no change and would not be saved.
        const auto [entry, isNew] = values.try_emplace(std::string(key));
        hasChanges |= isNew || entry->second != value;
        entry->second = std::move(value);
    }

    Bytes TakeSnapshot() {
        hasChanges = false;
        Json file = Json::Object();
        // All three sections are made first, even those that stay empty, so that the Find below
        // has one to return for each index. A float has index 1 and goes to "floats".
        for (const char* section : kSections) {
            file.Set(section, Json::Object());
        }
        for (const auto& [key, value] : values) {
            file.Find(kSections[value.index()])->Set(key, std::visit([](auto& held) { return Json(held); }, value));
        }
        return ToBytes(file.Dump(true));
    }

    std::map<std::string, Value, std::less<>> values;
    // Static, so that the quit hook can ask for it without making the Store, which would read the
    // file and might throw.
    static inline bool hasChanges = false;
};

// A phone may end a paused game without notice.
const FrameHook saveWhenPaused(Phase::Finish, [] {
    if (Engine::IsPaused()) {
        Preferences::Save();
    }
});

const FrameHook saveAtQuit(Phase::Quit, [] {
    if (!Store::hasChanges) {
        return;
    }
    // Earlier background writes of the same file finish first; one that ran later would put older
    // values over these.
    Files::Flush();
    if (const Result<> written = Files::Write(PreferencesPath(), Store::Get().TakeSnapshot()); !written) {
        Log::Error("{}", written.Error());
    }
});

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Store::Get().Find(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Store::Get().Find(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Store::Get().Find(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    Store::Get().Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store::Get().Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store::Get().Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    return Store::Get().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // erase returns how many entries went, so deleting a key that is not there causes no write.
    Store::hasChanges |= Store::Get().values.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    Store::Get().values.clear();
    Store::hasChanges = true;
}

void Preferences::Load() {
    Store::Get();
}

void Preferences::Save() {
    if (Store::hasChanges) {
        // The snapshot is taken here, before the job is queued, so changes made after this call
        // wait for the next save.
        Files::WriteAsync(PreferencesPath(), Store::Get().TakeSnapshot());
    }
}

}  // namespace tsr::engine
