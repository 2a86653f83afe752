#pragma once

#include "content/records/color_type.h"
#include "content/records/team_type.h"

namespace tsr {

// An amount of AP of one colour for one team.
struct ActionPointValue {
    ColorType colorType = ColorType::White;
    int colorAmount = 0;
    TeamType team = TeamType::Friendly;
};

}  // namespace tsr
