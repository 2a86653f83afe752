#pragma once

namespace tsr {

// Where tutorial elements sit in each orientation.
class FTUESettingsPositionOverride {};

}  // namespace tsr
