/*
 * Draws one board cell as a stack of layers and passes its pointer events on to the board view.
 * Attach has to come first, since posing and input both use the board and cell that it stores.
 * After that the renderer poses the cell and applies or hides each layer, while one bit per layer
 * in shownPasses records which layer objects are active. The pointer handlers of all cells share
 * currentHover, so the cell that receives a press or release may report another cell's coordinate.
 */
#include "screens/battle/tiles/clickable_tile.h"

#include <utility>

#include "app/ui/input/button_events.h"
#include "assets/asset_reference_loader.h"
#include "core/clips/simple_animator.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"

namespace tsr {

TSR_TYPE(ClickableTile::PassData) {
    TSR_FIELD(image).OnlyWhenGiven();
    TSR_FIELD(animator).OnlyWhenGiven();
}

TSR_TYPE(ClickableTile, Component) {
    TSR_FIELD(tileType);
    TSR_FIELD(specialType);
    TSR_FIELD(critTile);
    TSR_FIELD(abilityPulse);
    TSR_FIELD(abilityIcon);
    TSR_FIELD(countDownText);
    TSR_FIELD(frozen);
    TSR_FIELD(moveHint);
    TSR_FIELD(selectionOverlay);
    TSR_FIELD(tilePromptSelectionOverlay);
    TSR_FIELD(scaleObject);
}

void ClickableTile::Attach(UIGameBoardTiles& view, Vec2i coordinate) {
    board = &view;
    cell = coordinate;
    // Board rows count downwards while the canvas's y grows upwards, so y is negated: a centre at
    // (50, 30) is anchored at (50, -30).
    GetTransform().SetAnchoredPosition(view.GetCenterPositionFromTile(cell) * Vec2(1, -1));
    // A cell outside the valid board gets no pointer hits, so it can draw without taking input.
    Deref(GetComponent<Graphic>()).raycastTarget = view.IsTileLocValid(cell);
    HideAll();
}

// Only the inner object moves, by the tile's offset from the cell's home. With a home of (50, 30)
// and a tile at (50, 10), the offset is (0, 20), which is upwards, while the touch area stays put.
void ClickableTile::Pose(Vec2 position, Vec2 scale) {
    scaleObject->SetAnchoredPosition((position - board->GetCenterPositionFromTile(cell)) * Vec2(1, -1));
    scaleObject->SetLocalScale(Vec3(scale, 1));
}

ClickableTile::PassData& ClickableTile::Slot(TileRenderPass pass) {
    return const_cast<PassData&>(std::as_const(*this).Slot(pass));
}

// The countdown is a label and has no slot here. It would fall through to the tile art, so
// GetColor and SetShown test for it before they call this.
const ClickableTile::PassData& ClickableTile::Slot(TileRenderPass pass) const {
    switch (pass) {
        case TileRenderPass::SpecialIcon: return specialType;
        case TileRenderPass::CritTile: return critTile;
        case TileRenderPass::AbilityIcon: return abilityIcon;
        case TileRenderPass::AbilityPulse: return abilityPulse;
        case TileRenderPass::Frozen: return frozen;
        case TileRenderPass::SelectionOverlay: return selectionOverlay;
        case TileRenderPass::TilePromptSelectionOverlay: return tilePromptSelectionOverlay;
        case TileRenderPass::MoveHint: return moveHint;
        default: return tileType;
    }
}

Color ClickableTile::GetColor(TileRenderPass pass) const {
    return pass == TileRenderPass::CountdownTimer ? countDownText->GetColor() : Slot(pass).image->GetColor();
}

void ClickableTile::SetShown(TileRenderPass pass, bool shown) {
    // The bit is flipped and the object switched only on a real change. Layers have to start
    // inactive in the template, because hiding one whose bit is already clear does nothing.
    if (IsShown(pass) != shown) {
        shownPasses ^= Bit(pass);
        SceneObject& layer =
            pass == TileRenderPass::CountdownTimer ? countDownText->Object() : Slot(pass).image->Object();
        layer.SetActive(shown);
    }
}

void ClickableTile::ApplyData(TileRenderPass pass, const SpriteReference* picture, Color color, Vec2 scale,
                              bool selected) {
    PassData& slot = Slot(pass);
    Image& image = *slot.image;
    // Read before SetShown sets the bit, or a layer would never count as newly shown.
    const bool appears = !IsShown(pass);
    SetShown(pass, true);
    // The stored key keeps an unchanged picture from being looked up and set again at every
    // render.
    if (picture && picture->Key() != slot.spriteKey) {
        slot.spriteKey = picture->Key();
        if (pass == TileRenderPass::AbilityIcon) {
            AssetReferenceLoader::SetSprite(image, *picture);  // A character's icon may need a download.
        } else {
            image.SetSprite(picture->IsSet() ? Content::Get<Sprite>(slot.spriteKey).shared_from_this() : nullptr);
        }
    }
    image.SetColor(color);
    if (!slot.animator) {
        image.GetTransform().SetLocalScale(Vec3(scale, 1));
    } else if (pass == TileRenderPass::TilePromptSelectionOverlay) {
        slot.animator->GotoAndPlayByLabelIfNewer(selected ? "True" : "False");
    } else if (appears) {
        slot.animator->GotoAndPlayByLabel(pass == TileRenderPass::CritTile ? "CritTile" : "AbilityPulse");
    }
}

void ClickableTile::ApplyCountdown(int number, Color color, Vec2 offset) {
    countDownText->SetText(std::to_string(number));
    countDownText->SetColor(color);
    countDownText->GetTransform().SetAnchoredPosition(offset * -0.75f);
    SetShown(TileRenderPass::CountdownTimer, true);
}

void ClickableTile::HideData(TileRenderPass pass) {
    SetShown(pass, false);
}

void ClickableTile::HideAll() {
    // Stops as soon as no bit is left: with passes 0 and 2 shown, it ends after pass 2.
    for (int pass = 0; shownPasses != 0; ++pass) {
        HideData(static_cast<TileRenderPass>(pass));
    }
}

bool ClickableTile::TakesInput() const {
    return board && ButtonEvents::Allowed(&GetTransform().Parent()->Object());
}

void ClickableTile::OnPointerEnter(PointerEvent&) {
    if (TakesInput()) {
        currentHover = cell;
        board->OnMouseOver(cell);
    }
}

void ClickableTile::OnPointerExit(PointerEvent&) {
    if (TakesInput()) {
        currentHover = cell;
        board->OnMouseOut(cell);
    }
}

void ClickableTile::OnPointerDown(PointerEvent& event) {
    if (TakesInput() && event.IsPrimary()) {
        // Reports the shared hover cell and not this one, so it relies on an enter or drag event
        // having set it.
        board->OnMouseButtonPressed(currentHover);
    }
}

void ClickableTile::OnPointerUp(PointerEvent& event) {
    if (TakesInput() && event.IsPrimary()) {
        board->OnMouseButtonReleased(currentHover);
    }
}

void ClickableTile::OnDrag(PointerEvent& event) {
    if (TakesInput()) {
        const SceneObject* hit = event.currentHit.object.Get();
        // The hit may be a child of a cell, hence the search through its parents. When no cell is
        // under the pointer, column -1 is reported, and a release after that reports it too.
        const ClickableTile* under = hit ? hit->GetComponentInParent<ClickableTile>() : nullptr;
        currentHover = under ? under->cell : Vec2i(-1, 0);
        board->OnMouseMove(currentHover);
    }
}

}  // namespace tsr
