/*
 * Places and fills the picture of a selection tile, and passes visibility and input switches on to
 * its parts. Both ways of setting the picture place it first and ask for the image second, so the
 * placement is applied even when no picture is named.
 */
#include "app/widgets/selection_widget.h"

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

TSR_TYPE(SelectionWidget, OssaBehaviour) {
    TSR_FIELD(btnMgr).Optional();
    TSR_FIELD(btnMgrInfo).Optional();
    TSR_FIELD(bitmap).Optional();
    TSR_METHOD(OnSelect);
    TSR_METHOD(OnSelectInfo);
}

void SelectionWidget::SetBitmapVisible(bool visible) {
    if (bitmap) {
        bitmap->Object().SetActive(visible);
    }
}

void SelectionWidget::SetBitmap(std::string_view sId, const BitmapPlacement& placement) {
    PlaceBitmap(placement);
    if (!sId.empty()) {
        UIManager::WaitForTexture(sId, bitmap);
    }
}

void SelectionWidget::SetBitmap(const SpriteReference& sprite, const BitmapPlacement& placement) {
    PlaceBitmap(placement);
    if (sprite.IsSet()) {
        AssetReferenceLoader::SetSprite(*bitmap, sprite);
    }
}

void SelectionWidget::PlaceBitmap(const BitmapPlacement& placement) {
    Transform& picture = bitmap->GetTransform();
    // The template's position is stored on the first call only, and later offsets start from it,
    // so placements do not add up. An offset of (10, 5) puts the picture at the stored position
    // plus (20, -10), however often it is repeated.
    originalPosition = originalPosition.value_or(picture.AnchoredPosition());
    picture.SetLocalScale({placement.flippedX ? -1 : 1, 1, 1});
    picture.SetLocalRotation(placement.rotation);
    picture.SetAnchoredPosition(*originalPosition + Vec2(2 * placement.offsetX, -2 * placement.offsetY));
    bitmap->SetAlpha(placement.alpha);
}

void SelectionWidget::SetButtonManagerAcceptInput(bool bAccept) {
    if (btnMgr) {
        btnMgr->SetInteractable(bAccept);
    }
}

}  // namespace tsr
