// A redeem code as the player types it: the hashed id that looks the code record up, its UTF-16 count, and the
// string cache that every id passes through.
#include <string>

#include "core/ids/hstring.h"
#include "engine/text/utf16.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view code = tsr::fuzz::AsText(data, size);
    const tsr::HString id(code);
    // The id that looks the record up is the one that the cache keeps the text under.
    const tsr::HString cached = tsr::HString::Create(code);
    if (cached != id || (!code.empty() && !cached.Equals(cached.ToString()))) {
        __builtin_trap();
    }
    tsr::HString::DeleteFromCache(code);
    const int units = tsr::engine::Utf16Length(code);
    if (tsr::engine::Utf16Length(tsr::engine::TruncateUtf16(code, units / 2)) > units / 2) {
        __builtin_trap();
    }
    return 0;
}
