#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/files/folders.h"

// The identity of this installation, kept in a small enciphered file. The key is the setting "identityKey".
namespace tsr::PlatformUUIDProvider {

// From the file; a new one is made and written when that is missing or damaged. Never empty.
std::string GetUUID();
// Throws, with the old file intact, when the identity is longer than 162 bytes or cannot be written.
void SaveUUID(std::string_view identity);
std::optional<std::string> GetUUIDFromFile();
Path GetUUIDFilePath();
// Whether `key` is not the one that wrote this identity file, rather than the file damaged: another key garbles all of
// its content, where damage leaves most of the zeros after the identity.
bool IsSealedWithAnotherKey(Bytes file, ByteView key);

std::optional<std::string> GetUUIDFromPlayerPrefs();
void SaveUUIDToPlayerPrefs(std::string_view identity);

}  // namespace tsr::PlatformUUIDProvider
