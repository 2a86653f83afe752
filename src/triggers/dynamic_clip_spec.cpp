/*
 * Places movie clips and effects under a target root, as described by reflected specs. A clip is
 * looked up by name, then either copied at its anchor or moved itself under the root, with the
 * live board able to supply a tile's centre as its position. An effect gets a new holder object,
 * which is positioned before the effects manager attaches anything to it. Both setups report
 * failure through their return value.
 */
#include "triggers/dynamic_clip_spec.h"

#include <cmath>
#include <string>

#include "app/fx/fx_flags.h"
#include "app/fx/fx_manager.h"
#include "battle/board/display/game_board_tile_spec.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tsr {

namespace {

// Returning a reference lets the getter and the setter share one slot, which is null until a board
// is set. The slot doesn't own the board, so it must be reset before that board is destroyed.
IFTUEBoardPlacement*& LiveBoard() {
    static IFTUEBoardPlacement* live = nullptr;
    return live;
}

}  // namespace

IFTUEBoardPlacement* IFTUEBoardPlacement::Live() {
    return LiveBoard();
}

void IFTUEBoardPlacement::SetLive(IFTUEBoardPlacement* board) {
    LiveBoard() = board;
}

std::optional<DynamicMovieClipSpec::DynamicClipData> DynamicMovieClipSpec::SetupDynamicMovieClip(
    SceneObject& mcTargetRoot, const ClipDictionary& tDynamicMovieClips) const {
    const Ref<SceneObject>* found = tDynamicMovieClips.Lookup(movieClipName);
    // The name may be absent, or present with an empty reference; both must be ruled out before
    // the double dereference below.
    if (!found || !*found) {
        return std::nullopt;
    }
    SceneObject& clipTemplate = **found;
    DynamicClipData result{movieClipName, &clipTemplate.GetTransform()};
    clipTemplate.SetActive(true);
    SceneObject* anchorObject = nullptr;
    if (anchor.IsValid()) {
        anchorObject = anchor.GetClip(false);
        if (!anchorObject) {
            return std::nullopt;
        }
        result.positionObject = anchorObject;
    }
    Vec3 target(0, 0, 0);
    if (addToAnchor && anchorObject) {
        // Switching the template off first makes the copy start inactive, so it doesn't show
        // before its own state is set from the anchor's. The template stays off, and board
        // positioning isn't consulted on this path.
        clipTemplate.SetActive(false);
        SceneObject& copy = Instantiate(clipTemplate, &mcTargetRoot.GetTransform());
        copy.SetActive(anchorObject->ActiveInHierarchy());
        result.clip = &copy.GetTransform();
        result.parent = anchorObject;
        target = anchorObject->GetTransform().Position();
    } else {
        // Without a copy, the template itself moves under the root, so a repeated call works on
        // the same object.
        result.clip->SetParent(&mcTargetRoot.GetTransform(), Keep::Local);
        if (anchorObject) {
            target = anchorObject->GetTransform().Position();
        }
        if (gameBoardPositioning) {
            const IFTUEBoardPlacement* board = IFTUEBoardPlacement::Live();
            const std::optional<Vec2> centre = board ? board->FindTileWorldCentre(*gameBoardPositioning) : std::nullopt;
            if (!centre) {
                clipTemplate.SetActive(false);
                return std::nullopt;
            }
            // A tile's centre replaces the anchor's position. Truncation goes towards zero: (12.7,
            // -3.6) becomes (12, -3).
            target = Vec3(std::trunc(centre->x), std::trunc(centre->y), 0);
        }
    }
    result.clip->SetPosition(target);
    // A scale of (0, 0) counts as unset and becomes 1. The sum is a squared length, so the limit
    // is a length of 0.00001; (0, 2) passes and is applied as it stands.
    const bool noScale = scale.first * scale.first + scale.second * scale.second < 1e-10f;
    result.clip->SetLocalScale(noScale ? Vec3(1, 1, 1) : Vec3(scale.first, scale.second, 1));
    return result;
}

bool DynamicFXSpec::SetupDynamicFX(SceneObject& mcTargetRoot) const {
    SceneObject& holder = SceneObject::Create("FXClip_" + FXName);
    Vec3 position(0, 0, 0);
    if (anchor) {
        SceneObject* anchorObject = anchor->GetClip(false);
        if (!anchorObject) {
            return false;
        }
        position = anchorObject->GetTransform().Position();
    }
    Transform& transform = holder.GetTransform();
    transform.SetParent(&mcTargetRoot.GetTransform(), Keep::World);
    // The offset is added in world space, from the origin when there is no anchor, and z is
    // flattened to 0. An anchor at (3, 4, 7) with offset (1, -2) gives (4, 2, 0).
    transform.SetPosition(Vec3(position.x + offset.first, position.y + offset.second, 0));
    FXManager* effects = FXManager::InstExists() ? FXManager::Inst().Get() : nullptr;
    const Vec3 at = transform.Position();
    // The coordinates are read back from the placed holder because the flag has them taken as
    // world space. Without a manager the result is false.
    return effects && effects->AddChildFx(&transform, FXName, at.x, at.y, FxFlags::InitPositionInWorldspace);
}

TSR_TYPE(DynamicMovieClipSpec) {
    TSR_FIELD(movieClipName).Key("MovieClipName");
    TSR_FIELD(anchor).Key("Anchor");
    TSR_FIELD(gameBoardPositioning).Key("GameBoardPositioning");
    TSR_FIELD(offset).Key("Offset");
    TSR_FIELD(scale).Key("Scale");
    TSR_FIELD(addToAnchor).Key("AddToAnchor");
}

TSR_TYPE(DynamicFXSpec) {
    TSR_FIELD(FXName).Key("FXName");
    TSR_FIELD(anchor).Key("Anchor");
    TSR_FIELD(offset).Key("Offset");
}

}  // namespace tsr
