#pragma once

#include <string>
#include <string_view>

#include "content/records/color_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {
class CanvasGroup;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// Reports presses on the board's area.
class VisibleBoardArea : public Component, public IPressHandler {
public:
    void SetOnMouseDown(Action action) { onMouseDown = std::move(action); }
    void OnPointerDown(PointerEvent&) override { onMouseDown(); }

private:
    Action onMouseDown;
};

// A number or word that floats over the battle; its template is "battle/damage_number".
class DamageNumberWithShadow : public Component {
public:
    // A colour's name.
    void GotoAndStopByLabel(std::string_view label);
    void SetText(std::string_view text);

    Ref<SimpleAnimator> thisAnimator;
    Ref<Label> number, shadow;
    Ref<Transform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
};

// The beam that clears a column, or a row when it is turned; its template is "battle/row_explosion".
class Match4FullRowExplosionsMC : public Component {
public:
    void GotoAndPlay(int animationId);

    Ref<SimpleAnimator> thisAnimator;
};

// These only mark their objects.
class ExtraMoveMessage : public Component {};
class GameUIContainer : public Component {};

// What the landscape layout says of the tile under the pointer.
struct TileInfoPanelHInfo {
    std::string line1, line2;
    int ownerTeam = 0;
    ColorType tileColor = ColorType::White;
    TileType tileType = TileType::None;
    TileSubType tileSubType = TileSubType::None;
    TileSubTypeDisplay tileSubTypeDisplay = TileSubTypeDisplay::Default;
};

}  // namespace tsr
