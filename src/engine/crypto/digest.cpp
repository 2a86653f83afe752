#include "engine/crypto/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace tsr::engine {
namespace {

template <size_t Size>
std::array<uint8_t, Size> Digest(const EVP_MD* kind, ByteView data) {
    std::array<uint8_t, Size> digest;
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, kind, nullptr) != 1) {
        throw std::runtime_error("The digest could not be computed");
    }
    return digest;
}

}  // namespace

std::array<uint8_t, 16> Md5(ByteView data) {
    return Digest<16>(EVP_md5(), data);
}

std::array<uint8_t, 32> Sha256(ByteView data) {
    return Digest<32>(EVP_sha256(), data);
}

std::array<uint8_t, 64> Sha512(ByteView data) {
    return Digest<64>(EVP_sha512(), data);
}

std::array<uint8_t, 32> HmacSha256(ByteView key, ByteView data) {
    // A null key would mean "the previous key", which is not the same as an empty one.
    const void* keyBytes = key.empty() ? static_cast<const void*>("") : key.data();
    std::array<uint8_t, 32> digest;
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), data.data(), data.size(), digest.data(), nullptr)) {
        throw std::runtime_error("The keyed digest could not be computed");
    }
    return digest;
}

bool SameBytes(ByteView a, ByteView b) {
    uint8_t differences = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        differences |= a[i] ^ b[i];
    }
    return differences == 0;
}

uint32_t Crc32(ByteView data, uint32_t previous) {
    // Given a null pointer, zlib answers its start value and forgets `previous`.
    return data.empty() ? previous : static_cast<uint32_t>(crc32_z(previous, data.data(), data.size()));
}

}  // namespace tsr::engine
