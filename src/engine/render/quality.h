#pragma once

#include <span>
#include <string_view>

// The graphics quality level, for components that choose a look by it. The renderer draws every level alike.
namespace tsr::engine::Quality {

// Lowest first.
std::span<const std::string_view> LevelNames();

// The highest, until another is set.
int Level();
// Clamped to the levels that exist.
void SetLevel(int level);

}  // namespace tsr::engine::Quality
