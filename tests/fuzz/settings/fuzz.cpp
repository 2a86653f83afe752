// The player's settings.json, as the game reads it at start and later: every way to read it fails with a message,
// never otherwise, and a refusal writes nothing.
#include <stdexcept>
#include <string>

#include "engine/files/files.h"
#include "engine/files/settings.h"
#include "engine/json/json.h"
#include "fuzz/fuzz_support.h"

using namespace tsr::engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file = tsr::fuzz::PlayerFolder() / "settings.json";
    const std::string text(tsr::fuzz::AsText(data, size));
    if (!Files::WriteText(file, text)) {
        __builtin_trap();
    }
    // A file that the start refuses is left as it was.
    try {
        Settings::Load();
    } catch (const std::runtime_error&) {
        if (const Result<std::string> after = Files::ReadText(file); !after || *after != text) {
            __builtin_trap();
        }
        return 0;
    }
    // The start may have stored a new save key; a value refused later writes nothing.
    const Result<std::string> loaded = Files::ReadText(file);
    if (!loaded) {
        __builtin_trap();
    }
    try {
        Settings::GetString("serverUrl");
        Settings::Find("serverAvAToken");
        Settings::Key("deleteAccountSalt", 10);
    } catch (const std::runtime_error&) {
        if (const Result<std::string> after = Files::ReadText(file); !after || *after != *loaded) {
            __builtin_trap();
        }
    }
    return 0;
}
