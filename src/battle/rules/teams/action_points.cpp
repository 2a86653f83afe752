/*
 * Works out how many action points a team really gains or loses in a color once owner effects have
 * had their say. AdjustTeamActionPointsForColor is the way in for a change: it has the two charges
 * adjusted, writes the new total to the team and flushes the notifications. Both the adjustment
 * and the color swaps ask ShouldOwnerEffectApplyToAPModification about each effect in turn. The
 * last two methods supply the bonus figures for charged tiles.
 */
#include <algorithm>

#include "battle/board/grid/game_board_tile.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/math/math_utils.h"

namespace tsr {
namespace {

// A valid color selection is resolved anew at each call, for the owner's team and ability. Without
// one, or without an owner to take the team from, the effect's own list of colors is used.
std::vector<ColorType> AffectedColors(GameModeGameBoard& battle, TileCharacterEffect& effect) {
    const ColorInfo* selection = effect.GetAffectedColorInfo();
    Character* owner = effect.GetOwner();
    if (!selection || !selection->IsValid() || !owner) {
        return effect.GetAffectedColors();
    }
    std::vector<ColorType> colors;
    selection->GetColors(&battle, owner->GetTeamIndex(), colors, owner, effect.GetAbility());
    return colors;
}

}  // namespace

void GameModeGameBoard::GetAPGainColorSwaps(std::map<ColorType, ColorType>& swaps, APChangeContext context,
                                            int charAbsoluteIndex, const GameBoardTileModificationGroup* group) {
    for (const OwnerEffectPtr& effect : ListOwnerEffects({TileCharacterEffectType::ChangeAPGainColor}, group)) {
        for (const ColorType color : AffectedColors(*this, *effect)) {
            if (ShouldOwnerEffectApplyToAPModification(color, effect.get(), context, charAbsoluteIndex)) {
                // try_emplace keeps the first entry, so when two effects change the same color,
                // the one listed earlier wins.
                swaps.try_emplace(color, effect->GetChangeAPGainColorTo());
            }
        }
    }
}

// The effect must be live, cover this color and context, include the character among those it
// affects, and be active. The null test comes first because the other tests read the effect.
bool GameModeGameBoard::ShouldOwnerEffectApplyToAPModification(ColorType color, TileCharacterEffect* effect,
                                                               APChangeContext context, int charAbsoluteIndex) {
    if (!effect || effect->IsExpired() || std::ranges::count(AffectedColors(*this, *effect), color) == 0 ||
        !effect->DoesApplyToAPContext(context)) {
        return false;
    }
    const Character* character = GetAbsoluteCharacter(charAbsoluteIndex);
    // A support character is judged as the teammate it supports, so an effect on that teammate
    // also covers charge credited to the support. If no such teammate is found, the effect doesn't
    // apply.
    if (character && character->IsSupportCharacter()) {
        character = GetCharacter(character->GetTeamIndex(), character->GetSupportedCharIndex());
    }
    return character && std::ranges::count(effect->GetAffectedChars(this), character->GetAbsoluteIndex()) > 0 &&
           effect->CanOwnerAbilitiesHaveAnEffect() && IsOwnerEffectActiveForTile(effect);
}

int GameModeGameBoard::AdjustAPMatchGainFromEffects(APChangeContext context, int charAbsoluteIndex,
                                                    int nChargeFromMatches, int nChargeFromOther, ColorType color,
                                                    const GameBoardTileModificationGroup* group) {
    using enum TileCharacterEffectType;
    if (nChargeFromMatches == 0 && nChargeFromOther == 0) {
        return 0;
    }

    int value = 0;
    int percent = 0;
    const auto inPlay = ListOwnerEffects({IncreaseAPMatchGainByValue, ReduceAPMatchGainByValue,
                                          IncreaseAPMatchGainByPercent, ReduceAPMatchGainByPercent, BlockAPGain},
                                         group);
    // Without effects the plain sum is returned, and a negative match charge passes through as it
    // is.
    if (inPlay.empty()) {
        return nChargeFromMatches + nChargeFromOther;
    }
    // Values and percentages are summed over the effects first and applied once at the end, so the
    // order of the effects doesn't alter the result.
    for (const OwnerEffectPtr& effect : inPlay) {
        if (!ShouldOwnerEffectApplyToAPModification(color, effect.get(), context, charAbsoluteIndex)) {
            continue;
        }
        switch (effect->GetEffectType()) {
            case IncreaseAPMatchGainByValue: value += effect->GetIntValue(this); break;
            case ReduceAPMatchGainByValue: value -= effect->GetIntValue(this); break;
            case IncreaseAPMatchGainByPercent: percent += effect->GetIntValue(this); break;
            case ReduceAPMatchGainByPercent: percent -= effect->GetIntValue(this); break;
            // The only type left here is BlockAPGain, and it ends the sum at once, whatever was
            // added before. A charge of 3 from other sources becomes 0, while -3 stays -3.
            default: return std::min(nChargeFromOther, 0);  // A block still lets losses through.
        }
    }
    // With effects in play the match charge never goes below 0, even when they cancel out or none applies.
    const float factor = 1 + static_cast<float>(std::max(percent, -100)) / 100;
    return MathUtils::RoundToInt(factor * static_cast<float>(std::max(nChargeFromMatches + value, 0))) +
           nChargeFromOther;
}

int GameModeGameBoard::AdjustTeamActionPointsForColor(APChangeContext context, int nTeam, int charAbsoluteIndex,
                                                      ColorType color, int iDiffFromMatches, int iDiffFromOther) {
    Team& team = Deref(GetTeam(nTeam));
    const int points = team.GetTeamActionPointsForColor(color);
    const int change =
        AdjustAPMatchGainFromEffects(context, charAbsoluteIndex, iDiffFromMatches, iDiffFromOther, color, nullptr);
    // The caller gets the change as the team clamps it, worked out before the points are written.
    // The total itself is held at 0 from below: 2 points and a change of -5 leave 0.
    const int fitted = team.GetClampedAPChangeForColor(change, color);
    team.SetTeamActionPointsForColor(color, std::max(points + change, 0),
                                     APChangeContextExtension::IsMatchOrMinionGenerated(context), true);
    team.FlushCacheUINotifications(true);
    return fitted;
}

int GameModeGameBoard::GetExtraAPForChargedTile(const GameBoardTile&) const {
    // The tile plays no part, and any fraction in the setting is dropped.
    return TruncateToInt(GameSettingsManager::settings().GetDefaultExtraAPForChargedTile());
}

int GameModeGameBoard::GetPercentMultiplierForChargedTile(const GameBoardTile& tile) const {
    // A subtypeValue of 0 stands for "not set", so a tile can't ask for 0 percent by itself.
    return tile.subtypeValue != 0 ? tile.subtypeValue
                                  : TruncateToInt(GameSettingsManager::settings().GetDefaultPercentForChargedTile());
}

}  // namespace tsr
