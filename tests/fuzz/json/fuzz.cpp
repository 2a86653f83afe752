// JSON as every reader of the game takes it: the tree parser, and the writer that must give back what it read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/json/json.h"
#include "fuzz/fuzz_support.h"

using tsr::engine::Json;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> parsed = Json::TryParse(text);
    if (parsed) {
        // What the writer gives, the parser reads back as the same tree.
        const std::optional<Json> again = Json::TryParse(parsed->Dump());
        if (!again || !(*again == *parsed)) {
            __builtin_trap();
        }
    }
    return 0;
}
