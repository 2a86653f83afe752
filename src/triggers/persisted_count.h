#pragma once

namespace tsr {

// A count of game events that the save keeps.
class PersistedCount {};

}  // namespace tsr
