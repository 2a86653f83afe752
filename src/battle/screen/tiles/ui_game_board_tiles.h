#pragma once

#include "battle/flow/battle_tile_view.h"
#include "engine/scene/component.h"

namespace tsr {

// Draws the board's tiles, and turns touches on them into the player's moves.
class UIGameBoardTiles : public Component, public BattleTileView {
public:
    Vec2 GetTileScreenLoc(int col, int row) const;
    void SetActiveTeam(int team, float seconds);
    void ShowTilePromptPanel();
    void HideTilePromptPanel();
    void SetFocusedPanel(int panel);
};

}  // namespace tsr
