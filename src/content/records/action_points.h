#pragma once

#include <string_view>

#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "engine/base/delegate.h"

namespace tsr {

// A tally of one team's AP by colour. White counts as yellow, and Auxiliary as team-up.
struct ActionPoints {
    // 0 for a colour that has no AP.
    int GetActionPoints(ColorType color) const;
    // "Yellow", "TeamUp" or the name of a ColorType. Throws for any other text.
    int GetActionPoints(std::string_view colorName) const;
    void Add(ColorType color, int amount);
    void FireEvent();
    // Tells nobody.
    void Clear() { yellow = red = blue = green = purple = black = teamUp = 0; }

    TeamType teamType{};
    int yellow = 0;
    int red = 0;
    int blue = 0;
    int green = 0;
    int purple = 0;
    int black = 0;
    int teamUp = 0;
    Delegate<void(const ActionPoints&)> OnActionPointChange;
};

}  // namespace tsr
