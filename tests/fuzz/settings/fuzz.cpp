// The player's settings.json, as the game reads it at start: every way to read it fails with a message, never
// otherwise, and a file that was refused is left as it was.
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
    bool refused = false;
    try {
        Settings::Load();
        Settings::GetString("serverUrl");
        Settings::Find("serverAvAToken");
        Settings::Key("deleteAccountSalt", 10);
    } catch (const std::runtime_error&) {
        refused = true;
    }
    if (const Result<std::string> after = Files::ReadText(file); refused && (!after || *after != text)) {
        __builtin_trap();  // A refused file is never written over.
    }
    return 0;
}
