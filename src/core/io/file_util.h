#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace tsr {
namespace PathExtensions {

// Makes every slash and backslash the chosen separator, and every run of them one.
std::string ChangePathSeperator(std::string_view path, bool useForwardSlash);
// The same with the platform's separator.
std::string CorrectPath(std::string_view path);

// Joined and corrected. An absolute folder starts the path anew.
std::string GetPath(std::string_view root, const auto&... folders) {
    return CorrectPath((std::filesystem::path(root) / ... / folders).string());
}

}  // namespace PathExtensions

namespace FileUtil {

// The whole file, without a byte-order mark. The path may use either separator.
Result<std::string> LoadText(std::string_view path);

}  // namespace FileUtil
}  // namespace tsr
