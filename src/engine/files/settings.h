#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace tsr::engine {

class Json;

// Addresses, keys and tokens: the player's `settings.json` over the one that ships in `data/`.
class Settings {
public:
    // Reads both files and makes the save key if there is none. The host calls it before anything else and stops
    // when it throws; the message names the file and the fault. A file that cannot be read is never written over.
    // The other calls do this on first use.
    static void Load();

    // The value as written, or null when neither file has it. Do not keep the pointer.
    static const Json* Find(std::string_view name);
    static std::string GetString(std::string_view name, std::string_view fallback = {});

    // A secret of `size` bytes, written as hex digits. One that has no value yet is made now and stored in the
    // player's file, which only the player can read.
    static Bytes Key(std::string_view name, size_t size = 32);
    static Bytes SaveKey() { return Key("saveKey"); }
};

}  // namespace tsr::engine
