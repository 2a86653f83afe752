#pragma once

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace tsr {
namespace PathExtensions {

// Makes every slash and backslash the chosen separator, and every run of them one.
std::string ChangePathSeperator(std::string_view path, bool useForwardSlash);
// The same with the platform's separator.
std::string CorrectPath(std::string_view path);

}  // namespace PathExtensions

namespace FileUtil {

// The whole file, without a byte-order mark. The path may use either separator.
Result<std::string> LoadText(std::string_view path);

}  // namespace FileUtil
}  // namespace tsr
