/*
 * Draws the state of every tile into its cell, layer by layer, without changing the tiles. Render
 * walks the cells, RenderTile works out the colours, and RenderPass asks
 * InternalGetTileImageIndexAndScale what a layer shows. No index means that the layer is hidden,
 * and an index of -1 that it is drawn with the picture it already has. Two effects tint the
 * layers: the darkening during the enemy's turn, and the fading of tiles that an emphasized hint
 * leaves out.
 */
#include <algorithm>

#include "app/settings/board_tile_settings.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/transform.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/tiles/tile_symbols.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"

namespace tsr {
namespace {

using Pass = TileRenderPass;
using Settings = UIGameBoardTilesSettings;

bool Lists(const auto& list, auto value) {
    return std::ranges::find(list, value) != list.end();
}

// Ordinary types are numbered from 1 and pictures from 0, hence the minus one. A critical tile has
// no art here because the CritTile pass draws it.
std::optional<int> TileArtIndex(TileType type, int auxImageIndex, int blankImageIndex) {
    switch (type) {
        case TileType::None:
        case TileType::Crit: return std::nullopt;
        case TileType::Auxiliary: return auxImageIndex;
        case TileType::Blank: return blankImageIndex;
        default: return static_cast<int>(type) - 1;
    }
}

std::optional<int> SpecialIconIndex(const TileWidget& tile) {
    using Display = TileSubTypeDisplay;
    constexpr int kPerTeam = TileSubTypeDisplayExtension::kTeamSpecificCount;
    const int team = tile.GetTeamToDisplayAs();
    Display display = tile.subTypeDisplay;
    // Custom symbols carry their own index and skip the team handling below.
    if (display == Display::Custom) {
        return TileWidget::kCustomTilesImageOffset + tile.subtypeDisplayIndex;
    }
    if (display == Display::Default) {
        display = DefaultDisplayOf(tile.subType);
        // Only a skull that comes from the subtype is refined, and a hot potato wins over a
        // missing owner. A display set to Skull outright stays as it is.
        if (display == Display::Skull) {
            display = tile.hotPotato ? Display::HotPotato : team == -1 ? Display::SkullNeutral : display;
        }
    }
    if (!HasSymbol(display)) {
        return std::nullopt;
    }
    // The picture list holds the tile art, then one block of symbols for each of the two teams,
    // then the symbols without a team, starting at Web. If there were 10 art pictures and 20
    // symbols per team, Web would be at 50 and the display after it at 51.
    if (TileSubTypeDisplayExtension::IsNonTeamSpecific(display)) {
        return TileWidget::kTileArtImageCount + 2 * kPerTeam + static_cast<int>(display) -
               static_cast<int>(Display::Web);
    }
    // A team's symbol that nobody owns is drawn as the player's.
    return TileWidget::kTileArtImageCount + kPerTeam * std::max(team, 0) + static_cast<int>(display) - 1;
}

std::optional<int> FrozenColorOffset(TileType type, const Settings& s) {
    switch (type) {
        case TileType::White: return s.frozenWhiteOffset;
        case TileType::Red: return s.frozenRedOffset;
        case TileType::Blue: return s.frozenBlueOffset;
        case TileType::Green: return s.frozenGreenOffset;
        case TileType::Purple: return s.frozenPurpleOffset;
        case TileType::Black: return s.frozenBlackOffset;
        case TileType::Auxiliary: return s.frozenAuxiliaryOffset;
        case TileType::Crit: return s.frozenCritOffset;
        case TileType::Blank: return s.frozenBlankOffset;
        default: return std::nullopt;
    }
}

std::optional<int> FrozenIndex(const TileWidget& tile, const Settings& s) {
    const auto pick = [&](int base, bool perTile) -> std::optional<int> {
        // An overlay shared by all types uses its base index alone, while a per-tile one adds the
        // type's offset. With a base of 40 and a red offset of 2, a red tile gets 40 or 42. A type
        // without an offset gets no overlay if the overlay is per tile.
        const std::optional<int> offset = perTile ? FrozenColorOffset(tile.type, s) : 0;
        return offset ? std::optional(base + *offset) : std::nullopt;
    };
    switch (tile.frozen) {
        case TileFrozenType::Web: return pick(s.frozenWebOverlayOffset, s.frozenWebOverlayPerTile);
        case TileFrozenType::Ice: return pick(s.frozenIceOverlayOffset, s.frozenIceOverlayPerTile);
        case TileFrozenType::ForceBubble:
            return pick(s.frozenForceBubbleOverlayOffset, s.frozenForceBubbleOverlayPerTile);
        case TileFrozenType::Speed: return pick(s.frozenSpeedOverlayOffset, s.frozenSpeedOverlayPerTile);
        case TileFrozenType::Magnet: return pick(s.frozenMagnetOverlayOffset, s.frozenMagnetOverlayPerTile);
        case TileFrozenType::Fortify: return pick(s.frozenFortifyOverlayOffset, s.frozenFortifyOverlayPerTile);
        case TileFrozenType::Dupe: return pick(s.frozenDupeOverlayOffset, s.frozenDupeOverlayPerTile);
        case TileFrozenType::Swarm: return pick(s.frozenSwarmOverlayOffset, s.frozenSwarmOverlayPerTile);
        case TileFrozenType::Locked: return pick(s.frozenLockedOverlayOffset, s.frozenLockedOverlayPerTile);
        case TileFrozenType::Enigma: return pick(s.frozenEnigmaOverlayOffset, s.frozenEnigmaOverlayPerTile);
        default: return std::nullopt;
    }
}

std::optional<int> SelectionIndex(const TileWidget& tile) {
    // The focus of a keyboard has no look of its own.
    if (!(tile.selected || tile.focused) || !tile.IsVisible() || tile.IsBlank()) {
        return std::nullopt;
    }
    // Each type has its own outline up to the cap; types beyond it share the picture at the cap.
    return TileWidget::kSelectionOverlayImageOffset +
           std::min(static_cast<int>(tile.type) - 1, TileWidget::kSelectionOverlayImageCount);
}

// Only basic colours pulse, and not while the tile is frozen against action or counting down, even
// if the hint is active on it.
bool Pulses(const TileWidget& tile) {
    return tile.activeMoveHint && !tile.IsActionFrozen() && tile.subType != TileSubType::Countdown &&
           tile.type >= TileTypeExtension::kMinBasicType && tile.type <= TileTypeExtension::kMaxBasicType;
}

}  // namespace

void UIGameBoardTiles::Render() {
    // After the six colours of the tile art.
    blankImageIndex = 6;
    auxImageIndex = 7;
    const float darken = Clamp01(CalculateDarkenFactor());
    int sliding = -1;
    for (int i = 0; i < Count(tilesInstance); ++i) {
        ClickableTile& cell = *tilesInstance[i];
        // There can be more cells than tiles, and the spare ones are cleared so that they don't
        // keep an old picture.
        const TileWidget* tile = i < Count(tiles) ? tiles[i].get() : nullptr;
        if (!tile) {
            cell.HideAll();
            continue;
        }
        // The width is at least 1, so an unsized board causes no division by zero. With a width of
        // 8, cell 10 is column 2, row 1.
        const int width = std::max(gameBoardWidth, 1);
        RenderTile(cell, *tile, darken, _behavior->GetEmphasizeTile({i % width, i / width}));
        // At exactly 0 or 1 the slide is not under way, and the cell goes back to its place in the
        // drawing order.
        if (tile->hintSlideProgress > 0 && tile->hintSlideProgress < 1) {
            sliding = i;
        }
    }
    RaiseCell(sliding);
}

// Later siblings are drawn on top, so the sliding tile's cell is made the last one to pass over
// its neighbours. The cell raised before is first put back at its own index, which relies on the
// sibling order matching tilesInstance.
void UIGameBoardTiles::RaiseCell(int index) {
    if (index == raisedCell) {
        return;
    }
    if (raisedCell >= 0) {
        tilesInstance[raisedCell]->GetTransform().SetSiblingIndex(raisedCell);
    }
    if (index >= 0) {
        tilesInstance[index]->GetTransform().SetAsLastSibling();
    }
    raisedCell = index;
}

// While a lesson asks for one swap, the tiles outside it fade back, so that the player's eye finds the move.
void UIGameBoardTiles::RenderTile(ClickableTile& cell, const TileWidget& tile, float darken, bool inFocus) const {
    const auto darkened = [&](Color color) {
        color = ApplyDarkenFactor(color, darken);
        return inFocus ? color : Deemphasize(color);
    };
    const Color plain = darkened(Color::White());
    const std::vector<SpriteReference>* pictures = &settings->TileTextureAssets();

    cell.Pose(GetPositionWithHint(tile), tile.scale);
    // The loop counts through the enum, so the base art passes have to stay next to each other
    // there.
    for (int pass = static_cast<int>(Pass::FirstBaseTileArtPass); pass <= static_cast<int>(Pass::LastBaseTileArtPass);
         ++pass) {
        RenderPass(cell, tile, static_cast<Pass>(pass), pictures, plain);
    }
    RenderPass(cell, tile, Pass::CritTile, nullptr, darkened(settings->critTileColor));
    RenderPass(cell, tile, Pass::AbilityPulse, nullptr, darkened(settings->abilityPulseColor));
    RenderAbilityIcon(cell, tile, plain);
    RenderCountdown(cell, tile, inFocus);
    RenderPass(cell, tile, Pass::Frozen, &settings->FrozenEffectAssets(), darkened(settings->frozenEffectColor));
    RenderPass(cell, tile, Pass::SelectionOverlay, pictures, darkened(settings->selectionOverlayColor));
    // This pass has a picture even for tiles that can't be picked, so it must be skipped while no
    // prompt is open. Its plain white keeps it clear of the darkening and fading.
    if (_behavior->IsTilePromptPanelOpen()) {
        RenderPass(cell, tile, Pass::TilePromptSelectionOverlay, pictures, Color::White());
    } else {
        cell.HideData(Pass::TilePromptSelectionOverlay);
    }
}

void UIGameBoardTiles::RenderPass(ClickableTile& cell, const TileWidget& tile, Pass pass,
                                  const std::vector<SpriteReference>* pictures, Color color) const {
    const std::optional<TileImage> image = InternalGetTileImageIndexAndScale(pass, tile);
    // Passes without a picture list come with an index of -1, so the range check applies only when
    // there is a list. An index outside the list hides the layer.
    if (!image || (pictures && !IsValidIndex(*pictures, image->index))) {
        cell.HideData(pass);
        return;
    }
    // A clear colour is still clear after darkening and fading, so the test works on the tinted
    // value as well.
    if (color == Color::Clear()) {
        color = Color::White();  // The settings left it out.
    }
    // The tile's alpha multiplies the layer's own: 0.5 and 0.8 give 0.4. The last argument counts
    // only for the prompt overlay, where it picks the animation.
    cell.ApplyData(pass, pictures ? &(*pictures)[image->index] : nullptr, color.WithAlpha(color.a * tile.alpha),
                   image->scale, tile.selected && tile.validTilePromptLocation);
}

void UIGameBoardTiles::RenderAbilityIcon(ClickableTile& cell, const TileWidget& tile, Color color) const {
    const int index = static_cast<int>(TileTypeExtension::GetColorForType(tile.type));
    const AbilityIconEntry* entry = IsValidIndex(abilityIconEntries, index) ? &abilityIconEntries[index] : nullptr;
    // The icon appears only once its entry has reached 100 percent, and a match in either of the
    // two lists is enough.
    if (entry && entry->percentVisible >= 100 && entry->texture.IsSet() && tile.type != TileType::Auxiliary &&
        (Lists(settings->showCharacterTileIconOverlayForTileSubTypes, tile.subType) ||
         Lists(settings->showCharacterTileIconOverlayForTileSubTypeDisplays, tile.subTypeDisplay))) {
        cell.ApplyData(Pass::AbilityIcon, &entry->texture, color.WithAlpha(tile.alpha));
    } else {
        cell.HideData(Pass::AbilityIcon);
    }
}

void UIGameBoardTiles::RenderCountdown(ClickableTile& cell, const TileWidget& tile, bool inFocus) const {
    // A negative timer means no countdown, while zero is still drawn.
    if (!tile.IsVisible() || tile.countdownTimer < 0 || !tile.countdownVisible) {
        cell.HideData(Pass::CountdownTimer);
        return;
    }
    const int team = tile.GetTeamToDisplayAs();
    const Color color = team == kEnemyTeam    ? settings->countdownTimerTextColorEnemy
                        : team == kPlayerTeam ? settings->countdownTimerTextColorFriendly
                                              : settings->countdownTimerTextColorNeutral;
    Vec2 offset = settings->countdownTimerBaseOffset;
    // A tile found in either list keeps the base offset alone; the others get the second offset on
    // top.
    if (!Lists(settings->countdownTimerOffsetExceptions_SubType, tile.subType) &&
        !Lists(settings->countdownTimerOffsetExceptions_SubTypeDisplay, tile.subTypeDisplay)) {
        offset += settings->countdownTimerOffset;
    }
    cell.ApplyCountdown(tile.countdownTimer, inFocus ? color : Deemphasize(color), offset);
}

std::optional<UIGameBoardTiles::TileImage> UIGameBoardTiles::InternalGetTileImageIndexAndScale(
    Pass pass, const TileWidget& tile) const {
    // The index of -1 only says that the layer is drawn. Passes that use it must be rendered with
    // a null picture list, as -1 is no valid position in one.
    const auto pictureless = [](bool drawn) { return drawn ? std::optional(-1) : std::nullopt; };
    Vec2 scale = ApplyChargedTileScaling(pass, tile, {1, 1});
    std::optional<int> index;
    switch (pass) {
        case Pass::TileArt: index = TileArtIndex(tile.type, auxImageIndex, blankImageIndex); break;
        case Pass::SpecialIcon:
            index = SpecialIconIndex(tile);
            // Multiplies whatever the charged scaling gave: 1.2 and 0.5 make 0.6.
            scale *= tile.specialIconScale;
            break;
        case Pass::CritTile: index = pictureless(tile.type == TileType::Crit); break;
        case Pass::AbilityPulse: index = pictureless(Pulses(tile)); break;
        case Pass::MoveHint: index = pictureless(tile.activeMoveHint); break;
        case Pass::Frozen: index = FrozenIndex(tile, *settings); break;
        case Pass::SelectionOverlay: index = SelectionIndex(tile); break;
        case Pass::TilePromptSelectionOverlay:
            // A tile that can't be picked gets the first overlay, a picked one gets the second at
            // its own scale, and a tile that can still be picked gets none.
            if (!tile.validTilePromptLocation) {
                index = TileWidget::kTilePromptSelectionOverlayOffset;
            } else if (tile.selected) {
                index = TileWidget::kTilePromptSelectionOverlayOffset + 1;
                scale *= tilePromptSelectionScale;
            }
            break;
        default: break;
    }
    return index ? std::optional(TileImage{*index, scale}) : std::nullopt;
}

Vec2 UIGameBoardTiles::ApplyChargedTileScaling(Pass pass, const TileWidget& tile, Vec2 scale) const {
    const bool follows =
        pass == Pass::TileArt || pass == Pass::SpecialIcon || pass == Pass::SelectionOverlay || pass == Pass::MoveHint;
    // A charged tile whose display is hidden keeps its normal size. The layers not listed above
    // keep theirs in any case.
    const bool charged = tile.subType == TileSubType::Charged && tile.subTypeDisplay != TileSubTypeDisplay::Hidden;
    return follows && charged ? scale * chargedTileScale : scale;
}

Vec2 UIGameBoardTiles::GetPositionWithHint(const TileWidget& tile) const {
    if (tile.hintSlideProgress <= 0) {
        return tile.position;
    }
    const UIGameBoardTilesBehaviorSettings& timing = _behavior->GetSettings();
    // The curve's value times the scale is the share of the way covered. From (100, 0) to (200,
    // 0), a curve value of 0.5 and a scale of 0.4 draw the tile at (120, 0). Its own position is
    // untouched, so it is back there once the progress returns to 0.
    return Lerp(tile.position, tile.hintSlideDestination,
                timing.hintSlideCurve.Evaluate(tile.hintSlideProgress) * timing.hintSlideScale);
}

float UIGameBoardTiles::CalculateDarkenFactor() const {
    // Only a loaded player who has turned the option off stops the darkening; with no player it
    // still applies.
    if (const PlayerData* player = CurrentPlayerOrNull(); player && !player->options.dimBoardOnEnemyTurn) {
        return 0;
    }
    const GameSettingsData& game = GameSettingsManager::settings();
    const float seconds = game.GetSecEnemyTurnDarkenTransition();
    // A transition time of zero counts as finished, which also avoids dividing by it.
    const float progress = seconds > 0 ? Clamp01(_behavior->GetSecElapsedSinceTeamSwitch() / seconds) : 1;
    // One progress value serves both directions. With a factor of 0.5 and a quarter of the
    // transition gone, the enemy's turn has darkened to 0.125, and the player's turn has come back
    // down to 0.375.
    return game.GetEnemyTurnTileDarkenFactor() * (_behavior->IsEnemyTurn() ? progress : 1 - progress);
}

Color UIGameBoardTiles::Deemphasize(Color color) const {
    // Colour and alpha have separate multipliers, so the new alpha is worked out from the original
    // one.
    return (color * settings->deemphasisColorMultiplier).WithAlpha(color.a * settings->deemphasisAlphaMultiplier);
}

Color UIGameBoardTiles::ApplyDarkenFactor(Color color, float factor) {
    // The original alpha is put back, so darkening never makes a tile more transparent. At a
    // factor of 0.25, a channel of 0.8 becomes 0.6.
    return (color * (1 - Clamp01(factor))).WithAlpha(color.a);
}

}  // namespace tsr
