#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "content/records/tile_type.h"

namespace tsr {

class GameStateData;

// The drop weight of one tile type and the types that it matches. The rules fill the table as a battle starts.
class GameBoardTileData {
public:
    // The invalid entry for a value that is no tile type.
    static GameBoardTileData& OfType(TileType type) {
        return IsTileType(type) ? data[static_cast<int>(type)] : invalidTileData;
    }
    static bool Matches(TileType type1, TileType type2) { return OfType(type1).Matches(type2); }
    static void SetTilesToMatchEachOther(TileType type1, TileType type2);
    // The standard table, and no other pairing: every type matches itself, Crit, and the types of its colour.
    static void SetStandardMatches();
    static ColorType GetColorForType(TileType type) { return TileTypeExtension::GetColorForType(type); }

    // A draw by weight among the types that the current mission allows.
    static TileType GetRandomDroppableType();
    // The same, for a caller that holds the game's state already: every new tile draws.
    static TileType GetRandomDroppableType(const GameStateData* state);
    // The type that a draw from 0 to 1 stands for.
    static TileType GetDroppableType(float draw, std::span<const TileType> restrictedTypes);

    bool IsValid() const { return this != &invalidTileData; }
    bool Matches(TileType type) const { return (matchFlags & Flag(type)) != 0; }
    // The flags of the types that this one matches.
    int MatchFlags() const { return matchFlags; }
    void SetMatchesType(TileType type) {
        matchFlags |= Flag(type);
        ++matchWrites;
    }
    void SetDropFactor(float factor);
    // Goes up with each write to the table of which types match which, for a reader that keeps a copy of it.
    static std::uint64_t MatchWrites() { return matchWrites; }

    static constexpr int Flag(TileType type) { return IsTileType(type) ? 1 << static_cast<int>(type) : 0; }

    float dropFactor = 0;

private:
    static constexpr bool IsTileType(TileType type) { return type >= TileType::None && type < TileType::Count; }

    int matchFlags = 0;
    static inline std::uint64_t matchWrites = 0;

    static std::array<GameBoardTileData, static_cast<int>(TileType::Count)> data;
    static GameBoardTileData invalidTileData;
    static inline bool dropFactorTotalDirty = true;
    static inline float dropFactorTotal = 0;
};

}  // namespace tsr
