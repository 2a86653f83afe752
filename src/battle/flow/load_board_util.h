#pragma once

namespace tsr {

struct StaticBoard;

namespace LoadBoardUtil {

// Puts a mission's fixed tiles and its list of drops into the GameStateData.
void LoadStaticBoardInfoFromFile(const StaticBoard& data);

}  // namespace LoadBoardUtil

}  // namespace tsr
