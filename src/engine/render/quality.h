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

// What the game allows its textures. Pictures are rasterised at the size shown, and the renderer keeps to that.
struct TextureBudget {
    int mipmapLimit = 0;
    int uploadBufferMb = 16;
    int uploadTimeSliceMs = 2;
    bool persistentUploadBuffer = true;
};

TextureBudget& Textures();

}  // namespace tsr::engine::Quality
