#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/bytes.h"
#include "save/file/save_load_result.h"

namespace tsr {

struct SaveGameConfiguration;

// The bytes of a save file. These functions touch no game state, and run on any thread.
//
//     0    magic, then a zero word            big-endian
//     8    sub-type, format and data version  little-endian
//     20   nonce
//     36   SHA-512 of the plain file, with zeros here; from here on enciphered with AES-256-CFB
//     100  size of the JSON, size of the body little-endian
//     108  the JSON as a zlib stream, then any padding
namespace SaveFileFormat {

inline constexpr uint32_t kSaveGameMagic = 0xDEADB075;
inline constexpr size_t kEncryptionNonceLength = 16;
inline constexpr size_t kSHA512DigestLength = 64;
inline constexpr int kSaveGameFormatVersion = 3;
inline constexpr int kSaveGameFormatMinMajorVersion = 1;
// Far beyond any real record. Nothing larger is written or read.
inline constexpr int kMaxJsonSize = 64 << 20;

// A finished file, or the reason why there is none.
struct Encoded {
    SaveLoadOutcome outcome;
    Bytes file = {};
    Bytes compressedJson = {};  // What the cloud copy consists of.
};

// A file's text, or the reason why it was refused.
struct Decoded {
    SaveLoadOutcome outcome;
    Bytes json = {};
    int majorVersion = -1;
    int compressedSize = -1;  // As the file gives it, once its sizes have been read.
};

// `expectedCompressedSize` is what the last load of this file read, or -1: it sizes the buffer of the file.
Encoded Encode(std::string_view json, const SaveGameConfiguration& configuration, int expectedCompressedSize = -1);
// Deciphers `file` in place. Any bytes at all may be given.
Decoded Decode(Bytes file, const SaveGameConfiguration& configuration);
// Whether `key` is not the one that sealed this file, rather than the file damaged. Another key garbles all of it,
// while damage garbles at most the block that it hits and the one after it, so a file whose sizes and the start of its
// stream still make sense is a damaged one. Only damage to the 32 bytes before the stream's start is taken for a key.
bool IsSealedWithAnotherKey(Bytes file, ByteView key);

}  // namespace SaveFileFormat
}  // namespace tsr
