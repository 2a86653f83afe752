/*
 * Keeps a team's AP tally, with one mapping from colour to member that reads and additions share.
 * Add updates the pool before it fires the event, so listeners see the new total.
 */
#include "content/records/action_points.h"

#include <string_view>

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// Null for a colour without a pool, such as Wild, so callers test it before use.
int ActionPoints::* PoolOf(ColorType color) {
    switch (color) {
        case ColorType::White: return &ActionPoints::yellow;
        case ColorType::Red: return &ActionPoints::red;
        case ColorType::Blue: return &ActionPoints::blue;
        case ColorType::Green: return &ActionPoints::green;
        case ColorType::Purple: return &ActionPoints::purple;
        case ColorType::Black: return &ActionPoints::black;
        case ColorType::Auxiliary: return &ActionPoints::teamUp;
        default: return nullptr;
    }
}

}  // namespace

int ActionPoints::GetActionPoints(ColorType color) const {
    const auto pool = PoolOf(color);
    return pool ? this->*pool : 0;
}

int ActionPoints::GetActionPoints(std::string_view colorName) const {
    // The enum calls these two pools White and Auxiliary, so their own names are matched before
    // any parsing.
    if (colorName == "Yellow") {
        return yellow;
    }
    return colorName == "TeamUp" ? teamUp : GetActionPoints(Deref(ParseEnum<ColorType>(colorName)));
}

void ActionPoints::Add(ColorType color, int amount) {
    if (const auto pool = PoolOf(color)) {
        this->*pool += amount;
    }
    // Runs even when the colour has no pool and no total has changed.
    FireEvent();
}

void ActionPoints::FireEvent() {
    OnActionPointChange(*this);
}

}  // namespace tsr
