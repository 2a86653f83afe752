#pragma once

#include "battle/abilities/fwd.h"

namespace tsr {

struct TileTypeStruct;

enum class TileFrozenType;
enum class TileType;

// Decides which tiles qualify, as seen from an ability's owner.
class AbilityUtilityTileTypeFilter {
public:
    void Setup(std::vector<TileType> types, std::vector<TileSubType> subTypes, std::vector<TileFrozenType> frozenTypes,
               bool requireAlly, bool requireEnemy, bool excludeAlly, bool excludeEnemy);
    bool Matches(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    bool IsValid() const;
    void Modify(Character* owner, TileTypeStruct& types, int& ownerTeam, int& displayAsTeam, GameModeGameBoard* board,
                Ability* ability) const;
};

}  // namespace tsr
