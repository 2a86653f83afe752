/*
 * XORs data with a repeating key made from its length. The length survives, so a second run
 * derives the same key and undoes the first.
 */
#include "core/io/crypt_keeper.h"

#include "engine/base/checked.h"
#include "engine/text/utf16.h"

namespace tsr::CryptKeeper {
namespace {

constexpr int kKeyLength = 32;

template <class Units>
Units Scrambled(Units units) {
    const std::vector<int> key = GetHomeKey(Count(units), kKeyLength);
    for (size_t i = 0; i < units.size(); ++i) {
        // Key entries stay below 128, so the upper nine bits of a UTF-16 unit never change and
        // surrogate pairs stay intact.
        units[i] ^= key[i % key.size()];
    }
    return units;
}

}  // namespace

std::vector<int> GetHomeKey(int length, int keyLength) {
    const std::string digits = std::to_string(length);
    std::vector<int> key;
    int entry = 0;
    while (Count(key) < keyLength) {
        // Finishes all digits, so length 100 gives 33 entries, not 32.
        for (const char digit : digits) {
            entry = (entry * 31 + digit + Count(key)) % 127 + 1;
            key.push_back(entry);
        }
    }
    return key;
}

Bytes GoToWork(ByteView bytes) {
    return Scrambled(Bytes(bytes.begin(), bytes.end()));
}

std::string GoToWork(std::string_view text) {
    return FromUtf16(Scrambled(ToUtf16(text)));
}

}  // namespace tsr::CryptKeeper
