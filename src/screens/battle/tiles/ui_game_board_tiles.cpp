/*
 * Keeps the battle board as a row-by-row array of tile records and runs the tweens that move them.
 * `Advance` carries time forward, first the behavior's timers and then the tweens, while `Update`
 * only fits the board to its rectangle and draws it. `Initialize` must come before `Advance` and
 * the pointer methods, and `ClearTiles` gives the board its size. Tiles that are being cleared
 * stay in the same array, behind the grid, until their animation ends. Pointer events from the
 * cells pass through here to the behavior.
 */
#include "screens/battle/tiles/ui_game_board_tiles.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/settings/board_tile_settings.h"
#include "app/settings/global_cache_manager.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"

namespace tsr {

TSR_TYPE(UIGameBoardTiles, Component) {
    TSR_FIELD(grid);
    TSR_FIELD(squares);
    TSR_FIELD(cellParent);
    TSR_FIELD(squareTemplate);
    TSR_FIELD(cellTemplate);
}

// Both are defined here because the header only forward-declares the behavior, and the
// `unique_ptr` needs the complete type to destroy it.
UIGameBoardTiles::UIGameBoardTiles() = default;
UIGameBoardTiles::~UIGameBoardTiles() = default;

void UIGameBoardTiles::Initialize(BattleFlow& flow) {
    const GlobalCacheManagerData& cache = GlobalCacheManager::Data();
    settings = &Deref(cache.settings);
    // The callbacks of these tweens point into the old behavior, so they go before it is replaced.
    // None of them is run.
    tweens.clear();
    abilityIconEntries = {};
    _behavior = std::make_unique<UIGameBoardTilesBehavior>(*this, flow, Deref(cache.behaviorSettings));
}

UIGameBoardTilesBehavior& UIGameBoardTiles::behavior() {
    return Deref(_behavior);
}

void UIGameBoardTiles::ClearTiles(int cols, int rows) {
    tweens.clear();
    // This drops the overflow tiles too, since they lie behind the grid in the same array. The
    // cells are kept when the size is unchanged.
    tiles.assign(cols * rows, nullptr);
    if (cols != gameBoardWidth || rows != gameBoardHeight) {
        gameBoardWidth = cols;
        gameBoardHeight = rows;
        MakeCells();
    }
}

void UIGameBoardTiles::MakeCells() {
    for (const Ref<Transform>& holder : {squares, cellParent}) {
        // Loops over a copy, because `SetParent` changes the holder's list of children.
        for (Transform* old : std::vector(holder->Children())) {
            old->Object().SetActive(false);
            old->SetParent(&GetTransform());
            Destroy(&old->Object());
        }
    }
    tilesInstance.clear();
    raisedCell = -1;
    // Twice the board, so that all of its tiles can be cleared while new ones fall.
    for (int i = 0; i < 2 * gameBoardWidth * gameBoardHeight; ++i) {
        // The inverse of `TileOffset`. On an 8 by 8 board index 10 is cell (2, 1), and index 64 is
        // (0, 8), the first spare cell below the grid.
        const Vec2i cell(i % gameBoardWidth, i / gameBoardWidth);
        SceneObject& object = Instantiate(*cellTemplate, cellParent.Get());
        object.SetName(fmt::format("tile_{}_{}", cell.x, cell.y));
        tilesInstance.push_back(object.GetComponent<ClickableTile>());
        tilesInstance.back()->Attach(*this, cell);
        // Only every other cell gets a square, which makes the checkered pattern: (0, 0) and (1,
        // 1) have one, (1, 0) does not. The spare cells get none.
        if (IsTileLocValid(cell) && (cell.x + cell.y) % 2 == 0) {
            SceneObject& square = Instantiate(*squareTemplate, squares.Get());
            square.GetTransform().SetAnchoredPosition(GetCenterPositionFromTile(cell) * Vec2(1, -1));
            square.SetActive(true);
        }
    }
}

// Scales the grid to the largest size that fits its parent, and shifts it so that the board is
// centred although its origin is the middle of the first cell. An 8 by 8 board is 400 by 400
// units; in a room of 800 by 600 the scale is 1.5 and the origin goes to (-262.5, 262.5).
void UIGameBoardTiles::FitToRectangle() const {
    const Vec2 board = GetCenterPositionFromTile({gameBoardWidth, gameBoardHeight});
    const Vec2 room = Deref(grid->Parent()).Size();
    // The board has no size until `ClearTiles`, and the division below needs one.
    if (board.x > 0 && board.y > 0) {
        const float scale = std::min(room.x / board.x, room.y / board.y);
        grid->SetLocalScale({scale, scale, 1});
        grid->SetAnchoredPosition((board - Vec2(tileWidth, tileHeight)) * Vec2(-0.5f, 0.5f) * scale);
    }
}

void UIGameBoardTiles::Update() {
    if (_behavior) {
        FitToRectangle();
        Render();
    }
}

void UIGameBoardTiles::Advance(float deltaSeconds) {
    behavior().AdvanceTimers(deltaSeconds);
    AdvanceTweens(deltaSeconds);
    SynchronizeMoveHints();
    currentTimeEvaluation += deltaSeconds;
    tilePromptSelectionScale = settings->tilePromptSelectionScaleCurve.Evaluate(currentTimeEvaluation);
    chargedTileScale = settings->chargedTileScaleCurve.Evaluate(currentTimeEvaluation);
}

// A callback may add tweens, which advance in the same frame.
void UIGameBoardTiles::AdvanceTweens(float deltaSeconds) {
    // The index moves on only past a tween that is still running, because erasing one brings the
    // next to the same place.
    for (size_t i = 0; i < tweens.size();) {
        if (!tweens[i]->Advance(deltaSeconds)) {
            ++i;
            continue;
        }
        // Taken out of the list before its callback runs, since that may add tweens and so
        // reallocate the vector.
        std::unique_ptr<Tween> finished = std::move(tweens[i]);
        tweens.erase(tweens.begin() + i);
        if (finished->completionCallback) {
            finished->completionCallback(finished->tile, finished->completionCallbackUserData);
        }
        TweenPool::Release(std::move(finished));
    }
}

// The tiles of a hint start and stop pulsing together.
void UIGameBoardTiles::SynchronizeMoveHints() {
    const auto any = [this](bool TileWidget::* flag) {
        return std::ranges::any_of(tiles, [flag](const TileWidgetPtr& tile) { return tile && *tile.*flag; });
    };
    // Flags are copied only when one group is empty and the other is not. If some tiles want the
    // hint and none pulses, they all start in this frame; once no tile wants it, they all stop.
    if (any(&TileWidget::wantMoveHint) == any(&TileWidget::activeMoveHint)) {
        return;
    }
    for (const TileWidgetPtr& tile : tiles) {
        if (tile) {
            tile->activeMoveHint = tile->wantMoveHint;
        }
    }
}

// The tween comes from a pool, so its fields are filled in anew here. The returned reference stays
// good while the list grows, because the list holds pointers, but not after the tween has
// finished.
Tween& UIGameBoardTiles::AddTween(TileWidgetPtr tile, Tween::Target target, float start, float end, float seconds,
                                  Tween::CompletionCallback callback, std::any userData) {
    std::unique_ptr<Tween> tween = TweenPool::Get();
    tween->tile = std::move(tile);
    tween->target = target;
    tween->startValue = start;
    tween->endValue = end;
    tween->durationInSeconds = seconds;
    tween->completionCallback = std::move(callback);
    tween->completionCallbackUserData = std::move(userData);
    tween->boardSize = {gameBoardWidth, gameBoardHeight};
    tween->tileSize = {tileWidth, tileHeight};
    if (target == Tween::Target::TileFalling) {
        // A tile that is still bouncing would otherwise keep its squash for good.
        for (const std::unique_ptr<Tween>& earlier : tweens) {
            if (earlier->target == target && earlier->tile == tween->tile) {
                tween->tile->scale = Vec2(earlier->defaultScale);
            }
        }
        tween->PrepareFall();
    }
    return *tweens.emplace_back(std::move(tween));
}

// A tween without a tile: its callback receives null, and `IsAnimating` stays true until it has
// run.
void UIGameBoardTiles::AddTimer(float seconds, Tween::CompletionCallback callback, std::any userData) {
    AddTween(nullptr, Tween::Target::Timer, 0, 0, seconds, std::move(callback), std::move(userData));
}

bool UIGameBoardTiles::IsTileLocValid(Vec2i cell) const {
    return cell.x >= 0 && cell.x < gameBoardWidth && cell.y >= 0 && cell.y < gameBoardHeight;
}

TileWidgetPtr UIGameBoardTiles::GetTile(Vec2i cell) const {
    return IsTileLocValid(cell) ? tiles[TileOffset(cell)] : nullptr;
}

void UIGameBoardTiles::SetTile(Vec2i cell, TileWidgetPtr tile) {
    if (IsTileLocValid(cell)) {
        tiles[TileOffset(cell)] = std::move(tile);
    }
}

// Both cells must be on the board. One outside reads as null and ignores the write, so the other
// cell would lose its tile.
void UIGameBoardTiles::SwapTiles(Vec2i a, Vec2i b) {
    TileWidgetPtr first = GetTile(a);
    SetTile(a, GetTile(b));
    SetTile(b, std::move(first));
}

void UIGameBoardTiles::MoveTileToOverflowArea(Vec2i cell) {
    if (TileWidgetPtr tile = GetTile(cell)) {
        SetTile(cell, nullptr);
        tiles.push_back(std::move(tile));
    }
}

void UIGameBoardTiles::RemoveTileFromOverflowArea(const TileWidgetPtr& tile) {
    // The search starts behind the grid, so a tile that still has a cell is not removed.
    const auto found = std::find(tiles.begin() + gameBoardWidth * gameBoardHeight, tiles.end(), tile);
    if (found != tiles.end()) {
        ListExtension::RemoveAtPushBack(tiles, static_cast<int>(found - tiles.begin()));
    }
}

void UIGameBoardTiles::ResetAllTilePromptLocationFlags(bool valid) {
    for (const TileWidgetPtr& tile : tiles) {
        if (tile) {
            tile->validTilePromptLocation = valid;
        }
    }
}

// Gives fractions of the board rather than board units: in 8 columns, column 0 is at 0.0625. Row
// -1 of 8 comes out as -0.0625, just above the board, where new tiles start.
Vec2 UIGameBoardTiles::GetCenterPositionFromTileForTween(Vec2i cell) const {
    return (Vec2(cell) + 0.5f) / Vec2(gameBoardWidth, gameBoardHeight);
}

Vec2 UIGameBoardTiles::GetWorldPosition(Vec2i cell) const {
    // The rectangle may have changed since the last `Update`, so the grid is fitted again before
    // it is measured.
    FitToRectangle();
    return Vec2(grid->TransformPoint(Vec3(GetCenterPositionFromTile(cell) * Vec2(1, -1), 0)));
}

float UIGameBoardTiles::GetWorldTileSize() const {
    return GetWorldPosition({1, 0}).x - GetWorldPosition({0, 0}).x;
}

ClickableTile& UIGameBoardTiles::GetCell(Vec2i cell) const {
    // The offset of an outside cell could name a different one: with 8 columns, (8, 0) would give
    // 8, which is (0, 1). Hence the -1.
    return *At(tilesInstance, IsTileLocValid(cell) ? TileOffset(cell) : -1);
}

SceneObject& UIGameBoardTiles::GetCellParent() const {
    return cellParent->Object();
}

bool UIGameBoardTiles::OnButtonEvent(InputDevice device, int button, ButtonEventType event) {
    return behavior().OnButtonEvent(device, button, event);
}

bool UIGameBoardTiles::OnMouseButtonPressed(Vec2i cell) {
    OnMouseMove(cell);
    return OnButtonEvent(InputDevice::Mouse, 0, ButtonEventType::ButtonPressed);
}

bool UIGameBoardTiles::OnMouseButtonReleased(Vec2i cell) {
    OnMouseMove(cell);
    return OnButtonEvent(InputDevice::Mouse, 0, ButtonEventType::ButtonReleased);
}

void UIGameBoardTiles::OnMouseOver(Vec2i cell) {
    mouseHover = true;
    UpdateMouseHover(cell);
}

void UIGameBoardTiles::OnMouseMove(Vec2i cell) {
    UpdateMouseHover(cell);
    behavior().OnMouseMove();
}

void UIGameBoardTiles::OnMouseOut(Vec2i cell) {
    // When the next cell has already reported the pointer, a late exit from the old one must not
    // wipe that out.
    if (cell == mouseXY) {
        UpdateMouseHover(kNoCell);
    }
}

void UIGameBoardTiles::UpdateMouseHover(Vec2i cell) {
    if (cell != mouseXY) {
        // Stored before the call, so that the behavior already finds the new cell in
        // `TileHitTest`. Moves within one cell are not reported as a roll over.
        mouseXY = cell;
        behavior().OnMouseRollOver(cell);
    }
}

}  // namespace tsr
