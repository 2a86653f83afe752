#pragma once

#include "engine/base/checked.h"
#include "engine/render/mesh.h"

namespace tsr {

// The scenery of a mission.
enum class EnvironmentType {
    Castle,
    City,
    Forest,
    HiTech,
    Underground,
    Winter,
    Space,
    Planet,
    Shadow,
    EnigmaA,
    EnigmaB,
    EnigmaC,
    RandomEnvironment,
    Count
};

}  // namespace tsr
