#pragma once

#include <string>

#include "core/ids/file_path.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class UIGameBoardTiles;
struct TileWidget;

// The layers of a tile.
enum class TileRenderPass {
    TileArt,
    SpecialIcon,
    CritTile,
    AbilityIcon,
    AbilityPulse,
    Frozen,
    CountdownTimer,
    SelectionOverlay,
    TilePromptSelectionOverlay,
    MoveHint,
    RenderPassCount,
    // The tile's own picture and its symbol.
    FirstBaseTileArtPass = TileArt,
    LastBaseTileArtPass = SpecialIcon
};

// One cell of the board. It takes touches where it stands, and draws its tile wherever that has moved to.
class ClickableTile : public Component, public IHoverHandler, public IPressHandler, public IDragHandler {
public:
    // What draws one layer.
    struct PassData {
        Ref<Image> image;
        Ref<SimpleAnimator> animator;
        std::string spriteKey;  // Of the picture that it has.
    };

    // A cell beyond the board's last row only draws tiles that are being cleared.
    void Attach(UIGameBoardTiles& view, Vec2i coordinate);
    void Pose(Vec2 position, Vec2 scale);
    // The scale is on top of the pose's. Null keeps the picture that the template gave the layer.
    void ApplyData(TileRenderPass pass, const SpriteReference* picture, Color color, Vec2 scale = {1, 1},
                   bool selected = false);
    void ApplyCountdown(int number, Color color, Vec2 offset);
    void HideData(TileRenderPass pass);
    void HideAll();
    bool IsShown(TileRenderPass pass) const { return shownPasses & Bit(pass); }
    // What the layer was last drawn with.
    Color GetColor(TileRenderPass pass) const;

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    TSR_REFLECTED(ClickableTile);

    static unsigned Bit(TileRenderPass pass) { return 1u << static_cast<int>(pass); }
    PassData& Slot(TileRenderPass pass);
    const PassData& Slot(TileRenderPass pass) const;
    void SetShown(TileRenderPass pass, bool shown);
    bool TakesInput() const;

    // The cell that reported the last pointer event.
    static inline Vec2i currentHover{};

    PassData tileType, specialType, critTile, abilityPulse, abilityIcon;
    PassData frozen, moveHint, selectionOverlay, tilePromptSelectionOverlay;
    Ref<Label> countDownText;
    Ref<Transform> scaleObject;

    Ref<UIGameBoardTiles> board;
    Vec2i cell{};
    unsigned shownPasses = 0;
};

}  // namespace tsr
