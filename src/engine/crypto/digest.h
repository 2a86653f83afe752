#pragma once

#include <array>
#include <cstdint>

#include "engine/base/bytes.h"

namespace tsr::engine {

std::array<uint8_t, 16> Md5(ByteView data);
std::array<uint8_t, 32> Sha256(ByteView data);
std::array<uint8_t, 64> Sha512(ByteView data);
std::array<uint8_t, 32> HmacSha256(ByteView key, ByteView data);
// Whether the two hold the same bytes, in a time that tells nothing of where they differ: for a digest or a key that a
// caller sent.
bool SameBytes(ByteView a, ByteView b);

// The checksum of zip and PNG. To go on over several chunks, pass the result so far as `previous`.
uint32_t Crc32(ByteView data, uint32_t previous = 0);

}  // namespace tsr::engine
