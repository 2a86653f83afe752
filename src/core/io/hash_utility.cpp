/*
 * Computes digests of bytes, texts and files. SHA-256, HMAC and MD5 results leave as hexadecimal
 * text, while a CRC stays a number. SHA-256 loads a file whole, whereas both file CRCs share one
 * chunked loop that can also collect the content.
 */
#include "core/io/hash_utility.h"

#include <array>
#include <fstream>

#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/text/encoding.h"
#include "engine/text/utf16.h"

namespace tsr::HashUtility {
namespace {

Bytes AsciiBytes(std::string_view text) {
    Bytes bytes;
    for (size_t position = 0; position < text.size();) {
        // Moves `position` past a whole character, so one that takes several UTF-8 bytes adds a
        // single "?".
        const char32_t character = NextCodePoint(text, position);
        bytes.push_back(static_cast<uint8_t>(character < 0x80 ? character : U'?'));
    }
    return bytes;
}

Result<uint32_t> FileCrc32(const Path& filePath, std::string* content) {
    std::ifstream file(filePath, std::ios::binary);
    std::array<char, 4096> buffer;
    uint32_t crc = 0;
    // The last, short read fails but still delivers bytes, so the loop tests the count: 5000 bytes
    // come as 4096, then 904, then 0. Each chunk's CRC continues from the one before.
    while (file.read(buffer.data(), buffer.size()).gcount() > 0) {
        const std::string_view chunk(buffer.data(), file.gcount());
        crc = Crc32(AsBytes(chunk), crc);
        if (content) {
            *content += chunk;
        }
    }
    // A file that did not open never reaches its end, so it is reported here too.
    if (file.bad() || !file.eof()) {
        return Failure{"Cannot read " + filePath.string()};
    }
    return crc;
}

}  // namespace

std::string HashSha256::ComputeHash(ByteView rawData) {
    return ToHex(Sha256(rawData));
}

std::string HashSha256::ComputeHash(std::string_view rawData) {
    return ComputeHash(AsBytes(rawData));
}

Result<std::string> HashSha256::ComputeFileHash(const Path& filePath) {
    if (!Files::Exists(filePath)) {
        return std::string();
    }
    const Result<Bytes> content = Files::Read(filePath);
    if (!content) {
        return Failure{content.Error()};
    }
    return ComputeHash(*content);
}

std::string HashHMACSha256::ComputeHash(std::string_view rawData, std::string_view secretKey) {
    return ToHex(HmacSha256(AsciiBytes(secretKey), AsciiBytes(rawData)));
}

std::string HashMD5::GetMD5Hash(std::string_view input) {
    return ToHex(Md5(AsBytes(input)));
}

uint32_t HashCrc32::ComputeHash(ByteView rawData) {
    return Crc32(rawData);
}

uint32_t HashCrc32::ComputeHash(std::string_view stringData) {
    return Crc32(AsBytes(stringData));
}

Result<uint32_t> HashCrc32::ComputeFileHash(const Path& filePath) {
    return FileCrc32(filePath, nullptr);
}

Result<uint32_t> HashCrc32::ComputeFileHash(const Path& filePath, std::string& fileText) {
    // The loop appends, so old text must go first. After a failure this holds the chunks read
    // until then.
    fileText.clear();
    return FileCrc32(filePath, &fileText);
}

}  // namespace tsr::HashUtility
