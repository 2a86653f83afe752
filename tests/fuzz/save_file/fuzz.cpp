// The save file reader: any bytes at all, a file that it wrote itself, and such a file damaged here and there. The
// first byte of an input chooses which; a damaged or foreign file is refused with a reason, never read wrongly.
#include <string>

#include "engine/json/json.h"
#include "fuzz/fuzz_support.h"
#include "save/file/save_file_format.h"
#include "save/file/save_game_configuration.h"

using namespace tsr;

namespace {

SaveGameConfiguration Configuration(bool enciphered) {
    return {.relativeFilename = "player.sav",
            .title = {},
            .subtitle = {},
            .details = {},
            .allowCopying = false,
            .maxFileSizeInBytes = 0,
            .subType = 1,
            .minimumVersion = 1,
            .currentVersion = 3,
            .encryptionKey = enciphered ? Bytes(32, 0x5A) : Bytes(),
            .isOnlyCopyOfProgress = {}};
}

// Reads as the game does once a file is deciphered.
void Read(const SaveFileFormat::Decoded& decoded) {
    if (decoded.outcome.Succeeded()) {
        engine::Json::TryParse(std::string(decoded.json.begin(), decoded.json.end()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Choice input(data, size);
    const bool enciphered = (input.which & 4) == 0;
    const SaveGameConfiguration configuration = Configuration(enciphered);
    const Bytes rest(input.rest.begin(), input.rest.end());
    switch (input.which % 4) {
        case 0:
        case 1: Read(SaveFileFormat::Decode(rest, configuration)); break;
        case 2: {
            // What it writes, it reads back as it was.
            const SaveFileFormat::Encoded encoded = SaveFileFormat::Encode(input.rest, configuration);
            if (!encoded.outcome.Succeeded()) {
                break;
            }
            const SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(encoded.file, configuration);
            if (!decoded.outcome.Succeeded() || std::string(decoded.json.begin(), decoded.json.end()) != input.rest) {
                __builtin_trap();
            }
            break;
        }
        default: {
            // A good file with bytes changed: each pair of the input is an offset and what to flip there.
            SaveFileFormat::Encoded encoded =
                SaveFileFormat::Encode(R"({"Name": "Maren", "Heroes": [1, 2, 3], "Gold": 250})", configuration);
            for (size_t i = 0; i + 1 < rest.size(); i += 2) {
                encoded.file[rest[i] % encoded.file.size()] ^= rest[i + 1] | 1;
            }
            Read(SaveFileFormat::Decode(encoded.file, configuration));
            if (enciphered) {
                SaveFileFormat::IsSealedWithAnotherKey(encoded.file, Bytes(32, 0x5B));
            }
        }
    }
    return 0;
}
