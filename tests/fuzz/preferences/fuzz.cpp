// The device's preferences.json: a file that is not one is refused with a message, and nothing else happens.
#include <exception>

#include "engine/files/preferences_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        tsr::engine::ReadPreferencesFile(tsr::fuzz::AsText(data, size), "preferences.json");
    } catch (const std::exception&) {
        // As the game takes it: the preferences go back to their defaults, with a warning.
    }
    return 0;
}
