/*
 * Makes, reads and writes 128-bit ids, with the hex digits in the order of the bytes.
 */
#include "engine/text/guid.h"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/checked.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"

namespace tsr::engine {

Guid Guid::New() {
    Guid guid;
    if (RAND_bytes(guid.bytes.data(), Count(guid.bytes)) != 1) {
        throw std::runtime_error("The system has no random numbers to give");
    }
    // Version 4, standard variant.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    Guid guid;
    // Spaces go first, so that the braces are at the ends when they are trimmed. Hyphens are
    // dropped wherever they stand.
    const std::optional<Bytes> bytes = FromHex(ReplaceAll(Trim(Trim(text), "{}"), "-", ""));
    // `FromHex` takes any even number of digits, so the length is checked here.
    if (!bytes || bytes->size() != guid.bytes.size()) {
        return std::nullopt;
    }
    std::ranges::copy(*bytes, guid.bytes.begin());
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToDigits();
    // Inserting from the back keeps the earlier positions valid.
    for (const size_t at : {20, 16, 12, 8}) {
        text.insert(at, "-");
    }
    return text;
}

std::string Guid::ToDigits() const {
    return ToHex(bytes);
}

}  // namespace tsr::engine
