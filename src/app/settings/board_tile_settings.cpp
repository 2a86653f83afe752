/*
 * Describes the board tile settings to the reflection system and turns their texture paths into
 * sprite references. The frozen effect and tile textures are held as path lists, and SpritesOf()
 * resolves each list on first use into a cache beside it. Those caches are derived data, so
 * whatever replaces the paths has to clear them, as CopyFrom() does. GetContent() works from the
 * paths and leaves the caches alone.
 */
#include "app/settings/board_tile_settings.h"

#include <optional>
#include <string>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// Fills the cache from the paths in the same order, so index i in one matches index i in the
// other. The result refers to the caller's cache and not to a copy, so clearing that cache empties
// what earlier callers still hold.
const std::vector<SpriteReference>& SpritesOf(const std::vector<FilePath>& paths, std::vector<SpriteReference>& cache) {
    // An empty cache means not yet resolved. Once it has entries the paths aren't looked at again,
    // so editing them has no effect until the cache is cleared. An empty path list leaves the
    // cache empty, and each call then repeats a loop over nothing.
    if (cache.empty()) {
        for (const FilePath& path : paths) {
            cache.push_back(path.Get());
        }
    }
    return cache;
}

}  // namespace

TSR_TYPE(UIGameBoardTilesBehaviorSettings) {
    TSR_FIELD(tileDropLocksLockTimeSeconds);
    TSR_FIELD(tileDropBaseTimeSeconds);
    TSR_FIELD(tileDropAdditionalTimePerRowSeconds);
    TSR_FIELD(tileSettleTimePerRowSeconds);
    TSR_FIELD(tileEnemySwapTimeSeconds);
    TSR_FIELD(tilePlayerSwapTimeSeconds);
    TSR_FIELD(tileClearAnimationTimeSeconds);
    TSR_FIELD(tileClearTimeSeconds);
    TSR_FIELD(moveHintDelaySeconds);
    TSR_FIELD(moveHintDurationSeconds);
    TSR_FIELD(moveHintForcedDelaySeconds);
    TSR_FIELD(highlightTileSubtypeEffectScale);
    TSR_FIELD(highlightTileSubtypeEffectDurationSeconds);
    TSR_FIELD(horizontalTileInfoPanelHoverDelaySeconds);
    TSR_FIELD(hintSlideScale);
    TSR_FIELD(hintSlideCurve);
}

TSR_TYPE(UIGameBoardTilesSettings) {
    TSR_FIELD(abilityPulse);
    TSR_FIELD(critTile);
    // This field and tileTexture are the two path lists that SpritesOf() resolves, and both need
    // the converter for GameBoard textures. Their caches, frozenEffectAssets and
    // tileTextureAssets, aren't listed because they can be rebuilt from the paths.
    TSR_FIELD(frozenEffect).With(AssetLocatorConverter(TextureType::GameBoard));
    TSR_FIELD(moveHint);
    TSR_FIELD(tileTexture).With(AssetLocatorConverter(TextureType::GameBoard));
    TSR_FIELD(countdownTextures);
    TSR_FIELD(countdownTimerBaseOffset);
    TSR_FIELD(countdownTimerOffset);
    TSR_FIELD(countdownTimerGlyphOffsets);
    TSR_FIELD(countdownTimerOffsetExceptions_SubType);
    TSR_FIELD(countdownTimerOffsetExceptions_SubTypeDisplay);
    TSR_FIELD(countdownTimerTextColorFriendly);
    TSR_FIELD(countdownTimerTextColorNeutral);
    TSR_FIELD(countdownTimerTextColorEnemy);
    TSR_FIELD(showCharacterTileIconOverlayForTileSubTypes);
    TSR_FIELD(showCharacterTileIconOverlayForTileSubTypeDisplays);
    TSR_FIELD(abilityPulseColor);
    TSR_FIELD(critTileScale);
    TSR_FIELD(critTileColor);
    TSR_FIELD(countdownFontWidthProportionOfTileHeight);
    TSR_FIELD(framesPerRowInAbilityPulseTexture);
    TSR_FIELD(framesPerColumnInAbilityPulseTexture);
    TSR_FIELD(framesPerRowInCritTileTexture);
    TSR_FIELD(framesPerColumnInCritTileTexture);
    TSR_FIELD(framesPerRowInMoveHintTexture);
    TSR_FIELD(framesPerColumnInMoveHintTexture);
    TSR_FIELD(glyphsPerRowInFontTexture);
    TSR_FIELD(glyphsPerColumnInFontTexture);
    TSR_FIELD(moveHintColor);
    TSR_FIELD(moveHintScale);
    TSR_FIELD(tilePromptSelectionScaleCurve);
    TSR_FIELD(selectionOverlayColor);
    TSR_FIELD(tilesPerRowInTileTexture);
    TSR_FIELD(tilesPerColumnInTileTexture);
    TSR_FIELD(frozenEffectColor);
    TSR_FIELD(framesPerRowInFrozenEffectTexture);
    TSR_FIELD(framesPerColInFrozenEffectTexture);
    TSR_FIELD(frozenWebOverlayOffset);
    TSR_FIELD(frozenIceOverlayOffset);
    TSR_FIELD(frozenForceBubbleOverlayOffset);
    TSR_FIELD(frozenSpeedOverlayOffset);
    TSR_FIELD(frozenMagnetOverlayOffset);
    TSR_FIELD(frozenFortifyOverlayOffset);
    TSR_FIELD(frozenDupeOverlayOffset);
    TSR_FIELD(frozenSwarmOverlayOffset);
    TSR_FIELD(frozenLockedOverlayOffset);
    TSR_FIELD(frozenEnigmaOverlayOffset);
    TSR_FIELD(frozenWhiteOffset);
    TSR_FIELD(frozenRedOffset);
    TSR_FIELD(frozenBlueOffset);
    TSR_FIELD(frozenGreenOffset);
    TSR_FIELD(frozenPurpleOffset);
    TSR_FIELD(frozenBlackOffset);
    TSR_FIELD(frozenBlankOffset);
    TSR_FIELD(frozenAuxiliaryOffset);
    TSR_FIELD(frozenCritOffset);
    TSR_FIELD(frozenWebOverlayPerTile);
    TSR_FIELD(frozenIceOverlayPerTile);
    TSR_FIELD(frozenForceBubbleOverlayPerTile);
    TSR_FIELD(frozenSpeedOverlayPerTile);
    TSR_FIELD(frozenMagnetOverlayPerTile);
    TSR_FIELD(frozenFortifyOverlayPerTile);
    TSR_FIELD(frozenDupeOverlayPerTile);
    TSR_FIELD(frozenSwarmOverlayPerTile);
    TSR_FIELD(frozenLockedOverlayPerTile);
    TSR_FIELD(frozenEnigmaOverlayPerTile);
    TSR_FIELD(chargedTileScaleCurve);
    TSR_FIELD(deemphasisAlphaMultiplier);
    TSR_FIELD(deemphasisColorMultiplier);
}

void UIGameBoardTilesSettings::CopyFrom(const UIGameBoardTilesSettings& other) {
    *this = other;
    // Cleared after the assignment, so that the next FrozenEffectAssets() or TileTextureAssets()
    // call resolves the paths just copied. Without this, a cache that already had entries would go
    // on being returned. Copying an object onto itself only costs a new resolve.
    frozenEffectAssets.clear();
    tileTextureAssets.clear();
}

// Appends to outList and keeps what is already there, so one list can collect the content of
// several settings. The unnamed second argument has no influence on the result.
void UIGameBoardTilesSettings::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    const HString label = HString::Create(addressableGroupId());
    // These are sprite references already and go in directly, one entry each, ahead of the two
    // path lists. All entries added here share the group id, both as group and as label.
    for (const SpriteReference& sprite : countdownTextures) {
        outList.push_back({.group = std::string(addressableGroupId()), .label = label, .assetRef = sprite});
    }
    AddPictures(outList, label, frozenEffect);
    AddPictures(outList, label, tileTexture);
}

// Although const, the first call writes to the cache. Calls from several threads therefore need
// outside ordering until it is filled.
const std::vector<SpriteReference>& UIGameBoardTilesSettings::FrozenEffectAssets() const {
    return SpritesOf(frozenEffect, frozenEffectAssets);
}

const std::vector<SpriteReference>& UIGameBoardTilesSettings::TileTextureAssets() const {
    return SpritesOf(tileTexture, tileTextureAssets);
}

}  // namespace tsr
