#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/asset_reference.h"
#include "screens/battle/tiles/clickable_tile.h"
#include "screens/battle/tiles/tween.h"

namespace tsr {

class BattleFlow;
class UIGameBoardTilesBehavior;
class UIGameBoardTilesSettings;

enum class ButtonEventType { ButtonPressed, ButtonReleased, ButtonRepeat };
// Where a button event came from.
enum class InputDevice { None, Mouse };

// Draws the board: it keeps a record of each tile, runs their tweens, and poses them onto its cells every frame. The
// board fills the object's rectangle as far as its proportions allow. Row 0 is the top row.
//
//     tiles->Initialize(flow);  // Before each battle loads.
//     BattleTileView& Tiles() override { return tiles->behavior(); }
class UIGameBoardTiles : public Component, public IHoverHandler {
public:
    static constexpr int tileWidth = 50;
    static constexpr int tileHeight = 50;
    static constexpr Vec2i kNoCell{-1, -1};

    // The character's mark that the tiles of one colour wear.
    struct AbilityIconEntry {
        int percentVisible = 0;
        bool pulseVisible = false;
        SpriteReference texture;
    };

    // What one layer of a tile shows.
    struct TileImage {
        int index = -1;    // In the layer's list of pictures.
        Vec2 scale{1, 1};  // On top of the tile's own.
    };

    UIGameBoardTiles();
    ~UIGameBoardTiles() override;

    // Forgets the last battle, and reports to this one from now on.
    void Initialize(BattleFlow& flow);
    UIGameBoardTilesBehavior& behavior();
    // Makes an empty board of that size.
    void ClearTiles(int cols, int rows);
    // Not while the battle is paused.
    void Advance(float deltaSeconds);

    // The grid. A cell that is not on the board reads as null and cannot be written.
    int GetGameBoardWidth() const { return gameBoardWidth; }
    int GetGameBoardHeight() const { return gameBoardHeight; }
    bool IsTileLocValid(Vec2i cell) const;
    TileWidgetPtr GetTile(Vec2i cell) const;
    void SetTile(Vec2i cell, TileWidgetPtr tile);
    void SwapTiles(Vec2i a, Vec2i b);
    // Empties the cell, while its tile is still drawn.
    void MoveTileToOverflowArea(Vec2i cell);
    void RemoveTileFromOverflowArea(const TileWidgetPtr& tile);
    void ResetAllTilePromptLocationFlags(bool valid);

    Vec2 GetCenterPositionFromTile(Vec2i cell) const { return Vec2(cell) * Vec2(tileWidth, tileHeight); }
    Vec2 GetCenterPositionFromTileForTween(Vec2i cell) const;
    // The middle of a cell, which need not be on the board.
    Vec2 GetWorldPosition(Vec2i cell) const;
    float GetWorldTileSize() const;
    ClickableTile& GetCell(Vec2i cell) const;
    // What the input whitelist must hold for the board to take touches.
    SceneObject& GetCellParent() const;

    Tween& AddTween(TileWidgetPtr tile, Tween::Target target, float start, float end, float seconds,
                    Tween::CompletionCallback callback = {}, std::any userData = {});
    void AddTimer(float seconds, Tween::CompletionCallback callback, std::any userData = {});
    bool IsAnimating() const { return !tweens.empty(); }

    // Drawing: tile_rendering.cpp.
    void Render();
    // Absent when the tile lacks that layer.
    std::optional<TileImage> InternalGetTileImageIndexAndScale(TileRenderPass pass, const TileWidget& tile) const;
    Vec2 GetPositionWithHint(const TileWidget& tile) const;
    float CalculateDarkenFactor() const;
    static Color ApplyDarkenFactor(Color color, float factor);

    // The pointer, as the cells report it. Only the mouse's first button counts, and a held button does not
    // repeat.
    bool OnButtonEvent(InputDevice device, int button, ButtonEventType event);
    void OnMouseMove(Vec2i cell);
    void OnMouseOver(Vec2i cell);
    void OnMouseOut(Vec2i cell);
    // The cell moves the pointer there first.
    bool OnMouseButtonPressed(Vec2i cell);
    bool OnMouseButtonReleased(Vec2i cell);
    // The cell under the pointer, while that is over the board.
    std::optional<Vec2i> TileHitTest() const {
        return mouseInBoardSpace && IsTileLocValid(mouseXY) ? std::optional(mouseXY) : std::nullopt;
    }
    void OnPointerEnter(PointerEvent&) override { mouseInBoardSpace = true; }
    void OnPointerExit(PointerEvent&) override { mouseInBoardSpace = false; }

    std::array<AbilityIconEntry, 8> abilityIconEntries;  // By colour.
    Vec2i mouseXY{};
    bool mouseHover = false;  // The pointer has entered a cell.
    // Tile art of the auxiliary and blank tiles, set at every pose.
    int auxImageIndex = 0;
    int blankImageIndex = 0;

protected:
    void Update() override;
    // After the window, which advances the battle.
    int ExecutionOrder() const override { return 100; }

private:
    TSR_REFLECTED(UIGameBoardTiles);

    int TileOffset(Vec2i cell) const { return cell.y * gameBoardWidth + cell.x; }
    void MakeCells();
    void FitToRectangle() const;
    void AdvanceTweens(float deltaSeconds);
    void SynchronizeMoveHints();
    void UpdateMouseHover(Vec2i cell);

    void RenderTile(ClickableTile& cell, const TileWidget& tile, float darken, bool inFocus) const;
    void RenderPass(ClickableTile& cell, const TileWidget& tile, TileRenderPass pass,
                    const std::vector<SpriteReference>* pictures, Color color) const;
    void RenderAbilityIcon(ClickableTile& cell, const TileWidget& tile, Color color) const;
    void RenderCountdown(ClickableTile& cell, const TileWidget& tile, bool inFocus) const;
    // A tile outside the move that a lesson asks for: darker and fainter, by the settings.
    Color Deemphasize(Color color) const;
    void RaiseCell(int index);
    Vec2 ApplyChargedTileScaling(TileRenderPass pass, const TileWidget& tile, Vec2 scale) const;

    Ref<Transform> grid;  // In board units, with its origin in the middle of the first cell.
    Ref<Transform> squares;
    Ref<Transform> cellParent;
    Ref<SceneObject> squareTemplate;
    Ref<SceneObject> cellTemplate;

    const UIGameBoardTilesSettings* settings = nullptr;
    std::unique_ptr<UIGameBoardTilesBehavior> _behavior;
    int gameBoardWidth = 0;
    int gameBoardHeight = 0;
    std::vector<TileWidgetPtr> tiles;  // The grid row by row, and then the tiles that are being cleared.
    std::vector<Ref<ClickableTile>> tilesInstance;
    std::vector<std::unique_ptr<Tween>> tweens;
    int raisedCell = -1;
    bool mouseInBoardSpace = false;
    float currentTimeEvaluation = 0;
    float tilePromptSelectionScale = 1;
    float chargedTileScale = 1;
};

}  // namespace tsr
