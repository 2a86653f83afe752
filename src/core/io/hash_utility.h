#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/files/folders.h"

// Digests of bytes, files and UTF-8 texts. All but the CRC are given in lower-case hexadecimal.
namespace tsr::HashUtility {

namespace HashSha256 {
std::string ComputeHash(ByteView rawData);
std::string ComputeHash(std::string_view rawData);
// The empty text when there is no such file.
Result<std::string> ComputeFileHash(const Path& filePath);
}  // namespace HashSha256

namespace HashHMACSha256 {
// Both texts are taken as ASCII, with "?" for any other character.
std::string ComputeHash(std::string_view rawData, std::string_view secretKey);
}  // namespace HashHMACSha256

namespace HashMD5 {
std::string GetMD5Hash(std::string_view input);
}  // namespace HashMD5

namespace HashCrc32 {
uint32_t ComputeHash(ByteView rawData);
uint32_t ComputeHash(std::string_view stringData);
// Reads in small chunks, however large the file.
Result<uint32_t> ComputeFileHash(const Path& filePath);
// Also hands out what the file holds.
Result<uint32_t> ComputeFileHash(const Path& filePath, std::string& fileText);
}  // namespace HashCrc32

}  // namespace tsr::HashUtility
