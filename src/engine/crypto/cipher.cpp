/*
 * Encrypts and decrypts buffers in place through OpenSSL and fills buffers from its secure random
 * source. Both directions share `RunAes`, which checks the sizes before it touches the data. Wrong
 * arguments throw `Misuse`; a failure inside OpenSSL throws `runtime_error`.
 */
#include "engine/crypto/cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "engine/base/checked.h"

namespace tsr::engine {
namespace {

// The values are those that `EVP_CipherInit_ex` expects as its last argument.
enum Direction { kDecrypt = 0, kEncrypt = 1 };

// OpenSSL takes these lengths as int, so a larger size would not survive the cast. 2147483647
// bytes still pass.
int CheckedLength(std::span<uint8_t> bytes) {
    if (bytes.size() > INT32_MAX) {
        throw Misuse("A buffer of 2 GB or more is too large for the cipher");
    }
    return static_cast<int>(bytes.size());
}

void RunAes(std::span<uint8_t> data, ByteView key, ByteView iv, Direction direction) {
    if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) {
        throw Misuse("AES-256 needs a key of 32 bytes and an initialisation vector of 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // CFB turns each byte into one byte at once, so no padding or final block is left to collect
    // after the update.
    int written = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cfb128(), nullptr, key.data(), iv.data(), direction) != 1 ||
        EVP_CipherUpdate(context.get(), data.data(), &written, data.data(), CheckedLength(data)) != 1) {
        throw std::runtime_error("The cipher failed");
    }
}

}  // namespace

void AesEncrypt(std::span<uint8_t> data, ByteView key, ByteView iv) {
    RunAes(data, key, iv, kEncrypt);
}

void AesDecrypt(std::span<uint8_t> data, ByteView key, ByteView iv) {
    RunAes(data, key, iv, kDecrypt);
}

void FillSecureRandom(std::span<uint8_t> bytes) {
    if (RAND_bytes(bytes.data(), CheckedLength(bytes)) != 1) {
        throw std::runtime_error("The secure random source failed");
    }
}

Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    FillSecureRandom(bytes);
    return bytes;
}

}  // namespace tsr::engine
