/*
 * Holds process-wide state: the quality level, an index into one table of names, and a texture
 * budget.
 */
#include "engine/render/quality.h"

#include <algorithm>
#include <iterator>

namespace tsr::engine::Quality {
namespace {

constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
constexpr int kHighest = std::ssize(kNames) - 1;

int current = kHighest;

}  // namespace

std::span<const std::string_view> LevelNames() {
    return kNames;
}

int Level() {
    return current;
}

void SetLevel(int level) {
    // With three names, 7 becomes 2 and -1 becomes 0.
    current = std::clamp(level, 0, kHighest);
}

TextureBudget& Textures() {
    static TextureBudget budget;
    return budget;
}

}  // namespace tsr::engine::Quality
