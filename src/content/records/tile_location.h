#pragma once

#include <string>

#include "engine/base/math.h"

namespace tsr {

// A cell of the board: x is the column from the left, y the row from the top.
struct TileLocation {
    constexpr TileLocation() = default;
    // Takes integers as readily as floats.
    constexpr TileLocation(auto x, auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}
    explicit TileLocation(Vec2i cell) : TileLocation(cell.x, cell.y) {}

    static constexpr TileLocation CreateInvalid() { return {-1, -1}; }
    void MarkInvalid() { *this = CreateInvalid(); }
    // False only for (-1, -1): the board says whether it has such a cell.
    bool IsValid() const { return *this != CreateInvalid(); }

    constexpr int Col() const { return TruncateToInt(x); }
    constexpr int Row() const { return TruncateToInt(y); }

    constexpr TileLocation Up() const { return {x, y - 1}; }
    constexpr TileLocation Down() const { return {x, y + 1}; }
    constexpr TileLocation Left() const { return {x - 1, y}; }
    constexpr TileLocation Right() const { return {x + 1, y}; }
    TileLocation operator+(Vec2 step) const { return {x + step.x, y + step.y}; }
    bool IsAdjacent(TileLocation other) const;

    // Equal to about six digits.
    bool operator==(TileLocation other) const { return Same(x, other.x) && Same(y, other.y); }
    bool Equals(TileLocation other) const { return *this == other; }
    // Of the nearest cell, so that equal locations agree.
    int GetHashCode() const { return RoundHalfEvenToInt(y) * 397 + RoundHalfEvenToInt(x); }
    std::string ToString() const;

    float x = 0;
    float y = 0;

private:
    static bool Same(float a, float b) { return a == b || (std::abs(a - b) < 0.5f && Approximately(a, b)); }
};

namespace TileLocationComparator {

// Row by row from the top, each from the left; exact.
int Compare(TileLocation a, TileLocation b);

}  // namespace TileLocationComparator

}  // namespace tsr
