#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/bytes.h"

namespace tsr::engine {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesBlockSize = 16;

// AES-256 in CFB mode with 128-bit feedback, in place: the length never changes.
// A key or an initialisation vector of the wrong size throws.
void AesEncrypt(std::span<uint8_t> data, ByteView key, ByteView iv);
void AesDecrypt(std::span<uint8_t> data, ByteView key, ByteView iv);

// Unpredictable bytes for keys and nonces. No seed affects them.
void FillSecureRandom(std::span<uint8_t> bytes);
Bytes SecureRandomBytes(size_t count);

}  // namespace tsr::engine
