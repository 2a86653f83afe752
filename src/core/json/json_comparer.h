#pragma once

#include <string>
#include <vector>

#include "engine/json/json.h"

namespace tsr::JsonComparer {

// One line for each difference between two stored records; `path` names their root in the lines.
std::vector<std::string> PrintDifferences(const Json& expected, const Json& actual, const std::string& path);

}  // namespace tsr::JsonComparer
