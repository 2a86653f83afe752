/*
 * Finds the board cell under the pointer and, in developer builds, provides the debug entry points
 * of the board. The command setters with a fixed number of arguments put them into one list, in
 * the order given, and hand it to a single method.
 */
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/input/input.h"
#include "screens/battle/tiles/clickable_tile.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"
#include "screens/battle/view/game_board.h"

namespace tsr {

// Tries the cells row by row and returns the first that contains the pointer. Off the board, or
// between two cells, the result is empty, so a caller has to test it before use.
std::optional<TileLocation> GameBoard::UnderCursor() const {
    // Read once, so that all cells are compared with the same point.
    const Vec2 pointer = Input::PointerPosition();
    for (int row = 0; row < gameBoardTiles->GetGameBoardHeight(); ++row) {
        for (int col = 0; col < gameBoardTiles->GetGameBoardWidth(); ++col) {
            // Asks each cell for its own rectangle, so neither the origin of the board nor the
            // size of a tile has to be known here. Cells are addressed column first although the
            // loops run by row: the cell in row 5 and column 2 is {2, 5}.
            if (ContainsScreenPoint(gameBoardTiles->GetCell({col, row}).GetTransform(), pointer)) {
                return TileLocation(col, row);
            }
        }
    }
    return std::nullopt;
}

#if TSR_DEVELOPER

void GameBoard::DebugSetTileTypeUnderCursor(TileType) {
    UnderCursor();
}

void GameBoard::DebugSetTileSubTypeUnderCursor(TileSubType) {
    UnderCursor();
}

void GameBoard::DebugSetTileFrozenUnderCursor(TileFrozenType) {
    UnderCursor();
}

void GameBoard::DebugClearCommandInfo() {}

void GameBoard::DebugSetCommandInfo(int index, bool enabled, const std::string& label, const std::string& command) {
    // A command without arguments passes an empty list, so it takes the same path as the others.
    DebugSetCommandInfoWithArgsInArray(index, enabled, label, command, {});
}

void GameBoard::DebugSetCommandInfo1Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                        const CommandValue& arg1) {
    DebugSetCommandInfoWithArgsInArray(index, enabled, label, command, {arg1});
}

void GameBoard::DebugSetCommandInfo2Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                        const CommandValue& arg1, const CommandValue& arg2) {
    DebugSetCommandInfoWithArgsInArray(index, enabled, label, command, {arg1, arg2});
}

void GameBoard::DebugSetCommandInfo3Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                        const CommandValue& arg1, const CommandValue& arg2, const CommandValue& arg3) {
    DebugSetCommandInfoWithArgsInArray(index, enabled, label, command, {arg1, arg2, arg3});
}

void GameBoard::DebugSetCommandInfo4Arg(int index, bool enabled, const std::string& label, const std::string& command,
                                        const CommandValue& arg1, const CommandValue& arg2, const CommandValue& arg3,
                                        const CommandValue& arg4) {
    DebugSetCommandInfoWithArgsInArray(index, enabled, label, command, {arg1, arg2, arg3, arg4});
}

void GameBoard::DebugSetCommandInfoWithArgsInArray(int, bool, const std::string&, const std::string&,
                                                   const std::vector<CommandValue>&) {}

void GameBoard::DebugResetCommands() {}

#endif

}  // namespace tsr
