/*
 * Works out what special tiles are worth in damage, reduction or strength. A base value comes from
 * the tile or, where the tile has 0, from the game settings; characters in play can then add to it
 * in GetDamageForTileTypeWithMultiplier. The base getters are handed on as member pointers, so
 * Strength and Total can serve different kinds of tile with one calculation.
 */
#include <algorithm>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/math.h"

namespace tsr {
namespace {

using TileValue = int (GameModeGameBoard::*)(const GameBoardTile&) const;

const GameSettingsData& Settings() {
    return GameSettingsManager::settings();
}

// Zero stands for a value that was not set, so a tile cannot ask for 0 itself. The default loses
// its fraction: 2.9 becomes 2.
int OwnOrDefault(int own, float fallback) {
    return own != 0 ? own : TruncateToInt(fallback);
}

int Strength(GameModeGameBoard& battle, const GameBoardTile& tile, int target, TileValue value, TileSubType subType) {
    return battle.GetDamageForTileTypeWithMultiplier(tile, target, static_cast<float>((battle.*value)(tile)), subType);
}

// A target of -1 means nobody in particular and gives the plain sum without multipliers. Otherwise
// each tile is rounded before it is added: three tiles worth 1.4 count as 1 each and make 3, not
// 4. Frozen tiles add nothing.
int Total(GameModeGameBoard& battle, int team, int target, TileValue value, TileSubType subType) {
    int total = 0;
    battle.board->AnySpecialCell([&](int index) {
        const GameBoardTile& tile = *battle.board->Tiles()[index];
        if (tile.GetSubTypes().HasSubType(subType) && !tile.IsActionFrozen() && tile.ownerTeam == team) {
            total += target == -1 ? (battle.*value)(tile) : Strength(battle, tile, target, value, subType);
        }
        return false;
    });
    return total;
}

}  // namespace

// Multipliers apply to the base value and not to the running sum, so they do not compound: a base
// of 10 with 0.5 and 0.2 gives 10 + 5 + 2 = 17, not 18. One character can contribute twice, once
// for the target and once for the side that owns the tile. The result is at least 1, even if
// multipliers are negative.
int GameModeGameBoard::GetDamageForTileTypeWithMultiplier(const GameBoardTile& tile, int target, float baseValue,
                                                          TileSubType subType) {
    float strength = baseValue;
    for (const int team : GetOrderedTeams()) {
        // Seen from the team whose characters are being asked, so the same tile is Friendly to its
        // owners and Enemy to the others.
        const TeamType tileSide = tile.ownerTeam == team ? TeamType::Friendly : TeamType::Enemy;
        for (const Character* character : ListRegularCharacters(team)) {
            if (!character->ShouldBeUsed() || !character->CanTakeAction()) {
                continue;
            }
            float multiplier = 0;
            if (character->GetTileStrengthMultiplierForCharacter(this, target, subType, multiplier)) {
                strength += multiplier * baseValue;
            }
            if (character->GetTileStrengthMultiplierForTeam(tileSide, subType, multiplier)) {
                strength += multiplier * baseValue;
            }
        }
    }
    return std::max(MathUtils::RoundToInt(strength), 1);
}

int GameModeGameBoard::GetDamageIncreaseForBladeTile(const GameBoardTile& tile) const {
    return OwnOrDefault(tile.subtypeValue, Settings().GetDefaultDamagePerBladeTile());
}

int GameModeGameBoard::GetDamageReductionForShieldTile(const GameBoardTile& tile) const {
    return OwnOrDefault(tile.subtypeValue, Settings().GetDefaultDamageReducedPerShieldTile());
}

int GameModeGameBoard::GetDamageForDamageOverTimeTile(const GameBoardTile& tile) const {
    return OwnOrDefault(tile.subtypeValue, Settings().GetDefaultDamagePerDamageOverTimeTile());
}

int GameModeGameBoard::GetBaseStrengthForMinionTile(const GameBoardTile& tile) const {
    return OwnOrDefault(tile.minionBaseStrengthValue, Settings().GetDefaultStrengthPerMinionTile());
}

int GameModeGameBoard::GetStrengthForMinionTile(const GameBoardTile& tile) const {
    return OwnOrDefault(tile.minionStrengthValue, Settings().GetDefaultStrengthPerMinionTile());
}

// A fraction rather than a number out of 100, since GetDamageForMinionTile multiplies by it
// directly.
float GameModeGameBoard::GetPercentDamageForMinionTile(const GameBoardTile& tile) const {
    const float own = tile.minionPercentStrengthDamageValue;
    return own != 0 ? own : Settings().GetDefaultDamagePercentagePerMinionTile();
}

int GameModeGameBoard::GetDamageForMinionTile(const GameBoardTile& tile) const {
    const float damage = GetPercentDamageForMinionTile(tile) * static_cast<float>(GetBaseStrengthForMinionTile(tile));
    // The product loses its fraction before it is compared with 0, so a weak minion falls back to
    // the default damage: a strength of 30 at 0.25 gives 7, but a strength of 3 gives 0.75, which
    // becomes 0 and so the default.
    return OwnOrDefault(TruncateToInt(damage), Settings().GetDefaultDamagePerMinionTile());
}

int GameModeGameBoard::GetDamageDecayPerMinionTile(const GameBoardTile& tile) const {
    // The setting divides the strength, so a larger one means slower decay: a strength of 10 loses
    // 2 with a divisor of 5, and 4 with a divisor of 3, as fractions round up. It goes by the base
    // strength, so a change of minionStrengthValue does not alter the decay.
    const int divisor = OwnOrDefault(tile.minionDecayValue, Settings().GetDefaultDamageDecayPerMinionTile());
    return CeilToInt(static_cast<float>(GetBaseStrengthForMinionTile(tile)) / static_cast<float>(divisor));
}

int GameModeGameBoard::GetDamageIncreaseForBladeTileWithMultipliers(const GameBoardTile& tile, int target) {
    return Strength(*this, tile, target, &GameModeGameBoard::GetDamageIncreaseForBladeTile, TileSubType::Blade);
}

int GameModeGameBoard::GetDamageReductionForShieldTileWithMultipliers(const GameBoardTile& tile, int target) {
    return Strength(*this, tile, target, &GameModeGameBoard::GetDamageReductionForShieldTile, TileSubType::Shield);
}

int GameModeGameBoard::GetDamageForDamageOverTimeTileWithMultipliers(const GameBoardTile& tile, int target) {
    return Strength(*this, tile, target, &GameModeGameBoard::GetDamageForDamageOverTimeTile,
                    TileSubType::DamageOverTime);
}

int GameModeGameBoard::GetDamageForMinionTileWithMultipliers(const GameBoardTile& tile, int target) {
    return Strength(*this, tile, target, &GameModeGameBoard::GetDamageForMinionTile, TileSubType::Minion);
}

// Despite its name, iTargetCharIndex ends up where ModifyHealthChangeBySpecialTiles passes an
// absolute index, unless it is -1.
int GameModeGameBoard::GetTotalBladeDamage(int iTeamIndex, int iTargetCharIndex) {
    return Total(*this, iTeamIndex, iTargetCharIndex, &GameModeGameBoard::GetDamageIncreaseForBladeTile,
                 TileSubType::Blade);
}

int GameModeGameBoard::GetTotalShieldDamageReduction(int iTeamIndex, int iTargetCharIndex) {
    return Total(*this, iTeamIndex, iTargetCharIndex, &GameModeGameBoard::GetDamageReductionForShieldTile,
                 TileSubType::Shield);
}

int GameModeGameBoard::GetTotalDamageOverTimeDamage(int iTeamIndex, int iTargetCharIndex) {
    return Total(*this, iTeamIndex, iTargetCharIndex, &GameModeGameBoard::GetDamageForDamageOverTimeTile,
                 TileSubType::DamageOverTime);
}

}  // namespace tsr
