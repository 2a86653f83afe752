/*
 * Turns JSON text into a sealed save file and back. Encode deflates the text, puts a header before
 * it, pads the file when a fixed size is configured, and seals it. Decode checks the plain header
 * first, unseals the file in place and then hands it to the reader for its format version. Sealing
 * puts in the nonce, then the digest, then enciphers; unsealing goes the other way, so a change to
 * one has to be matched in the other.
 */
#include "save/file/save_file_format.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/io/byte_order.h"
#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "save/file/save_game_configuration.h"

namespace tsr::SaveFileFormat {
namespace {

using enum SaveLoadResult;

constexpr int kReservedAt = 4;
constexpr int kSubTypeAt = 8;
constexpr int kMajorVersionAt = 12;
constexpr int kDataVersionAt = 16;
constexpr size_t kNonceAt = 20;
constexpr size_t kDigestAt = kNonceAt + kEncryptionNonceLength;
constexpr size_t kContentAt = kDigestAt + kSHA512DigestLength;
constexpr size_t kCompressedSizeAt = kContentAt + 4;
constexpr size_t kBodyAt = kCompressedSizeAt + 4;

std::span<uint8_t> NonceOf(Bytes& file) {
    return std::span(file).subspan(kNonceAt, kEncryptionNonceLength);
}

std::span<uint8_t> DigestOf(Bytes& file) {
    return std::span(file).subspan(kDigestAt, kSHA512DigestLength);
}

std::span<uint8_t> EncipheredPartOf(Bytes& file) {
    // The digest is enciphered too. The header and nonce before it stay plain, so CheckHeader can
    // refuse a file before the key is used.
    return std::span(file).subspan(kDigestAt);
}

// A field that the file ends before reads as -1, which no field may hold.
int FieldAt(ByteView file, size_t offset) {
    // A stored value above 0x7FFFFFFF comes out negative, so the sign checks of the readers refuse
    // oversized sizes as well as missing ones.
    return offset + 4 <= file.size() ? static_cast<int>(ByteExtension::ReadU32LE(file, static_cast<int>(offset))) : -1;
}

// The plain file, with zeros for its nonce and digest.
Bytes Assemble(size_t jsonSize, ByteView body, const SaveGameConfiguration& configuration, int expectedCompressedSize) {
    // Room for a body a little larger than the last one read, or half a megabyte when none was.
    constexpr int kDefaultCapacity = 0x80000;
    constexpr int kGrowthRoom = 5120;
    Bytes file;
    // If the last body had 20000 bytes, 25120 are reserved; a new body of 30000 raises that to
    // 30108. This affects allocation only, not the content.
    file.reserve(std::max<size_t>(
        expectedCompressedSize > 0 ? static_cast<size_t>(expectedCompressedSize) + kGrowthRoom : kDefaultCapacity,
        kBodyAt + body.size()));
    // The zeros also fill the reserved word at 4, which is not written below and which CheckHeader
    // requires to be 0.
    file.resize(kBodyAt);
    ByteExtension::WriteU32BE(file, 0, kSaveGameMagic);
    ByteExtension::WriteU32LE(file, kSubTypeAt, configuration.subType);
    ByteExtension::WriteU32LE(file, kMajorVersionAt, kSaveGameFormatVersion);
    ByteExtension::WriteU32LE(file, kDataVersionAt, configuration.currentVersion);
    ByteExtension::WriteU32LE(file, kContentAt, static_cast<uint32_t>(jsonSize));
    ByteExtension::WriteU32LE(file, kCompressedSizeAt, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

void Seal(Bytes& file, ByteView key) {
    if (!key.empty()) {
        FillSecureRandom(NonceOf(file));
    }
    // The digest covers the nonce, the padding and its own field as zeros, so it has to come after
    // the nonce and before enciphering. Without a key the nonce stays zero and the file plain, but
    // the digest is still written.
    std::ranges::copy(Sha512(file), DigestOf(file).begin());
    if (!key.empty()) {
        AesEncrypt(EncipheredPartOf(file), key, NonceOf(file));
    }
}

// False when the file is damaged, or was sealed with another key.
bool Unseal(Bytes& file, ByteView key) {
    if (file.size() < kContentAt) {
        return false;
    }
    if (!key.empty()) {
        AesDecrypt(EncipheredPartOf(file), key, NonceOf(file));
    }
    // The digest was computed with zeros in its own place, so it is set aside and zeroed before
    // the file is hashed again.
    std::array<uint8_t, kSHA512DigestLength> stored;
    std::ranges::copy(DigestOf(file), stored.begin());
    std::ranges::fill(DigestOf(file), 0);
    return Sha512(file) == stored;
}

SaveLoadResult CheckHeader(ByteView file, const SaveGameConfiguration& configuration) {
    const int subType = FieldAt(file, kSubTypeAt);
    const int majorVersion = FieldAt(file, kMajorVersionAt);
    const int dataVersion = FieldAt(file, kDataVersionAt);
    if (subType == -1 || majorVersion == -1 || dataVersion == -1) {
        return errorMD5Check;
    }
    // Reading the magic needs no length check of its own: a data version found at 16 means that at
    // least 20 bytes are there.
    if (ByteExtension::ReadU32BE(file, 0) != kSaveGameMagic || FieldAt(file, kReservedAt) != 0 ||
        subType != configuration.subType) {
        return errorChecksumCheck;
    }
    if (majorVersion < kSaveGameFormatMinMajorVersion || majorVersion > kSaveGameFormatVersion ||
        dataVersion < configuration.minimumVersion || dataVersion > configuration.currentVersion) {
        return errorVersionCheck;
    }
    return success;
}

Decoded Refused(SaveLoadResult reason) {
    return {{reason}};
}

Decoded RefusedAloud(std::string_view reason) {
    Log::Error("The save file cannot be read: {}", reason);
    return Refused(errorUnknown);
}

Decoded ReadVersion1(ByteView file) {
    const ByteView text = file.subspan(kContentAt);
    if (text.empty() || text.size() > kMaxJsonSize) {
        return Refused(errorSaveData);
    }
    return {{success}, Bytes(text.begin(), text.end()), 1};
}

Decoded ReadVersion2(ByteView file) {
    if (FieldAt(file, kContentAt) < 0) {
        return Refused(errorSaveData);
    }
    return RefusedAloud("the compression of format version 2 is not supported");
}

Decoded ReadVersion3(ByteView file) {
    const int jsonSize = FieldAt(file, kContentAt);
    const int bodySize = FieldAt(file, kCompressedSizeAt);
    if (jsonSize <= 0 || jsonSize > kMaxJsonSize || bodySize < 0) {
        return Refused(errorSaveData);
    }
    // A body size that was found proves at least 108 bytes, so the subtraction cannot wrap. Bytes
    // beyond the body are padding and are ignored.
    if (static_cast<size_t>(bodySize) > file.size() - kBodyAt) {
        return RefusedAloud("its body is longer than the file");
    }
    std::optional<Bytes> json = Inflate(file.subspan(kBodyAt, bodySize), jsonSize);
    if (!json || json->size() != static_cast<size_t>(jsonSize)) {
        return {.outcome = {errorCompression}, .compressedSize = bodySize};
    }
    return {{success}, std::move(*json), 3, bodySize};
}

// A zlib stream starts with two bytes that name the deflate method and whose number is a multiple of 31.
bool StartsAZlibStream(ByteView bytes) {
    constexpr int kDeflate = 8;
    constexpr int kHeaderCheck = 31;
    // 0x78 0x01 passes, for example: the low four bits of 0x78 are 8, and 0x7801 is 30721, or 31
    // times 991.
    return bytes.size() >= 2 && (bytes[0] & 0x0F) == kDeflate && ((bytes[0] << 8) | bytes[1]) % kHeaderCheck == 0;
}

bool KeepsTheShapeOfVersion3(ByteView file) {
    // Bytes garbled by a wrong key pass by chance about once in two million: each size fits with a
    // chance of 1 in 64, and the stream's start with about 1 in 496.
    const int jsonSize = FieldAt(file, kContentAt);
    const int bodySize = FieldAt(file, kCompressedSizeAt);
    // A file cut short by a write that never finished is damaged too: its body may be longer than what is left.
    return jsonSize > 0 && jsonSize <= kMaxJsonSize && bodySize > 0 && bodySize <= kMaxJsonSize &&
           StartsAZlibStream(file.subspan(kBodyAt));
}

// Of a file whose digest failed: whether what follows the digest still reads as the format's.
bool KeepsItsShape(ByteView file) {
    switch (FieldAt(file, kMajorVersionAt)) {
        case 1: {
            // The first format stored the JSON text itself.
            const uint8_t first = file[kContentAt];
            return first == '{' || first == 'n' || first == ' ' || first == '\t' || first == '\r' || first == '\n';
        }
        case 2: return true;  // Its stream is of a kind that is read no more.
        default: return KeepsTheShapeOfVersion3(file);
    }
}

}  // namespace

Encoded Encode(std::string_view json, const SaveGameConfiguration& configuration, int expectedCompressedSize) {
    // Serialize gives an empty string when its attempts are used up, and this turns it into an
    // error.
    if (json.empty()) {
        return {{errorSerialization, static_cast<int64_t>(errorSerialization)}};
    }
    if (json.size() > kMaxJsonSize) {
        return {{errorTooBig}};
    }
    // Names the step under way, so that the handler below returns the reason that fits it.
    SaveLoadResult failure = errorCompression;
    try {
        Bytes body = Deflate(AsBytes(json), 1);
        Bytes file = Assemble(json.size(), body, configuration, expectedCompressedSize);
        if (configuration.maxFileSizeInBytes > 0) {
            if (std::ssize(file) > configuration.maxFileSizeInBytes) {
                return {{errorTooSmall}};
            }
            // A body of 50000 makes 50108 bytes; with a limit of 65536, 15428 zeros follow. They
            // must be there before Seal, because the digest is taken over the whole file.
            file.resize(configuration.maxFileSizeInBytes);
        }
        failure = errorEncryption;
        Seal(file, configuration.encryptionKey);
        return {{success}, std::move(file), std::move(body)};
    } catch (const std::exception& error) {
        Log::Error("The save file cannot be made: {}", error.what());
        return {{failure}};
    }
}

Decoded Decode(Bytes file, const SaveGameConfiguration& configuration) {
    if (const SaveLoadResult header = CheckHeader(file, configuration); header != success) {
        return Refused(header);
    }
    try {
        if (!Unseal(file, configuration.encryptionKey)) {
            return Refused(errorChecksumCheck);
        }
        // CheckHeader has limited the version to 1 through 3, so the default is version 3.
        switch (FieldAt(file, kMajorVersionAt)) {
            case 1: return ReadVersion1(file);
            case 2: return ReadVersion2(file);
            default: return ReadVersion3(file);
        }
    } catch (const std::exception& error) {
        return RefusedAloud(error.what());
    }
}

bool IsSealedWithAnotherKey(Bytes file, ByteView key) {
    // Too short a file was cut, and one with a header of another kind is no save at all.
    if (key.empty() || file.size() < kBodyAt + 2 || ByteExtension::ReadU32BE(file, 0) != kSaveGameMagic ||
        FieldAt(file, kReservedAt) != 0) {
        return false;
    }
    const int majorVersion = FieldAt(file, kMajorVersionAt);
    if (majorVersion < kSaveGameFormatMinMajorVersion || majorVersion > kSaveGameFormatVersion) {
        return false;
    }
    try {
        // Unseal must run first: it deciphers `file` in place, and KeepsItsShape reads the
        // deciphered sizes and stream. A file that this key opens ends the test there.
        return !Unseal(file, key) && !KeepsItsShape(file);
    } catch (const std::exception& error) {
        Log::Warning("The save file cannot be deciphered: {}", error.what());
        return false;
    }
}

}  // namespace tsr::SaveFileFormat
